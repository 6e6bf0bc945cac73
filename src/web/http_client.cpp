#include "web/http_client.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <mutex>

#include "core/text.h"
#include "web/web_log.h"
#include "web/window_thread.h"

namespace velmora::web {

namespace {

// Bodies are collected in memory; nothing the services send comes near this.
constexpr std::size_t kMaxBody = 64u * 1024u * 1024u;

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using UrlHandle = std::unique_ptr<CURLU, void (*)(CURLU*)>;

std::string GetPart(CURLU* url, CURLUPart part, unsigned flags = 0) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, flags) != CURLUE_OK || !text) return {};
  std::string result(text);
  curl_free(text);
  return result;
}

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

}  // namespace

struct HttpClient::Request {
  std::string method;  // GET or POST or another verb
  std::string url;     // full URL as requested
  std::string body;    // sent only for POST
  std::vector<std::string> headers;
  const char* agent = kReaderAgent;
};

struct HttpClient::Response {
  bool answered = false;  // a response status line arrived
  CURLcode code = CURLE_OK;
  long status = 0;
  curl_off_t contentLength = -1;  // -1 when the response gave none
  std::string body;
  bool tooBig = false;

  bool Complete() const { return answered && code == CURLE_OK && !tooBig; }
};

UrlParts CrackUrlParts(const std::u16string& url) {
  GlobalInit();
  UrlParts parts;
  UrlHandle handle(curl_url(), curl_url_cleanup);
  if (!handle) return parts;
  const std::string text = WideToUtf8(url);
  // Spaces and other characters not allowed in a URL are escaped, as a
  // browser would; existing escapes are kept.
  if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_URLENCODE) != CURLUE_OK) {
    return parts;
  }
  const std::string scheme = GetPart(handle.get(), CURLUPART_SCHEME);
  if (scheme != "http" && scheme != "https") return parts;
  const std::string port = GetPart(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  parts.scheme = scheme;
  parts.host = GetPart(handle.get(), CURLUPART_HOST);
  parts.port = static_cast<std::uint16_t>(port.empty() ? 0 : std::stoul(port));
  parts.path = GetPart(handle.get(), CURLUPART_PATH);
  if (parts.path.empty()) parts.path = "/";
  parts.query = GetPart(handle.get(), CURLUPART_QUERY);
  parts.valid = !parts.host.empty() && parts.port != 0;
  if (!parts.valid) parts = UrlParts{};
  return parts;
}

HttpClient::HttpClient(ServiceEndpoints endpoints, ProxySource& proxies,
                       std::chrono::milliseconds timeout)
    : endpoints_(std::move(endpoints)), proxies_(proxies), timeout_(timeout) {
  GlobalInit();
}

HttpClient::Response HttpClient::PerformOnce(const Request& request, const std::string* proxy) {
  Response response;
  std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    response.code = CURLE_FAILED_INIT;
    return response;
  }
  CURL* h = curl.get();
  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(h, CURLOPT_USERAGENT, request.agent);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!endpoints_.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, endpoints_.caFile.c_str());
  // Never the environment's proxy: the direct try is direct, the others use
  // the proxy the desktop names.
  curl_easy_setopt(h, CURLOPT_PROXY, proxy ? proxy->c_str() : "");

  const long timeoutMs = static_cast<long>(timeout_.count());
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // No byte for the whole time-out ends the transfer (whole seconds).
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, std::max(1L, (timeoutMs + 999) / 1000));

  std::unique_ptr<curl_slist, void (*)(curl_slist*)> connectTo(nullptr, curl_slist_free_all);
  for (const auto& entry : endpoints_.connectTo) {
    connectTo.reset(curl_slist_append(connectTo.release(), entry.c_str()));
  }
  if (connectTo) curl_easy_setopt(h, CURLOPT_CONNECT_TO, connectTo.get());

  std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(nullptr, curl_slist_free_all);
  for (const auto& line : request.headers) {
    headers.reset(curl_slist_append(headers.release(), line.c_str()));
  }
  if (headers) curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());

  if (request.method == "POST") {
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.c_str());
  } else if (request.method != "GET") {
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }

  curl_easy_setopt(h, CURLOPT_WRITEDATA, &response);
  curl_easy_setopt(
      h, CURLOPT_WRITEFUNCTION, +[](char* data, size_t, size_t size, void* user) -> size_t {
        auto* r = static_cast<Response*>(user);
        if (r->body.size() + size > kMaxBody) {
          r->tooBig = true;
          return 0;
        }
        r->body.append(data, size);
        return size;
      });

  response.code = curl_easy_perform(h);
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
  curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &response.contentLength);
  response.answered = response.status != 0;
  return response;
}

HttpClient::Response HttpClient::Perform(const Request& request) {
  const std::string logged = request.method + " " + LoggedUrl(request.url);
  if (OnWindowThread()) {
    WebLog(logged + ": refused on the window thread");
    return Response{};
  }
  Response response = PerformOnce(request, nullptr);
  if (!response.answered) {
    WebLog(logged + ": no answer (" + curl_easy_strerror(response.code) + ")");
    const std::vector<std::string> proxies = proxies_.ProxiesFor(LoggedUrl(request.url));
    for (std::size_t i = 0; i < proxies.size() && !response.answered; ++i) {
      WebLog(logged + ": trying proxy " + std::to_string(i + 1) + " of " +
             std::to_string(proxies.size()));
      response = PerformOnce(request, &proxies[i]);
      if (!response.answered) {
        WebLog(logged + ": no answer through the proxy (" + curl_easy_strerror(response.code) +
               ")");
      }
    }
  }
  if (response.answered) {
    std::string line = logged + ": HTTP " + std::to_string(response.status) + ", " +
                       std::to_string(response.body.size()) + " bytes";
    if (response.code != CURLE_OK) line += std::string(", ") + curl_easy_strerror(response.code);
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
  Request request;
  request.method = "POST";
  request.url = "https://" + parts.host + parts.path;  // port 443, no query
  request.body = WideToUtf8(spec.form);
  request.agent = kFormAgent;
  // The form goes as it stands: no content type and no accept line.
  request.headers = {"Content-Type:", "Accept:", "Expect:"};
  const Response answer = Perform(request);
  if (!answer.answered) return kPostFailed;
  response = Utf8ToWide(answer.body);
  return answer.Complete() ? kPostAnswered : kPostFailed;
}

HttpClient::Response HttpClient::Download(const std::u16string& url) {
  const UrlParts parts = CrackUrlParts(url);
  if (!parts.valid) {
    WebLog("GET: not a URL");
    return Response{};
  }
  Request request;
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
bool DownloadComplete(bool complete, long status, curl_off_t contentLength, std::size_t received) {
  if (!complete || status != 200) return false;
  return contentLength < 0 || static_cast<curl_off_t>(received) == contentLength;
}

}  // namespace

int HttpClient::HttpDownloadFile(const std::u16string& url, const std::string& path) {
  const Response answer = Download(url);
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
  return written && DownloadComplete(answer.Complete(), answer.status, answer.contentLength,
                                     answer.body.size())
             ? 0
             : 1;
}

bool HttpClient::DownloadToMemory(const std::u16string& url, std::vector<std::uint8_t>& block) {
  block.clear();
  for (int attempt = 1; attempt <= kDownloadTries; ++attempt) {
    Response answer = Download(url);
    if (DownloadComplete(answer.Complete(), answer.status, answer.contentLength,
                         answer.body.size())) {
      block.assign(answer.body.begin(), answer.body.end());
      return true;
    }
    WebLog("download try " + std::to_string(attempt) + " of " + std::to_string(kDownloadTries) +
           " incomplete");
  }
  return false;
}

std::u16string HttpClient::SendOAuthRequest(const std::u16string& headerLine,
                                            const std::u16string& method,
                                            const std::u16string& url) {
  const UrlParts parts = CrackUrlParts(url);
  if (!parts.valid || method.empty()) {
    WebLog("OAuth request: not a URL or no method");
    return {};
  }
  Request request;
  request.method = WideToUtf8(method);
  request.url = "https://" + parts.host + parts.path;  // port 443
  if (!parts.query.empty()) request.url += "?" + parts.query;
  request.agent = kOAuthAgent;
  request.headers = HeaderLines({headerLine});
  if (request.method == "POST") {
    request.headers.push_back("Content-Type:");
    request.headers.push_back("Expect:");
  }
  const Response answer = Perform(request);
  if (!answer.answered) return {};
  return Utf8ToWide(answer.body);
}

std::optional<std::u16string> HttpClient::ReadUrl(const std::u16string& url,
                                                  const std::vector<std::u16string>& headerLines) {
  const UrlParts parts = CrackUrlParts(url);
  if (!parts.valid) {
    WebLog("GET: not a URL");
    return std::nullopt;
  }
  Request request;
  request.method = "GET";
  request.url = parts.scheme + "://" + parts.host + ":" + std::to_string(parts.port) + parts.path;
  if (!parts.query.empty()) request.url += "?" + parts.query;
  request.agent = kReaderAgent;
  request.headers = HeaderLines(headerLines);
  const Response answer = Perform(request);
  if (!answer.Complete()) return std::nullopt;
  return Utf8ToWide(answer.body);
}

}  // namespace velmora::web
