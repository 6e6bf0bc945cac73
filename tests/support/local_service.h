// The local web service (services/service_server.py: the streaming service,
// Twitter, Facebook and the token exchange) shared by the web, page and
// browser tests:
// started once on first use with a CA made for this run, stopped when the
// test program ends. Its hosts resolve to it only through the connect-to
// mapping of `endpoints`, which also names its CA.
#pragma once

#include <chrono>
#include <string>

#include "support/test_process.h"
#include "web/service_endpoints.h"

namespace velmora::web::testing {

inline constexpr const char* kWebHost = "web.velmora.test";
inline constexpr const char* kApiHost = "api.velmora.test";
inline constexpr const char* kTwitterHost = "twitter.velmora.test";
inline constexpr const char* kFacebookHost = "facebook.velmora.test";
inline constexpr const char* kGraphHost = "graph.velmora.test";
inline constexpr const char* kExchangeHost = "exchange.velmora.test";
// The application credentials the local service accepts (not the build's).
inline constexpr const char16_t* kConsumerKey = u"TestConsumerKey000042";
inline constexpr const char16_t* kConsumerSecret = u"TestConsumerSecret000000000000000000042";
inline constexpr const char16_t* kFacebookAppId = u"123456789012345";
// How long the service holds a request it does not answer (a "silent" token)
// before it gives up on it.
inline constexpr std::chrono::seconds kSilentHold{20};

class LocalService {
 public:
  // Null when the server could not be started (the test then fails).
  static LocalService* Get();

  const ServiceEndpoints& Endpoints() const { return endpoints_; }
  int Port() const { return server_.Port(); }
  const std::string& Folder() const { return folder_; }
  // A CA that signed nothing the server shows: trusting only it must fail.
  const std::string& OtherCaFile() const { return otherCa_; }
  // A script of tests/support/services (the service, the CONNECT proxy).
  static std::string ScriptPath(const char* name);

  ~LocalService();

 private:
  LocalService() = default;
  bool Start();

  TestProcess server_;
  std::string folder_;
  std::string otherCa_;
  ServiceEndpoints endpoints_;
};

// "https://web.velmora.test" + path, as a program text.
std::u16string WebUrl(const std::string& pathAndQuery);

// How often the service saw a path.
int Hits(const std::string& path);

}  // namespace velmora::web::testing
