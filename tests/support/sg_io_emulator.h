// Answers the SG_IO ioctl on a mocked device node (umockdev ioctl handler),
// so that the real SCSI generic adapter can be run against a device written
// in software. The handler runs on the testbed's GLib main context, which a
// thread of this object iterates: the thread that calls ioctl() waits for
// the answer and so cannot iterate it itself.
#pragma once

#include <scsi/sg.h>
#include <umockdev.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "platform/linux/sg_pass_through.h"
#include "sim/virtual_camera.h"

namespace velmora::test {

class SgIoEmulator {
 public:
  // Fills in the reply to one SG_IO request: the header's status fields, the
  // data (for a transfer from the device) and the sense buffer. `cdb`,
  // `data` and `sense` point to the caller's buffers as the handler sees
  // them (cmd_len, dxfer_len and mx_sb_len bytes). Returns 0, or an errno
  // value with which the ioctl then fails.
  using Responder = std::function<int(sg_io_hdr_t& request, const std::uint8_t* cdb,
                                      std::uint8_t* data, std::uint8_t* sense)>;

  SgIoEmulator(UMockdevTestbed* testbed, std::string node, Responder responder);
  ~SgIoEmulator();
  SgIoEmulator(const SgIoEmulator&) = delete;
  SgIoEmulator& operator=(const SgIoEmulator&) = delete;

  bool attached() const { return attached_; }
  // Requests answered so far (SG_IO and others).
  int requests() const { return requests_.load(); }

 private:
  static gboolean HandleIoctl(UMockdevIoctlBase* handler, UMockdevIoctlClient* client,
                              gpointer self);

  UMockdevTestbed* testbed_;
  std::string node_;
  Responder responder_;
  GMainContext* context_ = nullptr;
  UMockdevIoctlBase* handler_ = nullptr;
  bool attached_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread loop_;
};

// The SG_IO call for an SgPassThrough under umockdev. The adapter issues
// each request on a duplicate of its descriptor (fcntl F_DUPFD_CLOEXEC), and
// umockdev 0.17 emulates ioctls only on the descriptor open() returned; this
// call sends the request through that descriptor (the open one that refers
// to the same file) instead. Everything else in the adapter runs as shipped.
SgPassThrough::SgIoCall SgIoOnOpenedDescriptor();

// An SgPassThrough that umockdev's ioctl emulation can answer.
SgPassThrough::Options EmulatedSgOptions();

// Answers one SG_IO request with the virtual camera, reporting the device's
// answer in the sg v3 header the way the kernel does.
int AnswerWithCamera(VirtualCamera& camera, sg_io_hdr_t& request, const std::uint8_t* cdb,
                     std::uint8_t* data, std::uint8_t* sense);

}  // namespace velmora::test
