#include "sim/virtual_camera_port.h"

#include <utility>

#include "camera/qv_usb_spti.h"
#include "core/text.h"

namespace velmora {

VirtualUsbIdentity VirtualCameraUsbIdentity() {
  const VirtualCamera::Identity identity;
  VirtualUsbIdentity out;
  out.vendorId = identity.vendorId;
  out.productId = identity.productId;
  out.bcdDevice = identity.bcdDevice;
  out.serial = Utf8ToWide(identity.serial);
  out.product = Utf8ToWide(identity.product);
  out.manufacturer = Utf8ToWide(identity.manufacturer);
  return out;
}
namespace {

class VirtualCameraDevice : public PassThroughDevice {
 public:
  explicit VirtualCameraDevice(std::shared_ptr<VirtualCamera> camera)
      : camera_(std::move(camera)) {}
  TransferStatus Transfer(const std::array<std::uint8_t, kCdbSize>& cdb, DataDirection direction,
                          std::uint8_t* data, std::size_t length) override {
    return camera_->Transfer(cdb, direction, data, length);
  }

 private:
  std::shared_ptr<VirtualCamera> camera_;
};

}  // namespace

VirtualCameraPort::VirtualCameraPort(FaultSpec faults) : faults_(std::move(faults)) {}

std::string VirtualCameraPort::StatePathOf(const std::string& drive) {
  if (!IsVirtualDrive(drive)) return {};
  std::string path = drive.substr(kVirtualDrivePrefix.size());
  if (path.empty()) path = VirtualCamera::DefaultStatePath();
  return path;
}

void VirtualCameraPort::SetFaults(const FaultSpec& faults) {
  std::lock_guard<std::mutex> guard(mutex_);
  faults_ = faults;
  for (auto& [path, camera] : cameras_) camera->SetFaults(faults);
}

std::shared_ptr<VirtualCamera> VirtualCameraPort::Camera(const std::string& drive) {
  const std::string path = StatePathOf(drive);
  if (path.empty()) return nullptr;
  std::lock_guard<std::mutex> guard(mutex_);
  auto& camera = cameras_[path];
  if (!camera) camera = std::make_shared<VirtualCamera>(path, faults_);
  return camera;
}

std::unique_ptr<PassThroughDevice> VirtualCameraPort::Open(const std::string& drive,
                                                           ResultCode& error) {
  if (!IsVirtualDrive(drive)) {
    error = kRefusedDriveName;
    return nullptr;
  }
  std::shared_ptr<VirtualCamera> camera = Camera(drive);
  if (!camera) {
    error = rc::kPathNotFound;  // no state folder can be named (no HOME)
    return nullptr;
  }
  error = camera->Attach();
  if (error != rc::kSuccess) return nullptr;
  return std::make_unique<VirtualCameraDevice>(std::move(camera));
}

}  // namespace velmora
