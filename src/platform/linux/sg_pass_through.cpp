#include "platform/linux/sg_pass_through.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace velmora {
namespace {

constexpr unsigned kDeviceTimeoutMs = kCommandTimeoutSeconds * 1000;

// Host and driver codes of the sg v3 header (see scsi/sg.h users' guide).
constexpr unsigned kHostTimeOut = 0x03;  // DID_TIME_OUT
constexpr unsigned kDriverMask = 0x0F;
constexpr unsigned kDriverTimeout = 0x06;
constexpr unsigned kDriverSense = 0x08;
constexpr std::uint8_t kCheckCondition = 0x02;

bool IsGenericNodeName(std::string_view name) {
  if (name.size() < 3 || name.substr(0, 2) != "sg") return false;
  return std::all_of(name.begin() + 2, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One SG_IO request with everything it points to, shared between the caller
// and the helper thread so that a request the caller gave up on still has
// valid buffers when the kernel completes it.
struct SgJob {
  int fd = -1;
  sg_io_hdr_t request{};
  std::array<std::uint8_t, kCdbSize> cdb{};
  std::array<std::uint8_t, kSenseSize> sense{};
  std::vector<std::uint8_t> data;
  int result = 0;
  int error = 0;
  bool done = false;
  std::mutex mutex;
  std::condition_variable finished;
  ~SgJob() {
    if (fd >= 0) ::close(fd);
  }
};

TransferStatus Failed(int error) {
  TransferStatus s;
  s.kind = TransferStatus::Kind::Failed;
  s.systemError = error;
  return s;
}

// Turns a completed request into a TransferStatus.
TransferStatus Evaluate(const SgJob& job) {
  const sg_io_hdr_t& r = job.request;
  if (job.result < 0) return Failed(job.error != 0 ? job.error : EIO);
  // The kernel ended the command with its own time-out: the command
  // completed, with an error. (TimedOut is kept for a command that did not
  // complete within the caller's wait.)
  if (r.host_status == kHostTimeOut || (r.driver_status & kDriverMask) == kDriverTimeout) {
    return Failed(ETIME);
  }
  const std::size_t senseLength = std::min<std::size_t>(r.sb_len_wr, kSenseSize);
  const bool hasSense = senseLength > 0;
  const unsigned driver = r.driver_status & kDriverMask;
  const bool hostOrDriverError = r.host_status != 0 || (driver != 0 && driver != kDriverSense);
  if (hostOrDriverError && !hasSense) return Failed(EIO);

  TransferStatus s;
  s.kind = TransferStatus::Kind::Completed;
  s.scsiStatus = r.status != 0 ? r.status : static_cast<std::uint8_t>(r.masked_status << 1);
  // Sense data that arrived with an otherwise "good" status still describes
  // a failed command.
  if (s.scsiStatus == 0 && hasSense && (hostOrDriverError || driver == kDriverSense)) {
    s.scsiStatus = kCheckCondition;
  }
  std::copy_n(job.sense.begin(), senseLength, s.sense.begin());
  return s;
}

class SgDevice : public PassThroughDevice {
 public:
  SgDevice(int fd, std::chrono::milliseconds wait, SgPassThrough::SgIoCall call)
      : fd_(fd), wait_(wait), call_(std::move(call)) {}
  ~SgDevice() override { ::close(fd_); }
  SgDevice(const SgDevice&) = delete;
  SgDevice& operator=(const SgDevice&) = delete;

  TransferStatus Transfer(const std::array<std::uint8_t, kCdbSize>& cdb, DataDirection direction,
                          std::uint8_t* data, std::size_t length) override {
    if (data == nullptr || length == 0 || length > 0xFFFFFFFFu) return Failed(EINVAL);
    auto job = std::make_shared<SgJob>();
    job->cdb = cdb;
    job->data.assign(data, data + length);
    job->fd = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (job->fd < 0) return Failed(errno);

    sg_io_hdr_t& r = job->request;
    r.interface_id = 'S';
    r.cmd_len = static_cast<unsigned char>(kCdbSize);
    r.cmdp = job->cdb.data();
    r.mx_sb_len = static_cast<unsigned char>(kSenseSize);
    r.sbp = job->sense.data();
    r.dxfer_direction = direction == DataDirection::ToDevice ? SG_DXFER_TO_DEV : SG_DXFER_FROM_DEV;
    r.dxfer_len = static_cast<unsigned>(length);
    r.dxferp = job->data.data();
    r.timeout = kDeviceTimeoutMs;

    try {
      std::thread([job, call = call_] {
        const int result = call(job->fd, job->request);
        const int error = result < 0 ? errno : 0;
        std::lock_guard<std::mutex> guard(job->mutex);
        job->result = result;
        job->error = error;
        job->done = true;
        job->finished.notify_all();
      }).detach();
    } catch (const std::system_error& e) {
      return Failed(e.code().value() != 0 ? e.code().value() : EAGAIN);
    }

    std::unique_lock<std::mutex> lock(job->mutex);
    if (!job->finished.wait_for(lock, wait_, [&] { return job->done; })) {
      TransferStatus s;
      s.kind = TransferStatus::Kind::TimedOut;
      return s;  // the helper thread still owns `job`
    }
    const TransferStatus status = Evaluate(*job);
    if (direction == DataDirection::FromDevice && status.kind == TransferStatus::Kind::Completed) {
      std::copy(job->data.begin(), job->data.end(), data);
    }
    return status;
  }

 private:
  int fd_;
  std::chrono::milliseconds wait_;
  SgPassThrough::SgIoCall call_;
};

}  // namespace

SgPassThrough::SgPassThrough() : SgPassThrough(Options{}) {}

SgPassThrough::SgPassThrough(Options options) : options_(std::move(options)) {
  if (!options_.sgIo) {
    options_.sgIo = [](int fd, sg_io_hdr_t& request) { return ::ioctl(fd, SG_IO, &request); };
  }
}

ResultCode SgPassThrough::ResolveNode(const std::string& drive, std::string& node) {
  constexpr std::string_view kDev = "/dev/";
  if (IsVirtualDrive(drive) || !IsAcceptableDriveName(drive)) return kRefusedDriveName;
  const std::string name = drive.substr(kDev.size());

  std::string generic;
  const std::string dir = options_.sysfsRoot + "/class/block/" + name + "/device/scsi_generic";
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* entry = ::readdir(d)) {
      const std::string_view entryName(entry->d_name);
      if (IsGenericNodeName(entryName) && (generic.empty() || entryName < generic)) {
        generic = entryName;
      }
    }
    ::closedir(d);
  }
  node = options_.devRoot + "/" + (generic.empty() ? name : generic);
  return rc::kSuccess;
}

std::unique_ptr<PassThroughDevice> SgPassThrough::Open(const std::string& drive,
                                                       ResultCode& error) {
  int systemError = 0;
  return OpenWithDetail(drive, error, systemError);
}

bool SgPassThrough::LacksGenericNode(const std::string& drive) {
  std::string node;
  return ResolveNode(drive, node) == rc::kSuccess && node == options_.devRoot + drive.substr(4);
}

std::unique_ptr<PassThroughDevice> SgPassThrough::OpenWithDetail(const std::string& drive,
                                                                 ResultCode& error,
                                                                 int& systemError) {
  systemError = 0;
  std::string node;
  error = ResolveNode(drive, node);
  if (error != rc::kSuccess) return nullptr;

  // Only device nodes: a vendor command must never go to an ordinary file.
  struct stat st {};
  if (::stat(node.c_str(), &st) != 0) {
    systemError = errno;
    error = MapErrno(systemError);
    return nullptr;
  }
  if (!S_ISBLK(st.st_mode) && !S_ISCHR(st.st_mode)) {
    error = kRefusedDriveName;
    return nullptr;
  }
  const int fd = ::open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    systemError = errno;
    error = MapErrno(systemError);
    return nullptr;
  }
  // The node may have been swapped between the check and the open. Sockets
  // pass because an emulated device under test is one (opening a real
  // socket path fails before this point).
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 ||
      !(S_ISBLK(opened.st_mode) || S_ISCHR(opened.st_mode) || S_ISSOCK(opened.st_mode))) {
    ::close(fd);
    error = kRefusedDriveName;
    return nullptr;
  }
  // One exchange at a time per camera, across programs: the lock lives as
  // long as this descriptor (and its duplicates on helper threads).
  const auto deadline = std::chrono::steady_clock::now() + options_.lockWait;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    if (e == EINTR) continue;
    if (e != EWOULDBLOCK) break;  // no locking on this node: go on without
    if (std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      systemError = EBUSY;
      error = kDriveInUse;
      return nullptr;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  error = rc::kSuccess;
  return std::make_unique<SgDevice>(fd, options_.transferWait, options_.sgIo);
}

}  // namespace velmora
