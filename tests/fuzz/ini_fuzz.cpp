// The settings file can hold anything a user or another program put there:
// read it, and check that setting an entry changes what is read back and
// nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/private_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view contents(reinterpret_cast<const char*>(data), size);
  velmora::FindProfileInt(contents, "Config", "IsNeedShowWelcomDialog", -1);
  velmora::ParseProfileInt(contents, -1);
  const std::optional<std::string> other = velmora::FindProfileString(contents, "Window", "x");

  const std::optional<std::string> updated =
      velmora::SetProfileString(contents, "Config", "IsNeedShowWelcomDialog", "1");
  if (!updated) std::abort();
  if (velmora::FindProfileString(*updated, "config", "isneedshowwelcomdialog") !=
      std::optional<std::string>("1")) {
    std::abort();
  }
  if (velmora::FindProfileString(*updated, "Window", "x") != other) std::abort();
  // Setting the same value again changes nothing.
  if (velmora::SetProfileString(*updated, "Config", "IsNeedShowWelcomDialog", "1") != updated)
    std::abort();
  return 0;
}
