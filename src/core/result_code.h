// Result codes shared by the camera link and the identification library.
#pragma once

#include <cstdint>
#include <string>

namespace velmora {

// 0 is success; every failure is 0x8000 or above.
using ResultCode = std::int32_t;

namespace rc {
inline constexpr ResultCode kSuccess = 0x0000;
inline constexpr ResultCode kGeneralFailure = 0x8000;
inline constexpr ResultCode kBusyRepeat = 0x8101;  // camera busy, repeat the exchange
inline constexpr ResultCode kInvalidParameter = 0x8102;
inline constexpr ResultCode kEndOfFile = 0x8103;
inline constexpr ResultCode kFileNotFound = 0x8105;
inline constexpr ResultCode kPathNotFound = 0x8106;
inline constexpr ResultCode kAccessDenied = 0x8108;
inline constexpr ResultCode kDiskFull = 0x8109;
inline constexpr ResultCode kAlreadyExists = 0x810A;
inline constexpr ResultCode kTooManyOpenFiles = 0x810B;
inline constexpr ResultCode kOpenFailed = 0x810D;
inline constexpr ResultCode kNotSupported = 0x8116;  // also: not found
inline constexpr ResultCode kNotEmpty = 0x8117;
inline constexpr ResultCode kInvalidFile = 0x8119;
inline constexpr ResultCode kDeviceNotReady = 0x811A;
inline constexpr ResultCode kTimeout = 0x8201;
inline constexpr ResultCode kOutOfMemory = 0x8401;  // also: no device list
inline constexpr ResultCode kNoSerialNumber = 0x8601;
}  // namespace rc

// Maps a Windows error code (as reported by the camera maker's tools and
// devices) to a ResultCode: 0 gives 0, unlisted codes give 0x8000.
ResultCode MapSystemError(std::uint32_t windowsError);

// Maps a Linux errno value to the ResultCode of the Windows error with the
// same meaning (table next to the definition): 0 gives 0, unlisted values
// give 0x8000.
ResultCode MapErrno(int error);

// Short English meaning of a code, for diagnostics and the command-line tool,
// for example "access denied". Unknown codes give "unknown result code".
std::string ResultCodeMeaning(ResultCode code);

// "0x8108 (access denied)".
std::string DescribeResult(ResultCode code);

}  // namespace velmora
