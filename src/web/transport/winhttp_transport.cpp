/*
 * Performs HTTP and HTTPS requests through asynchronous WinHTTP calls made via a table of function
 * pointers. Perform walks the redirect chain and creates one Request per hop; Request opens the
 * handles, starts each step and blocks until the status callback reports its completion through a
 * shared Exchange. The Exchange is reference-counted because WinHTTP's threads may still call into
 * it while the request is being closed. When a CA is named or a host is mapped, the certificate is
 * checked here, first on a bare probe request and then on the real one. Proxy discovery and
 * certificate checking are separate helpers.
 */
#include "web/transport/winhttp_transport.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cwchar>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text.h"

namespace velmora::web::winhttp {
namespace {

using Clock = std::chrono::steady_clock;

// Steps of a request end by a completion of WinHTTP's; a wait for one also
// looks at the job's stop flag this often.
constexpr auto kStopPoll = std::chrono::milliseconds(100);
// How long the end of a request waits for WinHTTP to let go of it.
constexpr auto kCloseWait = std::chrono::seconds(30);

// Copies UTF-16 units one by one, which works because wchar_t is 16 bits wide on Windows; a
// surrogate pair stays two units.
std::wstring Wide(const std::string& utf8) {
  const std::u16string wide = Utf8ToWide(utf8);
  return std::wstring(wide.begin(), wide.end());
}

// The length counts characters, not bytes, and the text need not end in a null. Null or empty
// input gives an empty string, so a URL component that is absent needs no check by the caller.
std::string Narrow(const wchar_t* text, std::size_t length) {
  if (text == nullptr || length == 0) return {};
  return WideToUtf8(std::u16string(reinterpret_cast<const char16_t*>(text), length));
}

std::string Lower(std::string text) {
  // Each character goes through unsigned char because tolower is undefined for negative values,
  // which bytes above 0x7f would be as plain char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string ErrorText(DWORD error) {
  switch (error) {
    case ERROR_WINHTTP_TIMEOUT:
      return "the server did not answer in time";
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
      return "the server's name cannot be resolved";
    case ERROR_WINHTTP_CANNOT_CONNECT:
      return "cannot connect to the server";
    case ERROR_WINHTTP_CONNECTION_ERROR:
      return "the connection to the server broke off";
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
      return "the server's answer is not HTTP";
    case ERROR_WINHTTP_SECURE_FAILURE:
    case ERROR_WINHTTP_SECURE_INVALID_CA:
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
    case ERROR_WINHTTP_SECURE_INVALID_CERT:
    case ERROR_WINHTTP_SECURE_CERT_REVOKED:
    case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:
      // The many certificate and channel errors share one sentence; the number is kept at its end
      // so that the exact cause can still be told apart.
      return "TLS failed: the server's certificate is not trusted or the connection is not secure"
             " (WinHTTP error " +
             std::to_string(error) + ")";
    case ERROR_WINHTTP_OPERATION_CANCELLED:
      return "the request was cancelled";
    default:
      return "WinHTTP error " + std::to_string(error);
  }
}

// ---- URLs

// Characters a URL may hold as they stand; any other byte (space, control,
// non-ASCII) is written as %XX, and existing escapes are kept.
bool KeptInUrl(unsigned char c) {
  // '%' passes both tests, which is what keeps an existing escape such as %20 from becoming %2520.
  if (c <= 0x20 || c >= 0x7f) return false;
  return std::string_view("\"<>\\^`{|}").find(static_cast<char>(c)) == std::string_view::npos;
}

// Works byte by byte on UTF-8, so one character may give several escapes: "a b" becomes "a%20b"
// and "é" becomes "%C3%A9". The result is pure ASCII.
std::string EscapeUrl(const std::string& url) {
  std::string out;
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (KeptInUrl(byte)) {
      out += c;
    } else {
      // Room for '%', two hex digits and the terminating null.
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      out += escaped;
    }
  }
  return out;
}

ParsedUrl Parse(const WinHttpApi& api, const std::string& text) {
  ParsedUrl parts;
  const std::wstring url = Wide(EscapeUrl(text));
  URL_COMPONENTS c{};
  c.dwStructSize = sizeof c;
  // A length of -1 with a null pointer asks WinHTTP to point into the given string instead of
  // copying. The pointers in `c` are therefore only good while `url` lives, and the parts are not
  // null-terminated.
  c.dwSchemeLength = c.dwHostNameLength = c.dwUrlPathLength = c.dwExtraInfoLength =
      static_cast<DWORD>(-1);
  if (url.empty() || !api.crackUrl(url.c_str(), static_cast<DWORD>(url.size()), 0, &c)) {
    return parts;
  }
  parts.parsed = true;
  parts.scheme = Lower(Narrow(c.lpszScheme, c.dwSchemeLength));
  parts.host = Narrow(c.lpszHostName, c.dwHostNameLength);
  // Holds the scheme's default when the URL names no port, so origins can be compared as text
  // without a special case for 80 and 443.
  parts.port = std::to_string(c.nPort);
  parts.path = Narrow(c.lpszUrlPath, c.dwUrlPathLength);
  if (parts.path.empty()) parts.path = "/";
  std::string extra = Narrow(c.lpszExtraInfo, c.dwExtraInfoLength);
  // Cuts the fragment, which is never sent to a server. If there is no '#', find gives npos and
  // the whole text stays.
  extra = extra.substr(0, extra.find('#'));
  if (!extra.empty() && extra.front() == '?') parts.query = extra.substr(1);
  return parts;
}

// scheme://host:port of an http or https URL in lower case; empty for any other.
std::string OriginOf(const WinHttpApi& api, const std::string& url) {
  const ParsedUrl parts = Parse(api, url);
  if (!parts.parsed || (parts.scheme != "http" && parts.scheme != "https") || parts.host.empty())
    return {};
  return parts.scheme + "://" + Lower(parts.host) + ":" + parts.port;
}

// The absolute URL a Location header names, from the URL that answered.
std::string Resolve(const WinHttpApi& api, const std::string& base, const std::string& location) {
  // Looks for a leading scheme: a letter first, then letters, digits, '+', '-' or '.', up to a
  // ':'. A path such as "a/b:c" stops at the '/', so its colon is not mistaken for one.
  std::size_t i = 0;
  while (i < location.size() && (std::isalnum(static_cast<unsigned char>(location[i])) ||
                                 location[i] == '+' || location[i] == '-' || location[i] == '.')) {
    ++i;
  }
  if (i > 0 && i < location.size() && location[i] == ':' &&
      std::isalpha(static_cast<unsigned char>(location[0]))) {
    return location;  // has a scheme of its own
  }
  const ParsedUrl from = Parse(api, base);
  // "//other/x" names a new host but keeps the scheme. This must be tested before the single '/',
  // which it also begins with.
  if (location.rfind("//", 0) == 0) return from.scheme + ":" + location;
  const std::string origin = from.scheme + "://" + from.host + ":" + from.port;
  if (!location.empty() && location.front() == '/') return origin + location;
  if (!location.empty() && location.front() == '?') return origin + from.path + location;
  return origin + from.path.substr(0, from.path.rfind('/') + 1) + location;
}

bool IsRedirect(long status) {
  // Other 3xx statuses, such as 304, are final answers and go back to the caller.
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool IsAuthorizationHeader(const std::string& line) {
  // The prefix with its colon is 14 characters long. A shorter line yields a shorter substring,
  // which cannot match.
  return Lower(line.substr(0, 14)) == "authorization:";
}

// ---- Proxies

// The proxies of a WinHTTP proxy list ("host:port", "http=host:port;https=
// host:port", entries apart by ';' or white space) for a URL of `scheme`,
// as proxy URLs: the entries for that scheme, else those for every scheme.
// Only HTTP proxies: WinHTTP speaks to no other kind.
std::vector<std::string> ProxyUrls(const std::string& list, const std::string& scheme) {
  std::vector<std::string> forScheme, forAll;
  std::string entry;
  auto take = [&] {
    // Two separators in a row, or one at the end, leave an empty entry that is simply passed over.
    if (entry.empty()) return;
    std::string target = entry;
    std::string only;
    const auto equals = entry.find('=');
    if (equals != std::string::npos) {
      only = Lower(entry.substr(0, equals));
      target = entry.substr(equals + 1);
    }
    if (Lower(target).rfind("http://", 0) == 0) target = target.substr(7);
    while (!target.empty() && target.back() == '/') target.pop_back();
    const bool plainHost = !target.empty() && target.find("://") == std::string::npos;
    if (plainHost && only.empty()) forAll.push_back("http://" + target);
    // An entry for another kind, such as "socks=host:port", matches neither list and disappears.
    if (plainHost && only == scheme) forScheme.push_back("http://" + target);
    entry.clear();
  };
  for (const char c : list) {
    if (c == ';' || std::isspace(static_cast<unsigned char>(c))) {
      take();
    } else {
      entry += c;
    }
  }
  // The last entry has no separator behind it, so it must be taken after the loop.
  take();
  return forScheme.empty() ? forAll : forScheme;
}

// Walks both strings once and remembers only the latest '*'. After a mismatch the star swallows
// one more character and matching resumes behind it. "*.example.com" fits "a.example.com" but not
// "example.com", which lacks the dot. Bytes are compared exactly, so both strings must arrive in
// lower case.
bool Matches(const std::string& pattern, const std::string& text) {
  // '*' stands for any run of characters; case is ignored.
  std::size_t p = 0, t = 0, star = std::string::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // At first the star stands for nothing; `mark` is the text position up to which it has
      // swallowed characters.
      star = p++;
      mark = t;
    } else if (star != std::string::npos) {
      p = star + 1;
      // Earlier stars need no second try: the latest one can absorb whatever a longer run of an
      // earlier one would have.
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The text is used up here, so a pattern with anything but stars left over does not match.
  return p == pattern.size();
}

// Whether the user's bypass list ("<local>", "*.example.com", entries apart
// by ';' or white space) sends `host` directly.
bool Bypassed(const std::string& list, const std::string& host) {
  std::string entry;
  bool bypassed = false;
  auto take = [&] {
    if (entry.empty()) return;
    const std::string pattern = Lower(entry);
    // "<local>" means a host name without a dot, such as "printer". `host` must already be in
    // lower case, because only the pattern is lowered here.
    if (pattern == "<local>" ? host.find('.') == std::string::npos : Matches(pattern, host))
      bypassed = true;
    entry.clear();
  };
  for (const char c : list) {
    if (c == ';' || std::isspace(static_cast<unsigned char>(c))) {
      take();
    } else {
      entry += c;
    }
  }
  take();
  return bypassed;
}

// ---- One request's exchange with WinHTTP

// What the status callback hands over to the thread that waits. Shared by
// the request's thread and WinHTTP: WinHTTP's reference ends with its last
// callback for the request handle (HANDLE_CLOSING).
struct Exchange {
  explicit Exchange(const WinHttpApi& a) : api(a) {}

  const WinHttpApi& api;
  std::mutex mutex;
  std::condition_variable cv;
  DWORD completed = 0;  // the last completion's status; 0 while one is awaited
  DWORD value = 0;      // bytes available or read
  // Step also writes this, with the GetLastError of a call that could not be started, so Fail can
  // word both kinds of failure alike.
  DWORD error = 0;      // of REQUEST_ERROR
  DWORD secureFailure = 0;
  // Marks that the request handle has been or is being closed. CheckCertificate and ~Request both
  // set it under the mutex, so that the handle is not closed twice.
  bool closeCalled = false;
  // Set once WinHTTP has sent HANDLE_CLOSING, its last callback for the handle.
  bool closing = false;
  // The certificate check before anything is sent, when WinHTTP's own is
  // relaxed for this request.
  bool check = false;
  // Open fills the host and the CA before the request is sent and nothing changes them later, so
  // the callback thread reads them without the lock. An empty CA text means the system's roots.
  std::string checkHost;
  std::string checkCa;
  std::string certificateProblem;
  // Deliberately a reference to itself: it keeps the exchange alive while WinHTTP holds only a raw
  // pointer to it. OnStatus breaks the cycle at HANDLE_CLOSING.
  std::shared_ptr<Exchange> heldByWinHttp;

  // Runs on whichever thread WinHTTP chooses, perhaps inside the call that started the step. It
  // records the result under the mutex and wakes Step or ~Request.
  static void CALLBACK OnStatus(HINTERNET handle, DWORD_PTR context, DWORD status, LPVOID info,
                                DWORD length) {
    if (context == 0) return;
    auto* self = reinterpret_cast<Exchange*>(context);
    if (status == WINHTTP_CALLBACK_STATUS_SENDING_REQUEST) {
      // Called before the lock is taken, because the check locks the mutex itself and may close
      // the handle, which can bring another callback on this same thread. The mutex is not
      // recursive.
      self->CheckCertificate(handle);
      return;
    }
    std::shared_ptr<Exchange> last;  // released after the lock, when WinHTTP is done
    std::lock_guard lock(self->mutex);
    switch (status) {
      case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
      case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE:
        self->completed = status;
        break;
      case WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE:
        // The count lies in WinHTTP's own memory and must be copied during the callback; 0 means
        // the body has ended.
        self->value = info != nullptr ? *static_cast<DWORD*>(info) : 0;
        self->completed = status;
        break;
      case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
        // For a finished read the number of bytes comes in `length`; `info` points at the caller's
        // buffer.
        self->value = length;
        self->completed = status;
        break;
      case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
        self->error = info != nullptr ? static_cast<WINHTTP_ASYNC_RESULT*>(info)->dwError
                                      : ERROR_WINHTTP_INTERNAL_ERROR;
        self->completed = status;
        break;
      case WINHTTP_CALLBACK_STATUS_SECURE_FAILURE:
        self->secureFailure = info != nullptr ? *static_cast<DWORD*>(info) : 0;
        break;
      case WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING:
        self->closing = true;
        // Moving the reference into `last`, which is declared before the lock, delays its release
        // until the mutex is unlocked. Dropping it here could destroy the mutex while it is still
        // locked.
        last = std::move(self->heldByWinHttp);
        break;
      default:
        // Progress notices that no step waits for return without waking anyone.
        return;
    }
    self->cv.notify_all();
  }

  // Before the request leaves: the server's certificate against the named
  // CA (or the system's roots for a host reached through a mapping). A
  // refused certificate closes the request, so nothing is sent.
  void CheckCertificate(HINTERNET handle) {
    if (!check) return;
    PCCERT_CONTEXT certificate = nullptr;
    DWORD size = sizeof certificate;
    std::string problem;
    if (!api.queryOption(handle, WINHTTP_OPTION_SERVER_CERT_CONTEXT, &certificate, &size) ||
        certificate == nullptr) {
      problem = "the server showed no certificate";
    } else {
      problem = CheckServerCertificate(certificate, checkHost, checkCa);
      // The option hands over a certificate context that the receiver must free.
      CertFreeCertificateContext(certificate);
    }
    if (problem.empty()) return;
    std::shared_ptr<Exchange> keep;  // this exchange outlives the close below
    {
      std::lock_guard lock(mutex);
      keep = heldByWinHttp;
      // Recorded before the handle is closed, so that Step reports the refusal rather than the
      // cancellation error the close brings about.
      certificateProblem = problem;
      closeCalled = true;
    }
    cv.notify_all();
    // Closed outside the lock, since HANDLE_CLOSING may arrive within this call and needs the
    // mutex.
    api.closeHandle(handle);
  }
};

// How a wait ended. Done means the step's completion arrived in time; Failed leaves its code in
// the exchange's `error`; Refused means the certificate check closed the request; Stopped and
// Deadline end the wait while WinHTTP may still be at work on the step.
enum class Waited { Done, Failed, Refused, Stopped, Deadline };

// One hop: its session, connection and request handles, used for a single Run and closed by the
// destructor. It keeps a reference to the function table, which must outlive it.
class Request {
 public:
  Request(const WinHttpApi& api, const std::atomic<bool>* stop, Clock::time_point deadline,
          bool probe = false)
      : api_(api),
        stop_(stop),
        deadline_(deadline),
        probe_(probe),
        exchange_(std::make_shared<Exchange>(api)) {}

  // Closes from the inside out: the request first, then a wait for its last callback, then the
  // connection and the session. If Open failed early, the handles it did not reach are null and
  // are skipped.
  ~Request() {
    if (request_ != nullptr) {
      bool close = false;
      {
        std::lock_guard lock(exchange_->mutex);
        close = !exchange_->closeCalled;
        exchange_->closeCalled = true;
      }
      // The lock is released before this call because closing may run OnStatus on this very
      // thread.
      if (close) api_.closeHandle(request_);
      // No callback may come after the exchange is gone; should WinHTTP
      // never say it is done, WinHTTP's reference keeps it.
      std::unique_lock lock(exchange_->mutex);
      exchange_->cv.wait_for(lock, kCloseWait, [this] { return exchange_->closing; });
    }
    if (connection_ != nullptr) api_.closeHandle(connection_);
    if (session_ != nullptr) api_.closeHandle(session_);
  }

  TransportResponse Run(const TransportRequest& hop, std::string& location);

 private:
  // Starts one step (`start` makes the call) and waits for its completion.
  template <typename Start>
  Waited Step(Start start) {
    {
      std::lock_guard lock(exchange_->mutex);
      // Cleared before the call starts, not after it: the completion may arrive before `start`
      // returns and would otherwise be wiped out, leaving the wait without an end.
      exchange_->completed = 0;
    }
    if (!start()) {
      // Fetched at once, before another system call can overwrite the thread's last error.
      const DWORD error = GetLastError();
      std::lock_guard lock(exchange_->mutex);
      // If the certificate check closed the handle while the call was running, the call's own
      // error is only a consequence; the refusal is the real cause.
      if (!exchange_->certificateProblem.empty()) return Waited::Refused;
      exchange_->error = error;
      return Waited::Failed;
    }
    std::unique_lock lock(exchange_->mutex);
    for (;;) {
      if (!exchange_->certificateProblem.empty()) return Waited::Refused;
      if (exchange_->completed == WINHTTP_CALLBACK_STATUS_REQUEST_ERROR) return Waited::Failed;
      // Also a step that completed at once counts only within the deadline:
      // a server that trickles its answer never leaves a step waiting.
      if (stop_ != nullptr && stop_->load()) return Waited::Stopped;
      const auto now = Clock::now();
      // Tested before success, so a completion that is seen after the deadline still counts as too
      // late.
      if (now >= deadline_) return Waited::Deadline;
      if (exchange_->completed != 0) return Waited::Done;
      // The handle is gone and no completion was recorded, so none will follow. Without this the
      // loop would run on to the deadline, or forever when there is none.
      if (exchange_->closing) {
        exchange_->error = ERROR_WINHTTP_OPERATION_CANCELLED;
        return Waited::Failed;
      }
      // Wakes for a callback, for the deadline or after 100 ms to look at the stop flag, whichever
      // is first; with 40 ms left it sleeps 40 ms at most.
      exchange_->cv.wait_until(lock, std::min(deadline_, now + kStopPoll));
    }
  }

  bool Open(const TransportRequest& hop, const ParsedUrl& url, TransportResponse& response);
  void ReadAnswer(const TransportRequest& hop, TransportResponse& response, std::string& location);
  void Fail(Waited waited, TransportResponse& response);

  const WinHttpApi& api_;
  const std::atomic<bool>* stop_;
  Clock::time_point deadline_;
  bool probe_;
  std::shared_ptr<Exchange> exchange_;
  HINTERNET session_ = nullptr;
  HINTERNET connection_ = nullptr;
  HINTERNET request_ = nullptr;
};

// Fills in only the outcome. A status and a part of the body read earlier stay in the response, so
// an answered request can still have `ok` false.
void Request::Fail(Waited waited, TransportResponse& response) {
  response.ok = false;
  switch (waited) {
    case Waited::Refused:
      response.error = "TLS failed: the server's certificate is not trusted (" +
                       exchange_->certificateProblem + ")";
      break;
    case Waited::Stopped:
      response.error = "the request was stopped";
      break;
    case Waited::Deadline:
      response.deadlineHit = true;
      response.error = "no complete answer within the request's deadline";
      break;
    case Waited::Failed:
    case Waited::Done: {
      std::lock_guard lock(exchange_->mutex);
      response.error = ErrorText(exchange_->error);
      break;
    }
  }
}

// Creates the three handles and sets everything that must be in place before sending; nothing goes
// out to the server yet. On false the reason is in `response.error`, and ~Request closes whatever
// was opened.
bool Request::Open(const TransportRequest& hop, const ParsedUrl& url, TransportResponse& response) {
  const bool secure = url.scheme == "https";
  std::string connectHost = url.host;
  std::string connectPort = url.port;
  for (const std::string& mapping : hop.connectTo) {
    // HOST:PORT:CONNECT-TO-HOST:CONNECT-TO-PORT
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t colon; (colon = mapping.find(':', from)) != std::string::npos;
         from = colon + 1) {
      parts.push_back(mapping.substr(from, colon - from));
    }
    parts.push_back(mapping.substr(from));
    // "example.com:443:test.local:8443" sends requests for example.com on port 443 to test.local
    // on port 8443. The first entry that fits wins; one that does not split into exactly four
    // parts is passed over.
    if (parts.size() == 4 && Lower(parts[0]) == Lower(url.host) && parts[1] == url.port) {
      connectHost = parts[2];
      connectPort = parts[3];
      break;
    }
  }
  // An entry that maps a host and port to themselves does not count as a mapping, so WinHTTP's own
  // name check stays in force.
  const bool mapped = Lower(connectHost) != Lower(url.host) || connectPort != url.port;
  const std::string host = Lower(url.host);
  // The host is compared in lower case and exactly, so the entries of `caHosts` match only when
  // they are in lower case too.
  const bool namedCa = !hop.caPem.empty() &&
                       std::find(hop.caHosts.begin(), hop.caHosts.end(), host) != hop.caHosts.end();

  DWORD access = WINHTTP_ACCESS_TYPE_NO_PROXY;
  std::wstring proxy;
  if (!hop.proxy.empty()) {
    if (Lower(hop.proxy).rfind("http://", 0) != 0) {
      response.error = "WinHTTP cannot use the proxy " + hop.proxy + " (only HTTP proxies)";
      return false;
    }
    std::string target = hop.proxy.substr(7);
    while (!target.empty() && target.back() == '/') target.pop_back();
    access = WINHTTP_ACCESS_TYPE_NAMED_PROXY;
    proxy = Wide(target);
  }
  // The asynchronous flag is inherited by the handles below and is what makes the calls in Step
  // end by callback.
  session_ = api_.open(Wide(hop.agent).c_str(), access,
                       proxy.empty() ? WINHTTP_NO_PROXY_NAME : proxy.c_str(),
                       WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC);
  if (session_ == nullptr) {
    response.error = "WinHTTP cannot start a session: " + ErrorText(GetLastError());
    return false;
  }
  DWORD protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3;
  if (!api_.setOption(session_, WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof protocols)) {
    // A Windows without TLS 1.3 in WinHTTP refuses the pair.
    protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2;
    api_.setOption(session_, WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof protocols);
  }
  if (hop.timeoutMs > 0) {
    const int ms = static_cast<int>(std::min<long>(hop.timeoutMs, 0x7fffffff));
    // These limits apply separately to resolving, connecting, sending and receiving; the total is
    // bounded by `deadline_` in Step. With `timeoutMs` 0 WinHTTP's defaults remain.
    api_.setTimeouts(session_, ms, ms, ms, ms);
  }
  // Uses the mapped address. The URL's own host still goes into the Host header and the
  // certificate check below.
  connection_ = api_.connect(session_, Wide(connectHost).c_str(),
                             static_cast<INTERNET_PORT>(std::stoul(connectPort)), 0);
  if (connection_ == nullptr) {
    response.error = ErrorText(GetLastError());
    return false;
  }
  const std::string object = url.path + (url.query.empty() ? "" : "?" + url.query);
  // WinHTTP's escaping is switched off because Parse has already escaped the URL, and a second
  // pass could alter it.
  request_ = api_.openRequest(connection_, Wide(hop.method).c_str(), Wide(object).c_str(), nullptr,
                              WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                              (secure ? WINHTTP_FLAG_SECURE : 0) | WINHTTP_FLAG_ESCAPE_DISABLE |
                                  WINHTTP_FLAG_ESCAPE_DISABLE_QUERY);
  if (request_ == nullptr) {
    response.error = ErrorText(GetLastError());
    return false;
  }
  auto* context = exchange_.get();
  // From here on WinHTTP owns a share of the exchange. It must be set before the callback is
  // registered, since only HANDLE_CLOSING gives it back.
  exchange_->heldByWinHttp = exchange_;
  // The option's value is the pointer itself, hence the address of `context`.
  api_.setOption(request_, WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof context);
  api_.setStatusCallback(request_, &Exchange::OnStatus,
                         WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_HANDLES |
                             WINHTTP_CALLBACK_FLAG_SECURE_FAILURE |
                             WINHTTP_CALLBACK_STATUS_SENDING_REQUEST,
                         0);
  // Redirects are followed by Perform, after its checks; no cookies, no
  // automatic sign-in to a server or proxy.
  DWORD policy = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
  api_.setOption(request_, WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof policy);
  DWORD disabled = WINHTTP_DISABLE_COOKIES | WINHTTP_DISABLE_AUTHENTICATION;
  api_.setOption(request_, WINHTTP_OPTION_DISABLE_FEATURE, &disabled, sizeof disabled);
  if (secure && (namedCa || mapped)) {
    // WinHTTP knows only the system's roots and the name it connects to:
    // here the chain and the name are checked by the exchange itself, before
    // the request is sent.
    DWORD flags =
        SECURITY_FLAG_IGNORE_UNKNOWN_CA | (mapped ? SECURITY_FLAG_IGNORE_CERT_CN_INVALID : 0);
    // An unknown CA is tolerated in both cases. A name mismatch is tolerated only for a mapping,
    // where WinHTTP would compare with the connect host instead of the URL's; without one its name
    // check still applies.
    api_.setOption(request_, WINHTTP_OPTION_SECURITY_FLAGS, &flags, sizeof flags);
    // Makes OnStatus run CheckCertificate, and makes Run send a probe first.
    exchange_->check = true;
    exchange_->checkHost = host;
    if (namedCa) exchange_->checkCa = hop.caPem;
  }
  std::vector<std::string> lines = hop.headers;
  if (mapped) {
    const bool defaultPort = url.port == (secure ? "443" : "80");
    // WinHTTP would otherwise name the host it connects to. The port is left out when it is the
    // scheme's default: "example.com" for https on 443, "example.com:8443" for 8443.
    lines.push_back("Host: " + url.host + (defaultPort ? "" : ":" + url.port));
  }
  for (const std::string& line : lines) {
    // "Name:" without a value asks that a header not be sent: WinHTTP adds
    // none of those (Accept, Content-Type, Expect) by itself.
    const auto colon = line.find(':');
    if (colon == std::string::npos ||
        line.find_first_not_of(" \t", colon + 1) == std::string::npos) {
      continue;
    }
    const std::wstring header = Wide(line);
    // Add and replace together mean that a later line takes the place of an earlier one of the
    // same name. The Host line for a mapping was appended last, so it wins over one from the
    // caller.
    if (!api_.addRequestHeaders(request_, header.c_str(), static_cast<DWORD>(header.size()),
                                WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE)) {
      response.error = "WinHTTP refused a header line: " + ErrorText(GetLastError());
      return false;
    }
  }
  return true;
}

// Carries out one hop from opening to the end of the body. `location` is filled only for a
// redirect that names a target; following it is left to Perform.
TransportResponse Request::Run(const TransportRequest& hop, std::string& location) {
  TransportResponse response;
  const ParsedUrl url = Parse(api_, hop.url);
  if (!url.parsed || (url.scheme != "http" && url.scheme != "https") || url.host.empty()) {
    response.error = "not an http or https URL";
    return response;
  }
  if (!Open(hop, url, response)) return response;
  if (exchange_->check && !probe_) {
    // WinHTTP may still send a request whose handle the certificate check
    // closes (Wine's does): a host whose certificate is checked here first
    // gets a bare HEAD of "/", and the request itself only when that
    // server's certificate passed.
    TransportRequest probe = hop;
    probe.method = "HEAD";
    probe.url = url.scheme + "://" + url.host + ":" + url.port + "/";
    // The caller's headers may hold credentials, so the probe carries none of them.
    probe.headers.clear();
    probe.body.clear();
    std::string ignored;
    // The probe shares the stop flag and the deadline, so it uses up part of the same time. Its
    // `probe_` flag keeps it from probing in turn, and the temporary is destroyed, handles
    // included, before the real request is sent.
    const TransportResponse seen = Request(api_, stop_, deadline_, true).Run(probe, ignored);
    // Any status will do, even 404: an answer means that the handshake and the check passed.
    // Otherwise the probe's failure is returned as that of the request.
    if (!seen.answered) return seen;
  }

  const bool post = hop.method == "POST";
  // A body given with a method other than POST is not sent.
  std::string body = post ? hop.body : std::string();
  const auto bodySize = static_cast<DWORD>(body.size());
  Waited waited = Step([&] {
    // Header and total length are the same body size because the whole body goes with this one
    // call. The context repeats the exchange pointer set in Open.
    return api_.sendRequest(request_, WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                            body.empty() ? WINHTTP_NO_REQUEST_DATA : body.data(), bodySize,
                            bodySize, reinterpret_cast<DWORD_PTR>(exchange_.get())) != FALSE;
  });
  if (waited == Waited::Done) {
    // Allowed only after the send has completed. Its own completion means that the headers can be
    // queried.
    waited = Step([&] { return api_.receiveResponse(request_, nullptr) != FALSE; });
  }
  if (waited != Waited::Done) {
    Fail(waited, response);
    return response;
  }
  ReadAnswer(hop, response, location);
  return response;
}

void Request::ReadAnswer(const TransportRequest& hop, TransportResponse& response,
                         std::string& location) {
  DWORD status = 0;
  DWORD size = sizeof status;
  if (!api_.queryHeaders(request_, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                         WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX)) {
    response.error = "the server's answer has no status";
    return;
  }
  response.status = static_cast<long>(status);
  response.answered = status != 0;
  // As text: not every WinHTTP reads it as a 64-bit number.
  wchar_t length[32] = {};
  // In bytes, and one character short of the array, so the last element stays null whatever is
  // written.
  size = sizeof length - sizeof length[0];
  if (api_.queryHeaders(request_, WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX,
                        length, &size, WINHTTP_NO_HEADER_INDEX)) {
    wchar_t* end = nullptr;
    const long long value = std::wcstoll(length, &end, 10);
    // Counts only if the whole text is a number that is not negative; "12abc" or an empty value
    // leaves `contentLength` as it was.
    if (end != length && *end == L'\0' && value >= 0) response.contentLength = value;
  }
  if (IsRedirect(response.status)) {
    size = 0;
    // Called without a buffer, the query fails by design but reports the size needed in bytes.
    api_.queryHeaders(request_, WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX,
                      WINHTTP_NO_OUTPUT_BUFFER, &size, WINHTTP_NO_HEADER_INDEX);
    if (size > 0) {
      std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
      DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
      if (api_.queryHeaders(request_, WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX,
                            text.data(), &bytes, WINHTTP_NO_HEADER_INDEX)) {
        // After a successful query `bytes` is the length without the terminating null; 20 bytes
        // are 10 characters.
        const std::string target = Narrow(text.c_str(), bytes / sizeof(wchar_t));
        if (!target.empty()) location = Resolve(api_, hop.url, target);
      }
    }
  }

  std::vector<char> buffer;
  // Alternates between asking how much has arrived and reading it, until a count of 0 marks the
  // end. A redirect's body is read too, so one that fails or is too large ends the chain.
  for (;;) {
    Waited waited = Step([&] { return api_.queryDataAvailable(request_, nullptr) != FALSE; });
    if (waited != Waited::Done) return Fail(waited, response);
    DWORD available = 0;
    {
      std::lock_guard lock(exchange_->mutex);
      available = exchange_->value;
    }
    if (available == 0) break;
    // Checked before reading, so the body never exceeds the limit. With a limit of 10 and 6 bytes
    // held, 4 more are accepted and 5 more are refused.
    if (response.body.size() + available > hop.maxBody) {
      response.tooBig = true;
      response.ok = false;
      response.error = "the answer is larger than " + std::to_string(hop.maxBody) + " bytes";
      return;
    }
    buffer.resize(available);
    waited =
        Step([&] { return api_.readData(request_, buffer.data(), available, nullptr) != FALSE; });
    if (waited != Waited::Done) return Fail(waited, response);
    DWORD read = 0;
    {
      std::lock_guard lock(exchange_->mutex);
      // Bounded by the size asked for, so that the append stays within the buffer.
      read = std::min(exchange_->value, available);
    }
    if (read == 0) break;
    response.body.append(buffer.data(), read);
  }
  // Means that the body arrived in full, whatever the status; a 404 or 500 also gets here.
  response.ok = true;
}

// Holds only the function table between calls; the state of an exchange lives in the Request
// objects that Perform creates.
class WinHttpTransport : public Transport {
 public:
  explicit WinHttpTransport(WinHttpApi api) : api_(std::move(api)) {}

  // Redirects are followed here, so that each one is checked before anything
  // is sent to its target. The deadline spans the whole chain.
  TransportResponse Perform(const TransportRequest& request) override {
    // Zero or less means no deadline. It is then the clock's greatest value, so the comparisons
    // elsewhere need no special case.
    const auto deadline = request.deadlineMs > 0
                              ? Clock::now() + std::chrono::milliseconds(request.deadlineMs)
                              : Clock::time_point::max();
    TransportRequest hop = request;
    // Taken from the first URL and not from each hop, so the rule holds for the whole chain once
    // it began with https.
    const bool httpsOnly = OriginOf(api_, request.url).rfind("https://", 0) == 0;
    for (int redirects = 0;; ++redirects) {
      std::string location;
      if (Clock::now() >= deadline) {
        TransportResponse late;
        late.deadlineHit = true;
        late.error = "no complete answer within the request's deadline";
        return late;
      }
      // The temporary Request is destroyed at the end of this statement, so one hop's handles are
      // closed before the next hop opens its own.
      TransportResponse response = Request(api_, request.stop.get(), deadline).Run(hop, location);
      // A redirect without a Location cannot be followed and is returned as an ordinary answer.
      if (!response.ok || !IsRedirect(response.status) || location.empty()) return response;
      // Turns the redirect's answer into a failure: the status stays visible, but the body is
      // dropped so it cannot pass for the wanted content.
      auto refuse = [&response](const std::string& why) {
        response.ok = false;
        response.error = why;
        response.body.clear();
        response.contentLength = -1;
        return response;
      };
      // `redirects` counts those already followed. With a limit of 5, five are followed and a
      // sixth is refused.
      if (redirects >= kMaxRedirects) {
        return refuse("more than " + std::to_string(kMaxRedirects) + " redirects");
      }
      const std::string from = OriginOf(api_, hop.url);
      const std::string to = OriginOf(api_, location);
      if (to.empty()) return refuse("redirect to a URL that is not http or https");
      if (httpsOnly && to.rfind("https://", 0) != 0)
        return refuse("redirect from https to plain http refused");
      if (hop.method != "GET") {
        // 307 and 308 demand the same method and body again, which is allowed only within the same
        // scheme, host and port. 301, 302 and 303 go on as a GET without a body.
        if (response.status == 307 || response.status == 308) {
          if (to != from) return refuse("redirect would re-send the request to another origin");
        } else {
          hop.method = "GET";
          hop.body.clear();
        }
      }
      // A change of scheme or port is a change of origin too, so going from http to https on one
      // host drops the header. It stays dropped even if a later hop returns to the first origin.
      if (to != from) std::erase_if(hop.headers, IsAuthorizationHeader);
      hop.url = location;
    }
  }

  ParsedUrl ParseUrl(const std::string& url) override { return Parse(api_, url); }

  // The user's Internet settings for the URL: automatic detection and a PAC
  // script first (WinHTTP runs them), then the manual proxy unless the
  // bypass list names the host; "direct://" where the settings mean no
  // proxy.
  std::vector<std::string> DesktopProxies(const std::string& url) override {
    const ParsedUrl parts = Parse(api_, url);
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG settings{};
    // Settings that cannot be read count as no proxy, so the result always has at least one entry.
    if (!parts.parsed || !api_.getIEProxyConfigForCurrentUser(&settings)) return {"direct://"};
    std::vector<std::string> proxies;
    bool decided = false;
    if (settings.fAutoDetect || settings.lpszAutoConfigUrl != nullptr) {
      // True also when the answer is a direct connection; the manual proxy is then not consulted.
      decided = Automatic(url, parts.scheme, settings, proxies);
    }
    if (!decided && settings.lpszProxy != nullptr) {
      const std::string bypass =
          settings.lpszProxyBypass != nullptr
              ? Narrow(settings.lpszProxyBypass, std::wcslen(settings.lpszProxyBypass))
              : std::string();
      if (!Bypassed(bypass, Lower(parts.host))) {
        proxies =
            ProxyUrls(Narrow(settings.lpszProxy, std::wcslen(settings.lpszProxy)), parts.scheme);
      }
    }
    // WinHTTP allocated these strings and leaves them to the caller to free. This must come after
    // the last use, which includes Automatic borrowing the script's address.
    for (LPWSTR text : {settings.lpszAutoConfigUrl, settings.lpszProxy, settings.lpszProxyBypass})
      if (text != nullptr) api_.globalFree(text);
    if (proxies.empty()) proxies.push_back("direct://");
    return proxies;
  }

 private:
  // The answer of automatic detection or the PAC script; false when they
  // give none (no script found, a script that fails), so that the manual
  // settings decide.
  bool Automatic(const std::string& url, const std::string& scheme,
                 const WINHTTP_CURRENT_USER_IE_PROXY_CONFIG& settings,
                 std::vector<std::string>& proxies) {
    WINHTTP_AUTOPROXY_OPTIONS options{};
    // Both flags may be set together; WinHTTP then tries detection and the configured address in
    // one call.
    if (settings.fAutoDetect) {
      options.dwFlags |= WINHTTP_AUTOPROXY_AUTO_DETECT;
      options.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
    }
    if (settings.lpszAutoConfigUrl != nullptr) {
      options.dwFlags |= WINHTTP_AUTOPROXY_CONFIG_URL;
      options.lpszAutoConfigUrl = settings.lpszAutoConfigUrl;
    }
    options.fAutoLogonIfChallenged = FALSE;
    // A session of its own without the asynchronous flag, since this lookup returns its result
    // directly.
    const HINTERNET session = api_.open(L"", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                                        WINHTTP_NO_PROXY_BYPASS, 0);
    if (session == nullptr) return false;
    WINHTTP_PROXY_INFO info{};
    const std::wstring wideUrl = Wide(url);
    const bool found = api_.getProxyForUrl(session, wideUrl.c_str(), &options, &info) != FALSE;
    api_.closeHandle(session);
    if (!found) return false;
    if (info.dwAccessType == WINHTTP_ACCESS_TYPE_NAMED_PROXY && info.lpszProxy != nullptr) {
      proxies = ProxyUrls(Narrow(info.lpszProxy, std::wcslen(info.lpszProxy)), scheme);
    }
    // An answer was found but names no usable HTTP proxy, for instance a script that returns a
    // direct connection. That decides the matter, so the list must not stay empty.
    if (proxies.empty()) proxies.push_back("direct://");
    for (LPWSTR text : {info.lpszProxy, info.lpszProxyBypass})
      if (text != nullptr) api_.globalFree(text);
    return true;
  }

  WinHttpApi api_;
};

// ---- Certificates

// The certificates of a PEM text, in a store of their own; null when it
// holds none.
HCERTSTORE StoreOfPem(const std::string& pem) {
  // The caller closes the returned store. It exists only in memory, so nothing is added to the
  // system's stores.
  HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, 0, nullptr);
  if (store == nullptr) return nullptr;
  static constexpr std::string_view kBegin = "-----BEGIN CERTIFICATE-----";
  static constexpr std::string_view kEnd = "-----END CERTIFICATE-----";
  int added = 0;
  for (std::size_t at = pem.find(kBegin); at != std::string::npos; at = pem.find(kBegin, at)) {
    const std::size_t end = pem.find(kEnd, at);
    // A block without an end line stops the search; the certificates before it are kept.
    if (end == std::string::npos) break;
    const std::string block = pem.substr(at, end + kEnd.size() - at);
    DWORD size = 0;
    // The first call only asks for the decoded size and the second one decodes. A block that fails
    // either way is skipped, not treated as an error of the whole text.
    if (CryptStringToBinaryA(block.c_str(), static_cast<DWORD>(block.size()),
                             CRYPT_STRING_BASE64HEADER, nullptr, &size, nullptr, nullptr)) {
      std::vector<BYTE> der(size);
      if (CryptStringToBinaryA(block.c_str(), static_cast<DWORD>(block.size()),
                               CRYPT_STRING_BASE64HEADER, der.data(), &size, nullptr, nullptr) &&
          CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, der.data(), size,
                                           CERT_STORE_ADD_ALWAYS, nullptr)) {
        ++added;
      }
    }
    at = end + kEnd.size();
  }
  // Reported as null so that a CA text without a certificate cannot pass for an empty but valid
  // set.
  if (added == 0) {
    CertCloseStore(store, 0);
    return nullptr;
  }
  return store;
}

bool SameCertificate(PCCERT_CONTEXT a, PCCERT_CONTEXT b) {
  // Compares the encoded bytes. The lengths come first, both as a quick answer and to keep the
  // comparison inside the second buffer.
  return a->cbCertEncoded == b->cbCertEncoded &&
         std::equal(a->pbCertEncoded, a->pbCertEncoded + a->cbCertEncoded, b->pbCertEncoded);
}

}  // namespace

// Returns an empty string when the certificate is accepted, else the reason for the refusal. Three
// things must hold in turn: the chain has no error that counts, it ends at a named CA if any are
// given, and the certificate fits the host. The certificate remains the caller's to free.
std::string CheckServerCertificate(PCCERT_CONTEXT certificate, const std::string& host,
                                   const std::string& caPem) {
  HCERTSTORE anchors = nullptr;
  if (!caPem.empty()) {
    anchors = StoreOfPem(caPem);
    if (anchors == nullptr) return "the named CA file holds no certificate";
  }
  // The chain is built with the named CAs as extra certificates; which root
  // it ends at is checked below, so that the system's roots count only
  // without named CAs.
  CERT_CHAIN_PARA chainPara{};
  chainPara.cbSize = sizeof chainPara;
  static LPSTR serverUsage[] = {const_cast<LPSTR>(szOID_PKIX_KP_SERVER_AUTH)};
  // With a single usage in the list, the chain must be good for authenticating a server.
  chainPara.RequestedUsage.dwType = USAGE_MATCH_TYPE_AND;
  chainPara.RequestedUsage.Usage.cUsageIdentifier = 1;
  chainPara.RequestedUsage.Usage.rgpszUsageIdentifier = serverUsage;
  PCCERT_CHAIN_CONTEXT chain = nullptr;
  std::string problem;
  if (!CertGetCertificateChain(nullptr, certificate, nullptr, anchors, &chainPara, 0, nullptr,
                               &chain) ||
      chain == nullptr || chain->cChain == 0) {
    problem = "no certificate chain can be built";
  } else {
    const CERT_SIMPLE_CHAIN* simple = chain->rgpChain[0];
    // No revocation check is asked for, so an unknown revocation status is no error. An untrusted
    // root is excused only when CAs are named, because the comparison below then takes its place.
    DWORD ignored = CERT_TRUST_REVOCATION_STATUS_UNKNOWN | CERT_TRUST_IS_OFFLINE_REVOCATION;
    if (anchors != nullptr) ignored |= CERT_TRUST_IS_UNTRUSTED_ROOT;
    const DWORD errors = chain->TrustStatus.dwErrorStatus & ~ignored;
    if (errors != 0) {
      char text[64];
      // An expired certificate, for example, sets the lowest bit and gives "chain status 0x1".
      std::snprintf(text, sizeof text, "chain status 0x%lx", static_cast<unsigned long>(errors));
      problem = text;
    } else if (anchors != nullptr) {
      // The last element is where the chain ends. Only this one is compared, so naming just an
      // intermediate CA is not enough.
      const PCCERT_CONTEXT root = simple->rgpElement[simple->cElement - 1]->pCertContext;
      bool named = false;
      for (PCCERT_CONTEXT ca = CertEnumCertificatesInStore(anchors, nullptr); ca != nullptr;
           ca = CertEnumCertificatesInStore(anchors, ca)) {
        if (SameCertificate(ca, root)) {
          named = true;
          // The enumeration frees the previous certificate on each further call; leaving the loop
          // early makes that the code's own duty.
          CertFreeCertificateContext(ca);
          break;
        }
      }
      if (!named) problem = "the certificate is not issued by the named CA";
    }
    if (problem.empty()) {
      // The name (and, with named CAs, nothing about the root's trust).
      const std::wstring name = Wide(host);
      SSL_EXTRA_CERT_CHAIN_POLICY_PARA ssl{};
      ssl.cbSize = sizeof ssl;
      ssl.dwAuthType = AUTHTYPE_SERVER;
      // Points into `name`, which must therefore live until the policy call has returned.
      ssl.pwszServerName = const_cast<wchar_t*>(name.c_str());
      CERT_CHAIN_POLICY_PARA policyPara{};
      policyPara.cbSize = sizeof policyPara;
      policyPara.dwFlags = anchors != nullptr ? CERT_CHAIN_POLICY_ALLOW_UNKNOWN_CA_FLAG : 0;
      policyPara.pvExtraPolicyPara = &ssl;
      CERT_CHAIN_POLICY_STATUS policyStatus{};
      policyStatus.cbSize = sizeof policyStatus;
      // The return value says only whether the policy could be evaluated; the verdict is in
      // `policyStatus.dwError`.
      if (!CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, chain, &policyPara,
                                            &policyStatus)) {
        problem = "the certificate cannot be checked";
      } else if (policyStatus.dwError == static_cast<DWORD>(CERT_E_CN_NO_MATCH)) {
        problem = "the certificate is not for " + host;
      } else if (policyStatus.dwError != 0) {
        char text[64];
        std::snprintf(text, sizeof text, "policy error 0x%lx",
                      static_cast<unsigned long>(policyStatus.dwError));
        problem = text;
      }
    }
  }
  // Reached by every path after the store was opened, so a new check should set `problem` rather
  // than return early.
  if (chain != nullptr) CertFreeCertificateChain(chain);
  if (anchors != nullptr) CertCloseStore(anchors, 0);
  return problem;
}

// Fills the table through which this code makes its WinHTTP calls. Its entries are called without
// a null check, so a table from elsewhere must fill each one that is used.
WinHttpApi SystemWinHttp() {
  WinHttpApi api;
  api.open = WinHttpOpen;
  api.closeHandle = WinHttpCloseHandle;
  api.setStatusCallback = WinHttpSetStatusCallback;
  api.setTimeouts = WinHttpSetTimeouts;
  api.setOption = WinHttpSetOption;
  api.queryOption = WinHttpQueryOption;
  api.connect = WinHttpConnect;
  api.openRequest = WinHttpOpenRequest;
  api.addRequestHeaders = WinHttpAddRequestHeaders;
  api.sendRequest = WinHttpSendRequest;
  api.receiveResponse = WinHttpReceiveResponse;
  api.queryHeaders = WinHttpQueryHeaders;
  api.queryDataAvailable = WinHttpQueryDataAvailable;
  api.readData = WinHttpReadData;
  api.crackUrl = WinHttpCrackUrl;
  api.getIEProxyConfigForCurrentUser = WinHttpGetIEProxyConfigForCurrentUser;
  api.getProxyForUrl = WinHttpGetProxyForUrl;
  api.globalFree = GlobalFree;
  return api;
}

std::unique_ptr<Transport> MakeWinHttpTransport(WinHttpApi api) {
  // The transport takes over the table, and requests refer to that copy, so the transport must
  // outlive any Perform in progress.
  return std::make_unique<WinHttpTransport>(std::move(api));
}

}  // namespace velmora::web::winhttp
