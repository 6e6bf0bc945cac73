// The transports against the local HTTPS service: what goes on the wire,
// when a download counts, certificates, time-outs and the proxy fallback.
#include "web/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "collecting_log.h"
#include "core/text.h"
#include "support/local_service.h"
#include "web/transport.h"
#include "web/web_log.h"
#include "web/window_thread.h"

namespace velmora::web {
namespace {

using testing::CollectingLog;
using testing::Hits;
using testing::LocalService;
using testing::WebUrl;

// The client hands bodies out as UTF-16. Narrowing them lets the tests search with plain literals
// and print the body when a check fails.
std::string Utf8(const std::u16string& text) { return WideToUtf8(text); }

// A port on 127.0.0.1 where nothing listens.
int ClosedPort() {
  // The zeroed address leaves the port at 0, which makes the kernel pick a free one in bind. Since
  // listen is not called and the socket is closed again, a connection to that port is refused at
  // once instead of timing out.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  // bind does not write the chosen port back into the address, so it has to be asked for.
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  // The port is stored in network byte order and must be turned round before it is put into a URL.
  return ntohs(address.sin_port);
}

// Base of the tests that need the local service. Each test builds its own client, while the server
// counts requests per path, so a test that checks Hits uses paths of its own.
class HttpClientTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, which is why the tests use service_
  // without checking it.
  void SetUp() override {
    service_ = LocalService::Get();
    ASSERT_NE(service_, nullptr) << "the local HTTPS service did not start";
  }
  // The default of 20 seconds is far above what a local answer needs. Tests of slow servers pass
  // their own value.
  HttpClient Client(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    return HttpClient(service_->Endpoints(), noProxy_, timeout);
  }

  LocalService* service_ = nullptr;
  // The outer braces initialise the member, the inner ones are an empty proxy list, which the
  // client treats as a direct connection.
  FixedProxySource noProxy_{{}};
};

TEST_F(HttpClientTest, PostFormWithEmptyFormSendsNothing) {
  HttpClient client = Client();
  // The old text shows that the call clears the response even though it sends nothing.
  std::u16string response = u"stale";
  EXPECT_EQ(client.HttpPostForm({u"", u"", WebUrl("/echo/empty-form"), u""}, response),
            kPostEmptyForm);
  EXPECT_TRUE(response.empty());
  // The return code alone would not prove that the server was left alone, so its own count is
  // checked too.
  EXPECT_EQ(Hits("/echo/empty-form"), 0);
}

TEST_F(HttpClientTest, PostFormSendsTheBareFormToPort443WhateverTheUrlSays) {
  // Only port 443 is mapped to the local service: a connection to 8443
  // would fail.
  HttpClient client = Client();
  std::u16string response;
  // The URL names port 8443 and a query; neither may show up. The echo must report the target as
  // "/echo/post" and the host without a port, and the body must be the form exactly as given, with
  // "%20" not decoded or escaped again.
  ASSERT_EQ(client.HttpPostForm({u"code=a%20b&x=1", u"spare",
                                 u"https://web.velmora.test:8443/echo/post?ignored=1", u"spare"},
                                response),
            kPostAnswered);
  const std::string body = Utf8(response);
  // The echo service answers with a description of the request it received, header names in lower
  // case. The searches below therefore look at what was really sent.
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
  // Each of these characters takes three bytes in UTF-8, so the form is 60000 bytes long. A body
  // of that size is likely to arrive in pieces that split a character; decoding piece by piece
  // would then leave U+FFFD behind.
  std::u16string form(20000, u'\u65e5');
  std::u16string response;
  ASSERT_EQ(client.HttpPostForm({form, u"", WebUrl("/echo/big"), u""}, response), kPostAnswered);
  EXPECT_NE(response.find(form), std::u16string::npos);
  EXPECT_EQ(response.find(u'\uFFFD'), std::u16string::npos);
}

TEST_F(HttpClientTest, DownloadRequestsThePathOnlyWithAcceptAll) {
  HttpClient client = Client();
  const std::string file = service_->Folder() + "/download.txt";
  // HttpDownloadFile returns 0 for success. The query and the fragment are both to be dropped, so
  // the word "secret" must not reach the server.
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
  // 0 means the file counts as downloaded, 1 that it does not. Port 8443 fails because only 443 is
  // mapped to the local service, which also shows that a download honours the URL's port where a
  // form post does not.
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
  // The first two answers to this path are incomplete and the third is whole, so the call succeeds
  // with exactly three requests.
  ASSERT_TRUE(client.DownloadToMemory(WebUrl("/flaky/2/owner.png"), block));
  ASSERT_GE(block.size(), 8u);
  // The eight bytes are the PNG signature: the block must hold the good answer from its first
  // byte, with nothing left over from the broken tries before it.
  EXPECT_EQ(std::string(block.begin(), block.begin() + 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(Hits("/flaky/2/owner.png"), 3);

  // Filled beforehand so that the check below can tell a cleared block from one that was not
  // touched.
  block = {1, 2, 3};
  EXPECT_FALSE(client.DownloadToMemory(WebUrl("/flaky/9/owner.png"), block));
  EXPECT_TRUE(block.empty()) << "a broken download is not handed on";
  // This path is still broken at the last try, so the count equals the limit: the client neither
  // gives up early nor goes on beyond it.
  EXPECT_EQ(Hits("/flaky/9/owner.png"), kDownloadTries);
}

TEST_F(HttpClientTest, OAuthRequestSendsPathAndQueryWithItsHeaderOn443) {
  HttpClient client = Client();
  // Unlike a form post, an OAuth request keeps its query: the target must be
  // "/echo/oauth?a=1&b=2", with only the fragment removed. Port 8443 is again replaced by 443, and
  // a POST carries an empty body.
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
  // Two ways not to trust the server: a CA that did not sign its certificate, and no named CA at
  // all.
  for (const std::string& ca : {service_->OtherCaFile(), std::string()}) {
    ServiceEndpoints endpoints = service_->Endpoints();
    // Empty: the system's store, which never holds the test CA.
    endpoints.caPem = ca.empty() ? std::string() : testing::ReadWholeFile(ca);
    HttpClient client(endpoints, noProxy_, std::chrono::seconds(20));
    std::u16string response;
    // Each kind of call reports the refusal in its own way: no value, kPostFailed, an empty text
    // or false. All four are checked, because a caller sees only the form its own call uses.
    EXPECT_EQ(client.ReadUrl(WebUrl("/echo/untrusted"), {}), std::nullopt) << ca;
    EXPECT_EQ(client.HttpPostForm({u"a=1", u"", WebUrl("/echo/untrusted"), u""}, response),
              kPostFailed);
    EXPECT_TRUE(client.SendOAuthRequest(u"", u"GET", WebUrl("/echo/untrusted")).empty());
    std::vector<std::uint8_t> block;
    EXPECT_FALSE(client.DownloadToMemory(WebUrl("/pictures/untrusted.png"), block));
  }
  // The certificate is checked during the TLS handshake, before any request is written, so the
  // server must not have counted one.
  EXPECT_EQ(Hits("/echo/untrusted"), 0);
}

// The CA is read once, when the services file is loaded: a later change of
// the file changes nothing.
TEST_F(HttpClientTest, TheCaIsReadOnceWithTheServicesFile) {
  // A folder of its own keeps the shared CA file untouched while this test swaps the copy.
  const std::string folder = service_->Folder() + "/read-once";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(service_->Endpoints().caFile, folder + "/ca.pem",
                             std::filesystem::copy_options::overwrite_existing);
  // The stream is a temporary: it is flushed and closed at the end of this statement, so the file
  // is complete before it is loaded. The CA is named relative to the services file's folder.
  std::ofstream(folder + "/services.txt")
      << "ustream_web_host = " << testing::kWebHost << "\nca_file = ca.pem\n";
  std::string error;
  std::optional<ServiceEndpoints> endpoints = LoadServiceEndpoints(folder + "/services.txt", error);
  ASSERT_TRUE(endpoints) << error;
  // The services file does not say where the test host really lives. Without this mapping the
  // request would not reach the local service.
  endpoints->connectTo = service_->Endpoints().connectTo;
  // The swap happens after loading but before the client is built. Reading the file again at
  // either later point would pick up the wrong CA and fail the request below.
  std::filesystem::copy_file(service_->OtherCaFile(), folder + "/ca.pem",
                             std::filesystem::copy_options::overwrite_existing);
  HttpClient client(*endpoints, noProxy_, std::chrono::seconds(20));
  EXPECT_TRUE(client.ReadUrl(WebUrl("/echo/ca-read-once"), {}));
}

// A redirect is followed only where it keeps the request as safe as it
// started: an https request never ends on plain http, and a request with a
// body is never re-sent to another origin.
TEST_F(HttpClientTest, RedirectsThatLeaveHttpsOrResendABodyElsewhereAreRefused) {
  HttpClient client = Client();
  // The service tells the port of its plain HTTP listener in the body. A real listener matters
  // here: if a redirect to it were followed, the hit would be counted instead of failing for lack
  // of a server.
  const auto port = client.ReadUrl(WebUrl("/plain-port"), {});
  ASSERT_TRUE(port);
  const std::string plain = "http://127.0.0.1:" + Utf8(*port);
  auto redirect = [](int status, const std::string& to) {
    return WebUrl("/redirect/" + std::to_string(status) + "/" +
                  Utf8(PercentEncode(Utf8ToWide(to))));
  };
  enum class Via { Get, Download, OAuthGet, OAuthPost, PostForm };
  struct Case {
    const char* what;
    Via via;
    int status;
    std::string to;      // the redirect's target; its path is counted
    bool followed;       // the target was asked and its answer handed on
    const char* method;  // the method the target saw
  };
  const std::string other = "https://api.velmora.test";  // another origin, same server
  // Every target has its own path, so a hit belongs to one row only. The method is left empty
  // where the redirect is refused, as no target sees a request then.
  const Case cases[] = {
      {"GET to plain http", Via::Get, 302, plain + "/echo/r-get-plain", false, ""},
      {"download to plain http", Via::Download, 302, plain + "/echo/r-dl-plain", false, ""},
      {"OAuth GET to plain http", Via::OAuthGet, 301, plain + "/echo/r-oauth-plain", false, ""},
      {"form 307 to plain http", Via::PostForm, 307, plain + "/echo/r-post-plain", false, ""},
      {"form 302 to plain http", Via::PostForm, 302, plain + "/echo/r-post302-plain", false, ""},
      {"form 307 to another origin", Via::PostForm, 307, other + "/echo/r-post-other", false, ""},
      {"form 308 to another origin", Via::PostForm, 308, other + "/echo/r-post308", false, ""},
      {"OAuth POST 307 elsewhere", Via::OAuthPost, 307, other + "/echo/r-oauth-post", false, ""},
      // What stays allowed.
      {"GET to another https origin", Via::Get, 302, other + "/echo/r-get-other", true, "GET"},
      {"form 307 on the same origin", Via::PostForm, 307, "/echo/r-post-same", true, "POST"},
      {"form 303 elsewhere becomes a GET", Via::PostForm, 303, other + "/echo/r-post-303", true,
       "GET"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cuts scheme and host off an absolute target; "/echo/r-post-same" starts at position 0 and
    // stays as it is. The rest is the path the server counts.
    const std::string path = c.to.substr(c.to.find("/echo/"));
    const std::u16string url = redirect(c.status, c.to);
    std::string body;
    bool answered = false;
    switch (c.via) {
      case Via::Get:
        if (auto text = client.ReadUrl(url, {})) {
          answered = true;
          body = Utf8(*text);
        }
        break;
      case Via::Download: {
        std::vector<std::uint8_t> block;
        answered = client.DownloadToMemory(url, block);
        body.assign(block.begin(), block.end());
        break;
      }
      case Via::OAuthGet:
      case Via::OAuthPost:
        body = Utf8(client.SendOAuthRequest(u"Authorization: OAuth secret\r\n",
                                            c.via == Via::OAuthGet ? u"GET" : u"POST", url));
        // This call returns only the text, so an empty one stands for failure. The echo's answer
        // is not empty when the target was reached.
        answered = !body.empty();
        break;
      case Via::PostForm: {
        std::u16string response;
        answered = client.HttpPostForm({u"code=SECRET", u"", url, u""}, response) == kPostAnswered;
        body = Utf8(response);
        break;
      }
    }
    EXPECT_EQ(answered, c.followed) << body;
    // Counted at the target, not at the redirect. A client that followed the redirect and then
    // threw the answer away would pass the check above but fail here.
    EXPECT_EQ(Hits(path), c.followed ? 1 : 0);
    if (c.followed) {
      EXPECT_NE(body.find(std::string("\"method\": \"") + c.method + "\""), std::string::npos)
          << body;
      // A form that turned into a GET after the 303 must have lost its body, so the posted
      // "code=SECRET" may not appear in what the target saw.
      if (std::string(c.method) == "GET") {
        EXPECT_EQ(body.find("SECRET"), std::string::npos);
      }
    }
  }
}

TEST_F(HttpClientTest, AnAuthorizationHeaderIsNotCarriedToAnotherOrigin) {
  HttpClient client = Client();
  // The redirect leads from the web host to the API host. The echo there shows the headers that
  // survived: the credentials must be gone, while the unrelated header shows that the client drops
  // only what is sensitive.
  const auto body =
      client.ReadUrl(WebUrl("/redirect/302/https%3A%2F%2Fapi.velmora.test%2Fecho%2Fr-auth"),
                     {u"Authorization: MAC id=\"secret\"", u"X-Other: kept"});
  ASSERT_TRUE(body);
  EXPECT_EQ(Utf8(*body).find("secret"), std::string::npos) << Utf8(*body);
  EXPECT_NE(Utf8(*body).find("\"x-other\": \"kept\""), std::string::npos) << Utf8(*body);
}

// A line break in a header value would start a header of the sender's
// choosing: such a request is not sent at all.
TEST_F(HttpClientTest, HeaderValuesWithControlCharactersAreNotSent) {
  struct Case {
    std::u16string line;
    bool sent;
  };
  // A tab is allowed within a value and one line end at the very end is dropped, as callers pass
  // lines with and without it. The NUL row needs the explicit length of 21, because a string built
  // from the bare literal would stop at the NUL and test a harmless line.
  const Case cases[] = {
      {u"X-Velmora-Test: plain", true},
      {u"X-Velmora-Test: with a tab\tinside", true},
      {u"X-Velmora-Test: line end dropped\r\n", true},
      {u"X-Velmora-Test: a\r\nX-Injected: 1", false},
      {u"X-Velmora-Test: a\nX-Injected: 1", false},
      {u"X-Velmora-Test: a\rX-Injected: 1", false},
      {u"X-Velmora-Test: a\r\nX-Injected: 1\r\n", false},
      {std::u16string(u"X-Velmora-Test: nul\0x", 21), false},
      {u"X-Velmora-Test: delete\x7f", false},
      {u"X-Velmora-Test: escape\x1b", false},
  };
  HttpClient client = Client();
  int sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.line));
    // Each line goes through both ways a caller can hand in headers, a plain read and an OAuth
    // request, since both must apply the same rule.
    const auto body = client.ReadUrl(WebUrl("/echo/header-get"), {c.line});
    const std::u16string oauth =
        client.SendOAuthRequest(c.line, u"GET", WebUrl("/echo/header-oauth"));
    EXPECT_EQ(body.has_value(), c.sent);
    EXPECT_EQ(!oauth.empty(), c.sent);
    if (body) {
      // The echo gives header names in lower case, so an added header would show up as
      // "x-injected".
      EXPECT_EQ(Utf8(*body).find("injected"), std::string::npos) << Utf8(*body);
    }
    // Three rows are sent, so each of the two paths must end with three hits. A request that went
    // out but was reported as failed would raise the count.
    sent += c.sent ? 1 : 0;
  }
  EXPECT_EQ(Hits("/echo/header-get"), sent);
  EXPECT_EQ(Hits("/echo/header-oauth"), sent);
}

TEST_F(HttpClientTest, RequestsOnTheWindowThreadAreRefused) {
  HttpClient client = Client();
  std::optional<std::u16string> onWindow, onJob;
  // The mark applies to the calling thread. Setting it on a short-lived thread keeps the test's
  // own thread, and the tests after this one, free to send requests.
  std::thread([&] {
    MarkWindowThread();
    onWindow = client.ReadUrl(WebUrl("/echo/window-thread"), {});
  }).join();
  // The second thread is not marked and must succeed, which shows that the refusal depends on the
  // thread and not on a state of the client. Joining before the checks makes both results readable
  // here.
  std::thread([&] { onJob = client.ReadUrl(WebUrl("/echo/job-thread"), {}); }).join();
  EXPECT_EQ(onWindow, std::nullopt);
  EXPECT_TRUE(onJob);
  EXPECT_EQ(Hits("/echo/window-thread"), 0);
}

TEST_F(HttpClientTest, ServerThatNeverAnswersEndsWithinTheTimeOut) {
  HttpClient client = Client(std::chrono::seconds(2));
  // The steady clock is not moved by changes of the system time, so the measured span is real
  // waiting time.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(client.ReadUrl(WebUrl("/slow"), {}), std::nullopt);
  // The server holds the request for 20 s; the client gives up on its own.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
}

// A server that sends a byte now and then never fails the time-out of a
// phase; the request's deadline still ends it, whatever the call, redirects
// and download tries included.
TEST_F(HttpClientTest, ATricklingServerIsCutOffByTheRequestsDeadline) {
  enum class Via { Get, OAuth, PostForm, Download, DownloadFile };
  struct Case {
    const char* what;
    Via via;
    std::string path;  // counted by the server
    std::u16string url;
  };
  // The redirected row counts the hit at the final target, not at the redirect, so it proves that
  // the deadline runs on across the redirect and cuts off the second request.
  const Case cases[] = {
      {"an API read", Via::Get, "/trickle/get", WebUrl("/trickle/get")},
      {"an OAuth request", Via::OAuth, "/trickle/oauth", WebUrl("/trickle/oauth")},
      {"a form post", Via::PostForm, "/trickle/post", WebUrl("/trickle/post")},
      {"a read after a redirect", Via::Get, "/trickle/redirected",
       WebUrl("/redirect/302/%2Ftrickle%2Fredirected")},
      {"a picture, all its tries", Via::Download, "/trickle/owner.png",
       WebUrl("/trickle/owner.png")},
      {"a picture into a file", Via::DownloadFile, "/trickle/file.png",
       WebUrl("/trickle/file.png")},
  };
  // The phases' time-out is longer than the server trickles (20 s); the
  // deadlines are short.
  constexpr auto kDeadline = std::chrono::milliseconds(1500);
  HttpClient client = Client(std::chrono::seconds(60));
  // Both deadlines get the same value, so every kind of call in the table faces 1.5 seconds
  // whichever of them applies to it.
  client.SetDeadlines({kDeadline, kDeadline});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CollectingLog log;
    // A fresh sink for each case, so the word looked for below cannot come from an earlier one. It
    // must be taken out again before the log goes out of scope, or the web layer would write to a
    // dead object.
    SetWebLogSink(&log);
    const auto start = std::chrono::steady_clock::now();
    // Starts as true so that a case that fails to set it is reported as an error.
    bool complete = true;
    switch (c.via) {
      case Via::Get: {
        const HttpAnswer answer = client.ReadUrlAnswer(c.url, {});
        complete = answer.complete;
        // Only the calls that return an HttpAnswer can tell a deadline from another failure
        // directly. For the others the log line checked below is the evidence.
        EXPECT_TRUE(answer.deadlineHit);
        break;
      }
      case Via::OAuth: {
        const HttpAnswer answer = client.SendOAuthRequestAnswer(u"", u"GET", c.url);
        complete = answer.complete;
        EXPECT_TRUE(answer.deadlineHit);
        break;
      }
      case Via::PostForm: {
        std::u16string response;
        complete = client.HttpPostForm({u"a=1", u"", c.url, u""}, response) == kPostAnswered;
        break;
      }
      case Via::Download: {
        std::vector<std::uint8_t> block;
        complete = client.DownloadToMemory(c.url, block);
        // Bytes had already trickled in when the deadline struck; they must not be handed on as a
        // picture.
        EXPECT_TRUE(block.empty());
        break;
      }
      case Via::DownloadFile:
        complete = client.HttpDownloadFile(c.url, service_->Folder() + "/trickled.png") == 0;
        break;
    }
    const auto took = std::chrono::steady_clock::now() - start;
    SetWebLogSink(nullptr);
    EXPECT_FALSE(complete);
    // For the picture this is the important check: kDownloadTries would allow more requests, but
    // the deadline covers all tries together, so the first one uses it up.
    EXPECT_EQ(Hits(c.path), 1) << "no further try after the deadline";
    EXPECT_NE(log.Text().find("deadline"), std::string::npos) << log.Text();
    // libcurl's timer, on a clock of its own, may fire a fraction of a
    // millisecond early.
    EXPECT_GE(took, kDeadline - std::chrono::milliseconds(100));
    // Only catches a request that waited for the server to stop trickling.
    EXPECT_LT(took, std::chrono::seconds(15));
  }
}

// The services file's CA is trusted for the hosts the file names, not for a
// redirect's target or a picture's address elsewhere: those are verified
// against the system's store, which never holds the test CA. Both hosts
// below reach the same local server, whose certificate names them too.
TEST_F(HttpClientTest, TheNamedCaIsTrustedOnlyForTheNamedHosts) {
  const std::string port = std::to_string(service_->Port());
  auto redirect = [](const std::string& to) {
    return WebUrl("/redirect/302/" + Utf8(PercentEncode(Utf8ToWide(to))));
  };
  struct Case {
    const char* what;
    std::string namedHost;  // added to the endpoints; empty: none
    bool picture;           // a picture download, else an API read
    std::u16string url;
    std::string path;  // counted by the server
    bool accepted;
  };
  // The last two rows repeat hosts refused above, with the one difference that the endpoints now
  // name them. That ties the outcome to the naming, not to the address or the certificate.
  const Case cases[] = {
      {"a redirect to localhost", "", false,
       redirect("https://localhost:" + port + "/echo/r-localhost"), "/echo/r-localhost", false},
      {"a redirect to 127.0.0.1", "", false,
       redirect("https://127.0.0.1:" + port + "/echo/r-address"), "/echo/r-address", false},
      {"a picture on localhost", "", true,
       Utf8ToWide("https://localhost:" + port + "/pictures/p-localhost.png"),
       "/pictures/p-localhost.png", false},
      {"a read from localhost", "", false,
       Utf8ToWide("https://localhost:" + port + "/echo/localhost"), "/echo/localhost", false},
      {"a picture on a named localhost", "localhost", true,
       Utf8ToWide("https://localhost:" + port + "/pictures/p-named.png"), "/pictures/p-named.png",
       true},
      {"a redirect to a named 127.0.0.1", "127.0.0.1", false,
       redirect("https://127.0.0.1:" + port + "/echo/r-named"), "/echo/r-named", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ServiceEndpoints endpoints = service_->Endpoints();
    // Any of the endpoint hosts would do to name a host; this one is free because no request in
    // the test goes to it.
    if (!c.namedHost.empty()) endpoints.facebookGraphHost = c.namedHost;
    HttpClient client(endpoints, noProxy_, std::chrono::seconds(20));
    bool accepted = false;
    if (c.picture) {
      std::vector<std::uint8_t> block;
      accepted = client.DownloadToMemory(c.url, block);
    } else {
      accepted = client.ReadUrl(c.url, {}).has_value();
    }
    EXPECT_EQ(accepted, c.accepted);
    // A refused host must not even see the request. For the redirect rows this is the count at the
    // target, since the redirect itself comes from a named host and is answered.
    EXPECT_EQ(Hits(c.path), c.accepted ? 1 : 0);
  }
}

// Hands out a fixed list and remembers whether it was asked.
class RecordingProxySource : public ProxySource {
 public:
  explicit RecordingProxySource(std::vector<std::string> proxies) : proxies_(std::move(proxies)) {}
  std::vector<std::string> ProxiesFor(const std::string& url) override {
    // The lock lets a lookup run on another thread than the one that calls Asked.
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

// Adds a real CONNECT proxy in a child process that leads to the local service and logs the
// tunnels it opens. The log tells whether an answer came through the proxy or directly, which the
// body cannot show.
class ProxyFallbackTest : public HttpClientTest {
 protected:
  void SetUp() override {
    HttpClientTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so this one would go on
    // with a null pointer without the check.
    if (!service_) return;
    // The test's name is part of the file name, which keeps the lines of one test out of the
    // counts of another.
    log_ = service_->Folder() + "/proxy-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
    ASSERT_TRUE(
        proxy_.Start({"python3", LocalService::ScriptPath("connect_proxy.py"), "--target",
                      std::to_string(service_->Port()), "--log", log_, "--lifetime", "300"}));
  }
  std::string ProxyUrl() const { return "http://127.0.0.1:" + std::to_string(proxy_.Port()); }
  // Each call finds a new port without a listener, so two dead proxies in one list are usually two
  // different addresses.
  std::string DeadProxyUrl() const { return "http://127.0.0.1:" + std::to_string(ClosedPort()); }

  testing::TestProcess proxy_;
  std::string log_;
};

// The routes are taken in the order the settings give them; a direct
// connection only where they name one.
TEST_F(ProxyFallbackTest, RoutesAreTriedInTheOrderTheSettingsGive) {
  enum Route { Direct, Proxy, DeadProxy };
  struct Case {
    const char* what;
    std::vector<Route> routes;
    bool directWorks;
    bool answered;
    int throughProxy;  // CONNECTs the working proxy saw
  };
  // Rows with a working direct route and no CONNECT show that direct was used; rows with one
  // CONNECT although direct works show that the order was kept. A dead proxy alone fails even
  // though direct would work, because the settings do not name it.
  const Case cases[] = {
      {"a proxy first, though direct would work", {Proxy, Direct}, true, true, 1},
      {"a proxy only, though direct would work", {Proxy}, true, true, 1},
      {"a dead proxy and no direct", {DeadProxy}, true, false, 0},
      {"a dead proxy, then direct", {DeadProxy, Direct}, true, true, 0},
      {"dead proxy, working proxy, dead proxy", {DeadProxy, Proxy, DeadProxy}, false, true, 1},
      {"direct fails, then a proxy", {Direct, Proxy}, false, true, 1},
      {"no setting at all: direct", {}, true, true, 0},
      {"every route fails", {DeadProxy, Direct}, false, false, 0},
  };
  // The proxy's log grows over the whole loop, so the expected count is a running total: 1, 2, 2,
  // 2, 3, 4, 4, 4.
  int connects = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ServiceEndpoints endpoints = service_->Endpoints();
    // The mapping has libcurl's form host:port:address:port. Pointing the host at a closed port
    // breaks the direct route alone; the working proxy leads to the service through its own
    // target.
    if (!c.directWorks)
      endpoints.connectTo = {"web.velmora.test:443:127.0.0.1:" + std::to_string(ClosedPort())};
    // An empty string in the list stands for a direct connection, the convention UsableProxies
    // follows as well.
    std::vector<std::string> routes;
    for (Route r : c.routes)
      routes.push_back(r == Direct ? std::string() : r == Proxy ? ProxyUrl() : DeadProxyUrl());
    RecordingProxySource proxies(routes);
    HttpClient client(endpoints, proxies, std::chrono::seconds(20));
    const auto body = client.ReadUrl(WebUrl("/echo/routes?q=1"), {});
    EXPECT_EQ(body.has_value(), c.answered);
    // The whole list is compared, so the source must be asked exactly once per request, not once
    // per route. The URL it sees has the port written out and lacks the "?q=1".
    EXPECT_EQ(proxies.Asked(), std::vector<std::string>{"https://web.velmora.test:443/echo/routes"})
        << "the proxy lookup sees no query";
    const std::string log = testing::ReadWholeFile(log_);
    connects += c.throughProxy;
    // One line per CONNECT, so counting line ends counts tunnels.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), connects) << log;
  }
}

TEST_F(ProxyFallbackTest, AFormPostThroughTheProxyIsStillVerified) {
  RecordingProxySource proxies({ProxyUrl()});
  HttpClient client(service_->Endpoints(), proxies, std::chrono::seconds(20));
  std::u16string response;
  EXPECT_EQ(client.HttpPostForm({u"a=1", u"", WebUrl("/echo/proxy-post"), u""}, response),
            kPostAnswered);
  EXPECT_NE(Utf8(response).find("\"body\": \"a=1\""), std::string::npos);
  // Searching backwards from position 0 matches only at the start, so this asks whether the log
  // begins with a CONNECT. The proxy is thus asked for a tunnel and does not get the form itself.
  EXPECT_EQ(testing::ReadWholeFile(log_).rfind("CONNECT ", 0), 0u);

  ServiceEndpoints untrusted = service_->Endpoints();
  // The same proxy, now with a CA that did not sign the server's certificate. The tunnel may open,
  // but the TLS check inside it must still fail before the form is sent.
  untrusted.caPem = testing::ReadWholeFile(service_->OtherCaFile());
  HttpClient refused(untrusted, proxies, std::chrono::seconds(20));
  EXPECT_EQ(refused.HttpPostForm({u"a=1", u"", WebUrl("/echo/proxy-untrusted"), u""}, response),
            kPostFailed);
  EXPECT_EQ(Hits("/echo/proxy-untrusted"), 0);
}

// The desktop adapter reads libproxy's settings; without a desktop session
// libproxy takes them from the environment, which the test sets.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    // The old value is copied into a string first, because setenv may invalidate the pointer
    // getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    // A variable that was not set before is removed again rather than left empty, since programs
    // can treat the two differently.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the test passes a literal.
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(ProxyFallbackTest, DesktopSettingsLeadToTheProxyFirst) {
  DesktopProxySource desktop;
  // Looked up before the variable is set, to learn what the machine itself prescribes. An empty
  // list or a single empty entry means direct; with anything else the expected route would not be
  // certain, so the test is skipped.
  const std::vector<std::string> own = desktop.ProxiesFor("https://web.velmora.test:443/");
  if (!own.empty() && own != std::vector<std::string>{""}) {
    GTEST_SKIP() << "this desktop names a proxy of its own";
  }
  // Set before the request so that the lookup finds the proxy, and restored when the test ends, so
  // later tests see the old environment.
  ScopedEnvironment setting("https_proxy", ProxyUrl());
  // The direct route works too: the proxy is still the one taken.
  HttpClient client(service_->Endpoints(), desktop, std::chrono::seconds(20));
  const auto body = client.ReadUrl(WebUrl("/echo/desktop-proxy"), {});
  ASSERT_TRUE(body);
  EXPECT_NE(Utf8(*body).find("\"target\": \"/echo/desktop-proxy\""), std::string::npos);
  // The body alone would look the same over the direct route. The CONNECT in the log is what
  // proves that the proxy was taken.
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
  // A missing port follows from the scheme, 443 or 80, and a missing path becomes "/". The space
  // and the u-umlaut are escaped as UTF-8 bytes, "%20" and "%c3%bc", while a "%20" already there
  // is not escaped twice. Other schemes leave every field empty.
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
            (std::vector<std::string>{"", "socks5://s:1080", "http://p:3128", "https://q:443",
                                      "socks5://r:1"}));
}

TEST_F(HttpClientTest, LogNamesRequestsButNoQueryOrHeaders) {
  CollectingLog log;
  SetWebLogSink(&log);
  HttpClient client = Client();
  // One marker sits in the header and one in the query, so a single search for "SECRET" below
  // covers both places.
  client.SendOAuthRequest(u"Authorization: OAuth oauth_token=\"SECRET1\"\r\n", u"GET",
                          WebUrl("/echo/logged?oauth_verifier=SECRET2"));
  // Taken out before the text is read and before the local log is destroyed, so no later request
  // writes into it.
  SetWebLogSink(nullptr);
  const std::string text = log.Text();
  // The line must still be useful: method, host, path and status are there, only the query is
  // missing. Without this check an empty log would pass the one below.
  EXPECT_NE(text.find("GET https://web.velmora.test/echo/logged: HTTP 200"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("SECRET"), std::string::npos) << text;
}

// Without its transport module the web layer fails every request, says why
// in its log, and does not crash. In a child process: the module is loaded
// (or not) once per process.
TEST(TransportModule, MissingModuleFailsRequestsWithAReason) {
  // The "threadsafe" style starts the test binary anew for the child. A plain fork would inherit a
  // module that earlier tests had already loaded, and the missing path would then have no effect.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports through its exit code: 0 only if the read, the URL split and the proxy
  // lookup all failed and the log gave the reason. A crash ends the child in another way and fails
  // the test. The path is set first, before anything can cause the module to be loaded.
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
