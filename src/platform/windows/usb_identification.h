// The Windows IdentificationLibrary adapter: the USB identity of a drive
// from the device tree, as the identification library reads it from udev
// on Linux. It is part of the program (nothing to load), so Bind always
// succeeds.
//
// The USB device's instance id "USB\VID_vvvv&PID_pppp\SERIAL" gives the
// vendor and product ids and the serial number; Windows makes up an id with
// '&' in its last part for a device without a serial number, which counts
// as none, as does a serial of fewer than two characters. The hardware id
// "USB\VID_vvvv&PID_pppp&REV_bbbb" gives bcdDevice.
//
// Codes as the library's: 0x810D for a name that is no drive letter or a
// letter without a disk, 0x8116 for a disk without a USB device above it,
// 0x8401 when the device tree cannot be read, 0x8601 for no serial number.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "camera/identification_library.h"
#include "platform/windows/windows_system.h"

namespace velmora {

class UsbIdentification : public IdentificationLibrary {
 public:
  explicit UsbIdentification(std::shared_ptr<windows::WindowsSystem> system);

  bool Bind() override { return true; }
  void Unbind() override {}
  bool IsBound() const override { return true; }
  std::optional<ResultCode> GetVenIdAndProdId(const std::string& drive, UsbIdentity& out) override;
  std::optional<ResultCode> GetUSBSerialAndBcdDevice(const std::string& drive,
                                                     std::u16string& serial,
                                                     std::uint16_t* bcdDevice) override;

 private:
  ResultCode Lookup(const std::string& drive, windows::UsbDeviceFacts& facts);
  std::shared_ptr<windows::WindowsSystem> system_;
};

// The pieces of USB device ids; false when `id` does not have them.
bool ParseUsbInstanceId(const std::u16string& id, std::uint16_t& vendorId, std::uint16_t& productId,
                        std::u16string& serial);
bool ParseUsbRevision(const std::u16string& hardwareId, std::uint16_t& bcdDevice);

}  // namespace velmora
