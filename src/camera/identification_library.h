// The IdentificationLibrary port: which USB device stands behind a drive.
//
// StelvaneLibrary binds libstelvane.so at run time and looks its exports up
// by name at each use. VirtualAwareIdentification answers for the virtual
// camera's drive from the virtual camera's own identity and hands every real
// drive to the wrapped library, so both go through the same discovery code.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/result_code.h"

namespace velmora {

// What the vendor/product query reports about a drive's USB device.
struct UsbIdentity {
  std::uint32_t deviceKind = 0;  // 3 for a USB device
  std::uint32_t vendorId = 0;
  std::uint32_t productId = 0;
  std::u16string manufacturer;
  std::u16string product;
};

class IdentificationLibrary {
 public:
  virtual ~IdentificationLibrary() = default;

  // Loads the library; true when it is bound afterwards.
  virtual bool Bind() = 0;
  virtual void Unbind() = 0;
  virtual bool IsBound() const = 0;

  // QvStgDevGetVenIdAndProdId for the drive's device node. std::nullopt when
  // the library or the export is missing; otherwise the export's code, with
  // `out` filled on success.
  virtual std::optional<ResultCode> GetVenIdAndProdId(const std::string& drive,
                                                      UsbIdentity& out) = 0;

  // QvStgDeviceGetUSBSerialAndBcdDevice: std::nullopt when the library or
  // the export is missing; otherwise the export's code (0x8601 when the
  // device has no serial number). `serial` is always set (empty on failure).
  virtual std::optional<ResultCode> GetUSBSerialAndBcdDevice(const std::string& drive,
                                                             std::u16string& serial,
                                                             std::uint16_t* bcdDevice) = 0;
};

// Where the program loads libstelvane.so from: "<directory of the running
// program>/../lib/libstelvane.so", found through /proc/self/exe. The build
// tree (build/bin, build/lib) and an installation (<prefix>/bin,
// <prefix>/lib) have the same layout. Never the current directory. Empty when
// the program's own path cannot be read.
std::string DefaultStelvanePath();

// libstelvane.so loaded with dlopen from a fixed, absolute path.
class StelvaneLibrary : public IdentificationLibrary {
 public:
  // `path` must be absolute; a relative path is refused by Bind, so that the
  // library is never looked for in the current directory or the search path.
  explicit StelvaneLibrary(std::string path = DefaultStelvanePath());
  ~StelvaneLibrary() override;
  StelvaneLibrary(const StelvaneLibrary&) = delete;
  StelvaneLibrary& operator=(const StelvaneLibrary&) = delete;

  bool Bind() override;
  void Unbind() override;
  bool IsBound() const override;
  std::optional<ResultCode> GetVenIdAndProdId(const std::string& drive, UsbIdentity& out) override;
  std::optional<ResultCode> GetUSBSerialAndBcdDevice(const std::string& drive,
                                                     std::u16string& serial,
                                                     std::uint16_t* bcdDevice) override;

  const std::string& Path() const { return path_; }
  // dlerror() text of the last failed Bind, for diagnostics.
  const std::string& BindError() const { return bindError_; }

 private:
  void* Lookup(const char* name) const;

  std::string path_;
  std::string bindError_;
  void* handle_ = nullptr;
};

// Identity of the virtual camera's USB device, as the virtual camera states it.
struct VirtualUsbIdentity {
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::uint16_t bcdDevice = 0;
  std::u16string serial;
  std::u16string product;
  std::u16string manufacturer;
};

// Routes "virtual:" drives to `virtualIdentity` (std::nullopt there means no
// device behind the drive: 0x810D) and every other drive to `real`. The
// virtual drive is answered whether or not the real library is bound.
class VirtualAwareIdentification : public IdentificationLibrary {
 public:
  using VirtualIdentitySource =
      std::function<std::optional<VirtualUsbIdentity>(const std::string& drive)>;

  VirtualAwareIdentification(std::unique_ptr<IdentificationLibrary> real,
                             VirtualIdentitySource virtualIdentity);

  bool Bind() override { return real_->Bind(); }
  void Unbind() override { real_->Unbind(); }
  bool IsBound() const override { return real_->IsBound(); }
  std::optional<ResultCode> GetVenIdAndProdId(const std::string& drive, UsbIdentity& out) override;
  std::optional<ResultCode> GetUSBSerialAndBcdDevice(const std::string& drive,
                                                     std::u16string& serial,
                                                     std::uint16_t* bcdDevice) override;

 private:
  std::unique_ptr<IdentificationLibrary> real_;
  VirtualIdentitySource virtualIdentity_;
};

}  // namespace velmora
