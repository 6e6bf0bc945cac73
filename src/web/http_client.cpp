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

// Bodies are collected in memory; nothing the services send comes near this.
constexpr std::size_t kMaxBody = 64u * 1024u * 1024u;

// scheme://host[:port]/path without query or fragment, for the log.
std::string LoggedUrl(const std::string& url) {
  const auto cut = url.find_first_of("?#");
  return cut == std::string::npos ? url : url.substr(0, cut);
}

std::vector<std::string> HeaderLines(const std::vector<std::u16string>& lines) {
  std::vector<std::string> headers;
  for (const auto& line : lines) {
    std::string text = WideToUtf8(line);
    // A line may carry its own "\r\n" ends; libcurl adds them itself.
    std::size_t start = 0;
    while (start <= text.size()) {
      auto end = text.find_first_of("\r\n", start);
      if (end == std::string::npos) end = text.size();
      if (end > start) headers.push_back(text.substr(start, end - start));
      start = end + 1;
    }
  }
  return headers;
}

// A response counts as complete when it arrived whole, without a transfer error.
bool Complete(const TransportResponse& response) {
  return response.answered && response.ok && !response.tooBig;
}

HttpAnswer AnswerOf(const TransportResponse& response) {
  HttpAnswer answer;
  answer.answered = response.answered;
  answer.complete = Complete(response);
  answer.status = response.status;
  if (response.answered) answer.body = Utf8ToWide(response.body);
  return answer;
}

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
  const unsigned long port = parsed.port.empty() ? 0 : std::stoul(parsed.port);
  parts.port = static_cast<std::uint16_t>(port <= 65535 ? port : 0);
  parts.path = parsed.path.empty() ? "/" : parsed.path;
  parts.query = parsed.query;
  parts.valid = !parts.host.empty() && parts.port != 0;
  if (!parts.valid) parts = UrlParts{};
  return parts;
}

HttpClient::HttpClient(ServiceEndpoints endpoints, ProxySource& proxies,
                       std::chrono::milliseconds timeout)
    : endpoints_(std::move(endpoints)), proxies_(proxies), timeout_(timeout) {}

TransportResponse HttpClient::Perform(TransportRequest request) {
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
  request.caFile = endpoints_.caFile;
  request.connectTo = endpoints_.connectTo;
  request.timeoutMs = static_cast<long>(timeout_.count());
  request.maxBody = kMaxBody;
  // Never the environment's proxy: the direct try is direct, the others use
  // the proxy the desktop names.
  request.proxy.clear();
  request.stop = stop_;
  if (Stopped()) return TransportResponse{};
  TransportResponse response = transport->Perform(request);
  if (!response.answered && !Stopped()) {
    WebLog(logged + ": no answer (" + response.error + ")");
    const std::vector<std::string> proxies = proxies_.ProxiesFor(LoggedUrl(request.url));
    for (std::size_t i = 0; i < proxies.size() && !response.answered && !Stopped(); ++i) {
      WebLog(logged + ": trying proxy " + std::to_string(i + 1) + " of " +
             std::to_string(proxies.size()));
      request.proxy = proxies[i];
      response = transport->Perform(request);
      if (!response.answered) {
        WebLog(logged + ": no answer through the proxy (" + response.error + ")");
      }
    }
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
  const TransportResponse answer = Perform(request);
  if (!answer.answered) return kPostFailed;
  response = Utf8ToWide(answer.body);
  return Complete(answer) ? kPostAnswered : kPostFailed;
}

TransportResponse HttpClient::Download(const std::u16string& url) {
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
  return Perform(request);
}

namespace {

// A download counts when the server answered 200 and sent the whole body:
// as many bytes as its Content-Length says, when it gave one.
bool DownloadComplete(bool complete, long status, long long contentLength, std::size_t received) {
  if (!complete || status != 200) return false;
  return contentLength < 0 || static_cast<long long>(received) == contentLength;
}

}  // namespace

int HttpClient::HttpDownloadFile(const std::u16string& url, const std::string& path) {
  const TransportResponse answer = Download(url);
  ::unlink(path.c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    WebLog("download: cannot create the target file");
    return 1;
  }
  bool written = true;
  std::size_t offset = 0;
  while (offset < answer.body.size()) {
    const ssize_t n = ::write(fd, answer.body.data() + offset, answer.body.size() - offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      written = false;
      break;
    }
    offset += static_cast<std::size_t>(n);
  }
  written = (::close(fd) == 0) && written;
  return written && DownloadComplete(Complete(answer), answer.status, answer.contentLength,
                                     answer.body.size())
             ? 0
             : 1;
}

bool HttpClient::DownloadToMemory(const std::u16string& url, std::vector<std::uint8_t>& block) {
  block.clear();
  for (int attempt = 1; attempt <= kDownloadTries && !Stopped(); ++attempt) {
    TransportResponse answer = Download(url);
    if (DownloadComplete(Complete(answer), answer.status, answer.contentLength,
                         answer.body.size())) {
      block.assign(answer.body.begin(), answer.body.end());
      return true;
    }
    WebLog("download try " + std::to_string(attempt) + " of " + std::to_string(kDownloadTries) +
           " incomplete");
  }
  return false;
}

HttpAnswer HttpClient::SendOAuthRequestAnswer(const std::u16string& headerLine,
                                              const std::u16string& method,
                                              const std::u16string& url) {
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
  request.headers = HeaderLines({headerLine});
  if (request.method == "POST") {
    request.headers.push_back("Content-Type:");
    request.headers.push_back("Expect:");
  }
  return AnswerOf(Perform(request));
}

std::u16string HttpClient::SendOAuthRequest(const std::u16string& headerLine,
                                            const std::u16string& method,
                                            const std::u16string& url) {
  const HttpAnswer answer = SendOAuthRequestAnswer(headerLine, method, url);
  return answer.answered ? answer.body : std::u16string();
}

HttpAnswer HttpClient::ReadUrlAnswer(const std::u16string& url,
                                     const std::vector<std::u16string>& headerLines) {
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
  request.headers = HeaderLines(headerLines);
  return AnswerOf(Perform(request));
}

std::optional<std::u16string> HttpClient::ReadUrl(const std::u16string& url,
                                                  const std::vector<std::u16string>& headerLines) {
  HttpAnswer answer = ReadUrlAnswer(url, headerLines);
  if (!answer.complete) return std::nullopt;
  return std::move(answer.body);
}

}  // namespace velmora::web
