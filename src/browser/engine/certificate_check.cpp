#include "browser/engine/certificate_check.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>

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
  if (!leaf) return false;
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
  X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(context.get());
  X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
  if (X509_VERIFY_PARAM_set1_host(param, name.c_str(), name.size()) != 1) return false;
  X509_VERIFY_PARAM_set_auth_level(param, kAuthLevel);
  // Checks the extended key usage of the server's certificate (and the CA's
  // purpose) for server authentication.
  if (X509_STORE_CTX_set_purpose(context.get(), X509_PURPOSE_SSL_SERVER) != 1) return false;
  return X509_verify_cert(context.get()) == 1;
}

}  // namespace velmora
