// HttpClient: the synchronous HTTP transports of the web-service clients, on
// the Transport port (libcurl, loaded with the transport module on the first
// request). Every call opens and closes its own handles and
// keeps its state to itself, so calls on different job threads never
// collide; none of them may run on a window thread, since each can block
// for up to its time-out several times over (a call on a thread marked with
// MarkWindowThread fails at once, see window_thread.h).
//
// Every request has a total deadline (HttpDeadlines) besides the time-out
// of each phase, so a server that trickles its answer cannot hold a job for
// longer.
//
// Each request goes the routes the ProxySource gives for the URL (a proxy,
// or a direct connection), in order, until one answers; a direct connection
// only where the list says so, or when it is empty. TLS certificates are
// always verified, against the CA certificates the endpoints hold when they
// hold any, else against the system's store. Header values with control
// characters are refused before anything is sent; redirects are followed
// as the Transport port describes.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/stop_flag.h"
#include "web/proxy_source.h"
#include "web/service_endpoints.h"
#include "web/transport.h"

namespace velmora::web {

// A form post: the form text (without "?") and the URL (without query). The
// two spare texts are carried for callers that fill them and never sent.
struct HttpRequestSpec {
  std::u16string form;
  std::u16string spare1;
  std::u16string url;
  std::u16string spare2;
};

// A URL taken apart. `valid` is false for text that is not an http or https
// URL; the other fields are then empty.
struct UrlParts {
  bool valid = false;
  std::string scheme;  // "http" or "https"
  std::string host;
  std::uint16_t port = 0;  // the scheme's default when the URL names none
  std::string path;        // "/" at least
  std::string query;       // without "?"; not sent by every transport
};

UrlParts CrackUrlParts(const std::u16string& url);

inline constexpr std::chrono::milliseconds kDefaultHttpTimeout{100000};
// However slowly a server answers, a request ends by its deadline:
// redirects, proxy routes and download tries included.
struct HttpDeadlines {
  std::chrono::milliseconds api{30000};      // the services' API calls and pages
  std::chrono::milliseconds picture{60000};  // a picture download, all its tries together
};
// Bodies are collected in memory; nothing the services send comes near this.
inline constexpr std::size_t kMaxBody = 64u * 1024u * 1024u;
// An account profile (Twitter, Facebook) is a few kilobytes.
inline constexpr std::size_t kMaxProfileAnswer = 1024u * 1024u;
inline constexpr int kDownloadTries = 5;

// Agent names each transport announces.
inline constexpr const char* kFormAgent = "WinHttp.WinHttpRequest.5.1";
inline constexpr const char* kOAuthAgent = "tc2/1.0";
inline constexpr const char* kReaderAgent = "Velmora";

// Result codes of HttpPostForm.
enum PostResult : int {
  kPostAnswered = 0,   // a response was read (whatever its status); text in the output
  kPostEmptyForm = 1,  // nothing sent
  kPostFailed = 2,     // no send succeeded, or the answer broke off (text so far in the output)
};

// One request's answer as the account checks need it.
struct HttpAnswer {
  bool answered = false;  // a status line arrived
  bool complete = false;  // ... and the whole body, without a transfer error
  long status = 0;
  std::u16string body;       // what arrived, decoded from UTF-8
  bool tooBig = false;       // the body was longer than the request allowed
  bool deadlineHit = false;  // the request was ended by its deadline
};

class HttpClient {
 public:
  // `proxies` must outlive the client. `timeout` bounds each phase of a
  // request (resolving and connecting, then each wait for data).
  HttpClient(ServiceEndpoints endpoints, ProxySource& proxies,
             std::chrono::milliseconds timeout = kDefaultHttpTimeout);

  // POSTs the form text as the body, without content type or accept lines,
  // to the URL's host on port 443 (whatever port the URL names). Returns a
  // PostResult; the response body, decoded from UTF-8 as a whole, goes into
  // `response`.
  int HttpPostForm(const HttpRequestSpec& spec, std::u16string& response);

  // GETs the URL's path (its query is not sent) with "Accept: */*" from the
  // URL's port, over TLS for https URLs and for port 443, and writes the
  // body to `path` (replaced, created private to the user). Returns 0 when
  // the server answered 200 and the body is complete (as long as its
  // Content-Length says, when it gives one), else 1.
  int HttpDownloadFile(const std::u16string& url, const std::string& path);

  // The same download into memory, tried up to kDownloadTries times. True
  // with the body in `block` after a complete download; false with an empty
  // block when every try failed.
  bool DownloadToMemory(const std::u16string& url, std::vector<std::uint8_t>& block);

  // An https request with the given method and one extra header line (a
  // trailing "\r\n" is dropped) to the URL's host on port 443, target = path
  // and query (no fragment), no body. Returns the response body, empty when
  // nothing was read or the body was longer than `maxBody`.
  std::u16string SendOAuthRequest(const std::u16string& headerLine, const std::u16string& method,
                                  const std::u16string& url, std::size_t maxBody = kMaxBody);

  // GETs the URL as it stands (no fragment) with extra header lines. Returns
  // the body, whatever the status, or nullopt when no complete answer of at
  // most `maxBody` bytes could be read.
  std::optional<std::u16string> ReadUrl(const std::u16string& url,
                                        const std::vector<std::u16string>& headerLines,
                                        std::size_t maxBody = kMaxBody);

  // SendOAuthRequest and ReadUrl with the status and completeness of the
  // answer.
  HttpAnswer SendOAuthRequestAnswer(const std::u16string& headerLine, const std::u16string& method,
                                    const std::u16string& url, std::size_t maxBody = kMaxBody);
  HttpAnswer ReadUrlAnswer(const std::u16string& url,
                           const std::vector<std::u16string>& headerLines,
                           std::size_t maxBody = kMaxBody);

  // A job's stop flag: once it is raised, the open request ends soon, no
  // proxy and no further download try is started, and the calls fail as if
  // nothing had answered.
  void SetStopFlag(StopFlag stop) { stop_ = std::move(stop); }
  bool Stopped() const { return StopRequested(stop_); }

  // Replaces the deadlines of the requests started after the call.
  void SetDeadlines(HttpDeadlines deadlines) { deadlines_ = deadlines; }

  const ServiceEndpoints& Endpoints() const { return endpoints_; }

 private:
  using Deadline = std::chrono::steady_clock::time_point;
  Deadline ApiDeadline() const { return std::chrono::steady_clock::now() + deadlines_.api; }
  TransportResponse Perform(TransportRequest request, Deadline deadline);
  TransportResponse Download(const std::u16string& url, Deadline deadline);

  ServiceEndpoints endpoints_;
  std::vector<std::string> caHosts_;  // NamedHosts(endpoints_)
  ProxySource& proxies_;
  std::chrono::milliseconds timeout_;
  HttpDeadlines deadlines_;
  StopFlag stop_;
};

}  // namespace velmora::web
