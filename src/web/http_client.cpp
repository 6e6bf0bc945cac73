/*
 * Turns UTF-16 URLs, forms and header lines into UTF-8 transport requests, and the answers back
 * into UTF-16 text, raw bytes or a file. A request call takes its URL apart with CrackUrlParts,
 * rebuilds the target from the parts it wants sent, and passes it to Perform, which adds the CA,
 * connect-to and time-out settings, walks the proxy routes and logs the outcome. The deadline is
 * fixed before Perform is entered, so routes, and the tries of a picture, draw on one budget.
 * Failures travel as values: an unanswered TransportResponse becomes a result code, an empty text
 * or nullopt in the caller.
 */
#include "web/http_client.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "core/text.h"
#include "web/web_log.h"
#include "web/window_thread.h"

namespace velmora::web {

namespace {

// scheme://host[:port]/path without query or fragment, for the log.
std::string LoggedUrl(const std::string& url) {
  const auto cut = url.find_first_of("?#");
  return cut == std::string::npos ? url : url.substr(0, cut);
}

// The header lines as libcurl takes them: one trailing "\r\n" (or "\n") of
// a line is dropped, since libcurl ends each line itself. Nothing when a line
// holds any other control character: a line break inside a value (a token
// read from the camera, say) would start a header of the sender's choosing.
std::optional<std::vector<std::string>> HeaderLines(const std::vector<std::u16string>& lines) {
  std::vector<std::string> headers;
  for (std::u16string line : lines) {
    if (line.ends_with(u"\r\n")) {
      line.resize(line.size() - 2);
    } else if (line.ends_with(u'\n')) {
      line.pop_back();
    }
    for (const char16_t c : line) {
      // Runs after the line end is gone, so "A: b\r\n" passes while "A: b\r\nC: d" or a lone
      // trailing "\r" refuses the whole list. A tab is allowed.
      if ((c < 0x20 && c != u'\t') || c == 0x7f) return std::nullopt;
    }
    // An empty line adds no header, which lets a caller pass an empty text for "no extra header".
    if (!line.empty()) headers.push_back(WideToUtf8(line));
  }
  return headers;
}

// A response counts as complete when it arrived whole, without a transfer error.
bool Complete(const TransportResponse& response) {
  return response.answered && response.ok && !response.tooBig;
}

// The flags are copied even when nothing answered, so a caller can still tell a deadline from
// another failure. `complete` says nothing about the status: a 404 with its whole body is
// complete.
HttpAnswer AnswerOf(const TransportResponse& response) {
  HttpAnswer answer;
  answer.answered = response.answered;
  answer.complete = Complete(response);
  answer.status = response.status;
  answer.tooBig = response.tooBig;
  answer.deadlineHit = response.deadlineHit;
  if (response.answered) answer.body = Utf8ToWide(response.body);
  return answer;
}

// Asks for the transport on each call but logs a load failure once per process, with the text of
// the first failure, so repeated requests don't fill the log.
Transport* TheTransport() {
  std::string error;
  Transport* transport = LoadTransport(&error);
  if (transport == nullptr) {
    static std::once_flag logged;
    std::call_once(logged, [&error] { WebLog(error); });
  }
  return transport;
}

}  // namespace

// Gives all fields or none. A fragment is parsed but not carried over, so no request built from
// the parts can send one.
UrlParts CrackUrlParts(const std::u16string& url) {
  UrlParts parts;
  Transport* transport = TheTransport();
  if (transport == nullptr) return parts;
  // Spaces and other characters not allowed in a URL are escaped, as a
  // browser would; existing escapes are kept.
  const ParsedUrl parsed = transport->ParseUrl(WideToUtf8(url));
  if (!parsed.parsed || (parsed.scheme != "http" && parsed.scheme != "https")) return parts;
  parts.scheme = parsed.scheme;
  parts.host = parsed.host;
  // 0 marks an unusable port and makes the parts invalid below. A number above 65535 becomes 0
  // too, since the plain cast would wrap 70000 to 4464 and reach another port.
  const unsigned long port = parsed.port.empty() ? 0 : std::stoul(parsed.port);
  parts.port = static_cast<std::uint16_t>(port <= 65535 ? port : 0);
  parts.path = parsed.path.empty() ? "/" : parsed.path;
  parts.query = parsed.query;
  parts.valid = !parts.host.empty() && parts.port != 0;
  if (!parts.valid) parts = UrlParts{};
  return parts;
}

// caHosts_ is computed from the member, not from the parameter, which has been moved from by then.
// This relies on endpoints_ being declared before caHosts_ in the class.
HttpClient::HttpClient(ServiceEndpoints endpoints, ProxySource& proxies,
                       std::chrono::milliseconds timeout)
    : endpoints_(std::move(endpoints)),
      caHosts_(NamedHosts(endpoints_)),
      proxies_(proxies),
      timeout_(timeout) {}

// Takes the request by value because it fills in the client's settings and changes the proxy and
// remaining time for each route. The early returns give a default response, which callers read as
// "nothing answered".
TransportResponse HttpClient::Perform(TransportRequest request, Deadline deadline) {
  const std::string logged = request.method + " " + LoggedUrl(request.url);
  if (OnWindowThread()) {
    WebLog(logged + ": refused on the window thread");
    return TransportResponse{};
  }
  Transport* transport = TheTransport();
  if (transport == nullptr) {
    WebLog(logged + ": no web transport");
    return TransportResponse{};
  }
  request.caPem = endpoints_.caPem;
  request.caHosts = caHosts_;
  request.connectTo = endpoints_.connectTo;
  request.timeoutMs = static_cast<long>(timeout_.count());
  // 0 stands for the general limit, so a caller cannot use it to ask for an empty body.
  if (request.maxBody == 0) request.maxBody = kMaxBody;
  request.stop = stop_;
  if (Stopped()) return TransportResponse{};
  // The routes the desktop's settings give, in their order; a direct
  // connection only where they say so (or when they name nothing usable).
  // Never the environment's proxy.
  std::vector<std::string> routes = proxies_.ProxiesFor(LoggedUrl(request.url));
  // An empty text is the direct route, so one loop serves both cases.
  if (routes.empty()) routes.push_back({});
  TransportResponse response;
  // The first route that answers ends the walk whatever its status: an HTTP 500 is an answer and
  // is not tried again through the next proxy. The stop flag is read again before each route.
  for (std::size_t i = 0; i < routes.size() && !response.answered && !Stopped(); ++i) {
    // Each route gets only what earlier ones left: of 60000 ms, a first route that took 45000
    // leaves 15000. Rounding up keeps a remainder of 0.4 ms from turning into 0, which would count
    // as expired.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      response.deadlineHit = true;
      response.error = "no answer before the request's deadline";
      WebLog(logged + ": " + response.error);
      break;
    }
    request.deadlineMs = static_cast<long>(left.count());
    request.proxy = routes[i];
    // The log names a proxy by its place in the list, not by its address; direct entries count in
    // that numbering.
    const std::string route = routes[i].empty() ? std::string("directly")
                                                : "through proxy " + std::to_string(i + 1) +
                                                      " of " + std::to_string(routes.size());
    if (routes.size() > 1 || !routes[i].empty()) WebLog(logged + ": trying " + route);
    response = transport->Perform(request);
    if (!response.answered) WebLog(logged + ": no answer " + route + " (" + response.error + ")");
  }
  if (response.answered) {
    std::string line = logged + ": HTTP " + std::to_string(response.status) + ", " +
                       std::to_string(response.body.size()) + " bytes";
    if (!response.ok) line += ", " + response.error;
    if (response.tooBig) line += ", body too large";
    WebLog(line);
  }
  return response;
}

// The output is cleared before any check, so no old text survives a failure. An empty form is
// reported before a bad URL when both apply.
int HttpClient::HttpPostForm(const HttpRequestSpec& spec, std::u16string& response) {
  response.clear();
  const UrlParts parts = CrackUrlParts(spec.url);
  if (spec.form.empty()) return kPostEmptyForm;
  if (!parts.valid) {
    WebLog("POST: not a URL");
    return kPostFailed;
  }
  TransportRequest request;
  request.method = "POST";
  request.url = "https://" + parts.host + parts.path;  // port 443, no query
  request.body = WideToUtf8(spec.form);
  request.agent = kFormAgent;
  // The form goes as it stands: no content type and no accept line.
  request.headers = {"Content-Type:", "Accept:", "Expect:"};
  const TransportResponse answer = Perform(request, ApiDeadline());
  if (!answer.answered) return kPostFailed;
  // Stored before completeness is judged, so the caller also gets the part of a broken-off answer
  // along with kPostFailed.
  response = Utf8ToWide(answer.body);
  return Complete(answer) ? kPostAnswered : kPostFailed;
}

TransportResponse HttpClient::Download(const std::u16string& url, Deadline deadline) {
  const UrlParts parts = CrackUrlParts(url);
  if (!parts.valid) {
    WebLog("GET: not a URL");
    return TransportResponse{};
  }
  TransportRequest request;
  request.method = "GET";
  const bool secure = parts.scheme == "https" || parts.port == 443;
  // The query is not sent; the port is the URL's.
  request.url = std::string(secure ? "https://" : "http://") + parts.host + ":" +
                std::to_string(parts.port) + parts.path;
  request.agent = kFormAgent;
  request.headers = {"Accept: */*"};
  return Perform(request, deadline);
}

namespace {

// A download counts when the server answered 200 and sent the whole body:
// as many bytes as its Content-Length says, when it gave one.
bool DownloadComplete(bool complete, long status, long long contentLength, std::size_t received) {
  if (!complete || status != 200) return false;
  // A negative length means the server gave none. With 1000 announced and 900 received the
  // download fails, even if the transport saw no error.
  return contentLength < 0 || static_cast<long long>(received) == contentLength;
}

}  // namespace

// Makes a single try. The target is replaced whatever the download gave, so after a 1 it may be
// missing, empty or partial, and only the return value tells whether to use it.
int HttpClient::HttpDownloadFile(const std::u16string& url, const std::string& path) {
  const TransportResponse answer =
      Download(url, std::chrono::steady_clock::now() + deadlines_.picture);
  ::unlink(path.c_str());
  // The mode applies only to a file that open creates, hence the unlink before it: an old file
  // would keep its wider permissions. O_NOFOLLOW makes the call fail if a symbolic link stands
  // there again.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    WebLog("download: cannot create the target file");
    return 1;
  }
  bool written = true;
  std::size_t offset = 0;
  while (offset < answer.body.size()) {
    // One write may take fewer bytes than offered, so the offset moves by what was taken. An
    // interrupted call is repeated; a result of 0 ends the loop as a failure rather than spinning.
    const ssize_t n = ::write(fd, answer.body.data() + offset, answer.body.size() - offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      written = false;
      break;
    }
    offset += static_cast<std::size_t>(n);
  }
  // close stands first so that it runs even after a failed write; it can also report a write error
  // that came late.
  written = (::close(fd) == 0) && written;
  return written && DownloadComplete(Complete(answer), answer.status, answer.contentLength,
                                     answer.body.size())
             ? 0
             : 1;
}

bool HttpClient::DownloadToMemory(const std::u16string& url, std::vector<std::uint8_t>& block) {
  block.clear();
  // The tries share one deadline: a picture never holds its job longer.
  const Deadline deadline = std::chrono::steady_clock::now() + deadlines_.picture;
  // Any incomplete download is tried again, a 404 as much as a broken transfer, and without a
  // pause between tries.
  for (int attempt = 1; attempt <= kDownloadTries && !Stopped(); ++attempt) {
    TransportResponse answer = Download(url, deadline);
    if (DownloadComplete(Complete(answer), answer.status, answer.contentLength,
                         answer.body.size())) {
      block.assign(answer.body.begin(), answer.body.end());
      return true;
    }
    WebLog("download try " + std::to_string(attempt) + " of " + std::to_string(kDownloadTries) +
           " incomplete");
    // Another try could get no time, so the remaining ones are dropped.
    if (answer.deadlineHit || std::chrono::steady_clock::now() >= deadline) break;
  }
  return false;
}

HttpAnswer HttpClient::SendOAuthRequestAnswer(const std::u16string& headerLine,
                                              const std::u16string& method,
                                              const std::u16string& url, std::size_t maxBody) {
  const UrlParts parts = CrackUrlParts(url);
  if (!parts.valid || method.empty()) {
    WebLog("OAuth request: not a URL or no method");
    return {};
  }
  TransportRequest request;
  request.method = WideToUtf8(method);
  request.url = "https://" + parts.host + parts.path;  // port 443
  if (!parts.query.empty()) request.url += "?" + parts.query;
  request.agent = kOAuthAgent;
  auto headers = HeaderLines({headerLine});
  if (!headers) {
    WebLog("OAuth request: control character in a header value; not sent");
    return {};
  }
  request.headers = std::move(*headers);
  request.maxBody = maxBody;
  // The comparison is case-sensitive. The request has no body, yet libcurl would add a form
  // content type to a POST, so that line is suppressed.
  if (request.method == "POST") {
    request.headers.push_back("Content-Type:");
    request.headers.push_back("Expect:");
  }
  return AnswerOf(Perform(request, ApiDeadline()));
}

// Unlike ReadUrl, this returns the part that arrived when a transfer broke off; callers who must
// tell need SendOAuthRequestAnswer.
std::u16string HttpClient::SendOAuthRequest(const std::u16string& headerLine,
                                            const std::u16string& method, const std::u16string& url,
                                            std::size_t maxBody) {
  const HttpAnswer answer = SendOAuthRequestAnswer(headerLine, method, url, maxBody);
  // A body cut off at its limit is no answer at all.
  return answer.answered && !answer.tooBig ? answer.body : std::u16string();
}

HttpAnswer HttpClient::ReadUrlAnswer(const std::u16string& url,
                                     const std::vector<std::u16string>& headerLines,
                                     std::size_t maxBody) {
  const UrlParts parts = CrackUrlParts(url);
  if (!parts.valid) {
    WebLog("GET: not a URL");
    return {};
  }
  TransportRequest request;
  request.method = "GET";
  request.url = parts.scheme + "://" + parts.host + ":" + std::to_string(parts.port) + parts.path;
  if (!parts.query.empty()) request.url += "?" + parts.query;
  request.agent = kReaderAgent;
  auto headers = HeaderLines(headerLines);
  if (!headers) {
    WebLog("GET: control character in a header value; not sent");
    return HttpAnswer{};
  }
  request.headers = std::move(*headers);
  request.maxBody = maxBody;
  return AnswerOf(Perform(request, ApiDeadline()));
}

std::optional<std::u16string> HttpClient::ReadUrl(const std::u16string& url,
                                                  const std::vector<std::u16string>& headerLines,
                                                  std::size_t maxBody) {
  HttpAnswer answer = ReadUrlAnswer(url, headerLines, maxBody);
  // `complete` already excludes a body over the limit, so tooBig needs no check here.
  if (!answer.complete) return std::nullopt;
  // A member of a local is not moved implicitly, so without std::move the body would be copied.
  return std::move(answer.body);
}

}  // namespace velmora::web
