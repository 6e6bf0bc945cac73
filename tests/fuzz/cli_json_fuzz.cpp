// The settings-file reader and checker of velmora-cli on any text, and the
// edit it accepts applied to a model.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cli/settings_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  const std::string text(reinterpret_cast<const char*>(data), size);
  cli::SettingsEdit edit;
  std::string error;
  if (cli::ParseSettingsFile(text, edit, error)) {
    CameraSettings settings;
    cli::ApplySettingsEdit(edit, settings);
    (void)cli::SettingsToJson(settings, false);
  } else if (error.empty()) {
    __builtin_trap();  // a refusal always says why
  }
  return 0;
}
