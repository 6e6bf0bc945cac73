#include "browser/engine/certificate_check.h"

#include <arpa/inet.h>
#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

namespace velmora {
namespace {

// The security level of the program's web requests (the system's TLS
// default): 112-bit strength, which SHA-1 signatures do not reach.
constexpr int kAuthLevel = 2;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

using X509Ptr = std::unique_ptr<X509, decltype(&X509_free)>;

X509Ptr FromDer(const std::string& der) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
  return X509Ptr(d2i_X509(nullptr, &bytes, static_cast<long>(der.size())), X509_free);
}

// The address bytes of an IPv4 or IPv6 literal (brackets allowed), or
// nothing for a host name.
std::optional<std::string> AddressOf(std::string host) {
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  unsigned char bytes[16];
  if (inet_pton(AF_INET, host.c_str(), bytes) == 1) return std::string(bytes, bytes + 4);
  if (inet_pton(AF_INET6, host.c_str(), bytes) == 1) return std::string(bytes, bytes + 16);
  return std::nullopt;
}

using Names = std::unique_ptr<GENERAL_NAMES, void (*)(GENERAL_NAMES*)>;

// The subject's last common name, the most specific one, as UTF-8; nothing
// when it has none or when it holds a NUL.
std::optional<std::string> LastCommonName(X509* certificate) {
  const X509_NAME* subject = X509_get_subject_name(certificate);
  int last = -1;
  for (int i = -1; (i = X509_NAME_get_index_by_NID(subject, NID_commonName, i)) >= 0;) last = i;
  if (last < 0) return std::nullopt;
  const ASN1_STRING* data = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, last));
  unsigned char* utf8 = nullptr;
  const int size = ASN1_STRING_to_UTF8(&utf8, data);
  if (size < 0) return std::nullopt;
  std::string name(reinterpret_cast<const char*>(utf8), static_cast<std::size_t>(size));
  OPENSSL_free(utf8);
  if (name.find('\0') != std::string::npos) return std::nullopt;
  return name;
}

// Whether the certificate names `host` (lower case), as the program's web
// requests decide it: an address only by an address entry of the subject's
// alternative names; a host name by a name entry there, and by the
// subject's last common name (exactly, without wildcard) only when the
// certificate has neither kind of alternative name.
bool NamesHost(X509* certificate, const std::string& host) {
  Names names(static_cast<GENERAL_NAMES*>(
                  X509_get_ext_d2i(certificate, NID_subject_alt_name, nullptr, nullptr)),
              GENERAL_NAMES_free);
  bool hasNameOrAddress = false;
  const std::optional<std::string> address = AddressOf(host);
  for (int i = 0; names && i < sk_GENERAL_NAME_num(names.get()); ++i) {
    const GENERAL_NAME* entry = sk_GENERAL_NAME_value(names.get(), i);
    if (entry->type != GEN_DNS && entry->type != GEN_IPADD) continue;
    hasNameOrAddress = true;
    if (address && entry->type == GEN_IPADD) {
      const ASN1_OCTET_STRING* bytes = entry->d.iPAddress;
      if (static_cast<std::size_t>(ASN1_STRING_length(bytes)) == address->size() &&
          std::memcmp(ASN1_STRING_get0_data(bytes), address->data(), address->size()) == 0)
        return true;
    }
  }
  if (address) return false;
  if (hasNameOrAddress) {
    return X509_check_host(
               certificate, host.data(), host.size(),
               X509_CHECK_FLAG_NEVER_CHECK_SUBJECT | X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS,
               nullptr) == 1;
  }
  const std::optional<std::string> commonName = LastCommonName(certificate);
  return commonName && Lower(*commonName) == host;
}

}  // namespace

struct TrustedCa::Store {
  std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store{X509_STORE_new(), X509_STORE_free};
  std::size_t count = 0;
};

TrustedCa::TrustedCa() = default;
TrustedCa::~TrustedCa() = default;
TrustedCa::TrustedCa(TrustedCa&&) noexcept = default;
TrustedCa& TrustedCa::operator=(TrustedCa&&) noexcept = default;

TrustedCa::TrustedCa(std::string_view pem, std::vector<std::string> hosts)
    : store_(std::make_unique<Store>()) {
  for (std::string& host : hosts) hosts_.push_back(Lower(std::move(host)));
  if (!store_->store || pem.empty()) return;
  std::unique_ptr<BIO, decltype(&BIO_free)> in(
      BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
  if (!in) return;
  while (X509* ca = PEM_read_bio_X509(in.get(), nullptr, nullptr, nullptr)) {
    if (X509_STORE_add_cert(store_->store.get(), ca) == 1) ++store_->count;
    X509_free(ca);
  }
}

std::size_t TrustedCa::Count() const { return store_ ? store_->count : 0; }

bool TrustedCa::Accepts(const std::vector<std::string>& derChain, const std::string& host) const {
  if (Count() == 0 || derChain.empty() || host.empty()) return false;
  const std::string name = Lower(host);
  if (std::find(hosts_.begin(), hosts_.end(), name) == hosts_.end()) return false;

  X509Ptr leaf = FromDer(derChain.front());
  if (!leaf || !NamesHost(leaf.get(), name)) return false;
  std::unique_ptr<STACK_OF(X509), void (*)(STACK_OF(X509)*)> untrusted(
      sk_X509_new_null(), [](STACK_OF(X509) * s) { sk_X509_pop_free(s, X509_free); });
  if (!untrusted) return false;
  for (std::size_t i = 1; i < derChain.size(); ++i) {
    X509Ptr certificate = FromDer(derChain[i]);
    if (!certificate || !sk_X509_push(untrusted.get(), certificate.get())) return false;
    certificate.release();
  }

  std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> context(X509_STORE_CTX_new(),
                                                                          X509_STORE_CTX_free);
  if (!context ||
      X509_STORE_CTX_init(context.get(), store_->store.get(), leaf.get(), untrusted.get()) != 1)
    return false;
  // The host was checked above; this checks the chain.
  X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(context.get());
  X509_VERIFY_PARAM_set_auth_level(param, kAuthLevel);
  // Checks the extended key usage of the server's certificate (and the CA's
  // purpose) for server authentication.
  if (X509_STORE_CTX_set_purpose(context.get(), X509_PURPOSE_SSL_SERVER) != 1) return false;
  return X509_verify_cert(context.get()) == 1;
}

}  // namespace velmora
