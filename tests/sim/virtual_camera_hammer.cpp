// A second program for the exclusive-access test: hammers one virtual
// camera with interleaved writes and reads.
//
//   virtual_camera_hammer STATE_FILE ROLE ITERATIONS
//
// ROLE "wifi" writes only the Wi-Fi record, "sns" only the social-media
// record; each iteration writes this role's record, reads it back (it must
// be exactly what was just written: nobody else writes it), and reads the
// other role's record (it must be one complete record that the other
// program wrote, or the sample one, and never older than one seen before).
// Exits 0 when every check held, 1 with a message otherwise.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "camera/camera_transport.h"
#include "sim/virtual_camera.h"
#include "sim/virtual_camera_port.h"

namespace {

using velmora::VirtualCamera;

// Record of `size` bytes written by `role` in iteration `i`: i at offset 0,
// then bytes that depend on i and their position, so that a mix of two
// writes is noticed anywhere.
std::vector<std::uint8_t> Record(std::size_t size, char role, std::uint32_t i) {
  std::vector<std::uint8_t> r(size);
  for (int b = 0; b < 4; ++b) r[b] = static_cast<std::uint8_t>(i >> (8 * b));
  for (std::size_t k = 4; k < size; ++k) {
    r[k] = static_cast<std::uint8_t>(i * 31u + k * 7u + static_cast<unsigned char>(role));
  }
  return r;
}

// The iteration that wrote `payload`, -1 for the sample record, -2 for
// anything no write produced.
long long WrittenBy(const std::uint8_t* payload, std::size_t size, char role,
                    const std::vector<std::uint8_t>& sample) {
  if (sample.size() == size && std::memcmp(payload, sample.data(), size) == 0) return -1;
  std::uint32_t i = 0;
  for (int b = 0; b < 4; ++b) i |= static_cast<std::uint32_t>(payload[b]) << (8 * b);
  const auto expected = Record(size, role, i);
  return std::memcmp(payload, expected.data(), size) == 0 ? static_cast<long long>(i) : -2;
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "virtual_camera_hammer: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Fail("usage: virtual_camera_hammer STATE_FILE wifi|sns ITERATIONS");
  const std::string drive = std::string("virtual:") + argv[1];
  const bool wifi = std::string(argv[2]) == "wifi";
  const int iterations = std::atoi(argv[3]);
  const auto sample = VirtualCamera::SampleState();

  const std::size_t ownSize = wifi ? velmora::kWifiRecordSize : velmora::kSnsRecordSize;
  const std::size_t otherSize = wifi ? velmora::kSnsRecordSize : velmora::kWifiRecordSize;
  const char ownRole = wifi ? 'w' : 's';
  const char otherRole = wifi ? 's' : 'w';
  const auto& ownSample = wifi ? sample.wifi : sample.sns;
  const auto& otherSample = wifi ? sample.sns : sample.wifi;
  const std::uint16_t writeOp = wifi ? velmora::kOpWriteWifiApInfo : velmora::kOpWriteSnsInfo;
  const std::uint16_t readOwn = wifi ? velmora::kOpReadWifiApInfo : velmora::kOpReadSnsInfo;
  const std::uint16_t readOther = wifi ? velmora::kOpReadSnsInfo : velmora::kOpReadWifiApInfo;

  velmora::VirtualCameraPort port;
  velmora::CameraTransport transport(port, drive);
  std::vector<std::uint8_t> response(velmora::kBlockSize);
  long long lastOther = -1;
  for (int n = 1; n <= iterations; ++n) {
    const auto record = Record(ownSize, ownRole, static_cast<std::uint32_t>(n));
    velmora::ResultCode code =
        transport.WriteRecord(writeOp, record.data(), static_cast<std::uint32_t>(ownSize));
    if (code != 0) return Fail("write " + std::to_string(n) + " failed: " + std::to_string(code));

    code = transport.ReadRecord(readOwn, response.data());
    if (code != 0) return Fail("read " + std::to_string(n) + " failed: " + std::to_string(code));
    const long long own = WrittenBy(response.data() + 16, ownSize, ownRole, ownSample);
    if (own != n) {
      return Fail(std::string(argv[2]) + " read " + std::to_string(n) + " returned the record of " +
                  std::to_string(own) + " (a lost or mixed write)");
    }

    code = transport.ReadRecord(readOther, response.data());
    if (code != 0) return Fail("other read failed: " + std::to_string(code));
    const long long other = WrittenBy(response.data() + 16, otherSize, otherRole, otherSample);
    if (other == -2) return Fail("read a record that no write wrote");
    if (other < lastOther) return Fail("read an older record than before");
    lastOther = other;
  }
  return 0;
}
