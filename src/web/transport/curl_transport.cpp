// libvelmora_transport.so: the Transport port on libcurl's easy interface and
// libproxy. Every request opens and closes its own handles, so requests on
// different job threads never share state.
#include <curl/curl.h>
#include <proxy.h>
#include <atomic>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>

#include "web/transport.h"

namespace velmora::web {
namespace {

using SList = std::unique_ptr<curl_slist, void (*)(curl_slist*)>;

SList MakeList(const std::vector<std::string>& lines) {
  SList list(nullptr, curl_slist_free_all);
  for (const auto& line : lines) list.reset(curl_slist_append(list.release(), line.c_str()));
  return list;
}

std::string GetPart(CURLU* url, CURLUPart part, unsigned flags = 0) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, flags) != CURLUE_OK || !text) return {};
  std::string result(text);
  curl_free(text);
  return result;
}

// The host of an http or https URL in lower case (an IPv6 address in
// brackets); empty when the URL has none.
std::string HostOf(const std::string& text) {
  std::unique_ptr<CURLU, void (*)(CURLU*)> url(curl_url(), curl_url_cleanup);
  if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return {};
  std::string host = GetPart(url.get(), CURLUPART_HOST);
  std::transform(host.begin(), host.end(), host.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return host;
}

// scheme://host:port of a URL in lower case, the port always given; empty
// for a URL that is not http or https.
std::string OriginOf(const std::string& text) {
  std::unique_ptr<CURLU, void (*)(CURLU*)> url(curl_url(), curl_url_cleanup);
  if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return {};
  std::string scheme = GetPart(url.get(), CURLUPART_SCHEME);
  std::string host = GetPart(url.get(), CURLUPART_HOST);
  const std::string port = GetPart(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  for (std::string* part : {&scheme, &host})
    std::transform(part->begin(), part->end(), part->begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if ((scheme != "http" && scheme != "https") || host.empty()) return {};
  return scheme + "://" + host + ":" + port;
}

bool IsRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool IsAuthorizationHeader(const std::string& line) {
  static constexpr char kName[] = "authorization:";
  if (line.size() < sizeof kName - 1) return false;
  for (std::size_t i = 0; i < sizeof kName - 1; ++i) {
    if (std::tolower(static_cast<unsigned char>(line[i])) != kName[i]) return false;
  }
  return true;
}

class CurlTransport : public Transport {
 public:
  CurlTransport() { curl_global_init(CURL_GLOBAL_DEFAULT); }

  // Redirects are followed here rather than by libcurl, so that each one is
  // checked before anything is sent to its target. The deadline spans the
  // whole chain.
  TransportResponse Perform(const TransportRequest& request) override {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(request.deadlineMs);
    TransportRequest hop = request;
    const std::string startOrigin = OriginOf(request.url);
    const bool httpsOnly = startOrigin.rfind("https://", 0) == 0;
    for (int redirects = 0;; ++redirects) {
      std::string location;
      long leftMs = 0;
      if (request.deadlineMs > 0) {
        leftMs = static_cast<long>(
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (leftMs <= 0) return DeadlineHit(TransportResponse{}, request.deadlineMs);
      }
      TransportResponse response = PerformOnce(hop, leftMs, location);
      // libcurl ends a transfer for the whole time allowed within a few
      // milliseconds of the deadline (its clock is its own); the phases'
      // time-outs are whole seconds and not mistaken for it.
      if (request.deadlineMs > 0 && !response.ok &&
          Clock::now() + std::chrono::milliseconds(100) >= deadline)
        return DeadlineHit(std::move(response), request.deadlineMs);
      if (!response.ok || !IsRedirect(response.status) || location.empty()) return response;
      auto refuse = [&response](const char* why) {
        response.ok = false;
        response.error = why;
        response.body.clear();
        response.contentLength = -1;
        return response;
      };
      if (redirects >= kMaxRedirects) return refuse(curl_easy_strerror(CURLE_TOO_MANY_REDIRECTS));
      const std::string from = OriginOf(hop.url);
      const std::string to = OriginOf(location);
      if (to.empty()) return refuse("redirect to a URL that is not http or https");
      if (httpsOnly && to.rfind("https://", 0) != 0)
        return refuse("redirect from https to plain http refused");
      if (hop.method != "GET") {
        if (response.status == 307 || response.status == 308) {
          if (to != from) return refuse("redirect would re-send the request to another origin");
        } else {
          hop.method = "GET";
          hop.body.clear();
        }
      }
      if (to != from) std::erase_if(hop.headers, IsAuthorizationHeader);
      hop.url = location;
    }
  }

 private:
  struct Sink {
    TransportResponse* response;
    std::size_t maxBody;
  };

  static TransportResponse DeadlineHit(TransportResponse response, long deadlineMs) {
    response.ok = false;
    response.deadlineHit = true;
    response.error = "no complete answer within the request's deadline of " +
                     std::to_string((deadlineMs + 999) / 1000) + " s";
    return response;
  }

  // One request without following redirects, ended after `totalMs` when it
  // is not 0; `location` receives the absolute target of a redirect answer.
  TransportResponse PerformOnce(const TransportRequest& request, long totalMs,
                                std::string& location) {
    TransportResponse response;
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
      response.error = curl_easy_strerror(CURLE_FAILED_INIT);
      return response;
    }
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, request.agent.c_str());
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string host = HostOf(request.url);
    if (!request.caPem.empty() &&
        std::find(request.caHosts.begin(), request.caHosts.end(), host) != request.caHosts.end()) {
      // The named CAs instead of the system's store, from memory, for the
      // hosts they were named for; any other host (a redirect's target, a
      // picture's address) keeps the system's store.
      curl_blob blob{const_cast<char*>(request.caPem.data()), request.caPem.size(), CURL_BLOB_COPY};
      curl_easy_setopt(h, CURLOPT_CAINFO_BLOB, &blob);
      curl_easy_setopt(h, CURLOPT_CAINFO, nullptr);
      curl_easy_setopt(h, CURLOPT_CAPATH, nullptr);
    }
    // An empty proxy keeps libcurl from taking one from the environment.
    curl_easy_setopt(h, CURLOPT_PROXY, request.proxy.c_str());

    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, request.timeoutMs);
    // No byte for the whole time-out ends the transfer (whole seconds).
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, std::max(1L, (request.timeoutMs + 999) / 1000));
    // A server that sends a byte now and then still ends at the deadline.
    if (totalMs > 0) curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, totalMs);

    const SList connectTo = MakeList(request.connectTo);
    if (connectTo) curl_easy_setopt(h, CURLOPT_CONNECT_TO, connectTo.get());
    const SList headers = MakeList(request.headers);
    if (headers) curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());

    if (request.method == "POST") {
      curl_easy_setopt(h, CURLOPT_POST, 1L);
      curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.c_str());
    } else if (request.method != "GET") {
      curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }

    Sink sink{&response, request.maxBody};
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(
        h, CURLOPT_WRITEFUNCTION, +[](char* data, size_t, size_t size, void* user) -> size_t {
          auto* s = static_cast<Sink*>(user);
          if (s->response->body.size() + size > s->maxBody) {
            s->response->tooBig = true;
            return 0;
          }
          s->response->body.append(data, size);
          return size;
        });

    // A cancelled job's request ends at the next progress call (at least once
    // a second, also while waiting for a silent server).
    if (request.stop) {
      curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
      curl_easy_setopt(h, CURLOPT_XFERINFODATA, request.stop.get());
      curl_easy_setopt(
          h, CURLOPT_XFERINFOFUNCTION,
          +[](void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
            return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
          });
    }

    const CURLcode code = curl_easy_perform(h);
    response.ok = code == CURLE_OK;
    if (!response.ok) response.error = curl_easy_strerror(code);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    curl_off_t length = -1;
    curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    response.contentLength = length;
    response.answered = response.status != 0;
    char* target = nullptr;
    if (curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &target) == CURLE_OK && target != nullptr)
      location = target;
    return response;
  }

 public:
  ParsedUrl ParseUrl(const std::string& text) override {
    ParsedUrl parts;
    std::unique_ptr<CURLU, void (*)(CURLU*)> url(curl_url(), curl_url_cleanup);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_URLENCODE) != CURLUE_OK)
      return parts;
    parts.parsed = true;
    parts.scheme = GetPart(url.get(), CURLUPART_SCHEME);
    parts.host = GetPart(url.get(), CURLUPART_HOST);
    parts.port = GetPart(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    parts.path = GetPart(url.get(), CURLUPART_PATH);
    parts.query = GetPart(url.get(), CURLUPART_QUERY);
    return parts;
  }

  std::vector<std::string> DesktopProxies(const std::string& url) override {
    std::unique_ptr<pxProxyFactory, void (*)(pxProxyFactory*)> factory(px_proxy_factory_new(),
                                                                       px_proxy_factory_free);
    if (!factory) return {};
    char** list = px_proxy_factory_get_proxies(factory.get(), url.c_str());
    if (!list) return {};
    std::vector<std::string> proxies;
    for (char** entry = list; *entry; ++entry) proxies.emplace_back(*entry);
    px_proxy_factory_free_proxies(list);
    return proxies;
  }
};

}  // namespace
}  // namespace velmora::web

extern "C" __attribute__((visibility("default"))) velmora::web::Transport*
VelmoraCreateWebTransport() {
  static velmora::web::CurlTransport transport;
  return &transport;
}
