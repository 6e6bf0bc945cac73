// The browser's certificate exception against crafted certificates, side by
// side with what the program's own web requests (libcurl) make of the same
// certificate shown by the local service: the browser never accepts what
// the web requests refuse.
#include "browser/engine/certificate_check.h"

#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/text.h"
#include "support/local_service.h"
#include "support/test_process.h"
#include "web/http_client.h"

namespace velmora {
namespace {

using web::testing::ReadWholeFile;

std::string ScriptPath() { return web::testing::LocalService::ScriptPath("service_server.py"); }

// The DER form of a PEM certificate file.
std::string DerOf(const std::string& pemFile) {
  const std::string pem = ReadWholeFile(pemFile);
  std::unique_ptr<BIO, decltype(&BIO_free)> in(
      BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
  std::unique_ptr<X509, decltype(&X509_free)> certificate(
      PEM_read_bio_X509(in.get(), nullptr, nullptr, nullptr), X509_free);
  if (!certificate) return {};
  unsigned char* der = nullptr;
  const int size = i2d_X509(certificate.get(), &der);
  if (size <= 0) return {};
  std::string text(reinterpret_cast<const char*>(der), static_cast<std::size_t>(size));
  OPENSSL_free(der);
  return text;
}

class CertificateCheckTest : public ::testing::Test {
 protected:
  // One local service shows every crafted certificate, each on a port of
  // its own.
  static void SetUpTestSuite() {
    folder_ = web::testing::MakeTempFolder();
    server_ = new web::testing::TestProcess();
    made_ = web::testing::RunCommand({"python3", ScriptPath(), "--make-ca", folder_ + "/other"}) &&
            server_->Start({"python3", ScriptPath(), "--certs", folder_ + "/service",
                            "--serve-crafted", folder_ + "/crafted", "--lifetime", "600"},
                           120);
    std::istringstream ports(ReadWholeFile(Crafted("ports.txt")));
    std::string name;
    int port = 0;
    while (ports >> name >> port) ports_[name] = port;
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  void SetUp() override { ASSERT_TRUE(made_) << "the crafted certificates were not made"; }

  static std::string Crafted(const std::string& name) { return folder_ + "/crafted/" + name; }

  // Whether the program's web client accepts the certificate shown for
  // `host` by the local service, trusting the crafted CA.
  static bool LibcurlAccepts(const std::string& name, const std::string& host) {
    const auto port = ports_.find(name);
    if (port == ports_.end()) {
      ADD_FAILURE() << "the local service does not show " << name;
      return false;
    }
    // The crafted CA, trusted for `host` as a services file naming it would.
    web::ServiceEndpoints endpoints;
    endpoints.ustreamWebHost = host;
    endpoints.caPem = ReadWholeFile(Crafted("ca.pem"));
    endpoints.connectTo = {host + ":443:127.0.0.1:" + std::to_string(port->second)};
    web::FixedProxySource direct({});
    web::HttpClient client(endpoints, direct, std::chrono::seconds(20));
    return client.ReadUrl(Utf8ToWide("https://" + host + "/echo/certificate"), {}).has_value();
  }

  static inline std::string folder_;
  static inline bool made_ = false;
  static inline web::testing::TestProcess* server_ = nullptr;
  static inline std::map<std::string, int> ports_;
};

TEST_F(CertificateCheckTest, AcceptsOnlyWhatTheWebRequestsAccept) {
  struct Case {
    const char* certificate;
    const char* host;
    bool accepted;            // by the browser's exception
    bool webAccepts = false;  // by the web requests, where they differ
  };
  const Case cases[] = {
      {"good", "web.velmora.test", true},
      {"good", "WEB.velmora.test", true},  // host names have no case
      {"wildcard", "web.velmora.test", true},
      {"no-key-usage", "web.velmora.test", true},
      {"partial-wildcard", "web.velmora.test", false},
      {"sha1", "web.velmora.test", false},
      {"client-auth-only", "web.velmora.test", false},
      {"other-host", "web.velmora.test", false},
      // The subject's name counts only without any alternative name or
      // address, and then only its last common name.
      {"cn-only", "web.velmora.test", true},
      {"cn-beside-ip", "web.velmora.test", false},
      {"cn-beside-other-dns", "web.velmora.test", false},
      {"two-cns", "web.velmora.test", false},
      {"two-cns", "other.velmora.test", true},
      // An address only by an address entry, never by a name's text.
      {"ip", "127.0.0.1", true},
      {"cn-beside-ip", "127.0.0.1", true},
      {"ip", "web.velmora.test", false},
      {"ip-as-dns", "127.0.0.1", false},
      {"good", "127.0.0.1", false},
      // The web requests take an address as a lone common name; the browser
      // does not.
      {"ip-cn-only", "127.0.0.1", false, true},
  };
  const std::string ca = ReadWholeFile(Crafted("ca.pem"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.certificate) + " for " + c.host);
    const TrustedCa trusted(ca, {c.host});
    ASSERT_EQ(trusted.Count(), 1u);
    const bool webAccepts = LibcurlAccepts(c.certificate, c.host);
    EXPECT_EQ(trusted.Accepts({DerOf(Crafted(std::string(c.certificate) + ".pem"))}, c.host),
              c.accepted);
    EXPECT_EQ(webAccepts, c.accepted || c.webAccepts) << "the web requests differ";
  }
}

// The CA a services file names is trusted for the hosts that file names,
// not for every site the browser may reach.
TEST_F(CertificateCheckTest, TheNamedCaCountsOnlyForTheNamedHosts) {
  const std::string ca = ReadWholeFile(Crafted("ca.pem"));
  const std::string elsewhere = DerOf(Crafted("other-host.pem"));
  const std::string wildcard = DerOf(Crafted("wildcard.pem"));
  struct Case {
    const char* what;
    std::string pem;
    std::vector<std::string> hosts;
    std::string der;
    const char* host;
    bool accepted;
  };
  const Case cases[] = {
      {"a named host",
       ca,
       {"web.velmora.test", "elsewhere.velmora.test"},
       elsewhere,
       "elsewhere.velmora.test",
       true},
      {"a host the file does not name",
       ca,
       {"web.velmora.test"},
       elsewhere,
       "elsewhere.velmora.test",
       false},
      {"a wildcard covering an unnamed host",
       ca,
       {"web.velmora.test"},
       wildcard,
       "mail.velmora.test",
       false},
      {"another CA",
       ReadWholeFile(folder_ + "/other/ca.pem"),
       {"web.velmora.test"},
       DerOf(Crafted("good.pem")),
       "web.velmora.test",
       false},
      {"no CA at all",
       "",
       {"web.velmora.test"},
       DerOf(Crafted("good.pem")),
       "web.velmora.test",
       false},
      {"no chain", ca, {"web.velmora.test"}, "", "web.velmora.test", false},
      {"not a certificate", ca, {"web.velmora.test"}, "garbage", "web.velmora.test", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TrustedCa(c.pem, c.hosts).Accepts({c.der}, c.host), c.accepted);
  }
}

}  // namespace
}  // namespace velmora
