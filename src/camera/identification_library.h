// The IdentificationLibrary port: which USB device stands behind a drive.
//
// The Linux adapter (StelvaneLibrary) binds libstelvane.so at run time.
// VirtualAwareIdentification answers for the virtual camera's drive from the
// virtual camera's own identity and hands every real drive to the wrapped
// library, so both go through the same discovery code.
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
  // Why the last Bind failed, for diagnostics ("" when it did not, or when
  // the adapter cannot say).
  virtual std::string BindProblem() const { return {}; }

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
  std::string BindProblem() const override { return real_->BindProblem(); }
  std::optional<ResultCode> GetVenIdAndProdId(const std::string& drive, UsbIdentity& out) override;
  std::optional<ResultCode> GetUSBSerialAndBcdDevice(const std::string& drive,
                                                     std::u16string& serial,
                                                     std::uint16_t* bcdDevice) override;

 private:
  std::unique_ptr<IdentificationLibrary> real_;
  VirtualIdentitySource virtualIdentity_;
};

}  // namespace velmora
