// The browser's certificate exception against crafted certificates, side by
// side with what the program's own web requests (libcurl) make of the same
// certificate shown by the local service.
#include "browser/engine/certificate_check.h"

#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <chrono>
#include <filesystem>
#include <memory>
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
  static void SetUpTestSuite() {
    folder_ = web::testing::MakeTempFolder();
    made_ = web::testing::RunCommand(
                {"python3", ScriptPath(), "--make-crafted", folder_ + "/crafted"}) &&
            web::testing::RunCommand({"python3", ScriptPath(), "--make-ca", folder_ + "/other"});
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  void SetUp() override { ASSERT_TRUE(made_) << "the crafted certificates were not made"; }

  static std::string Crafted(const std::string& name) { return folder_ + "/crafted/" + name; }

  // Whether the program's web client accepts the certificate shown for
  // `host` by a local service, trusting the crafted CA.
  static bool LibcurlAccepts(const std::string& name, const std::string& host) {
    web::testing::TestProcess server;
    if (!server.Start({"python3", ScriptPath(), "--certs", folder_ + "/service", "--server-cert",
                       Crafted(name + ".pem"), "--server-key", Crafted(name + ".key"), "--lifetime",
                       "120"})) {
      ADD_FAILURE() << "the local service did not start";
      return false;
    }
    web::ServiceEndpoints endpoints;
    endpoints.caPem = ReadWholeFile(Crafted("ca.pem"));
    endpoints.connectTo = {host + ":443:127.0.0.1:" + std::to_string(server.Port())};
    web::FixedProxySource direct({});
    web::HttpClient client(endpoints, direct, std::chrono::seconds(20));
    return client.ReadUrl(Utf8ToWide("https://" + host + "/echo/certificate"), {}).has_value();
  }

  static inline std::string folder_;
  static inline bool made_ = false;
};

TEST_F(CertificateCheckTest, AcceptsOnlyWhatTheWebRequestsAccept) {
  struct Case {
    const char* certificate;
    const char* host;
    bool accepted;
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
  };
  const TrustedCa trusted(ReadWholeFile(Crafted("ca.pem")), {"web.velmora.test"});
  ASSERT_EQ(trusted.Count(), 1u);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.certificate) + " for " + c.host);
    EXPECT_EQ(trusted.Accepts({DerOf(Crafted(std::string(c.certificate) + ".pem"))}, c.host),
              c.accepted);
    EXPECT_EQ(LibcurlAccepts(c.certificate, c.host), c.accepted) << "the web requests differ";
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
