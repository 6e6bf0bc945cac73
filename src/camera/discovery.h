// CameraDiscovery: finds the camera among the removable drives.
//
// A drive is a camera when its volume label is exactly the camera label, its
// USB device has the camera maker's vendor id and a serial number, and it
// answers the command-list query with every operation code. A scan keeps at
// most two cameras: zero, one or "several".
//
// Threads: the program scans and checks on its window thread (the camera
// session's watch runs there too). One mutex guards the camera list, the
// drive string, the identity texts, the other-camera list and the scan
// report; it is held for the whole of a scan and of each check, so a caller
// on another thread never sees a list half rewritten. The accessors return
// copies. Callbacks (the command-list check) run with the
// mutex held and must not call back into this object.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <velmora/build_settings.h>

#include "camera/camera_connection.h"
#include "camera/drive_catalog.h"
#include "camera/identification_library.h"
#include "camera/pass_through.h"
#include "core/result_code.h"

namespace velmora {

// Outcome of the command-list query of one drive.
struct CommandListResult {
  bool accepted = false;  // the camera supports every operation code
  ResultCode openCode =
      rc::kSuccess;  // non-zero: the drive could not be opened (0x8108: no permission)
};
using CommandListCheck = std::function<CommandListResult(const std::string& drive)>;

// Builds the check from the connection object's CheckCommandIds, which
// opens each candidate drive once; a failed query leaves its diagnostic text
// and code in the connection. A drive that could not be opened (the user may
// not, or another program holds it) is told apart from a camera that
// refuses the query by the connection's result detail. `connection` must
// outlive the check.
CommandListCheck MakeCommandListCheck(CameraConnection& connection);

// Why a drive was or was not accepted, in the order the tests are made.
enum class DriveVerdict {
  Accepted,
  NoIdentificationLibrary,  // libstelvane.so or one of its exports is missing
  IdentificationFailed,     // the vendor/product query failed: see `code`
  VendorMismatch,           // USB vendor id is not the camera maker's
  LabelMismatch,            // volume label is not the camera label (case counts)
  NoSerial,                 // the USB device has no serial number
  SerialQueryFailed,        // the serial query failed otherwise: see `code`
  OtherModel,               // a camera of another model (product id) is already accepted
  TooManyCameras,           // two cameras were already known
  NoPermission,             // looks like a camera but may not be opened (0x8108)
  OpenFailed,               // looks like a camera but could not be opened: see `code`
  InUse,                    // looks like a camera but another program holds it
  CommandListRefused,       // the command-list query failed or lacks operation codes
  NotExamined,              // the scan had stopped after the second camera
};

// What a scan learnt about one drive. Identity fields are filled as far as
// the queries got, also for refused drives; a drive refused for its vendor
// id or label is asked nothing more (its serial stays empty).
struct DriveReport {
  DriveInfo drive;
  DriveVerdict verdict = DriveVerdict::NotExamined;
  ResultCode code = rc::kSuccess;  // the failing query's code, where there is one
  bool identified = false;         // the vendor/product query succeeded
  std::uint32_t vendorId = 0;
  std::uint32_t productId = 0;
  std::u16string manufacturer;
  std::u16string product;
  std::u16string serial;
};

// One line of English for a report's verdict, for example
// "not a camera: volume label is not \"ZERLIN\"".
std::string DescribeVerdict(const DriveReport& report,
                            std::string_view cameraLabel = build::kCameraLabel);

// True when the drive looks like a camera (label and vendor id match) but the
// user lacks the permission to talk to it.
inline bool NeedsDeviceAccess(const DriveReport& report) {
  return report.verdict == DriveVerdict::NoPermission;
}

class CameraDiscovery {
 public:
  static constexpr std::size_t kMaxCameras = 2;

  // `catalog` must outlive this object; `library` is owned and unbound at
  // destruction. The library is not bound until BindIdentificationLibrary.
  CameraDiscovery(DriveCatalog& catalog, std::unique_ptr<IdentificationLibrary> library,
                  CommandListCheck checkCommandIds,
                  std::uint16_t cameraVendorId = build::kCameraVendorId,
                  std::string cameraLabel = std::string(build::kCameraLabel));
  ~CameraDiscovery();
  CameraDiscovery(const CameraDiscovery&) = delete;
  CameraDiscovery& operator=(const CameraDiscovery&) = delete;

  // Loads the identification library; without it no real drive is accepted.
  bool BindIdentificationLibrary();
  void UnbindIdentificationLibrary();
  bool IsIdentificationLibraryBound() const;

  // Rebuilds the camera list (0, 1 or 2 entries), the drive string, the
  // identity texts and the scan report. Returns the number of cameras found.
  std::size_t ScanForCameras();

  // Tests one drive against the camera list as it stands; on acceptance
  // stores the identity texts (it does not add the drive to the list).
  bool IsCameraDrive(const DriveInfo& drive);
  // Serial-number gate: refuses devices without a serial number, and while
  // one camera is known, devices with another product id. `serial` receives
  // the serial number in every case.
  bool SerialGate(const std::string& drive, const std::u16string& productIdText,
                  std::u16string& serial);
  // IsCameraDrive without the command-list query and without storing anything.
  bool IsCameraDriveLight(const DriveInfo& drive);
  // IsCameraDrive with the whole report, for tools that take every camera
  // rather than the first two a scan keeps.
  DriveReport ExamineDrive(const DriveInfo& drive);

  // Re-scan of the camera watch: true when a camera other than the
  // connected one is present. Runs only while the connection window is open
  // and a camera is connected; false otherwise.
  bool FindOtherCamera();
  // Drive check of the camera watch: true while the connected camera's
  // drive is still there (the catalog's DrivePresent: a stat of the node,
  // not an enumeration), so it can run every 500 ms.
  bool IsCameraDrivePresent();

  // Empties the camera list (the camera is gone or another one appeared):
  // the next look at the drives starts from nothing.
  void ForgetCameras();
  // True while the connected camera's drive still holds the USB device with
  // the serial number the scan recorded (a camera swapped at the same drive
  // node answers with another serial number, or none).
  bool HoldsScannedCamera();

  // The USB serial number of `drive`, asked of the identification library
  // outside any scan (empty when it has none or the query fails). For
  // listings that show more than a scan asks.
  std::u16string SerialOf(const std::string& drive);
  // Why the identification library is not bound ("" when it is).
  std::string IdentificationProblem() const;

  // Whether the connection dialog's window is open (set by the dialog).
  void SetConnectionWindowOpen(bool open) { windowOpen_.store(open); }

  std::vector<std::string> CameraList() const;
  std::string DriveString() const;  // the first camera's drive node, or empty
  std::u16string ProductName() const;
  std::u16string SerialNumber() const;
  std::u16string ProductIdText() const;  // "%04x"
  std::vector<std::string> OtherCameraList() const;
  // One entry per drive of the last scan, in catalog order.
  std::vector<DriveReport> LastScanReport() const;

 private:
  DriveReport Examine(const DriveInfo& drive, bool light);
  bool SerialGateLocked(const std::string& drive, const std::u16string& productIdText,
                        std::u16string& serial, DriveReport* report);

  DriveCatalog& catalog_;
  std::unique_ptr<IdentificationLibrary> library_;
  CommandListCheck checkCommandIds_;
  const std::uint16_t cameraVendorId_;
  const std::string cameraLabel_;
  std::atomic<bool> windowOpen_{false};

  mutable std::mutex mutex_;
  std::vector<std::string> cameraList_;
  std::string driveString_;
  DriveInfo cameraDrive_;  // the drive behind driveString_, as the catalog listed it
  std::u16string productName_;
  std::u16string serialNumber_;
  std::u16string productIdText_;
  std::vector<std::string> otherCameraList_;
  std::vector<DriveReport> report_;
};

}  // namespace velmora
