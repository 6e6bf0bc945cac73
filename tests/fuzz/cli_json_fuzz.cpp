// The settings-file readers and checkers of velmora-cli (write's and
// apply's, with its per-camera sections) on any text, and the edits they
// accept applied to a model.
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
  cli::ProvisioningFile file;
  error.clear();
  if (cli::ParseProvisioningFile(text, file, error)) {
    for (const auto& [serial, own] : file.perCamera) {
      CameraSettings settings;
      cli::ApplySettingsEdit(file.common, settings);
      cli::ApplySettingsEdit(own, settings);
    }
  } else if (error.empty()) {
    __builtin_trap();
  }
  return 0;
}
