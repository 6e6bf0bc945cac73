// The Transport port: the parts of the web layer that need the network
// libraries (libcurl for requests and URL parsing, libproxy for the
// desktop's proxy settings). They live in a module of their own,
// libvelmora_transport.so, which is loaded on the first request, so the
// program starts without those libraries and their dozens of dependencies.
// Nothing here names a libcurl or libproxy type.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace velmora::web {

// Redirects are followed (at most kMaxRedirects), but a request that starts
// on https follows only https redirects, and a request other than GET is
// never re-sent, body and all, to another origin (a 301, 302 or 303 turns it
// into a GET, as browsers do). A refused redirect ends the request with
// `ok` false and no body; an Authorization header is not carried to another
// origin.
inline constexpr int kMaxRedirects = 5;

struct TransportRequest {
  std::string method;  // GET, POST or another verb
  std::string url;     // full URL as requested
  std::string body;    // sent only for POST
  std::vector<std::string> headers;
  std::string agent;
  // Trusted CA certificates (PEM) for the hosts in `caHosts` (lower case);
  // every other host, and every host when `caPem` is empty, is verified
  // against the system's store. Checked again for each redirect target.
  std::string caPem;
  std::vector<std::string> caHosts;
  std::vector<std::string> connectTo;  // "host:port:target:port" mappings
  std::string proxy;                   // empty: direct, never the environment's proxy
  long timeoutMs = 0;                  // each phase: connect, then each wait for data
  // The whole request, redirects included, ends after this long (0: no
  // bound beyond the phases'); `deadlineHit` then says so.
  long deadlineMs = 0;
  std::size_t maxBody = 0;  // a longer body ends the transfer (tooBig)
  // Set: the transfer ends soon after the flag turns true.
  std::shared_ptr<const std::atomic<bool>> stop;
};

struct TransportResponse {
  bool answered = false;  // a response status line arrived
  bool ok = false;        // the transfer ended without error
  std::string error;      // what went wrong when !ok
  long status = 0;
  long long contentLength = -1;  // -1 when the response gave none
  std::string body;
  bool tooBig = false;
  bool deadlineHit = false;  // ended by the request's deadline
};

// A URL split by the URL parser: characters not allowed in a URL are escaped
// first, existing escapes kept. Empty fields where the URL has none; `port`
// is the scheme's default when the URL names none.
struct ParsedUrl {
  bool parsed = false;
  std::string scheme, host, port, path, query;
};

class Transport {
 public:
  virtual ~Transport() = default;
  // Thread-safe; blocks for as long as the transfer takes.
  virtual TransportResponse Perform(const TransportRequest& request) = 0;
  virtual ParsedUrl ParseUrl(const std::string& url) = 0;
  // The proxies the desktop's settings give for the URL, as libproxy names
  // them ("direct://" included).
  virtual std::vector<std::string> DesktopProxies(const std::string& url) = 0;
};

// The loaded transport, loading the module on first use (thread-safe). Null
// when it cannot be loaded; `error` then says why. A failed load is not
// retried.
Transport* LoadTransport(std::string* error = nullptr);

// libvelmora_transport.so in the program's private library folder
// (LibraryBesideProgram).
std::filesystem::path DefaultTransportModulePath();

// Replaces the module's path; takes effect only before the first load.
void SetTransportModulePath(const std::filesystem::path& path);

}  // namespace velmora::web

// The module's one export: the process's transport. Called once.
extern "C" velmora::web::Transport* VelmoraCreateWebTransport();
