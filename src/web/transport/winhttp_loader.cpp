// The web layer's transport on Windows: WinHTTP, part of every Windows, is
// linked into the program, so there is no module to find or load.
#include "web/transport.h"
#include "web/transport/winhttp_transport.h"

namespace velmora::web {

Transport* LoadTransport(std::string* error) {
  (void)error;
  static const std::unique_ptr<Transport> transport =
      winhttp::MakeWinHttpTransport(winhttp::SystemWinHttp());
  return transport.get();
}

std::filesystem::path DefaultTransportModulePath() { return {}; }

void SetTransportModulePath(const std::filesystem::path& path) { (void)path; }

}  // namespace velmora::web
