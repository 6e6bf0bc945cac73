// Where the web clients send their requests. The program uses the build's
// host names; the test server and the demo give their own hosts together
// with a CA file and a connect-to mapping, so the URLs keep their host names
// and port 443 while the connection goes to a local server.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace velmora::web {

struct ServiceEndpoints {
  std::string ustreamWebHost;     // sign-in pages
  std::string ustreamApiHost;     // channel list
  std::string ustreamClientId;    // 40 lower-case hexadecimal characters
  std::string twitterApiHost;     // OAuth pages, tokens and the account profile
  std::string facebookWebHost;    // login dialog and success page
  std::string facebookGraphHost;  // profile
  std::string tokenExchangeHost;  // the maker's server that trades a code for a token
  // A PEM file of trusted CA certificates used instead of the system's store,
  // and its content, read once when the services file is loaded (the
  // requests and the browser use only `caPem`). Empty means the system's
  // store.
  std::string caFile;
  std::string caPem;
  // Entries "HOST:PORT:CONNECT-TO-HOST:CONNECT-TO-PORT": a request for HOST
  // and PORT is sent to the other address, with HOST still in the request
  // and in the certificate check.
  std::vector<std::string> connectTo;

  bool operator==(const ServiceEndpoints&) const = default;
};

// The endpoints the program is built with: the build's host names and
// client id, the system's CA store, no mapping.
ServiceEndpoints DefaultServiceEndpoints();

// Reads a services file: lines "key = value", blank lines and lines starting
// with "#" are skipped. Keys: ustream_web_host, ustream_api_host,
// ustream_client_id, twitter_api_host, facebook_web_host,
// facebook_graph_host, token_exchange_host, ca_file (relative to the file's folder), connect_to
// (repeatable). Keys not given keep the build's defaults. Returns nullopt and
// a one-line reason in `error` for an unreadable file, an unknown key, a
// malformed value or a CA file that cannot be read or holds no certificate.
// Both files decide what is trusted: each must be a regular file of at most
// kMaxTrustedFileSize bytes, owned by the user (or by root) and writable by
// no one else, in a folder that, like every folder above it, belongs to the
// user or root and that no one else may write (unless it is sticky, as
// /tmp), or it is refused.
inline constexpr std::size_t kMaxTrustedFileSize = 64 * 1024;
std::optional<ServiceEndpoints> LoadServiceEndpoints(const std::string& path, std::string& error);

// "https://" + host: the origin the sign-in URLs are built on.
std::u16string HttpsOrigin(const std::string& host);

// The hosts the endpoints name (sign-in pages, APIs, token exchange), each
// once: a CA that a services file names is trusted for these only.
std::vector<std::string> NamedHosts(const ServiceEndpoints& endpoints);

}  // namespace velmora::web
