/*
 * Turns a virtual drive name into a device that passes transfers to a simulated camera. The name
 * yields a state file path, the path selects one shared camera object per port, and opening takes
 * that path's lock file before attaching the camera. The returned device owns the lock descriptor,
 * so destroying the device frees the camera for the next user. One mutex guards the port's fault
 * lists, camera map and lock wait; it is not held while waiting for the file lock.
 */
#include "sim/virtual_camera_port.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <thread>
#include <utility>

#include "core/text.h"

namespace velmora {

// The values come from a default-constructed Identity, so they do not depend on any drive or state
// file.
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
  VirtualCameraDevice(std::shared_ptr<VirtualCamera> camera, int lockFd)
      : camera_(std::move(camera)), lockFd_(lockFd) {}
  ~VirtualCameraDevice() override {
    // Closing the descriptor drops the flock. This class is not copyable because a second owner
    // would close the same number again.
    if (lockFd_ >= 0) ::close(lockFd_);
  }
  VirtualCameraDevice(const VirtualCameraDevice&) = delete;
  VirtualCameraDevice& operator=(const VirtualCameraDevice&) = delete;
  TransferStatus Transfer(const std::array<std::uint8_t, kCdbSize>& cdb, DataDirection direction,
                          std::uint8_t* data, std::size_t length) override {
    return camera_->Transfer(cdb, direction, data, length);
  }

 private:
  std::shared_ptr<VirtualCamera> camera_;
  int lockFd_;
};

// Opens the camera's lock file and takes its exclusive lock, waiting at
// most `wait`. Returns the descriptor, or -1 with `error` and `systemError`.
int LockCamera(const std::string& statePath, std::chrono::milliseconds wait, ResultCode& error,
               int& systemError) {
  const std::string lockPath = VirtualCameraPort::LockPathOf(statePath);
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::path(lockPath).parent_path();
  // A failure here is not checked: if the folder is still missing, the open below fails and
  // reports the errno.
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  // A symbolic link in place of the lock file is not followed: it could make
  // the camera create or lock a file of someone else's choosing.
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    systemError = errno;
    error = MapErrno(systemError);
    return -1;
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  // flock belongs to the open file description, so two opens within this process exclude each
  // other just as two programs do.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    if (e == EINTR) continue;
    // The deadline is tested only after a failed try, so a wait of 0 still gets one attempt. With
    // 12 ms, tries fall at roughly 0, 5, 10 and 15 ms, and the last one gives up.
    if (e != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      systemError = e == EWOULDBLOCK ? EBUSY : e;
      error = e == EWOULDBLOCK ? kDriveInUse : MapErrno(e);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return fd;
}

}  // namespace

VirtualCameraPort::VirtualCameraPort(FaultSpec faults) : faults_(std::move(faults)) {}

std::string VirtualCameraPort::StatePathOf(const std::string& drive) {
  if (!IsVirtualDrive(drive)) return {};
  // "virtual:/tmp/a" gives "/tmp/a"; a bare "virtual:" falls back to the default path, which may
  // itself be empty, so callers test the result.
  std::string path = drive.substr(kVirtualDrivePrefix.size());
  if (path.empty()) path = VirtualCamera::DefaultStatePath();
  return path;
}

FaultSpec VirtualCameraPort::FaultsOf(const std::string& path) const {
  FaultSpec faults = faults_;
  if (auto it = cameraFaults_.find(path); it != cameraFaults_.end()) {
    faults.faults.insert(faults.faults.end(), it->second.faults.begin(), it->second.faults.end());
  }
  return faults;
}

void VirtualCameraPort::SetFaults(const FaultSpec& faults) {
  std::lock_guard<std::mutex> guard(mutex_);
  faults_ = faults;
  // Cameras already handed out change too, and each keeps its own additional faults.
  for (auto& [path, camera] : cameras_) camera->SetFaults(FaultsOf(path));
}

void VirtualCameraPort::SetCameraFaults(const std::string& drive, const FaultSpec& faults) {
  const std::string path = StatePathOf(drive);
  if (path.empty()) return;
  std::lock_guard<std::mutex> guard(mutex_);
  // Stored even when the camera does not exist yet; Camera() merges it in on creation.
  cameraFaults_[path] = faults;
  if (auto it = cameras_.find(path); it != cameras_.end()) it->second->SetFaults(FaultsOf(path));
}

std::shared_ptr<VirtualCamera> VirtualCameraPort::Camera(const std::string& drive) {
  const std::string path = StatePathOf(drive);
  if (path.empty()) return nullptr;
  std::lock_guard<std::mutex> guard(mutex_);
  // The lookup inserts a null entry for a new path, filled before the mutex is released. Callers
  // must not hold mutex_, which is not recursive.
  auto& camera = cameras_[path];
  if (!camera) camera = std::make_shared<VirtualCamera>(path, FaultsOf(path));
  return camera;
}

std::string VirtualCameraPort::LockPathOf(const std::string& statePath) {
  return statePath + ".lock";
}

void VirtualCameraPort::SetLockWait(std::chrono::milliseconds wait) {
  std::lock_guard<std::mutex> guard(mutex_);
  lockWait_ = wait;
}

std::unique_ptr<PassThroughDevice> VirtualCameraPort::Open(const std::string& drive,
                                                           ResultCode& error) {
  int systemError = 0;
  return OpenWithDetail(drive, error, systemError);
}

std::unique_ptr<PassThroughDevice> VirtualCameraPort::OpenWithDetail(const std::string& drive,
                                                                     ResultCode& error,
                                                                     int& systemError) {
  systemError = 0;
  if (!IsVirtualDrive(drive)) {
    error = kRefusedDriveName;
    return nullptr;
  }
  std::shared_ptr<VirtualCamera> camera = Camera(drive);
  if (!camera) {
    error = rc::kPathNotFound;  // no state folder can be named (no HOME)
    return nullptr;
  }
  // Copied out under the mutex, so a long wait for the lock file does not block other calls on
  // this port.
  std::chrono::milliseconds wait;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    wait = lockWait_;
  }
  // The lock comes first: the state file is read (Attach) and written only
  // while this user holds the camera.
  const int lockFd = LockCamera(camera->statePath(), wait, error, systemError);
  if (lockFd < 0) return nullptr;
  // From here a failure must close lockFd, or the camera would stay locked with no device to
  // release it.
  error = camera->Attach(&systemError);
  if (error != rc::kSuccess) {
    ::close(lockFd);
    return nullptr;
  }
  return std::make_unique<VirtualCameraDevice>(std::move(camera), lockFd);
}

ResultCode VirtualCameraPort::PlugIn(const std::string& drive) {
  std::shared_ptr<VirtualCamera> camera = Camera(drive);
  if (!camera) return rc::kPathNotFound;
  // The state files plugged in so far in this process: the front ends make
  // new ports after every camera change, and the camera the user unplugged
  // must not come back as a fresh sample then.
  static std::mutex mutex;
  static std::set<std::string> pluggedIn;
  bool first = false;
  {
    std::lock_guard<std::mutex> guard(mutex);
    // insert reports true only for a path not yet in the set, so of two racing threads just one
    // passes first as true. The path is recorded before the camera acts on it.
    first = pluggedIn.insert(camera->statePath()).second;
  }
  return camera->PlugIn(first);
}

bool VirtualCameraPort::Present(const std::string& drive) {
  // Takes no file lock, so it also answers while another user holds the camera. A name without a
  // state path gives false.
  std::shared_ptr<VirtualCamera> camera = Camera(drive);
  return camera && camera->Present();
}

}  // namespace velmora
