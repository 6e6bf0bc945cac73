// The WinHTTP transport on recorded exchanges: WinHTTP's calls are answered
// from a table of recorded servers, with the completions of its
// asynchronous mode, so that status codes, redirects and their rules, the
// size limit, the deadline, a stopped job, TLS failures and the named-CA
// check before sending are decided as on a real network. The certificate
// check itself runs on Windows' real CryptoAPI with certificates made for
// these tests; the proxy look-up answers from recorded Internet settings.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/text.h"
#include "web/transport/winhttp_transport.h"

namespace velmora::web::winhttp {
namespace {

// A test CA, another CA and a server certificate for api.velmora.test issued
// by the first (P-256, valid for a hundred years).
const char kTestCaPem[] =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBmzCCAUGgAwIBAgIUEWhNasrKYuQIYf5AxwkwYLpMNeUwCgYIKoZIzj0EAwIw\n"
    "GjEYMBYGA1UEAwwPVmVsbW9yYSBUZXN0IENBMCAXDTI2MTIxODEyMjE1MloYDzIx\n"
    "MjYxMTI0MTIyMTUyWjAaMRgwFgYDVQQDDA9WZWxtb3JhIFRlc3QgQ0EwWTATBgcq\n"
    "hkjOPQIBBggqhkjOPQMBBwNCAARgsJhHbO8t9veiZ+JgcvwQS28HUHk4QXdZvYVq\n"
    "Jf/qdVowhMfjXXt9L2MSbbL3aA+hvoQwymje00VXK5fUSTPfo2MwYTAdBgNVHQ4E\n"
    "FgQUyL3rJA5jWmPvVDVTYGAshb734rYwHwYDVR0jBBgwFoAUyL3rJA5jWmPvVDVT\n"
    "YGAshb734rYwDwYDVR0TAQH/BAUwAwEB/zAOBgNVHQ8BAf8EBAMCAQYwCgYIKoZI\n"
    "zj0EAwIDSAAwRQIhAJhCzt7CzKl8o/g3cVt1AHZJUVTpyfR3WDNtlN2S41wMAiB2\n"
    "b7pC7M/NEgXwxEa2j5GWOmBtn1C8YONQ0IIpXTdjQg==\n"
    "-----END CERTIFICATE-----\n";
const char kOtherCaPem[] =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBmzCCAUGgAwIBAgIUW0HNB/hjvNBPQAPTQFVa2EmDUDQwCgYIKoZIzj0EAwIw\n"
    "GjEYMBYGA1UEAwwPQW5vdGhlciBUZXN0IENBMCAXDTI2MTIxODEyMjE1MloYDzIx\n"
    "MjYxMTI0MTIyMTUyWjAaMRgwFgYDVQQDDA9Bbm90aGVyIFRlc3QgQ0EwWTATBgcq\n"
    "hkjOPQIBBggqhkjOPQMBBwNCAAR3utR5m3BBvjxvF7pFrkVcuMiCdojX1RodLoCE\n"
    "AOA1FfSzeZu+FDjbYcXGBR+uBbqAe08JH+vgg+7Cii3VgFKHo2MwYTAdBgNVHQ4E\n"
    "FgQUBQDOHyd9LN8bDFv+UvSFOsO8lEAwHwYDVR0jBBgwFoAUBQDOHyd9LN8bDFv+\n"
    "UvSFOsO8lEAwDwYDVR0TAQH/BAUwAwEB/zAOBgNVHQ8BAf8EBAMCAQYwCgYIKoZI\n"
    "zj0EAwIDSAAwRQIhAIkacC5sclvLnpPinZStxJy97he3wuqZxWOMxZbqguTWAiBv\n"
    "T0Oc5X4sTm8YzC8NcykiPsA2dfkwHw6bA441syfjmw==\n"
    "-----END CERTIFICATE-----\n";
const char kServerPem[] =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIByjCCAXCgAwIBAgIUPMrOwULOAe8VxP4seBYMj9/cmG0wCgYIKoZIzj0EAwIw\n"
    "GjEYMBYGA1UEAwwPVmVsbW9yYSBUZXN0IENBMCAXDTI2MTIxODEyMjE1MloYDzIx\n"
    "MjYxMTI0MTIyMTUyWjAbMRkwFwYDVQQDDBBhcGkudmVsbW9yYS50ZXN0MFkwEwYH\n"
    "KoZIzj0CAQYIKoZIzj0DAQcDQgAE4yiMs2jcNcVGLAVf/+wwAPRM9BoylaRyszDK\n"
    "TDaOZqD1D3cTTxtyFzjLUr4S58EBYen/g+ujmO4ScWiPMtxjjKOBkDCBjTAbBgNV\n"
    "HREEFDASghBhcGkudmVsbW9yYS50ZXN0MBMGA1UdJQQMMAoGCCsGAQUFBwMBMAkG\n"
    "A1UdEwQCMAAwDgYDVR0PAQH/BAQDAgeAMB0GA1UdDgQWBBQINU/jdAr1Q/yfsLf/\n"
    "ODbXRv2vXjAfBgNVHSMEGDAWgBTIveskDmNaY+9UNVNgYCyFvvfitjAKBggqhkjO\n"
    "PQQDAgNIADBFAiEAjKZaHY7kTFLaMbr+rILKFI3tsiumUFBSf5F0DC36IboCIHXx\n"
    "ej3IMFkHCdIHkMBflTRmxkck7sw0EPIkYD1j0FFR\n"
    "-----END CERTIFICATE-----\n";

// The cast holds because wchar_t and char16_t are both 16 bits wide on Windows. A null pointer
// gives an empty string whatever the length says; otherwise the length must be a true count, since
// no terminator is looked for.
std::string Utf8(const wchar_t* text, std::size_t length) {
  if (text == nullptr) return {};
  return WideToUtf8(std::u16string(reinterpret_cast<const char16_t*>(text), length));
}
std::string Utf8(const wchar_t* text) { return text ? Utf8(text, std::wcslen(text)) : ""; }

// Decodes in two passes: the first call, with no output buffer, only learns the size, and the
// second fills the vector. The context keeps its own copy of the bytes, so the vector may go. The
// caller owns the context and must release it with CertFreeCertificateContext.
PCCERT_CONTEXT CertificateOf(const char* pem) {
  DWORD size = 0;
  CryptStringToBinaryA(pem, 0, CRYPT_STRING_BASE64HEADER, nullptr, &size, nullptr, nullptr);
  std::vector<BYTE> der(size);
  CryptStringToBinaryA(pem, 0, CRYPT_STRING_BASE64HEADER, der.data(), &size, nullptr, nullptr);
  return CertCreateCertificateContext(X509_ASN_ENCODING, der.data(), size);
}

// What a recorded server does with a request.
struct Answer {
  // Respond completes each step and ends its body. SendFails reports an error in place of the
  // send's completion. Silent accepts the send and then reports nothing more, so only a deadline
  // or a stop can end the wait. Trickle sends good headers and then a body without end.
  enum class Kind { Respond, SendFails, Silent, Trickle };
  Kind kind = Kind::Respond;
  DWORD error = 0;  // of SendFails
  DWORD status = 200;
  std::string location;
  std::string body;
  // When false, a query for Content-Length finds no header. It counts only for Respond, as the
  // other kinds have no length to tell.
  bool contentLength = true;
  // The text is borrowed, not copied, so it must outlive the answer; the PEM constants above do.
  const char* certificate = kServerPem;  // shown in the TLS handshake (https)
};

Answer Status(DWORD status, std::string body = {}) {
  Answer a;
  a.status = status;
  a.body = std::move(body);
  return a;
}
// The body "moved" is there to be missed: a followed redirect must return the last page's body and
// a refused one an empty body, so this text in a result would show that the redirect's own body
// got through.
Answer Redirect(DWORD status, std::string location) {
  Answer a;
  a.status = status;
  a.location = std::move(location);
  a.body = "moved";
  return a;
}
// The status stays 200 and the body empty, so a Trickle answer looks like an ordinary good page
// until its body is read.
Answer Doing(Answer::Kind kind, DWORD error = 0) {
  Answer a;
  a.kind = kind;
  a.error = error;
  return a;
}

// What the transport sent, as the server saw it.
struct Sent {
  std::string method, url, body;
  std::vector<std::string> headers;
  // The proxy is empty unless the session was opened with a named one.
  std::string agent, proxy;
  // Copied from the handle when sendRequest is called, so a flag set after that does not show
  // here.
  DWORD securityFlags = 0;
  // Compares the start only, and with regard to case: "Authorization" finds that header whatever
  // its value, while "Host: api.velmora.test" checks name and value together.
  bool HasHeader(const std::string& start) const {
    for (const auto& h : headers)
      if (h.rfind(start, 0) == 0) return true;
    return false;
  }
};

// WinHTTP as a table of recorded servers, keyed by "scheme://host:port/path"
// of the connection made. Completions are delivered from the calls, as
// WinHTTP may do; handles are counted so that a test sees them all closed.
class RecordedWinHttp {
 public:
  explicit RecordedWinHttp(std::map<std::string, Answer> answers) : answers_(std::move(answers)) {}

  // The returned functions keep a pointer to this object, so it must outlive the transport built
  // on them. The tests therefore create it first and let the transport go before they ask
  // leftOpen().
  WinHttpApi Api() {
    WinHttpApi api;
    api.open = [this](LPCWSTR agent, DWORD access, LPCWSTR proxy, LPCWSTR, DWORD) {
      std::lock_guard lock(mutex_);
      auto& h = New(Handle::Session);
      h.agent = Utf8(agent);
      // WinHTTP heeds the proxy name only with the named-proxy access type, so a name given with
      // another type is recorded as no proxy.
      h.proxy = access == WINHTTP_ACCESS_TYPE_NAMED_PROXY ? Utf8(proxy) : "";
      return h.id;
    };
    // Marks the handle closed but leaves it in the table, so that a second close is noticed and a
    // late call with the same id still finds its entry. The last notification goes out after the
    // lock is released, because the callback may call back into these functions and the mutex is
    // not recursive.
    api.closeHandle = [this](HINTERNET id) -> BOOL {
      WINHTTP_STATUS_CALLBACK callback = nullptr;
      DWORD_PTR context = 0;
      {
        std::lock_guard lock(mutex_);
        Handle& h = At(id);
        EXPECT_FALSE(h.closed) << "closed twice";
        h.closed = true;
        callback = h.callback;
        context = h.context;
      }
      // A handle without a context, such as one on which no context option was set, gets no
      // closing notification: the callback would have no object to hand it to.
      if (callback != nullptr && context != 0) {
        callback(id, context, WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING, &id, sizeof id);
      }
      return TRUE;
    };
    api.setStatusCallback = [this](HINTERNET id, WINHTTP_STATUS_CALLBACK callback, DWORD,
                                   DWORD_PTR) {
      std::lock_guard lock(mutex_);
      At(id).callback = callback;
      // Null means that no callback was set before; WinHTTP reports failure with a different
      // value, WINHTTP_INVALID_STATUS_CALLBACK.
      return static_cast<WINHTTP_STATUS_CALLBACK>(nullptr);
    };
    // Timeouts are accepted and have no effect here, so a silent server is ended by the
    // transport's own deadline or stop and not by this table.
    api.setTimeouts = [](HINTERNET, int, int, int, int) -> BOOL { return TRUE; };
    // Only the context and the security flags are remembered, since the notifications and the
    // tests need them. Other options succeed and are dropped.
    api.setOption = [this](HINTERNET id, DWORD option, LPVOID buffer, DWORD) -> BOOL {
      std::lock_guard lock(mutex_);
      Handle& h = At(id);
      if (option == WINHTTP_OPTION_CONTEXT_VALUE) h.context = *static_cast<DWORD_PTR*>(buffer);
      if (option == WINHTTP_OPTION_SECURITY_FLAGS) h.securityFlags = *static_cast<DWORD*>(buffer);
      return TRUE;
    };
    // Gives a new certificate context at each call, which the caller must free, as with WinHTTP
    // itself. leftOpen() does not count these contexts. A plain http request has no certificate,
    // so the query fails.
    api.queryOption = [this](HINTERNET id, DWORD option, LPVOID buffer, LPDWORD) -> BOOL {
      std::lock_guard lock(mutex_);
      Handle& h = At(id);
      if (option != WINHTTP_OPTION_SERVER_CERT_CONTEXT || !h.secure) return FALSE;
      *static_cast<PCCERT_CONTEXT*>(buffer) = CertificateOf(h.answer.certificate);
      return TRUE;
    };
    api.connect = [this](HINTERNET session, LPCWSTR host, INTERNET_PORT port, DWORD) {
      std::lock_guard lock(mutex_);
      // This reference stays good while New() adds an entry, because inserting into a std::map
      // does not move the elements already there.
      const Handle& s = At(session);
      auto& h = New(Handle::Connection);
      h.agent = s.agent;
      h.proxy = s.proxy;
      h.target = Utf8(host) + ":" + std::to_string(port);
      return h.id;
    };
    api.openRequest = [this](HINTERNET connection, LPCWSTR verb, LPCWSTR object, LPCWSTR, LPCWSTR,
                             LPCWSTR*, DWORD flags) {
      std::lock_guard lock(mutex_);
      const Handle& c = At(connection);
      auto& h = New(Handle::Request);
      h.secure = (flags & WINHTTP_FLAG_SECURE) != 0;
      h.sent.method = Utf8(verb);
      h.sent.url = (h.secure ? "https://" : "http://") + c.target + Utf8(object);
      h.sent.agent = c.agent;
      h.sent.proxy = c.proxy;
      return h.id;
    };
    api.addRequestHeaders = [this](HINTERNET id, LPCWSTR headers, DWORD length, DWORD) -> BOOL {
      std::lock_guard lock(mutex_);
      // One call makes one entry, and the text is not split or trimmed. Tests that compare the
      // whole list thus also require one header per call, without a line end.
      At(id).sent.headers.push_back(Utf8(headers, length));
      return TRUE;
    };
    // Works in two locked steps with a notification between them: first the answer is chosen, so
    // that its certificate can be queried, then the callback runs, and only then does the request
    // count as sent. The lock is let go for each notification.
    api.sendRequest = [this](HINTERNET id, LPCWSTR, DWORD, LPVOID optional, DWORD length, DWORD,
                             DWORD_PTR) -> BOOL {
      Answer answer;
      {
        std::lock_guard lock(mutex_);
        Handle& h = At(id);
        h.sent.body.assign(static_cast<const char*>(optional), optional ? length : 0);
        h.sent.securityFlags = h.securityFlags;
        const auto found = answers_.find(h.sent.url);
        // An address without a record answers 404 and does not fail, so a wrong URL shows up both
        // as an unexpected status and in the list of what was sent.
        h.answer = found != answers_.end() ? found->second : Status(404, "no such page");
        answer = h.answer;
      }
      // The handshake is over at this point and nothing of the request has left. A callback that
      // dislikes the server's certificate can close the handle here, and the step below then
      // refuses the send.
      Notify(id, WINHTTP_CALLBACK_STATUS_SENDING_REQUEST, nullptr, 0);
      {
        std::lock_guard lock(mutex_);
        Handle& h = At(id);
        if (h.closed) {
          SetLastError(ERROR_WINHTTP_OPERATION_CANCELLED);
          return FALSE;  // refused before anything left
        }
        // Recorded before the outcome is known, so a request that fails with SendFails is listed
        // too; the TLS failure and the unreachable server expect exactly that.
        sent_.push_back(h.sent);
      }
      if (answer.kind == Answer::Kind::SendFails) {
        // The result lives on this stack frame, so the callback must take what it needs before it
        // returns.
        WINHTTP_ASYNC_RESULT result{API_SEND_REQUEST, answer.error};
        Notify(id, WINHTTP_CALLBACK_STATUS_REQUEST_ERROR, &result, sizeof result);
      } else if (answer.kind != Answer::Kind::Silent) {
        Notify(id, WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE, nullptr, 0);
      }
      return TRUE;
    };
    api.receiveResponse = [this](HINTERNET id, LPVOID) -> BOOL {
      Notify(id, WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE, nullptr, 0);
      return TRUE;
    };
    api.queryHeaders = [this](HINTERNET id, DWORD level, LPCWSTR, LPVOID buffer, LPDWORD length,
                              LPDWORD) -> BOOL {
      std::lock_guard lock(mutex_);
      const Answer& answer = At(id).answer;
      // The upper half holds modifiers, such as the flag that asks for a number, and the lower
      // half tells which header is wanted.
      const DWORD what = level & 0xffff;
      if (what == WINHTTP_QUERY_STATUS_CODE) {
        *static_cast<DWORD*>(buffer) = answer.status;
        return TRUE;
      }
      // The length is given as text with a terminator, while the status above is written as a
      // number. Trickle falls through to "not found", since its body has no end to count.
      if (what == WINHTTP_QUERY_CONTENT_LENGTH && answer.contentLength &&
          answer.kind == Answer::Kind::Respond) {
        const std::wstring text = std::to_wstring(answer.body.size());
        std::memcpy(buffer, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        *length = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        return TRUE;
      }
      // The size is counted in bytes, and differently in the two outcomes. For "new" a buffer that
      // is missing or too small is told 8, with the terminator, while a successful copy reports 6,
      // without it.
      if (what == WINHTTP_QUERY_LOCATION && !answer.location.empty()) {
        const std::u16string wide = Utf8ToWide(answer.location);
        const DWORD bytes = static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t));
        if (buffer == nullptr || *length < bytes) {
          *length = bytes;
          SetLastError(ERROR_INSUFFICIENT_BUFFER);
          return FALSE;
        }
        std::memcpy(buffer, wide.c_str(), bytes);
        *length = bytes - sizeof(wchar_t);
        return TRUE;
      }
      // Reached for a header the answer lacks. The error code lets the caller tell a missing
      // header from a buffer that was too small.
      SetLastError(ERROR_WINHTTP_HEADER_NOT_FOUND);
      return FALSE;
    };
    // Cuts the next piece and moves the offset on, so each call steps through the body whether or
    // not the piece is read. At the end substr gives an empty string, and 0 bytes available is
    // WinHTTP's sign that the body is complete.
    api.queryDataAvailable = [this](HINTERNET id, LPDWORD) -> BOOL {
      DWORD available = 0;
      bool trickle = false;
      {
        std::lock_guard lock(mutex_);
        Handle& h = At(id);
        trickle = h.answer.kind == Answer::Kind::Trickle;
        if (trickle) {
          h.pending = "x";  // a byte now and then, never the end
        } else {
          // Pieces of 7 bytes make the transport join its body from several reads. The 36
          // characters of the "a page" case come as five pieces of 7 and one of 1. The 1025 bytes
          // of the "over the limit" case reach 1022 after 146 pieces and pass 1024 with the next.
          h.pending = h.answer.body.substr(h.offset, 7);  // in small pieces
          h.offset += h.pending.size();
        }
        available = static_cast<DWORD>(h.pending.size());
      }
      // Waits without the lock, so that another thread can still close the handle or read the list
      // of sent requests.
      if (trickle) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      Notify(id, WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE, &available, sizeof available);
      return TRUE;
    };
    // Copies from the start of the current piece and does not move on, so a piece must be taken in
    // one read: what is left of it is lost at the next queryDataAvailable, and a second read
    // returns the same bytes.
    api.readData = [this](HINTERNET id, LPVOID buffer, DWORD toRead, LPDWORD) -> BOOL {
      DWORD read = 0;
      {
        std::lock_guard lock(mutex_);
        Handle& h = At(id);
        read = static_cast<DWORD>(std::min<std::size_t>(toRead, h.pending.size()));
        std::memcpy(buffer, h.pending.data(), read);
      }
      // In asynchronous mode the count travels in the length of the notification, with the buffer
      // as its information; the last parameter of the call is left alone.
      Notify(id, WINHTTP_CALLBACK_STATUS_READ_COMPLETE, buffer, read);
      return TRUE;
    };
    // The real function, since splitting a URL needs no network.
    api.crackUrl = WinHttpCrackUrl;
    // Unset strings come back as null, and the others are global memory that the caller must give
    // back through globalFree. On failure the structure is not touched.
    api.getIEProxyConfigForCurrentUser = [this](WINHTTP_CURRENT_USER_IE_PROXY_CONFIG* config) {
      if (!settingsRead) return FALSE;
      config->fAutoDetect = autoDetect ? TRUE : FALSE;
      config->lpszAutoConfigUrl = Global(autoConfigUrl);
      config->lpszProxy = Global(manualProxy);
      config->lpszProxyBypass = Global(bypass);
      return TRUE;
    };
    api.getProxyForUrl = [this](HINTERNET session, LPCWSTR, WINHTTP_AUTOPROXY_OPTIONS* options,
                                WINHTTP_PROXY_INFO* info) -> BOOL {
      {
        // Locked in a block of its own, because Global() further down takes the same mutex and
        // would otherwise wait for itself.
        std::lock_guard lock(mutex_);
        EXPECT_FALSE(At(session).closed);
      }
      autoFlags = options->dwFlags;
      if (!automaticAnswer) {
        SetLastError(ERROR_WINHTTP_AUTODETECTION_FAILED);
        return FALSE;
      }
      // The automatic answer has three states: none makes the call fail above, an empty text means
      // a direct connection, and any other text is a list of proxies.
      info->dwAccessType =
          automaticAnswer->empty() ? WINHTTP_ACCESS_TYPE_NO_PROXY : WINHTTP_ACCESS_TYPE_NAMED_PROXY;
      info->lpszProxy = Global(*automaticAnswer);
      info->lpszProxyBypass = nullptr;
      return TRUE;
    };
    api.globalFree = [this](HGLOBAL memory) -> HGLOBAL {
      std::lock_guard lock(mutex_);
      // Erasing must remove exactly one entry, so memory that did not come from Global(), or that
      // is freed twice, fails the test.
      EXPECT_EQ(globals_.erase(memory), 1U);
      return GlobalFree(memory);
    };
    return api;
  }

  // Returns a copy, so a test may look at it while a request is still running on another thread.
  std::vector<Sent> sent() {
    std::lock_guard lock(mutex_);
    return sent_;
  }
  // Handles still open, and global memory not given back.
  int leftOpen() {
    std::lock_guard lock(mutex_);
    int open = 0;
    for (const auto& [id, h] : handles_) open += h.closed ? 0 : 1;
    return open + static_cast<int>(globals_.size());
  }

  // The recorded Internet settings.
  bool settingsRead = true;
  bool autoDetect = false;
  std::string autoConfigUrl, manualProxy, bypass;
  std::optional<std::string> automaticAnswer;  // none: the look-up fails
  // The flags of the latest automatic look-up; still 0 when none was made.
  DWORD autoFlags = 0;

 private:
  // One record serves sessions, connections and requests. Agent and proxy pass from session to
  // connection to request, and the target is set on the connection; the answer and the reading
  // position belong to a request.
  struct Handle {
    enum Type { Session, Connection, Request };
    HINTERNET id = nullptr;
    Type type = Session;
    std::string agent, proxy, target;
    bool secure = false;
    bool closed = false;
    WINHTTP_STATUS_CALLBACK callback = nullptr;
    DWORD_PTR context = 0;
    DWORD securityFlags = 0;
    Sent sent;
    // A copy made at sending, so each request reads its body from the start, even when a redirect
    // loop asks for the same address again.
    Answer answer;
    std::size_t offset = 0;
    std::string pending;
  };

  // The caller must hold the mutex. Ids count up from 0x1000 and are not used again, so a closed
  // handle cannot be confused with a newer one, and no id is null.
  Handle& New(Handle::Type type) {
    const auto id = reinterpret_cast<HINTERNET>(static_cast<std::uintptr_t>(0x1000 + next_++));
    Handle& h = handles_[id];
    h.id = id;
    h.type = type;
    return h;
  }
  // The caller must hold the mutex. An id that was not handed out by New() throws
  // std::out_of_range.
  Handle& At(HINTERNET id) { return handles_.at(id); }

  // Must be called without the mutex, which it takes only to copy the callback and context. The
  // callback itself runs unlocked and may start the next WinHTTP call from within.
  void Notify(HINTERNET id, DWORD status, LPVOID info, DWORD length) {
    WINHTTP_STATUS_CALLBACK callback = nullptr;
    DWORD_PTR context = 0;
    {
      std::lock_guard lock(mutex_);
      const Handle& h = At(id);
      // A closed handle gets no more completions; its closing notification is sent by closeHandle
      // directly.
      if (h.closed) return;
      callback = h.callback;
      context = h.context;
    }
    ASSERT_NE(callback, nullptr);
    callback(id, context, status, info, length);
  }

  // Takes the mutex itself, so no caller may hold it. Fixed memory makes the handle a plain
  // pointer, which is read as a string and later freed with GlobalFree. Empty text becomes null,
  // which is how a setting that is not set looks.
  LPWSTR Global(const std::string& text) {
    if (text.empty()) return nullptr;
    const std::u16string wide = Utf8ToWide(text);
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    auto* memory = static_cast<LPWSTR>(GlobalAlloc(GMEM_FIXED, bytes));
    std::memcpy(memory, wide.c_str(), bytes);
    std::lock_guard lock(mutex_);
    globals_.insert(memory);
    return memory;
  }

  std::map<std::string, Answer> answers_;
  // Guards the handles, the global memory, the sent list and the id counter. The recorded settings
  // are outside it: a test sets them before it uses the transport.
  std::mutex mutex_;
  std::map<HINTERNET, Handle> handles_;
  std::set<HGLOBAL> globals_;
  std::vector<Sent> sent_;
  int next_ = 0;
};

// The timeout and deadline are far longer than an answer from the table takes, so they play no
// part unless a test shortens them. The limit of 1024 is the number the error for a too large body
// must name.
TransportRequest Get(std::string url) {
  TransportRequest r;
  r.method = "GET";
  r.url = std::move(url);
  r.agent = "Velmora-Test";
  r.timeoutMs = 30000;
  r.deadlineMs = 120000;
  r.maxBody = 1024;
  return r;
}

TransportRequest Post(std::string url, std::string body) {
  TransportRequest r = Get(std::move(url));
  r.method = "POST";
  r.body = std::move(body);
  // A name with nothing after the colon asks for that header not to be sent, so of these three
  // only Authorization may reach the server.
  r.headers = {"Authorization: OAuth secret", "Content-Type:", "Expect:"};
  return r;
}

// "answered" means that a status came from the server, and "ok" that the exchange also ended well.
// A refused redirect is answered but not ok and keeps its 3xx status; a TLS failure is neither and
// has status 0.
struct Expected {
  bool answered = true;
  bool ok = true;
  long status = 200;
  std::string body;
  std::string error;              // a part of it
  std::vector<std::string> sent;  // "METHOD URL", in order
};

TEST(WinHttpTransport, RecordedExchanges) {
  // With the port written out, the same text serves as the URL asked for and as the key of the
  // recorded answer.
  const std::string api = "https://api.velmora.test:443";
  const struct {
    const char* what;
    TransportRequest request;
    std::map<std::string, Answer> answers;
    Expected expected;
  } cases[] = {
      {"a page",
       Get(api + "/channels?page=2"),
       {{api + "/channels?page=2", Status(200, "channel list, long enough for pieces")}},
       {true,
        true,
        200,
        "channel list, long enough for pieces",
        "",
        {"GET " + api + "/channels?page=2"}}},
      {"an error status is an answer",
       Get(api + "/missing"),
       {{api + "/missing", Status(404, "not here")}},
       {true, true, 404, "not here", "", {"GET " + api + "/missing"}}},
      {"an empty answer",
       Get(api + "/empty"),
       {{api + "/empty", Status(204)}},
       {true, true, 204, "", "", {"GET " + api + "/empty"}}},
      {"a relative redirect on the same server",
       Get(api + "/a/old"),
       {{api + "/a/old", Redirect(302, "new")}, {api + "/a/new", Status(200, "new page")}},
       {true, true, 200, "new page", "", {"GET " + api + "/a/old", "GET " + api + "/a/new"}}},
      {"a POST answered by 303 goes on as a GET, to another server too",
       Post(api + "/token", "code=1"),
       {{api + "/token", Redirect(303, "https://www.velmora.test/done")},
        {"https://www.velmora.test:443/done", Status(200, "done")}},
       {true,
        true,
        200,
        "done",
        "",
        {"POST " + api + "/token", "GET https://www.velmora.test:443/done"}}},
      {"a POST answered by 307 is sent again on the same origin",
       Post(api + "/token", "code=1"),
       {{api + "/token", Redirect(307, "/token2")}, {api + "/token2", Status(200, "again")}},
       {true, true, 200, "again", "", {"POST " + api + "/token", "POST " + api + "/token2"}}},
      {"a POST is not sent again to another origin",
       Post(api + "/token", "code=1"),
       {{api + "/token", Redirect(308, "https://evil.velmora.test/token")}},
       {true, false, 308, "", "another origin", {"POST " + api + "/token"}}},
      {"no redirect from https to http",
       Get(api + "/page"),
       {{api + "/page", Redirect(301, "http://api.velmora.test/page")}},
       {true, false, 301, "", "plain http", {"GET " + api + "/page"}}},
      {"no redirect to another scheme",
       Get(api + "/page"),
       {{api + "/page", Redirect(302, "ftp://files.velmora.test/page")}},
       {true, false, 302, "", "not http or https", {"GET " + api + "/page"}}},
      {"at most five redirects",
       Get(api + "/loop"),
       {{api + "/loop", Redirect(302, "/loop")}},
       {true, false, 302, "", "redirects", std::vector<std::string>(6, "GET " + api + "/loop")}},
      {"a body over the limit",
       Get(api + "/big"),
       {{api + "/big", Status(200, std::string(1025, 'b'))}},
       {true, false, 200, "", "larger than 1024", {"GET " + api + "/big"}}},
      {"a TLS failure",
       Get(api + "/tls"),
       {{api + "/tls", Doing(Answer::Kind::SendFails, ERROR_WINHTTP_SECURE_FAILURE)}},
       {false, false, 0, "", "TLS failed", {"GET " + api + "/tls"}}},
      {"no server",
       Get("http://down.velmora.test/"),
       {{"http://down.velmora.test:80/",
         Doing(Answer::Kind::SendFails, ERROR_WINHTTP_CANNOT_CONNECT)}},
       {false, false, 0, "", "cannot connect", {"GET http://down.velmora.test:80/"}}},
      {"not a URL", Get("mailto:someone"), {}, {false, false, 0, "", "not an http", {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordedWinHttp recorded(c.answers);
    {
      // The transport lives in an inner block, so its session handle is closed before leftOpen()
      // is asked below.
      const auto transport = MakeWinHttpTransport(recorded.Api());
      const TransportResponse r = transport->Perform(c.request);
      EXPECT_EQ(r.answered, c.expected.answered) << r.error;
      EXPECT_EQ(r.ok, c.expected.ok) << r.error;
      EXPECT_EQ(r.status, c.expected.status);
      // The flag is derived from the expected error text, so a case that expects "larger" must set
      // tooBig and the others must leave it false.
      const bool tooBig = c.expected.error.find("larger") != std::string::npos;
      EXPECT_EQ(r.tooBig, tooBig);
      if (tooBig) {
        // How much was kept before the limit struck depends on the pieces, so only the upper bound
        // is fixed.
        EXPECT_LE(r.body.size(), c.request.maxBody);  // what came before the limit
      } else {
        EXPECT_EQ(r.body, c.expected.body);
      }
      EXPECT_FALSE(r.deadlineHit);
      if (c.expected.error.empty()) {
        EXPECT_EQ(r.error, "");
      } else {
        EXPECT_NE(r.error.find(c.expected.error), std::string::npos) << r.error;
      }
      // Compared only for a good answer with a body, where the length announced must equal the
      // length received.
      if (r.ok && !r.body.empty()) {
        EXPECT_EQ(r.contentLength, static_cast<long long>(r.body.size()));
      }
    }
    std::vector<std::string> sent;
    for (const Sent& s : recorded.sent()) sent.push_back(s.method + " " + s.url);
    // Order and number both count. For the redirect loop the list holds six entries: the first
    // request and the five redirects followed. The sixth 302 is not followed and becomes the
    // error.
    EXPECT_EQ(sent, c.expected.sent);
    EXPECT_EQ(recorded.leftOpen(), 0);
  }
}

// What goes with a request: its body only where it belongs, the agent, the
// headers WinHTTP is to send (not those asked away), and no Authorization
// to another origin.
TEST(WinHttpTransport, SendsBodyHeadersAndProxyAsTheRulesSay) {
  const std::string api = "https://api.velmora.test:443";
  // Three steps: the 303 turns the POST into a GET and leads to another origin, the 302 gives only
  // a path and so stays on that new server, and the last one answers.
  RecordedWinHttp recorded({{api + "/token", Redirect(303, "https://www.velmora.test/done")},
                            {"https://www.velmora.test:443/done", Redirect(302, "/final")},
                            {"https://www.velmora.test:443/final", Status(200, "ok")}});
  TransportRequest request = Post(api + "/token", "code=1&state=2");
  request.proxy = "http://proxy.corp:3128";
  // The transport is a temporary and is gone at the end of this statement; the response is a value
  // of its own.
  const TransportResponse r = MakeWinHttpTransport(recorded.Api())->Perform(request);
  ASSERT_TRUE(r.ok) << r.error;
  const std::vector<Sent> sent = recorded.sent();
  // Stops the test here if a step is missing, as the lines below index the list.
  ASSERT_EQ(sent.size(), 3U);
  EXPECT_EQ(sent[0].body, "code=1&state=2");
  EXPECT_EQ(sent[0].agent, "Velmora-Test");
  // The proxy's scheme is taken off, since WinHTTP is given a bare host and port.
  EXPECT_EQ(sent[0].proxy, "proxy.corp:3128");
  // Compares the whole list, so it also proves that the empty "Content-Type:" and "Expect:" were
  // not passed on as headers.
  EXPECT_EQ(sent[0].headers, std::vector<std::string>{"Authorization: OAuth secret"});
  EXPECT_EQ(sent[1].body, "");
  // The redirect went from api to www, another origin, so the credentials must stay behind.
  EXPECT_FALSE(sent[1].HasHeader("Authorization"));
  // The proxy holds for the whole chain, also after the change of host.
  EXPECT_EQ(sent[2].proxy, "proxy.corp:3128");

  // No answers are needed: a SOCKS proxy must be refused before a request is sent, which the empty
  // list at the end confirms.
  RecordedWinHttp socks({});
  TransportRequest viaSocks = Get(api + "/");
  viaSocks.proxy = "socks5://proxy.corp:1080";
  const TransportResponse refused = MakeWinHttpTransport(socks.Api())->Perform(viaSocks);
  EXPECT_FALSE(refused.answered);
  EXPECT_NE(refused.error.find("only HTTP proxies"), std::string::npos) << refused.error;
  EXPECT_TRUE(socks.sent().empty());
}

// The deadline ends a silent server and one that trickles its answer; a
// stopped job ends its request. Each leaves no handle open.
TEST(WinHttpTransport, DeadlineAndStop) {
  const std::string url = "https://api.velmora.test:443/slow";
  for (const Answer::Kind kind : {Answer::Kind::Silent, Answer::Kind::Trickle}) {
    RecordedWinHttp recorded({{url, Doing(kind)}});
    TransportRequest request = Get(url);
    request.deadlineMs = 300;
    // A trickling server gives one byte per 20 ms, so about 15 bytes fit in 300 ms. With room for
    // a megabyte the size limit cannot end the request before the deadline does.
    request.maxBody = 1 << 20;
    const TransportResponse r = MakeWinHttpTransport(recorded.Api())->Perform(request);
    EXPECT_TRUE(r.deadlineHit);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("deadline"), std::string::npos) << r.error;
    EXPECT_EQ(recorded.leftOpen(), 0);
  }
  RecordedWinHttp recorded({{url, Doing(Answer::Kind::Silent)}});
  TransportRequest request = Get(url);
  // Shared, so that the flag stays alive for the request and the stopping thread alike.
  auto stop = std::make_shared<std::atomic<bool>>(false);
  request.stop = stop;
  // Waits until the request is on record before it sets the flag, so that the stop falls on a
  // request that is already waiting for its answer and not on one that has yet to start.
  std::thread stopper([&recorded, stop] {
    while (recorded.sent().empty()) std::this_thread::yield();
    stop->store(true);
  });
  const TransportResponse r = MakeWinHttpTransport(recorded.Api())->Perform(request);
  stopper.join();
  EXPECT_FALSE(r.ok);
  // The deadline is still the two minutes of Get(), so a false here shows that the stop ended the
  // wait.
  EXPECT_FALSE(r.deadlineHit);
  EXPECT_NE(r.error.find("stopped"), std::string::npos) << r.error;
  EXPECT_EQ(recorded.leftOpen(), 0);
}

// A host the services file names is checked against its CA before anything
// is sent, and a mapped host is reached at the mapping's address with its
// own name in the request; any other host keeps WinHTTP's own check against
// the system's store.
TEST(WinHttpTransport, NamedCaIsCheckedBeforeSending) {
  // The recorded server is keyed by the mapping's address, because that is where the connection
  // goes; the host's own name appears only in the Host header.
  const std::string mapped = "https://127.0.0.1:8443/me";
  const struct {
    const char* what;
    const char* ca;
    const char* shown;
    std::string url;
    bool sent;
  } cases[] = {
      {"issued by the named CA", kTestCaPem, kServerPem, "https://api.velmora.test/me", true},
      {"issued by another CA", kOtherCaPem, kServerPem, "https://api.velmora.test/me", false},
      {"for another name", kTestCaPem, kServerPem, "https://www.velmora.test/me", false},
      {"the CA itself shown as the server's", kTestCaPem, kTestCaPem, "https://api.velmora.test/me",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Answer answer = Status(200, "me");
    answer.certificate = c.shown;
    Answer root = Status(200);  // the same server, so the same certificate
    root.certificate = c.shown;
    // Two entries, as a good case makes two requests: the HEAD of "/" and then the request for
    // /me.
    RecordedWinHttp recorded({{mapped, answer}, {"https://127.0.0.1:8443/", root}});
    TransportRequest request = Get(c.url);
    request.caPem = c.ca;
    // Both names are listed and mapped to the same server, so the "another name" case reaches the
    // named-CA check and must fail there on the name, although the issuer is right.
    request.caHosts = {"api.velmora.test", "www.velmora.test"};
    // The form is host:port:address:port. A request for the first pair connects to the second.
    request.connectTo = {"api.velmora.test:443:127.0.0.1:8443",
                         "www.velmora.test:443:127.0.0.1:8443"};
    const TransportResponse r = MakeWinHttpTransport(recorded.Api())->Perform(request);
    EXPECT_EQ(r.ok, c.sent) << r.error;
    // First a bare HEAD of "/" that carries nothing of the request, then,
    // when that server's certificate passed, the request.
    const std::vector<Sent> sent = recorded.sent();
    // The table lists a request only if its handle is still open after the SENDING_REQUEST
    // notification, so 0 means that not even the HEAD went out.
    ASSERT_EQ(sent.size(), c.sent ? 2U : 0U);
    if (c.sent) {
      EXPECT_EQ(r.body, "me");
      EXPECT_EQ(sent[0].method + " " + sent[0].url, "HEAD https://127.0.0.1:8443/");
      // Exactly one header: the HEAD must name the host and carry nothing else.
      EXPECT_EQ(sent[0].headers, std::vector<std::string>{"Host: api.velmora.test"});
      EXPECT_EQ(sent[1].method + " " + sent[1].url, "GET " + mapped);
      EXPECT_TRUE(sent[1].HasHeader("Host: api.velmora.test")) << sent[1].headers.size();
      // The system's store does not know the test CA, so WinHTTP's own check would refuse this
      // server. The flag lifts that one objection after the transport has checked the chain
      // against the named CA.
      EXPECT_NE(sent[1].securityFlags & SECURITY_FLAG_IGNORE_UNKNOWN_CA, 0U);
    } else {
      EXPECT_FALSE(r.answered);
      EXPECT_NE(r.error.find("not trusted"), std::string::npos) << r.error;
    }
    EXPECT_EQ(recorded.leftOpen(), 0);
  }

  // A host the file does not name: WinHTTP's checks stay as they are.
  RecordedWinHttp recorded({{"https://pictures.velmora.test:443/a.png", Status(200, "png")}});
  TransportRequest request = Get("https://pictures.velmora.test/a.png");
  request.caPem = kTestCaPem;
  request.caHosts = {"api.velmora.test"};
  const TransportResponse r = MakeWinHttpTransport(recorded.Api())->Perform(request);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(recorded.sent().size(), 1U);
  // A CA is given, but this host is not among caHosts, so no check of WinHTTP's may be relaxed:
  // not a single flag is set.
  EXPECT_EQ(recorded.sent()[0].securityFlags, 0U);
}

// Calls the check directly, without a transport. An empty result means trusted and any other text
// names the problem. Upper case in the host must not matter, and a file with two CAs must be
// searched past the first, which did not issue the certificate.
TEST(CheckServerCertificate, ChainNameAndAnchor) {
  // One context serves all the cases and is freed after the loop, so the check must not free it.
  const PCCERT_CONTEXT server = CertificateOf(kServerPem);
  ASSERT_NE(server, nullptr);
  const struct {
    const char* host;
    std::string ca;
    const char* problem;  // a part of it; empty: trusted
  } cases[] = {
      {"api.velmora.test", kTestCaPem, ""},
      {"API.velmora.test", kTestCaPem, ""},
      {"api.velmora.test", std::string(kOtherCaPem) + kTestCaPem, ""},
      {"www.velmora.test", kTestCaPem, "not for www.velmora.test"},
      {"api.velmora.test", kOtherCaPem, "chain"},
      {"api.velmora.test", "no certificate here", "holds no certificate"},
      {"api.velmora.test", "", "chain"},  // the system's roots do not know the test CA
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.host) + " / " + c.ca.substr(0, 30));
    const std::string problem = CheckServerCertificate(server, c.host, c.ca);
    // Success needs a comparison of its own: searching for an empty part would succeed in any
    // text, also in a real problem.
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
  CertFreeCertificateContext(server);
}

TEST(WinHttpTransport, ParsesUrls) {
  // The table is empty because parsing sends nothing.
  RecordedWinHttp recorded({});
  const auto transport = MakeWinHttpTransport(recorded.Api());
  // The cases fix these rules: the fragment is dropped, the scheme becomes lower case while the
  // host keeps its spelling, a missing port is filled in from the scheme, and an empty path
  // becomes "/". A space becomes %20 and the two UTF-8 bytes of the accented letter %C3%A9, but
  // the existing %41 is not escaped again.
  const struct {
    std::string url;
    bool parsed;
    std::string scheme, host, port, path, query;
  } cases[] = {
      {"https://api.velmora.test/1.1/users/show.json?screen_name=a b#top", true, "https",
       "api.velmora.test", "443", "/1.1/users/show.json", "screen_name=a%20b"},
      {"http://127.0.0.1:8080", true, "http", "127.0.0.1", "8080", "/", ""},
      {"HTTPS://Api.Velmora.Test:8443/caf\xc3\xa9?q=%41", true, "https", "Api.Velmora.Test", "8443",
       "/caf%C3%A9", "q=%41"},
      {"not a url", false, "", "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const ParsedUrl p = transport->ParseUrl(c.url);
    EXPECT_EQ(p.parsed, c.parsed);
    EXPECT_EQ(p.scheme, c.scheme);
    EXPECT_EQ(p.host, c.host);
    EXPECT_EQ(p.port, c.port);
    EXPECT_EQ(p.path, c.path);
    EXPECT_EQ(p.query, c.query);
  }
}

// The user's Internet settings, as WinHTTP reads them, become the proxy
// list the web layer tries in order.
TEST(WinHttpTransport, DesktopProxiesFollowTheUsersSettings) {
  const struct {
    const char* what;
    std::string url;
    bool autoDetect;
    // Bypass patterns are separated by semicolons, with spaces allowed, and ignore case:
    // "*.VELMORA.test" covers api.velmora.test. "<local>" covers names without a dot, such as
    // "camera".
    std::string pac, manual, bypass;
    // An absent value makes the look-up fail, while an empty string is a successful answer that
    // says direct. The two lead to different proxies when a manual one is set.
    std::optional<std::string> automatic;
    std::vector<std::string> proxies;
  } cases[] = {
      {"no proxy set", "https://api.velmora.test/", false, "", "", "", {}, {"direct://"}},
      {"one manual proxy",
       "https://api.velmora.test/",
       false,
       "",
       "proxy:8080",
       "",
       {},
       {"http://proxy:8080"}},
      {"a proxy per scheme",
       "https://api.velmora.test/",
       false,
       "",
       "http=web:80;https=secure:443;socks=socks:1080",
       "",
       {},
       {"http://secure:443"}},
      {"no proxy for this scheme, none for all",
       "http://api.velmora.test/",
       false,
       "",
       "https=secure:443",
       "",
       {},
       {"direct://"}},
      {"bypassed by a pattern",
       "https://api.velmora.test/",
       false,
       "",
       "proxy:8080",
       "*.corp; *.VELMORA.test",
       {},
       {"direct://"}},
      {"bypassed as a local name",
       "http://camera/",
       false,
       "",
       "proxy:8080",
       "<local>",
       {},
       {"direct://"}},
      {"not bypassed",
       "https://api.velmora.test/",
       false,
       "",
       "proxy:8080",
       "<local>;*.corp",
       {},
       {"http://proxy:8080"}},
      {"automatic detection finds proxies",
       "https://api.velmora.test/",
       true,
       "",
       "manual:1",
       "",
       std::string("auto1:8080; auto2:8080"),
       {"http://auto1:8080", "http://auto2:8080"}},
      {"a PAC script says direct",
       "https://api.velmora.test/",
       false,
       "http://wpad/proxy.pac",
       "manual:1",
       "",
       std::string(""),
       {"direct://"}},
      {"automatic look-up fails: the manual proxy",
       "https://api.velmora.test/",
       true,
       "",
       "manual:1",
       "",
       std::nullopt,
       {"http://manual:1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordedWinHttp recorded({});
    recorded.autoDetect = c.autoDetect;
    recorded.autoConfigUrl = c.pac;
    recorded.manualProxy = c.manual;
    recorded.bypass = c.bypass;
    recorded.automaticAnswer = c.automatic;
    {
      const auto transport = MakeWinHttpTransport(recorded.Api());
      EXPECT_EQ(transport->DesktopProxies(c.url), c.proxies);
    }
    // The flags tell which way the look-up was asked to go: by detection on the network here, by
    // the script's address below.
    if (c.autoDetect) {
      EXPECT_NE(recorded.autoFlags & WINHTTP_AUTOPROXY_AUTO_DETECT, 0U);
    }
    if (!c.pac.empty()) {
      EXPECT_NE(recorded.autoFlags & WINHTTP_AUTOPROXY_CONFIG_URL, 0U);
    }
    // Also counts the strings of the settings and of the look-up, so each must have been given
    // back.
    EXPECT_EQ(recorded.leftOpen(), 0);
  }
  RecordedWinHttp unreadable({});
  unreadable.settingsRead = false;
  // When the settings cannot be read, the transport connects directly and does not fail.
  EXPECT_EQ(MakeWinHttpTransport(unreadable.Api())->DesktopProxies("https://a.test/"),
            std::vector<std::string>{"direct://"});
}

// The real WinHTTP (Wine's) against the project's local HTTPS server, which
// CTest starts beside the test (a Linux program; it writes its port into a
// services file): the named CA, the connect-to mapping with the host's own
// name in the request, a form post, a redirect, and a request whose named CA
// did not issue the server's certificate, which sends the server nothing.
class LocalServer {
 public:
  // Wine shows the Unix root as drive Z:, so the Unix folder from the build becomes a Windows
  // path. A missing file throws nothing here: the port stays 0 or the CA empty, and ready() tells
  // the test.
  LocalServer() {
    const std::wstring folder = L"Z:" + Windows(VELMORA_ROUND_TRIP_FOLDER);
    std::ifstream services(std::filesystem::path(folder + L"\\services.conf"));
    const std::string prefix = "connect_to = api.velmora.test:443:127.0.0.1:";
    for (std::string line; std::getline(services, line);) {
      if (line.rfind(prefix, 0) == 0) port_ = std::stoi(line.substr(prefix.size()));
    }
    std::ifstream ca(std::filesystem::path(folder + L"\\ca.pem"), std::ios::binary);
    ca_.assign(std::istreambuf_iterator<char>(ca), std::istreambuf_iterator<char>());
  }

  // The URL names the public host and the mapping leads it to the local port, so the certificate
  // is checked against the host's own name. The limit is a megabyte, as the echoed answers may
  // exceed Get()'s 1024 bytes.
  TransportRequest Request(const std::string& method, const std::string& path) const {
    TransportRequest r = Get("https://api.velmora.test" + path);
    r.method = method;
    r.maxBody = 1 << 20;
    r.caPem = ca_;
    r.caHosts = {"api.velmora.test"};
    r.connectTo = {"api.velmora.test:443:127.0.0.1:" + std::to_string(port_)};
    return r;
  }

  bool ready() const { return port_ != 0 && !ca_.empty(); }

 private:
  // Turns "/home/x" into "\home\x"; the caller puts the drive in front.
  static std::wstring Windows(const std::string& unixPath) {
    std::wstring path;
    for (const char16_t c : Utf8ToWide(unixPath)) path += c == u'/' ? L'\\' : wchar_t(c);
    return path;
  }

  int port_ = 0;
  std::string ca_;
};

TEST(WinHttpTransport, RoundTripsWithTheLocalServer) {
  const LocalServer server;
  ASSERT_TRUE(server.ready()) << "no services file of the local server in "
                              << VELMORA_ROUND_TRIP_FOLDER;
  // The same transport, and so the same session, carries all the requests below, including those
  // after a refusal.
  const auto transport = MakeWinHttpTransport(SystemWinHttp());

  const TransportResponse get = transport->Perform(server.Request("GET", "/echo/get?q=1"));
  ASSERT_TRUE(get.ok) << get.error;
  EXPECT_EQ(get.status, 200);
  EXPECT_NE(get.body.find("\"host\": \"api.velmora.test\""), std::string::npos) << get.body;
  EXPECT_NE(get.body.find("\"target\": \"/echo/get?q=1\""), std::string::npos) << get.body;
  EXPECT_NE(get.body.find("\"user-agent\": \"Velmora-Test\""), std::string::npos) << get.body;
  EXPECT_EQ(get.contentLength, static_cast<long long>(get.body.size()));

  TransportRequest form = server.Request("POST", "/echo/post");
  form.body = "code=4711&state=x";
  const TransportResponse post = transport->Perform(form);
  ASSERT_TRUE(post.ok) << post.error;
  EXPECT_NE(post.body.find("\"method\": \"POST\""), std::string::npos) << post.body;
  EXPECT_NE(post.body.find("\"body\": \"code=4711&state=x\""), std::string::npos) << post.body;

  // The target is part of the path, so its slashes are escaped: %2Fecho%2Fmoved is /echo/moved,
  // the path the final answer must report.
  const TransportResponse moved =
      transport->Perform(server.Request("GET", "/redirect/302/%2Fecho%2Fmoved"));
  ASSERT_TRUE(moved.ok) << moved.error;
  EXPECT_NE(moved.body.find("\"path\": \"/echo/moved\""), std::string::npos) << moved.body;

  // This path is used for nothing else in the test, so the count asked for below concerns this
  // request alone.
  TransportRequest untrusted = server.Request("GET", "/echo/untrusted");
  untrusted.caPem = kOtherCaPem;
  const TransportResponse refused = transport->Perform(untrusted);
  EXPECT_FALSE(refused.answered);
  EXPECT_NE(refused.error.find("not trusted"), std::string::npos) << refused.error;
  // Asked with the right CA again, so the server answers, and its own count shows that the refused
  // request did not reach it.
  const TransportResponse hits = transport->Perform(server.Request("GET", "/hits/echo/untrusted"));
  ASSERT_TRUE(hits.ok) << hits.error;
  EXPECT_EQ(hits.body, "0");
}

}  // namespace
}  // namespace velmora::web::winhttp
