// The transports against the local HTTPS service: what goes on the wire,
// when a download counts, certificates, time-outs and the proxy fallback.
#include "web/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "collecting_log.h"
#include "core/text.h"
#include "local_service.h"
#include "web/transport.h"
#include "web/web_log.h"
#include "web/window_thread.h"

namespace velmora::web {
namespace {

using testing::CollectingLog;
using testing::Hits;
using testing::LocalService;
using testing::WebUrl;

std::string Utf8(const std::u16string& text) { return WideToUtf8(text); }

// A port on 127.0.0.1 where nothing listens.
int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  return ntohs(address.sin_port);
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    service_ = LocalService::Get();
    ASSERT_NE(service_, nullptr) << "the local HTTPS service did not start";
  }
  HttpClient Client(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    return HttpClient(service_->Endpoints(), noProxy_, timeout);
  }

  LocalService* service_ = nullptr;
  FixedProxySource noProxy_{{}};
};

TEST_F(HttpClientTest, PostFormWithEmptyFormSendsNothing) {
  HttpClient client = Client();
  std::u16string response = u"stale";
  EXPECT_EQ(client.HttpPostForm({u"", u"", WebUrl("/echo/empty-form"), u""}, response),
            kPostEmptyForm);
  EXPECT_TRUE(response.empty());
  EXPECT_EQ(Hits("/echo/empty-form"), 0);
}

TEST_F(HttpClientTest, PostFormSendsTheBareFormToPort443WhateverTheUrlSays) {
  // Only port 443 is mapped to the local service: a connection to 8443
  // would fail.
  HttpClient client = Client();
  std::u16string response;
  ASSERT_EQ(client.HttpPostForm({u"code=a%20b&x=1", u"spare",
                                 u"https://web.velmora.test:8443/echo/post?ignored=1", u"spare"},
                                response),
            kPostAnswered);
  const std::string body = Utf8(response);
  EXPECT_NE(body.find("\"method\": \"POST\""), std::string::npos) << body;
  EXPECT_NE(body.find("\"target\": \"/echo/post\""), std::string::npos) << body;
  EXPECT_NE(body.find("\"host\": \"web.velmora.test\""), std::string::npos) << body;
  EXPECT_NE(body.find("\"body\": \"code=a%20b&x=1\""), std::string::npos) << body;
  EXPECT_NE(body.find("\"user-agent\": \"WinHttp.WinHttpRequest.5.1\""), std::string::npos);
  EXPECT_EQ(body.find("content-type"), std::string::npos) << "no content type is added";
  EXPECT_EQ(body.find("\"accept\""), std::string::npos) << "no accept line is added";
}

TEST_F(HttpClientTest, ResponseBodyIsDecodedAsAWhole) {
  // The echo holds the form unescaped; its multi-byte characters must
  // survive however the body arrives.
  HttpClient client = Client();
  std::u16string form(20000, u'\u65e5');
  std::u16string response;
  ASSERT_EQ(client.HttpPostForm({form, u"", WebUrl("/echo/big"), u""}, response), kPostAnswered);
  EXPECT_NE(response.find(form), std::u16string::npos);
  EXPECT_EQ(response.find(u'\uFFFD'), std::u16string::npos);
}

TEST_F(HttpClientTest, DownloadRequestsThePathOnlyWithAcceptAll) {
  HttpClient client = Client();
  const std::string file = service_->Folder() + "/download.txt";
  ASSERT_EQ(client.HttpDownloadFile(WebUrl("/echo/dl?secret=1#frag"), file), 0);
  const std::string body = testing::ReadWholeFile(file);
  EXPECT_NE(body.find("\"target\": \"/echo/dl\""), std::string::npos) << body;
  EXPECT_EQ(body.find("secret"), std::string::npos);
  EXPECT_NE(body.find("\"accept\": \"*/*\""), std::string::npos) << body;
  EXPECT_NE(body.find("\"user-agent\": \"WinHttp.WinHttpRequest.5.1\""), std::string::npos);
}

TEST_F(HttpClientTest, DownloadCountsOnlyAWhole200Answer) {
  struct Case {
    const char* url;
    int expected;
  };
  const Case cases[] = {
      {"https://web.velmora.test/pictures/a.png", 0},
      {"https://web.velmora.test:443/pictures/b.png", 0},
      {"http://web.velmora.test:443/pictures/c.png", 0},    // port 443 means TLS
      {"https://web.velmora.test/nolength", 0},             // no length: whatever arrived
      {"https://web.velmora.test/truncated", 1},            // fewer bytes than announced
      {"https://web.velmora.test/missing", 1},              // 404 page is no picture
      {"https://web.velmora.test:8443/pictures/d.png", 1},  // the URL's port is used
      {"not a url", 1},
  };
  HttpClient client = Client();
  const std::string file = service_->Folder() + "/case.bin";
  for (const Case& c : cases) {
    EXPECT_EQ(client.HttpDownloadFile(Utf8ToWide(c.url), file), c.expected) << c.url;
  }
}

TEST_F(HttpClientTest, DownloadToMemoryRetriesIncompleteDownloadsFiveTimes) {
  HttpClient client = Client();
  std::vector<std::uint8_t> block;
  ASSERT_TRUE(client.DownloadToMemory(WebUrl("/flaky/2/owner.png"), block));
  ASSERT_GE(block.size(), 8u);
  EXPECT_EQ(std::string(block.begin(), block.begin() + 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(Hits("/flaky/2/owner.png"), 3);

  block = {1, 2, 3};
  EXPECT_FALSE(client.DownloadToMemory(WebUrl("/flaky/9/owner.png"), block));
  EXPECT_TRUE(block.empty()) << "a broken download is not handed on";
  EXPECT_EQ(Hits("/flaky/9/owner.png"), kDownloadTries);
}

TEST_F(HttpClientTest, OAuthRequestSendsPathAndQueryWithItsHeaderOn443) {
  HttpClient client = Client();
  for (const char16_t* method : {u"GET", u"POST"}) {
    const std::string body =
        Utf8(client.SendOAuthRequest(u"X-Velmora-Test: one two\r\n", method,
                                     u"https://web.velmora.test:8443/echo/oauth?a=1&b=2#x"));
    EXPECT_NE(body.find("\"method\": \"" + Utf8(method) + "\""), std::string::npos) << body;
    EXPECT_NE(body.find("\"target\": \"/echo/oauth?a=1&b=2\""), std::string::npos) << body;
    EXPECT_NE(body.find("\"x-velmora-test\": \"one two\""), std::string::npos) << body;
    EXPECT_NE(body.find("\"user-agent\": \"tc2/1.0\""), std::string::npos) << body;
    EXPECT_NE(body.find("\"body\": \"\""), std::string::npos) << body;
  }
}

TEST_F(HttpClientTest, UntrustedCertificateIsRefused) {
  for (const std::string& ca : {service_->OtherCaFile(), std::string()}) {
    ServiceEndpoints endpoints = service_->Endpoints();
    endpoints.caFile = ca;  // empty: the system's store, which never holds the test CA
    HttpClient client(endpoints, noProxy_, std::chrono::seconds(20));
    std::u16string response;
    EXPECT_EQ(client.ReadUrl(WebUrl("/echo/untrusted"), {}), std::nullopt) << ca;
    EXPECT_EQ(client.HttpPostForm({u"a=1", u"", WebUrl("/echo/untrusted"), u""}, response),
              kPostFailed);
    EXPECT_TRUE(client.SendOAuthRequest(u"", u"GET", WebUrl("/echo/untrusted")).empty());
    std::vector<std::uint8_t> block;
    EXPECT_FALSE(client.DownloadToMemory(WebUrl("/pictures/untrusted.png"), block));
  }
  EXPECT_EQ(Hits("/echo/untrusted"), 0);
}

TEST_F(HttpClientTest, RequestsOnTheWindowThreadAreRefused) {
  HttpClient client = Client();
  std::optional<std::u16string> onWindow, onJob;
  std::thread([&] {
    MarkWindowThread();
    onWindow = client.ReadUrl(WebUrl("/echo/window-thread"), {});
  }).join();
  std::thread([&] { onJob = client.ReadUrl(WebUrl("/echo/job-thread"), {}); }).join();
  EXPECT_EQ(onWindow, std::nullopt);
  EXPECT_TRUE(onJob);
  EXPECT_EQ(Hits("/echo/window-thread"), 0);
}

TEST_F(HttpClientTest, ServerThatNeverAnswersEndsWithinTheTimeOut) {
  HttpClient client = Client(std::chrono::seconds(2));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(client.ReadUrl(WebUrl("/slow"), {}), std::nullopt);
  // The server holds the request for 20 s; the client gives up on its own.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
}

// Hands out a fixed list and remembers whether it was asked.
class RecordingProxySource : public ProxySource {
 public:
  explicit RecordingProxySource(std::vector<std::string> proxies) : proxies_(std::move(proxies)) {}
  std::vector<std::string> ProxiesFor(const std::string& url) override {
    std::lock_guard lock(mutex_);
    asked_.push_back(url);
    return proxies_;
  }
  std::vector<std::string> Asked() {
    std::lock_guard lock(mutex_);
    return asked_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> proxies_;
  std::vector<std::string> asked_;
};

class ProxyFallbackTest : public HttpClientTest {
 protected:
  void SetUp() override {
    HttpClientTest::SetUp();
    if (!service_) return;
    log_ = service_->Folder() + "/proxy-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
    ASSERT_TRUE(
        proxy_.Start({"python3", LocalService::ScriptPath("connect_proxy.py"), "--target",
                      std::to_string(service_->Port()), "--log", log_, "--lifetime", "300"}));
  }
  std::string ProxyUrl() const { return "http://127.0.0.1:" + std::to_string(proxy_.Port()); }
  std::string DeadProxyUrl() const { return "http://127.0.0.1:" + std::to_string(ClosedPort()); }

  testing::TestProcess proxy_;
  std::string log_;
};

TEST_F(ProxyFallbackTest, ProxiesAreTriedInOrderOnlyAfterTheDirectSendFailed) {
  // The web host leads to a closed port: only the proxy reaches the service.
  ServiceEndpoints endpoints = service_->Endpoints();
  endpoints.connectTo = {"web.velmora.test:443:127.0.0.1:" + std::to_string(ClosedPort())};
  RecordingProxySource proxies({DeadProxyUrl(), ProxyUrl(), DeadProxyUrl()});
  HttpClient client(endpoints, proxies, std::chrono::seconds(20));

  const auto body = client.ReadUrl(WebUrl("/echo/through-proxy?q=1"), {});
  ASSERT_TRUE(body);
  EXPECT_NE(Utf8(*body).find("\"target\": \"/echo/through-proxy?q=1\""), std::string::npos);
  EXPECT_EQ(proxies.Asked(),
            std::vector<std::string>{"https://web.velmora.test:443/echo/through-proxy"})
      << "the proxy lookup sees no query";
  const std::string log = testing::ReadWholeFile(log_);
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_EQ(log.rfind("CONNECT ", 0), 0u) << log;

  // The form post goes the same way, and its certificate is still checked.
  std::u16string response;
  EXPECT_EQ(client.HttpPostForm({u"a=1", u"", WebUrl("/echo/proxy-post"), u""}, response),
            kPostAnswered);
  EXPECT_NE(Utf8(response).find("\"body\": \"a=1\""), std::string::npos);
}

TEST_F(ProxyFallbackTest, AWorkingDirectSendNeverAsksForProxies) {
  RecordingProxySource proxies({ProxyUrl()});
  HttpClient client(service_->Endpoints(), proxies, std::chrono::seconds(20));
  ASSERT_TRUE(client.ReadUrl(WebUrl("/echo/direct"), {}));
  EXPECT_TRUE(proxies.Asked().empty());
  EXPECT_TRUE(testing::ReadWholeFile(log_).empty());
}

TEST_F(ProxyFallbackTest, AllRoutesFailingReportsNoAnswer) {
  ServiceEndpoints endpoints = service_->Endpoints();
  endpoints.connectTo = {"web.velmora.test:443:127.0.0.1:" + std::to_string(ClosedPort())};
  RecordingProxySource proxies({DeadProxyUrl(), DeadProxyUrl()});
  HttpClient client(endpoints, proxies, std::chrono::seconds(20));
  std::u16string response;
  EXPECT_EQ(client.HttpPostForm({u"a=1", u"", WebUrl("/echo/nowhere"), u""}, response),
            kPostFailed);
  EXPECT_EQ(proxies.Asked().size(), 1u);
}

// The desktop adapter reads libproxy's settings; without a desktop session
// libproxy takes them from the environment, which the test sets.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(ProxyFallbackTest, DesktopSettingsLeadToTheProxy) {
  DesktopProxySource desktop;
  if (!desktop.ProxiesFor("https://web.velmora.test:443/").empty()) {
    GTEST_SKIP() << "this desktop names a proxy of its own";
  }
  ScopedEnvironment setting("https_proxy", ProxyUrl());
  ServiceEndpoints endpoints = service_->Endpoints();
  endpoints.connectTo = {"web.velmora.test:443:127.0.0.1:" + std::to_string(ClosedPort())};
  HttpClient client(endpoints, desktop, std::chrono::seconds(20));
  const auto body = client.ReadUrl(WebUrl("/echo/desktop-proxy"), {});
  ASSERT_TRUE(body);
  EXPECT_NE(Utf8(*body).find("\"target\": \"/echo/desktop-proxy\""), std::string::npos);
  EXPECT_EQ(testing::ReadWholeFile(log_).rfind("CONNECT ", 0), 0u);
}

TEST(CrackUrlParts, TakesHttpAndHttpsUrlsApart) {
  struct Case {
    const char16_t* url;
    bool valid;
    const char* scheme;
    const char* host;
    std::uint16_t port;
    const char* path;
    const char* query;
  };
  const Case cases[] = {
      {u"https://h.test/a/b?x=1&y=2#frag", true, "https", "h.test", 443, "/a/b", "x=1&y=2"},
      {u"http://h.test", true, "http", "h.test", 80, "/", ""},
      {u"https://h.test:8443/p", true, "https", "h.test", 8443, "/p", ""},
      {u"https://h.test/a b/\u00fc%20x?q=1", true, "https", "h.test", 443, "/a%20b/%c3%bc%20x",
       "q=1"},
      {u"ftp://h.test/file", false, "", "", 0, "", ""},
      {u"file:///etc/passwd", false, "", "", 0, "", ""},
      {u"not a url", false, "", "", 0, "", ""},
      {u"", false, "", "", 0, "", ""},
  };
  for (const Case& c : cases) {
    const UrlParts parts = CrackUrlParts(c.url);
    EXPECT_EQ(parts.valid, c.valid) << Utf8(c.url);
    EXPECT_EQ(parts.scheme, c.scheme) << Utf8(c.url);
    EXPECT_EQ(parts.host, c.host) << Utf8(c.url);
    EXPECT_EQ(parts.port, c.port) << Utf8(c.url);
    EXPECT_EQ(parts.path, c.path) << Utf8(c.url);
    EXPECT_EQ(parts.query, c.query) << Utf8(c.url);
  }
}

TEST(UsableProxies, KeepsWhatLibcurlCanUseInOrder) {
  EXPECT_EQ(UsableProxies({"direct://", "socks://s:1080", "http://p:3128", "pac+http://x/p.pac",
                           "https://q:443", "socks5://r:1", "http://", "ftp://f:21"}),
            (std::vector<std::string>{"socks5://s:1080", "http://p:3128", "https://q:443",
                                      "socks5://r:1"}));
}

TEST_F(HttpClientTest, LogNamesRequestsButNoQueryOrHeaders) {
  CollectingLog log;
  SetWebLogSink(&log);
  HttpClient client = Client();
  client.SendOAuthRequest(u"Authorization: OAuth oauth_token=\"SECRET1\"\r\n", u"GET",
                          WebUrl("/echo/logged?oauth_verifier=SECRET2"));
  SetWebLogSink(nullptr);
  const std::string text = log.Text();
  EXPECT_NE(text.find("GET https://web.velmora.test/echo/logged: HTTP 200"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("SECRET"), std::string::npos) << text;
}

// Without its transport module the web layer fails every request, says why
// in its log, and does not crash. In a child process: the module is loaded
// (or not) once per process.
TEST(TransportModule, MissingModuleFailsRequestsWithAReason) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SetTransportModulePath("/nonexistent/libvelmora_transport.so");
        CollectingLog log;
        SetWebLogSink(&log);
        DesktopProxySource proxies;
        HttpClient client(DefaultServiceEndpoints(), proxies, std::chrono::milliseconds(500));
        const bool failed = !client.ReadUrl(u"https://127.0.0.1:9/x", {}).has_value() &&
                            !CrackUrlParts(u"https://127.0.0.1/x").valid &&
                            proxies.ProxiesFor("https://127.0.0.1/x").empty();
        SetWebLogSink(nullptr);
        const bool said =
            log.Text().find("cannot load the web transport module") != std::string::npos;
        std::exit(failed && said ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace velmora::web
