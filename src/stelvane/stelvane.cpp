// libstelvane: device node -> block device -> its USB device ancestor, read
// from the udev database and sysfs. Every call creates and releases its own
// udev context, so calls share nothing.
#include "stelvane.h"
#include "sysfs_text.h"

#include <libudev.h>
#include <sys/stat.h>

#include <cstdint>

namespace {

using stelvane::CopyUtf8ToUtf16;
using stelvane::ParseHex16;

struct Outputs {
  std::uint32_t* deviceKind = nullptr;
  std::uint32_t* vendorId = nullptr;
  std::uint32_t* productId = nullptr;
  char16_t* manufacturer = nullptr;
  char16_t* product = nullptr;
  char16_t* serial = nullptr;
  std::uint16_t* bcdDevice = nullptr;
};

std::int32_t IdentifyUsbDevice(const char* node, const Outputs& out) {
  if (out.manufacturer) out.manufacturer[0] = 0;
  if (out.product) out.product[0] = 0;
  if (out.serial) out.serial[0] = 0;
  if (out.bcdDevice) *out.bcdDevice = 0;

  // Examining the node needs no access to the device itself, so a user who
  // may not open the camera still learns what it is.
  struct stat st {};
  if (!node || !*node || ::stat(node, &st) != 0) return STELVANE_OPEN_FAILED;
  if (out.deviceKind) *out.deviceKind = 0;
  if (!S_ISBLK(st.st_mode)) return STELVANE_NOT_FOUND;

  udev* context = udev_new();
  if (!context) return STELVANE_OUT_OF_MEMORY;
  std::int32_t result = STELVANE_NOT_FOUND;
  udev_device* block = udev_device_new_from_devnum(context, 'b', st.st_rdev);
  // The USB device is an ancestor of the block device and is released with it.
  udev_device* usb =
      block ? udev_device_get_parent_with_subsystem_devtype(block, "usb", "usb_device") : nullptr;
  std::uint32_t vendor = 0, productId = 0;
  if (usb && ParseHex16(udev_device_get_sysattr_value(usb, "idVendor"), vendor) &&
      ParseHex16(udev_device_get_sysattr_value(usb, "idProduct"), productId)) {
    if (out.deviceKind) *out.deviceKind = STELVANE_DEVICE_KIND_USB;
    if (out.vendorId) *out.vendorId = vendor;
    if (out.productId) *out.productId = productId;
    if (out.manufacturer)
      CopyUtf8ToUtf16(udev_device_get_sysattr_value(usb, "manufacturer"), out.manufacturer);
    if (out.product) CopyUtf8ToUtf16(udev_device_get_sysattr_value(usb, "product"), out.product);
    if (out.bcdDevice) {
      std::uint32_t bcd = 0;
      if (ParseHex16(udev_device_get_sysattr_value(usb, "bcdDevice"), bcd)) {
        *out.bcdDevice = static_cast<std::uint16_t>(bcd);
      }
    }
    if (out.serial) {
      CopyUtf8ToUtf16(udev_device_get_sysattr_value(usb, "serial"), out.serial);
      // A serial number of fewer than two characters is no serial number.
      if (out.serial[0] == 0 || out.serial[1] == 0) out.serial[0] = 0;
    }
    result = STELVANE_SUCCESS;
  }
  if (block) udev_device_unref(block);
  udev_unref(context);
  return result;
}

}  // namespace

extern "C" {

STELVANE_EXPORT std::int32_t QvStgDevGetVenIdAndProdId(const char* node, std::uint32_t* deviceKind,
                                                       std::uint32_t* vendorId,
                                                       std::uint32_t* productId,
                                                       char16_t* manufacturer, char16_t* product) {
  Outputs out;
  out.deviceKind = deviceKind;
  out.vendorId = vendorId;
  out.productId = productId;
  out.manufacturer = manufacturer;
  out.product = product;
  return IdentifyUsbDevice(node, out);
}

STELVANE_EXPORT std::int32_t QvStgDeviceGetUSBSerialAndBcdDevice(const char* node, char16_t* serial,
                                                                 std::uint16_t* bcdDevice) {
  Outputs out;
  out.serial = serial;
  out.bcdDevice = bcdDevice;
  const std::int32_t result = IdentifyUsbDevice(node, out);
  if (!serial || serial[0] == 0) return STELVANE_NO_SERIAL;
  return result;
}

STELVANE_EXPORT std::int32_t QvStgDeviceGetUSBSerial(const char* node, char16_t* serial) {
  return QvStgDeviceGetUSBSerialAndBcdDevice(node, serial, nullptr);
}

}  // extern "C"
