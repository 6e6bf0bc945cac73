/*
 * Each ioctl on the mocked node arrives as a signal on a private GLib context, where the worker
 * thread takes it. HandleIoctl resolves the sg header first, then the buffers it points to, lets
 * the responder fill them in and completes the call with its result. AnswerWithCamera does a
 * responder's work by running the command on a virtual camera. The node is attached before the
 * thread starts and detached after it has ended, so the two threads never run the context at once.
 */
#include "support/sg_io_emulator.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <utility>

namespace velmora::test {
namespace {

// Resolves a pointer field of the request to the caller's buffer.
UMockdevIoctlData* Resolve(UMockdevIoctlData* parent, std::size_t offset, std::size_t length) {
  // A request without data or sense gives a length of 0 here; the null result reaches the
  // responder as a missing buffer.
  if (length == 0) return nullptr;
  GError* error = nullptr;
  UMockdevIoctlData* data = umockdev_ioctl_data_resolve(parent, offset, length, &error);
  if (error) {
    ADD_FAILURE() << "resolving a request field: " << error->message;
    g_error_free(error);
  }
  return data;
}

}  // namespace

SgPassThrough::SgIoCall SgIoOnOpenedDescriptor() {
  return [](int fd, sg_io_hdr_t& request) {
    struct stat target {};
    int original = -1;
    if (::fstat(fd, &target) == 0) {
      if (DIR* d = ::opendir("/proc/self/fd")) {
        while (const dirent* entry = ::readdir(d)) {
          const int n = std::atoi(entry->d_name);
          struct stat st {};
          // The name check drops "." and "..", which atoi would turn into descriptor 0.
          if (n == fd || entry->d_name[0] < '0' || entry->d_name[0] > '9' || ::fstat(n, &st) != 0)
            continue;
          // Duplicates share device and inode, and the lowest number is taken as the one open()
          // returned: with 7 opened and 9 its duplicate, a call on 9 goes out on 7. Without a
          // match the request stays on fd.
          if (st.st_dev == target.st_dev && st.st_ino == target.st_ino &&
              (original < 0 || n < original)) {
            original = n;
          }
        }
        ::closedir(d);
      }
    }
    return ::ioctl(original >= 0 ? original : fd, SG_IO, &request);
  };
}

SgPassThrough::Options EmulatedSgOptions() {
  SgPassThrough::Options options;
  options.sgIo = SgIoOnOpenedDescriptor();
  return options;
}

SgIoEmulator::SgIoEmulator(UMockdevTestbed* testbed, std::string node, Responder responder)
    : testbed_(testbed), node_(std::move(node)), responder_(std::move(responder)) {
  context_ = g_main_context_new();
  handler_ = umockdev_ioctl_base_new();
  g_signal_connect(handler_, "handle-ioctl", G_CALLBACK(&SgIoEmulator::HandleIoctl), this);
  // Attaching under context_ as the thread default ties the handler to the context that loop_
  // iterates, not to the test's own.
  g_main_context_push_thread_default(context_);
  GError* error = nullptr;
  attached_ = umockdev_testbed_attach_ioctl(testbed_, node_.c_str(), handler_, &error);
  g_main_context_pop_thread_default(context_);
  if (error) {
    ADD_FAILURE() << "attaching the SG_IO handler to " << node_ << ": " << error->message;
    g_error_free(error);
  }
  loop_ = std::thread([this] {
    g_main_context_push_thread_default(context_);
    while (!stop_.load()) g_main_context_iteration(context_, TRUE);
    g_main_context_pop_thread_default(context_);
  });
}

SgIoEmulator::~SgIoEmulator() {
  // The flag is set before the wakeup: the iteration blocks until something happens, and once
  // woken the loop must find stop_ true, or join() would wait forever.
  stop_ = true;
  g_main_context_wakeup(context_);
  loop_.join();
  if (attached_) {
    g_main_context_push_thread_default(context_);
    umockdev_testbed_detach_ioctl(testbed_, node_.c_str(), nullptr);
    g_main_context_pop_thread_default(context_);
  }
  g_object_unref(handler_);
  g_main_context_unref(context_);
}

// Answers one SG_IO request with the virtual camera, as the kernel would
// report the device's answer in the sg v3 header.
int AnswerWithCamera(VirtualCamera& camera, sg_io_hdr_t& request, const std::uint8_t* cdb,
                     std::uint8_t* data, std::uint8_t* sense) {
  // A command shorter than kCdbSize is padded with zeros, a longer one is cut.
  std::array<std::uint8_t, kCdbSize> command{};
  if (cdb) std::copy_n(cdb, std::min<std::size_t>(request.cmd_len, kCdbSize), command.begin());
  // Every direction but SG_DXFER_TO_DEV counts as a read, including a request that moves no data.
  const DataDirection direction = request.dxfer_direction == SG_DXFER_TO_DEV
                                      ? DataDirection::ToDevice
                                      : DataDirection::FromDevice;
  const TransferStatus status =
      camera.Transfer(command, direction, data, data ? request.dxfer_len : 0);
  switch (status.kind) {
    case TransferStatus::Kind::Completed:
      request.status = status.scsiStatus;
      // The sg header keeps the status shifted right by one as well, so CHECK CONDITION 0x02
      // becomes 0x01.
      request.masked_status = static_cast<unsigned char>(status.scsiStatus >> 1);
      // Sense bytes go out only with CHECK CONDITION, at most as many as the caller has room for,
      // and sb_len_wr tells how many were written.
      if (status.scsiStatus == 0x02 && sense) {
        const std::size_t n = std::min<std::size_t>(request.mx_sb_len, kSenseSize);
        std::copy_n(status.sense.begin(), n, sense);
        request.sb_len_wr = static_cast<unsigned char>(n);
        request.driver_status = 0x08;  // DRIVER_SENSE
      }
      return 0;
    case TransferStatus::Kind::TimedOut:
      // A timeout is reported in the header while the ioctl itself succeeds; only Failed makes the
      // ioctl fail.
      request.host_status = 0x03;  // DID_TIME_OUT
      return 0;
    case TransferStatus::Kind::Failed:
      // Returning 0 would mean success, so a failure without an error number becomes EIO.
      return status.systemError != 0 ? status.systemError : EIO;
  }
  return EIO;
}

gboolean SgIoEmulator::HandleIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer self) {
  auto* emulator = static_cast<SgIoEmulator*>(self);
  ++emulator->requests_;
  if (umockdev_ioctl_client_get_request(client) != SG_IO) {
    umockdev_ioctl_client_complete(client, -1, ENOTTY);
    return TRUE;
  }
  UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
  UMockdevIoctlData* header = Resolve(arg, 0, sizeof(sg_io_hdr_t));
  if (!header) {
    umockdev_ioctl_client_complete(client, -1, EFAULT);
    return TRUE;
  }
  auto* request = reinterpret_cast<sg_io_hdr_t*>(header->data);
  // These lengths come from the header, so it has to be resolved before the buffers.
  UMockdevIoctlData* cdb = Resolve(header, offsetof(sg_io_hdr_t, cmdp), request->cmd_len);
  UMockdevIoctlData* data = Resolve(header, offsetof(sg_io_hdr_t, dxferp), request->dxfer_len);
  UMockdevIoctlData* sense = Resolve(header, offsetof(sg_io_hdr_t, sbp), request->mx_sb_len);
  // The header's pointers now point to local copies; the reply is written
  // into those and synced back to the caller when the call completes.
  const int error =
      emulator->responder_(*request, cdb ? cdb->data : nullptr, data ? data->data : nullptr,
                           sense ? sense->data : nullptr);
  // Completion comes before the release below because it still reads the reply from these buffers.
  umockdev_ioctl_client_complete(client, error == 0 ? 0 : -1, error);
  for (UMockdevIoctlData* d : {sense, data, cdb, header}) {
    if (d) g_object_unref(d);
  }
  return TRUE;
}

}  // namespace velmora::test
