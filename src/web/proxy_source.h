// The ProxySource port: which routes a request for a URL takes. The desktop
// adapter asks libproxy (through the transport module), which reads the
// desktop's manual proxy, PAC script and auto-detection (WPAD) settings and
// answers with the proxies they give for the URL, in that precedence, with
// "direct://" where a direct connection is meant. Tests give a fixed list.
#pragma once

#include <string>
#include <vector>

namespace velmora::web {

class ProxySource {
 public:
  virtual ~ProxySource() = default;
  // The routes in the order they are to be tried: a proxy URL
  // ("http://host:port", "socks5://host:port", ...) or an empty text for a
  // direct connection. An empty list means a direct connection (no setting
  // names anything usable). Called on job threads.
  virtual std::vector<std::string> ProxiesFor(const std::string& url) = 0;
};

// The desktop's settings through libproxy.
class DesktopProxySource : public ProxySource {
 public:
  std::vector<std::string> ProxiesFor(const std::string& url) override;
};

// A fixed list, the same for every URL.
class FixedProxySource : public ProxySource {
 public:
  explicit FixedProxySource(std::vector<std::string> proxies) : proxies_(std::move(proxies)) {}
  std::vector<std::string> ProxiesFor(const std::string&) override { return proxies_; }

 private:
  std::vector<std::string> proxies_;
};

// Keeps the routes libcurl can use, in order: "direct://" as an empty text,
// proxies http, https, socks4, socks4a, socks5, socks5h ("socks://" counts as
// socks5); drops anything else.
std::vector<std::string> UsableProxies(const std::vector<std::string>& proxies);

}  // namespace velmora::web
