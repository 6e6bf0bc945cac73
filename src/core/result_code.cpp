#include "core/result_code.h"

#include <cerrno>
#include <cstdio>

namespace velmora {

ResultCode MapSystemError(std::uint32_t windowsError) {
  switch (windowsError) {
    case 0:
      return rc::kSuccess;
    case 38:
      return rc::kEndOfFile;  // handle EOF
    case 2:
      return rc::kFileNotFound;  // file not found
    case 3:
    case 15:
      return rc::kPathNotFound;  // path / drive not found
    case 5:
    case 19:
    case 32:
    case 65:
      return rc::kAccessDenied;  // denied, write-protected, sharing, network access
    case 39:
    case 112:
      return rc::kDiskFull;  // handle disk full, disk full
    case 80:
    case 183:
      return rc::kAlreadyExists;  // file exists, already exists
    case 4:
      return rc::kTooManyOpenFiles;
    case 110:
      return rc::kOpenFailed;
    case 145:
    case 4307:
    case 10066:
      return rc::kNotEmpty;
    case 1006:
      return rc::kInvalidFile;
    case 21:
    case 55:
      return rc::kDeviceNotReady;  // not ready, device no longer available
    case 8:
    case 14:
      return rc::kOutOfMemory;
    default:
      return rc::kGeneralFailure;
  }
}

// errno values map to the code of the Windows error with the same meaning:
//
//   errno                          Windows error           ResultCode
//   0                              0                       0x0000
//   ENOENT                         2  file not found       0x8105
//   ENOTDIR, ELOOP, ENAMETOOLONG   3  path not found       0x8106
//   EACCES, EPERM                  5  access denied        0x8108
//   EROFS                          19 write protected      0x8108
//   EBUSY, ETXTBSY                 32 sharing violation    0x8108
//   ENOSPC, EDQUOT                 112 disk full           0x8109
//   EEXIST                         80/183 already exists   0x810A
//   EMFILE, ENFILE                 4  too many open files  0x810B
//   ENOTEMPTY                      145 dir not empty       0x8117
//   ESTALE                         1006 file invalid       0x8119
//   ENODEV, ENXIO, ENOMEDIUM       21/55 not ready / gone  0x811A
//   ETIMEDOUT                      (transfer time-out)     0x8201
//   ENOMEM                         8  not enough memory    0x8401
//   EIO and everything else        (unlisted)              0x8000
//
// ENODEV and ENXIO ("no such device", "no such device or address") are what
// opening the node of an unplugged or not yet ready drive gives, so they take
// the "device not ready" code rather than "open failed".
ResultCode MapErrno(int error) {
  switch (error) {
    case 0:
      return rc::kSuccess;
    case ENOENT:
      return rc::kFileNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return rc::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case ETXTBSY:
      return rc::kAccessDenied;
    case ENOSPC:
    case EDQUOT:
      return rc::kDiskFull;
    case EEXIST:
      return rc::kAlreadyExists;
    case EMFILE:
    case ENFILE:
      return rc::kTooManyOpenFiles;
    case ENOTEMPTY:
      return rc::kNotEmpty;
    case ESTALE:
      return rc::kInvalidFile;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
      return rc::kDeviceNotReady;
    case ETIMEDOUT:
      return rc::kTimeout;
    case ENOMEM:
      return rc::kOutOfMemory;
    default:
      return rc::kGeneralFailure;
  }
}

std::string ResultCodeMeaning(ResultCode code) {
  switch (code) {
    case rc::kSuccess:
      return "success";
    case rc::kGeneralFailure:
      return "general failure";
    case rc::kBusyRepeat:
      return "camera busy";
    case rc::kInvalidParameter:
      return "invalid parameter";
    case rc::kEndOfFile:
      return "end of file";
    case rc::kFileNotFound:
      return "file not found";
    case rc::kPathNotFound:
      return "path not found";
    case rc::kAccessDenied:
      return "access denied";
    case rc::kDiskFull:
      return "disk full";
    case rc::kAlreadyExists:
      return "already exists";
    case rc::kTooManyOpenFiles:
      return "too many open files";
    case rc::kOpenFailed:
      return "open failed";
    case rc::kNotSupported:
      return "not supported or not found";
    case rc::kNotEmpty:
      return "not empty";
    case rc::kInvalidFile:
      return "invalid file";
    case rc::kDeviceNotReady:
      return "device not ready";
    case rc::kTimeout:
      return "time-out";
    case rc::kOutOfMemory:
      return "out of memory or no device list";
    case rc::kNoSerialNumber:
      return "no serial number";
    default:
      return "unknown result code";
  }
}

std::string DescribeResult(ResultCode code) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(code));
  return std::string(hex) + " (" + ResultCodeMeaning(code) + ")";
}

}  // namespace velmora
