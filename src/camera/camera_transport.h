// CameraTransport: the camera's vendor SCSI transport. One object serves one
// operation on one drive: it frames the 9-byte vendor command with 8192-byte
// command and response blocks, retries while the camera is busy and turns
// SCSI sense data and system errors into ResultCodes.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "camera/pass_through.h"
#include "camera/transfer_log.h"
#include "core/result_code.h"

namespace velmora {

inline constexpr std::size_t kBlockHeaderSize = 16;
inline constexpr std::size_t kMaxPayload = kBlockSize - kBlockHeaderSize;  // 8176

// Operation codes of the camera protocol.
enum OperationCode : std::uint16_t {
  kOpGetCommandIds = 1,
  kOpWriteUstreamData = 2,
  kOpReadUstreamData = 3,
  kOpWriteSnsInfo = 4,
  kOpReadSnsInfo = 5,
  kOpWriteWifiApInfo = 6,
  kOpReadWifiApInfo = 7,
  kOpGetLastErrorInfo = 8,
};

// Camera status words at offset 6 of a response block.
inline constexpr std::uint16_t kStatusNotSupported = 0x0100;
inline constexpr std::uint16_t kStatusInvalidParameter = 0x0101;

class CameraTransport {
 public:
  // Called for each 50 ms pause between retries; tests replace it to count
  // pauses without waiting.
  using Sleeper = std::function<void(std::chrono::milliseconds)>;

  // `log` (may be null) receives every event of the operation; it must
  // outlive this object.
  CameraTransport(PassThrough& port, std::string drive, Sleeper sleeper = {},
                  TransferLog* log = nullptr);
  virtual ~CameraTransport();
  CameraTransport(const CameraTransport&) = delete;
  CameraTransport& operator=(const CameraTransport&) = delete;

  // Read form: `response` is a caller-owned kBlockSize block; the payload
  // starts at offset 16.
  ResultCode ReadRecord(std::uint16_t operation, std::uint8_t* response);
  // Write form: at most kMaxPayload bytes.
  ResultCode WriteRecord(std::uint16_t operation, const std::uint8_t* payload,
                         std::uint32_t length);

  // Command phase then response phase, repeated while the camera asks for
  // the exchange to be repeated.
  ResultCode Exchange(PassThroughDevice* device, std::uint8_t* command, std::uint8_t* response);
  // One transfer of a kBlockSize block, retried while the camera is busy.
  ResultCode RunPhase(DataDirection direction, PassThroughDevice* device, std::uint8_t* data);

  // The system and sense detail of the last operation's result.
  ResultDetail LastDetail() const { return detail_; }

  ResultCode GetCommandIds(std::uint8_t* response) {
    return ReadRecord(kOpGetCommandIds, response);
  }
  ResultCode WriteUstreamData(const std::uint8_t* p, std::uint32_t n) {
    return WriteRecord(kOpWriteUstreamData, p, n);
  }
  ResultCode ReadUstreamData(std::uint8_t* response) {
    return ReadRecord(kOpReadUstreamData, response);
  }
  ResultCode WriteSnsInfo(const std::uint8_t* p, std::uint32_t n) {
    return WriteRecord(kOpWriteSnsInfo, p, n);
  }
  ResultCode ReadSnsInfo(std::uint8_t* response) { return ReadRecord(kOpReadSnsInfo, response); }
  ResultCode WriteWifiApInfo(const std::uint8_t* p, std::uint32_t n) {
    return WriteRecord(kOpWriteWifiApInfo, p, n);
  }
  ResultCode ReadWifiApInfo(std::uint8_t* response) {
    return ReadRecord(kOpReadWifiApInfo, response);
  }
  ResultCode GetLastErrorInfo(std::uint8_t* response) {
    return ReadRecord(kOpGetLastErrorInfo, response);
  }

 private:
  void Pause(const char* reason);
  void Log(TransferLogEntry entry);
  std::unique_ptr<PassThroughDevice> OpenDrive(ResultCode& result);
  ResultCode Finish(ResultCode result, const std::uint8_t* response, std::uint32_t length);

  PassThrough& port_;
  std::string drive_;
  Sleeper sleeper_;
  TransferLog* log_;
  std::mutex lock_;
  // Of the operation in progress: its code, the number of exchanges run,
  // and the detail of its result.
  std::uint16_t operation_ = 0;
  int exchanges_ = 0;
  ResultDetail detail_;
};

}  // namespace velmora
