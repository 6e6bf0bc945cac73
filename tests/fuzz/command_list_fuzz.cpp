// The command-list reader, its list text and the coverage rule on payloads
// of any length.
#include <cstddef>
#include <cstdint>
#include <string>

#include "camera/camera_connection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  const CommandIdList list = ReadCommandIdList(data, size);
  if (list.ids.size() > kMaxCommandIds || list.ids.size() > list.declaredCount) __builtin_trap();
  const std::string text = FormatCommandIdList(list);
  if (text.size() < list.ids.size() * 10) __builtin_trap();
  (void)CommandListAccepted(list);
  (void)ReadLastErrorFlag(data, size);
  return 0;
}
