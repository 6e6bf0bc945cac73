// The three record decoders and the apply step on payloads of any length.
// The first byte picks where the payload goes; the rest is the payload.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/camera_settings.h"
#include "core/records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  if (size == 0) return 0;
  const std::uint8_t selector = data[0];
  const std::uint8_t* payload = data + 1;
  const std::size_t length = size - 1;

  StoredRecords records;
  switch (selector % 4) {
    case 0:
      StoreWifiApInfo(payload, length, records);
      break;
    case 1:
      StoreSnsInfo(payload, length, records);
      break;
    case 2:
      DecodeUstreamData(payload, length, records.ustream);
      break;
    default:
      // The same bytes as all three records at once.
      StoreWifiApInfo(payload, length, records);
      StoreSnsInfo(payload, length, records);
      DecodeUstreamData(payload, length, records.ustream);
      break;
  }
  CameraSettings settings;
  ApplyRecords(settings, records);

  // Whatever was decoded encodes again within the records' sizes.
  std::vector<std::uint8_t> out;
  EncodeWifiApInfo(settings, out);
  EncodeSnsInfo(settings, out);
  EncodeUstreamData(settings, records.ustream, out);
  const std::size_t codes = records.ustream.count < 4 ? records.ustream.count : 4;
  if (out.size() != ustream_record::SizeFor(codes)) __builtin_trap();
  return 0;
}
