// The browser's exception for a server certificate the system does not
// trust: the CA certificates a services file names, trusted for the hosts
// that file names and for nothing else. A certificate is accepted only when
// it would pass the checks of the program's own web requests: a chain to one
// of those CAs with valid signatures of today's strength (no SHA-1), within
// its dates, issued for the host, and, when it limits its use, usable for
// server authentication. The host is looked for as the web requests look
// for it: an IP address only among the certificate's alternative addresses;
// a host name among its alternative names (a wildcard only as a whole
// left-most label), and in the subject's last common name only when the
// certificate has no alternative name or address at all.
// Plain C++ on OpenSSL, so it is tested without a browser.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class TrustedCa {
 public:
  // `pem`: the CA certificates (PEM); `hosts`: the host names they are
  // trusted for (compared without regard to case). Empty trusts nothing.
  TrustedCa(std::string_view pem, std::vector<std::string> hosts);
  TrustedCa();
  ~TrustedCa();
  TrustedCa(TrustedCa&&) noexcept;
  TrustedCa& operator=(TrustedCa&&) noexcept;

  // How many CA certificates were read.
  std::size_t Count() const;

  // Whether the server's chain (DER certificates, the server's own first)
  // is accepted for `host`.
  bool Accepts(const std::vector<std::string>& derChain, const std::string& host) const;

 private:
  struct Store;
  std::unique_ptr<Store> store_;
  std::vector<std::string> hosts_;
};

}  // namespace velmora
