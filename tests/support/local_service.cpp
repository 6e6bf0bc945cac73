/*
 * Runs the Python web service that the tests share and builds requests to it. The first Get calls
 * Start, which fills a temporary folder with the consumer secret, launches the server, has a
 * second CA made and loads the endpoints from the services file. WebUrl and Hits then address the
 * running service, and the destructor takes down the server and its folder.
 */
#include "support/local_service.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "core/text.h"
#include "web/http_client.h"

namespace velmora::web::testing {

std::string LocalService::ScriptPath(const char* name) {
  return std::string(VELMORA_TEST_SERVICES_DIR) + "/" + name;
}

LocalService* LocalService::Get() {
  static std::unique_ptr<LocalService> service;
  // Remembers a failed start too, so later callers get null at once instead of waiting for another
  // attempt.
  static bool tried = false;
  if (!tried) {
    tried = true;
    service.reset(new LocalService());
    if (!service->Start()) service.reset();
  }
  return service.get();
}

bool LocalService::Start() {
  folder_ = MakeTempFolder();
  if (folder_.empty()) return false;
  const std::string services = folder_ + "/services.txt";
  const std::string secret = folder_ + "/consumer-secret.txt";
  // The temporary stream closes at the end of this statement, so the secret is on disk before the
  // server starts.
  std::ofstream(secret) << WideToUtf8(kConsumerSecret) << "\n";
  // clang-format off
  const std::vector<std::string> argv = {
      "python3", ScriptPath("service_server.py"), "--certs", folder_ + "/ca",
      "--web-host", kWebHost, "--api-host", kApiHost,
      "--twitter-host", kTwitterHost, "--facebook-host", kFacebookHost,
      "--graph-host", kGraphHost, "--exchange-host", kExchangeHost,
      "--consumer-key", WideToUtf8(kConsumerKey),
      "--consumer-secret-file", secret,
      "--facebook-app-id", WideToUtf8(kFacebookAppId),
      "--services-file", services, "--lifetime", "900",
      "--slow-seconds", std::to_string(kSilentHold.count())};
  // clang-format on
  if (!server_.Start(argv, 120)) {
    return false;
  }
  if (!RunCommand({"python3", ScriptPath("service_server.py"), "--make-ca", folder_ + "/other"})) {
    return false;
  }
  otherCa_ = folder_ + "/other/ca.pem";
  std::string error;
  auto endpoints = LoadServiceEndpoints(services, error);
  if (!endpoints) return false;
  endpoints_ = *endpoints;
  return true;
}

LocalService::~LocalService() {
  // Stopped first, because the server's files lie in the folder removed next.
  server_.Stop();
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

std::u16string WebUrl(const std::string& pathAndQuery) {
  return Utf8ToWide(std::string("https://") + kWebHost + pathAndQuery);
}

int Hits(const std::string& path) {
  FixedProxySource none({});
  HttpClient client(LocalService::Get()->Endpoints(), none);
  const auto text = client.ReadUrl(WebUrl("/hits" + path), {});
  // -1 means the count could not be read, as opposed to a count of 0.
  return text ? std::stoi(WideToUtf8(*text)) : -1;
}

}  // namespace velmora::web::testing
