/*
 * Builds the set of hosts, client id, CA and connection mappings that the web clients use, from
 * the build's values and an optional text file of settings. LoadServiceEndpoints starts from the
 * defaults and overwrites them line by line, checking each value before storing it, and the first
 * bad line discards the whole result. NamedHosts then reduces the endpoints to the host list that
 * limits where a custom CA counts.
 */
#include "web/service_endpoints.h"

#include <velmora/build_settings.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "web/trusted_file.h"

namespace velmora::web {

namespace {

// The "\r" lets lines with Windows endings parse like others; getline has already taken the "\n".
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool IsHostName(const std::string& host) {
  if (host.empty() || host.size() > 253) return false;
  for (unsigned char c : host) {
    if (!std::isalnum(c) && c != '.' && c != '-') return false;
  }
  // A dotted IPv4 address passes as well, but no colon does, which keeps the fields of a
  // connect_to entry apart.
  return host.front() != '.' && host.front() != '-';
}

bool IsPort(const std::string& text) {
  if (text.empty() || text.size() > 5) return false;
  for (unsigned char c : text) {
    if (!std::isdigit(c)) return false;
  }
  // At most five digits get here, so stol cannot overflow; the range then refuses "0" and "70000".
  const long port = std::stol(text);
  return port >= 1 && port <= 65535;
}

// HOST:PORT:CONNECT-TO-HOST:CONNECT-TO-PORT with host names or IPv4
// addresses (IPv6 literals are not needed for a local server).
bool IsConnectTo(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ':')) parts.push_back(part);
  // getline yields no part after a final ":", so "a:1:b:2:" would split into four valid parts; the
  // check of the last character refuses it.
  if (text.empty() || text.back() == ':' || parts.size() != 4) return false;
  return IsHostName(parts[0]) && IsPort(parts[1]) && IsHostName(parts[2]) && IsPort(parts[3]);
}

bool IsClientId(const std::string& text) {
  if (text.size() != 40) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

ServiceEndpoints DefaultServiceEndpoints() {
  ServiceEndpoints endpoints;
  endpoints.ustreamWebHost = std::string(build::kUstreamWebHost);
  endpoints.ustreamApiHost = std::string(build::kUstreamApiHost);
  endpoints.ustreamClientId = std::string(build::kUstreamClientId);
  endpoints.twitterApiHost = std::string(build::kTwitterApiHost);
  endpoints.facebookWebHost = std::string(build::kFacebookWebHost);
  endpoints.facebookGraphHost = std::string(build::kFacebookGraphHost);
  endpoints.tokenExchangeHost = std::string(build::kTokenExchangeHost);
  return endpoints;
}

std::u16string HttpsOrigin(const std::string& host) {
  // Widens byte by byte, which is right only for ASCII; a name with UTF-8 bytes would come out
  // garbled.
  return u"https://" + std::u16string(host.begin(), host.end());
}

// Names are lowered before they are compared, so "API.test" and "api.test" give one entry. The
// order is that of the first appearance.
std::vector<std::string> NamedHosts(const ServiceEndpoints& endpoints) {
  std::vector<std::string> hosts;
  for (const std::string* host :
       {&endpoints.ustreamWebHost, &endpoints.ustreamApiHost, &endpoints.twitterApiHost,
        &endpoints.facebookWebHost, &endpoints.facebookGraphHost, &endpoints.tokenExchangeHost}) {
    std::string name = *host;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!name.empty() && std::find(hosts.begin(), hosts.end(), name) == hosts.end())
      hosts.push_back(name);
  }
  return hosts;
}

std::optional<ServiceEndpoints> LoadServiceEndpoints(const std::string& path, std::string& error) {
  const std::optional<std::string> content = ReadTrustedFile(path, "services file", error);
  if (!content) return std::nullopt;
  std::istringstream file(*content);
  // A key that is given twice keeps its last value, except connect_to, which collects its entries.
  ServiceEndpoints endpoints = DefaultServiceEndpoints();
  std::string line;
  int number = 0;
  while (std::getline(file, line)) {
    ++number;
    const std::string text = Trim(line);
    // "#" starts a comment only at the front of a line; after a value it belongs to the value.
    if (text.empty() || text.front() == '#') continue;
    // The first "=" splits the line, so a value may hold more of them.
    const auto equals = text.find('=');
    const std::string where = path + ":" + std::to_string(number) + ": ";
    if (equals == std::string::npos) {
      error = where + "expected key = value";
      return std::nullopt;
    }
    const std::string key = Trim(text.substr(0, equals));
    const std::string value = Trim(text.substr(equals + 1));
    // Maps the host keys to their fields so that they share one check; nullptr sends the other
    // keys on to the branches below.
    std::string* host = key == "ustream_web_host"      ? &endpoints.ustreamWebHost
                        : key == "ustream_api_host"    ? &endpoints.ustreamApiHost
                        : key == "twitter_api_host"    ? &endpoints.twitterApiHost
                        : key == "facebook_web_host"   ? &endpoints.facebookWebHost
                        : key == "facebook_graph_host" ? &endpoints.facebookGraphHost
                        : key == "token_exchange_host" ? &endpoints.tokenExchangeHost
                                                       : nullptr;
    if (host) {
      if (!IsHostName(value)) {
        error = where + "not a host name: " + value;
        return std::nullopt;
      }
      *host = value;
    } else if (key == "ustream_client_id") {
      if (!IsClientId(value)) {
        error = where + "the client id must be 40 lower-case hexadecimal characters";
        return std::nullopt;
      }
      endpoints.ustreamClientId = value;
    } else if (key == "ca_file") {
      std::filesystem::path ca(value);
      if (value.empty()) {
        error = where + "empty CA file name";
        return std::nullopt;
      }
      // Relative to the services file, not to the working directory: "ca.pem" named in
      // "/opt/v/services" is read from "/opt/v/ca.pem".
      if (ca.is_relative()) ca = std::filesystem::path(path).parent_path() / ca;
      std::string problem;
      // The reason goes into its own text first, so that the message can begin with the line that
      // named the CA file.
      std::optional<std::string> pem = ReadTrustedFile(ca.string(), "CA file", problem);
      if (!pem) {
        error = where + problem;
        return std::nullopt;
      }
      // Looks for the marker only; the certificate itself is not parsed here.
      if (pem->find("-----BEGIN CERTIFICATE-----") == std::string::npos) {
        error = where + "the CA file " + ca.string() + " holds no certificate";
        return std::nullopt;
      }
      // Read once here: the requests and the browser use these bytes, so a
      // later change of the file changes nothing.
      endpoints.caFile = ca.string();
      endpoints.caPem = std::move(*pem);
    } else if (key == "connect_to") {
      if (!IsConnectTo(value)) {
        error = where + "expected HOST:PORT:CONNECT-TO-HOST:CONNECT-TO-PORT, got " + value;
        return std::nullopt;
      }
      endpoints.connectTo.push_back(value);
    } else {
      error = where + "unknown key " + key;
      return std::nullopt;
    }
  }
  return endpoints;
}

}  // namespace velmora::web
