/*
 * Decides which removable drives count as cameras and keeps the results of the last scan. Examine
 * takes a drive through USB identity, vendor id and volume label, the serial gate and, in a full
 * check, the command-list query, stopping at the first failure with a verdict. ScanForCameras
 * clears the shared state and adds accepted drives one by one; the gate reads that growing list,
 * so a verdict depends on the cameras accepted before it. The methods that callers use take
 * mutex_, while Examine and SerialGateLocked rely on it being held already.
 */
#include "camera/discovery.h"

#include <cstdio>
#include <utility>

namespace velmora {
namespace {

// Lowercase hex, zero-padded to at least four digits: 0x2E becomes "002e". The serial gate
// compares this text exactly, so a product id passed to SerialGate has to be in the same form. A
// 32-bit value needs at most eight digits, which fits the buffer.
std::u16string FormatProductId(std::uint32_t productId) {
  char text[16];
  std::snprintf(text, sizeof text, "%04x", productId);
  std::u16string out;
  for (const char* p = text; *p; ++p) out.push_back(static_cast<char16_t>(*p));
  return out;
}

// Unpacks a library answer: false when the library or the export is missing.
bool Query(const std::optional<ResultCode>& answer, ResultCode& code) {
  // `code` is left as it was when there is no answer, so callers test the return value first.
  if (!answer.has_value()) return false;
  code = answer.value();
  return true;
}

// At least four uppercase digits, so 5 is shown as 0x0005.
std::string Hex(ResultCode code) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(code));
  return text;
}

}  // namespace

CommandListCheck MakeCommandListCheck(CameraConnection& connection) {
  // The connection is captured by reference and must outlive the returned function.
  return [&connection](const std::string& drive) {
    CommandListResult result;
    result.accepted = connection.CheckCommandIds(drive);
    // openCode is filled in only when the failure came from opening the drive. If the device
    // opened but the check failed, it keeps its default.
    if (!result.accepted && connection.LastDetail().atOpen) {
      // kOpenFailed replaces a kSuccess result here, because Examine takes kSuccess in openCode to
      // mean that the device opened and refused the command list.
      result.openCode =
          connection.LastResult() != rc::kSuccess ? connection.LastResult() : rc::kOpenFailed;
    }
    return result;
  };
}

std::string DescribeVerdict(const DriveReport& report, std::string_view cameraLabel) {
  // There is no default case, so compilers that check enum switches can point out a verdict added
  // without a text; such a value ends at "unknown".
  switch (report.verdict) {
    case DriveVerdict::Accepted:
      return "accepted as a camera";
    case DriveVerdict::NoIdentificationLibrary:
      return "not identified: the identification library libstelvane.so is missing";
    case DriveVerdict::IdentificationFailed:
      // Two codes get a text of their own; the others are shown in hex.
      if (report.code == rc::kNotSupported) return "not a camera: not a USB device";
      if (report.code == rc::kOpenFailed) return "not identified: the device node cannot be found";
      return "not identified: USB identification failed with " + Hex(report.code);
    case DriveVerdict::VendorMismatch:
      return "not a camera: USB vendor id is not the camera maker's";
    case DriveVerdict::LabelMismatch:
      return "not a camera: volume label is not \"" + std::string(cameraLabel) + "\"";
    case DriveVerdict::NoSerial:
      return "not accepted: the USB device reports no serial number";
    case DriveVerdict::SerialQueryFailed:
      return "not accepted: the serial number query failed with " + Hex(report.code);
    case DriveVerdict::OtherModel:
      return "not accepted: a camera of another model is already connected";
    case DriveVerdict::TooManyCameras:
      return "not accepted: two cameras are already connected";
    case DriveVerdict::NoPermission:
      return "camera found, but this user may not open the device (install the udev rule and "
             "replug the camera)";
    case DriveVerdict::OpenFailed:
      return "camera found, but the device cannot be opened (" + Hex(report.code) + ")";
    case DriveVerdict::InUse:
      return "camera found, but another program is using it; try again when it has finished";
    case DriveVerdict::CommandListRefused:
      return "not accepted: the device does not answer the camera's command list";
    case DriveVerdict::NotExamined:
      return "not examined: two cameras were already found";
  }
  return "unknown";
}

CameraDiscovery::CameraDiscovery(DriveCatalog& catalog,
                                 std::unique_ptr<IdentificationLibrary> library,
                                 CommandListCheck checkCommandIds, std::uint16_t cameraVendorId,
                                 std::string cameraLabel)
    : catalog_(catalog),
      library_(std::move(library)),
      checkCommandIds_(std::move(checkCommandIds)),
      cameraVendorId_(cameraVendorId),
      cameraLabel_(std::move(cameraLabel)) {}

CameraDiscovery::~CameraDiscovery() { UnbindIdentificationLibrary(); }

bool CameraDiscovery::BindIdentificationLibrary() {
  std::lock_guard lock(mutex_);
  // Without a library object this reports false, just like a failed bind.
  return library_ && library_->Bind();
}

void CameraDiscovery::UnbindIdentificationLibrary() {
  std::lock_guard lock(mutex_);
  if (library_) library_->Unbind();
}

bool CameraDiscovery::IsIdentificationLibraryBound() const {
  std::lock_guard lock(mutex_);
  return library_ && library_->IsBound();
}

// The caller holds mutex_.
bool CameraDiscovery::SerialGateLocked(const std::string& drive,
                                       const std::u16string& productIdText, std::u16string& serial,
                                       DriveReport* report) {
  // Cleared first so that a refusal never leaves the caller's old value. When the query works but
  // the gate refuses because of model or camera count, the serial just read stays in the output.
  serial.clear();
  // Always returns false, so a refusal is one return statement. SerialGate passes no report, hence
  // the null test.
  auto refuse = [&](DriveVerdict verdict, ResultCode code) {
    if (report) {
      report->verdict = verdict;
      report->code = code;
    }
    return false;
  };
  ResultCode code = rc::kSuccess;
  // A null library is turned into an empty answer, so it gets the same verdict as a missing
  // library or export.
  if (!Query(library_ ? library_->GetUSBSerialAndBcdDevice(drive, serial, nullptr) : std::nullopt,
             code)) {
    return refuse(DriveVerdict::NoIdentificationLibrary, rc::kSuccess);
  }
  // Copied before the code is checked, so the report shows what the query delivered even when the
  // drive is then refused.
  if (report) report->serial = serial;
  if (code != rc::kSuccess) {
    serial.clear();
    return refuse(
        code == rc::kNoSerialNumber ? DriveVerdict::NoSerial : DriveVerdict::SerialQueryFailed,
        code);
  }
  // The number of cameras already accepted sets the rule. The first may have an empty serial; a
  // second needs a serial and the same product id, so "0031" after "002e" is OtherModel; from two
  // on, every drive is refused.
  switch (cameraList_.size()) {
    case 0:
      return true;
    case 1:
      if (serial.empty()) return refuse(DriveVerdict::NoSerial, rc::kNoSerialNumber);
      if (productIdText != productIdText_) return refuse(DriveVerdict::OtherModel, rc::kSuccess);
      return true;
    default:
      return refuse(DriveVerdict::TooManyCameras, rc::kSuccess);
  }
}

// The caller holds mutex_. `light` leaves out the command-list query and
// stores nothing.
DriveReport CameraDiscovery::Examine(const DriveInfo& drive, bool light) {
  DriveReport report;
  report.drive = drive;

  UsbIdentity identity;
  ResultCode code = rc::kSuccess;
  if (!Query(library_ ? library_->GetVenIdAndProdId(drive.node, identity) : std::nullopt, code)) {
    report.verdict = DriveVerdict::NoIdentificationLibrary;
    return report;
  }
  if (code != rc::kSuccess) {
    report.verdict = DriveVerdict::IdentificationFailed;
    report.code = code;
    return report;
  }
  // From here on the identity fields are filled, so later refusals still show which device was
  // found.
  report.identified = true;
  report.vendorId = identity.vendorId;
  report.productId = identity.productId;
  report.manufacturer = identity.manufacturer;
  report.product = identity.product;
  const std::u16string productIdText = FormatProductId(identity.productId);

  const bool vendorMatches = identity.vendorId == cameraVendorId_;
  const bool labelMatches = drive.label == cameraLabel_;
  if (!vendorMatches || !labelMatches) {
    // The vendor takes precedence: a drive with both a foreign vendor id and a wrong label is
    // reported as VendorMismatch.
    report.verdict = vendorMatches ? DriveVerdict::LabelMismatch : DriveVerdict::VendorMismatch;
    return report;
  }

  std::u16string serial;
  // The gate has already written its verdict and code into the report when it returns false.
  if (!SerialGateLocked(drive.node, productIdText, serial, &report)) return report;
  if (light) {
    report.verdict = DriveVerdict::Accepted;
    return report;
  }

  const CommandListResult commands =
      checkCommandIds_ ? checkCommandIds_(drive.node) : CommandListResult{};
  if (!commands.accepted) {
    report.code = commands.openCode;
    // Access denied and in use are picked out first because their texts tell the user what to do.
    // Other open errors share OpenFailed, and kSuccess means the drive was opened but its command
    // list was not accepted.
    if (commands.openCode == rc::kAccessDenied) {
      report.verdict = DriveVerdict::NoPermission;
    } else if (commands.openCode == kDriveInUse) {
      report.verdict = DriveVerdict::InUse;
    } else if (commands.openCode != rc::kSuccess) {
      report.verdict = DriveVerdict::OpenFailed;
    } else {
      report.verdict = DriveVerdict::CommandListRefused;
    }
    return report;
  }

  report.verdict = DriveVerdict::Accepted;
  productName_ = identity.product;
  // The serial gate compares the next candidate's product id with this text, so it is stored only
  // after the drive has passed every check.
  productIdText_ = productIdText;
  serialNumber_ = serial;
  return report;
}

std::size_t CameraDiscovery::ScanForCameras() {
  std::lock_guard lock(mutex_);
  // Must be empty before the loop: the gate counts this list, and a camera left from an earlier
  // scan would subject the first drive to the rules for a second one.
  cameraList_.clear();
  report_.clear();
  // A scan rebuilds everything it reports: a scan that finds no camera
  // leaves no drive string or identity of an earlier camera behind.
  driveString_.clear();
  cameraDrive_ = DriveInfo{};
  productName_.clear();
  serialNumber_.clear();
  productIdText_.clear();

  for (const DriveInfo& drive : catalog_.ListRemovableDrives()) {
    // Drives beyond the limit are still recorded, unexamined, so the report has one entry for each
    // listed drive.
    if (cameraList_.size() >= kMaxCameras) {
      DriveReport skipped;
      skipped.drive = drive;
      report_.push_back(std::move(skipped));
      continue;
    }
    DriveReport report = Examine(drive, false);
    if (report.verdict == DriveVerdict::Accepted) {
      // Added only after Examine has returned, so a drive is not counted against itself in the
      // gate.
      cameraList_.push_back(drive.node);
      // The drive string and drive info belong to the first accepted camera; later ones only join
      // the list.
      if (cameraList_.size() == 1) {
        driveString_ = drive.node;
        cameraDrive_ = drive;
      }
    }
    report_.push_back(std::move(report));
  }
  return cameraList_.size();
}

bool CameraDiscovery::IsCameraDrive(const DriveInfo& drive) {
  std::lock_guard lock(mutex_);
  // The gate uses the current cameraList_, so the answer for the same drive can change after a
  // scan or ForgetCameras.
  return Examine(drive, false).verdict == DriveVerdict::Accepted;
}

bool CameraDiscovery::SerialGate(const std::string& drive, const std::u16string& productIdText,
                                 std::u16string& serial) {
  std::lock_guard lock(mutex_);
  return SerialGateLocked(drive, productIdText, serial, nullptr);
}

DriveReport CameraDiscovery::ExamineDrive(const DriveInfo& drive) {
  std::lock_guard lock(mutex_);
  return Examine(drive, false);
}

bool CameraDiscovery::IsCameraDriveLight(const DriveInfo& drive) {
  std::lock_guard lock(mutex_);
  return Examine(drive, true).verdict == DriveVerdict::Accepted;
}

bool CameraDiscovery::FindOtherCamera() {
  std::lock_guard lock(mutex_);
  // Cleared before the early return, so a call that does not search leaves no older result behind.
  otherCameraList_.clear();
  // The emptiness test also protects the front() call below, which is undefined on an empty
  // vector.
  if (!windowOpen_.load() || cameraList_.empty()) return false;
  for (const DriveInfo& drive : catalog_.ListRemovableDrives()) {
    if (Examine(drive, true).verdict != DriveVerdict::Accepted) continue;
    // The camera already in use passes the light check too, so it is told apart by its node. The
    // search ends at the first different one.
    if (drive.node != cameraList_.front()) {
      otherCameraList_.push_back(drive.node);
      break;
    }
  }
  return !otherCameraList_.empty();
}

bool CameraDiscovery::IsCameraDrivePresent() {
  std::lock_guard lock(mutex_);
  // With no camera scanned, cameraDrive_ is a blank DriveInfo and is not worth asking the catalog
  // about.
  if (driveString_.empty()) return false;
  return catalog_.DrivePresent(cameraDrive_);
}

void CameraDiscovery::ForgetCameras() {
  std::lock_guard lock(mutex_);
  // Only the list goes; drive string, identity and report stay until the next scan. With the list
  // empty, the gate treats the next drive as a first camera.
  cameraList_.clear();
}

bool CameraDiscovery::HoldsScannedCamera() {
  std::string drive;
  std::u16string recorded;
  {
    // The values are copied in a scope of their own because SerialOf takes mutex_ itself; the lock
    // has to be released before that call.
    std::lock_guard lock(mutex_);
    drive = driveString_;
    recorded = serialNumber_;
  }
  // SerialOf returns an empty string on failure, so without this test an empty recorded serial
  // would match a failed query.
  if (drive.empty() || recorded.empty()) return false;
  return SerialOf(drive) == recorded;
}

std::u16string CameraDiscovery::SerialOf(const std::string& drive) {
  std::lock_guard lock(mutex_);
  std::u16string serial;
  if (!library_) return serial;
  ResultCode code = rc::kSuccess;
  if (!Query(library_->GetUSBSerialAndBcdDevice(drive, serial, nullptr), code) ||
      code != rc::kSuccess) {
    // Drops anything the library wrote before failing, so callers see either a full answer or an
    // empty string.
    serial.clear();
  }
  return serial;
}

std::string CameraDiscovery::IdentificationProblem() const {
  std::lock_guard lock(mutex_);
  if (!library_) return "no identification library";
  // An empty string means there is no problem to report.
  return library_->IsBound() ? std::string() : library_->BindProblem();
}

std::vector<std::string> CameraDiscovery::CameraList() const {
  std::lock_guard lock(mutex_);
  // Returned by value: the copy is made before the lock is released, so a later scan cannot change
  // what the caller holds. The getters below work the same way.
  return cameraList_;
}

std::string CameraDiscovery::DriveString() const {
  std::lock_guard lock(mutex_);
  return driveString_;
}

std::u16string CameraDiscovery::ProductName() const {
  std::lock_guard lock(mutex_);
  return productName_;
}

std::u16string CameraDiscovery::SerialNumber() const {
  std::lock_guard lock(mutex_);
  return serialNumber_;
}

std::u16string CameraDiscovery::ProductIdText() const {
  std::lock_guard lock(mutex_);
  return productIdText_;
}

std::vector<std::string> CameraDiscovery::OtherCameraList() const {
  std::lock_guard lock(mutex_);
  return otherCameraList_;
}

std::vector<DriveReport> CameraDiscovery::LastScanReport() const {
  std::lock_guard lock(mutex_);
  return report_;
}

}  // namespace velmora
