/*
 * Translates the desktop's proxy list into routes libcurl understands, keeping their order;
 * without a transport the list is empty, which callers take as a direct connection.
 */
#include "web/proxy_source.h"

#include "web/transport.h"

namespace velmora::web {

std::vector<std::string> UsableProxies(const std::vector<std::string>& proxies) {
  static const char* const kSchemes[] = {"http://",    "https://",  "socks4://",
                                         "socks4a://", "socks5://", "socks5h://"};
  std::vector<std::string> usable;
  for (const std::string& proxy : proxies) {
    if (proxy == "direct://") {
      usable.emplace_back();
      continue;
    }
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
  Transport* transport = LoadTransport();
  return transport != nullptr ? UsableProxies(transport->DesktopProxies(url))
                              : std::vector<std::string>{};
}

}  // namespace velmora::web
