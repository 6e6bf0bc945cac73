#include "web/proxy_source.h"

#include <proxy.h>

#include <memory>

namespace velmora::web {

std::vector<std::string> UsableProxies(const std::vector<std::string>& proxies) {
  static const char* const kSchemes[] = {"http://",    "https://",  "socks4://",
                                         "socks4a://", "socks5://", "socks5h://"};
  std::vector<std::string> usable;
  for (const std::string& proxy : proxies) {
    if (proxy.rfind("socks://", 0) == 0) {
      usable.push_back("socks5://" + proxy.substr(8));
      continue;
    }
    for (const char* scheme : kSchemes) {
      if (proxy.rfind(scheme, 0) == 0 && proxy.size() > std::char_traits<char>::length(scheme)) {
        usable.push_back(proxy);
        break;
      }
    }
  }
  return usable;
}

std::vector<std::string> DesktopProxySource::ProxiesFor(const std::string& url) {
  std::unique_ptr<pxProxyFactory, void (*)(pxProxyFactory*)> factory(px_proxy_factory_new(),
                                                                     px_proxy_factory_free);
  if (!factory) return {};
  char** list = px_proxy_factory_get_proxies(factory.get(), url.c_str());
  if (!list) return {};
  std::vector<std::string> proxies;
  for (char** entry = list; *entry; ++entry) proxies.emplace_back(*entry);
  px_proxy_factory_free_proxies(list);
  return UsableProxies(proxies);
}

}  // namespace velmora::web
