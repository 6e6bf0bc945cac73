/*
 * Finds the USB identity of a drive by parsing the id strings of the USB device above its disk.
 * Both public queries go through Lookup, which checks the drive name, fetches the device's facts
 * and translates their status into a result code. The instance id then yields vendor, product and
 * serial number, and the hardware ids yield the revision. The parsers share one prefix check with
 * fixed offsets, and ignore the case of ASCII letters.
 */
#include "platform/windows/usb_identification.h"

#include <utility>

namespace velmora {
namespace {

constexpr std::size_t kTextUnits = 256;  // the library's buffers

char16_t Upper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

// Only `text` is folded to upper case, so `prefix` must already be written in upper case.
bool StartsWithNoCase(const std::u16string& text, std::size_t at, std::u16string_view prefix) {
  if (text.size() < at + prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Upper(text[at + i]) != prefix[i]) return false;
  }
  return true;
}

// Four hexadecimal digits at `at`.
bool Hex16(const std::u16string& text, std::size_t at, std::uint16_t& value) {
  if (text.size() < at + 4) return false;
  unsigned v = 0;
  for (std::size_t i = at; i < at + 4; ++i) {
    const char16_t c = Upper(text[i]);
    unsigned digit = 0;
    if (c >= u'0' && c <= u'9') {
      digit = c - u'0';
    } else if (c >= u'A' && c <= u'F') {
      digit = c - u'A' + 10;
    } else {
      return false;
    }
    // "01AF" runs through 0, 1, 26 and 431, which is 0x01AF. Four digits cannot exceed 0xFFFF, so
    // the narrowing below loses nothing.
    v = v * 16 + digit;
  }
  value = static_cast<std::uint16_t>(v);
  return true;
}

// "USB\VID_vvvv&PID_pppp" at the start of `id`; the position after it.
bool VendorAndProduct(const std::u16string& id, std::uint16_t& vendorId, std::uint16_t& productId,
                      std::size_t& end) {
  // The prefix fills positions 0 to 7, the vendor digits 8 to 11, "&PID_" 12 to 16 and the product
  // digits 17 to 20, so the rest begins at 21. vendorId may already be written when a later part
  // fails.
  if (!StartsWithNoCase(id, 0, u"USB\\VID_") || !Hex16(id, 8, vendorId) ||
      !StartsWithNoCase(id, 12, u"&PID_") || !Hex16(id, 17, productId)) {
    return false;
  }
  end = 21;
  return true;
}

}  // namespace

bool ParseUsbInstanceId(const std::u16string& id, std::uint16_t& vendorId, std::uint16_t& productId,
                        std::u16string& serial) {
  serial.clear();
  std::size_t end = 0;
  if (!VendorAndProduct(id, vendorId, productId, end)) return false;
  // A composite device's interface ("...&MI_00\...") is not the device.
  if (end >= id.size() || id[end] != u'\\') return false;
  std::u16string last = id.substr(end + 1);
  // "USB\VID_1234&PID_5678\AB12" gives the serial "AB12"; a last part such as "5&1A2B&0&3" leaves
  // the serial empty. The id still counts as parsed in both cases.
  if (last.find(u'&') == std::u16string::npos && last.find(u'\\') == std::u16string::npos &&
      last.size() >= 2) {
    serial = std::move(last);
  }
  return true;
}

bool ParseUsbRevision(const std::u16string& hardwareId, std::uint16_t& bcdDevice) {
  std::uint16_t vendor = 0, product = 0;
  std::size_t end = 0;
  if (!VendorAndProduct(hardwareId, vendor, product, end)) return false;
  // "&REV_" and four digits make nine units, so the id must be exactly 30 long; anything after the
  // revision rejects it. Hex16 runs last and writes only on success, so bcdDevice is unchanged
  // when this returns false.
  return StartsWithNoCase(hardwareId, end, u"&REV_") && hardwareId.size() == end + 9 &&
         Hex16(hardwareId, end + 5, bcdDevice);
}

UsbIdentification::UsbIdentification(std::shared_ptr<windows::WindowsSystem> system)
    : system_(std::move(system)) {}

// facts is filled only when the name passes the check; its ids are meant for use after kSuccess.
ResultCode UsbIdentification::Lookup(const std::string& drive, windows::UsbDeviceFacts& facts) {
  if (IsVirtualDrive(drive) || !IsAcceptableDriveName(drive)) return rc::kOpenFailed;
  facts = system_->UsbDevice(static_cast<char>(drive[0] & ~0x20));
  switch (facts.status) {
    case windows::UsbDeviceFacts::Status::Found:
      return rc::kSuccess;
    case windows::UsbDeviceFacts::Status::NoDrive:
      return rc::kOpenFailed;
    case windows::UsbDeviceFacts::Status::NotUsb:
      return rc::kNotSupported;
    case windows::UsbDeviceFacts::Status::NoDeviceList:
      return rc::kOutOfMemory;
  }
  return rc::kGeneralFailure;
}

std::optional<ResultCode> UsbIdentification::GetVenIdAndProdId(const std::string& drive,
                                                               UsbIdentity& out) {
  // Clearing first means a failed query never leaves an earlier drive's identity in `out`.
  out = UsbIdentity{};
  windows::UsbDeviceFacts facts;
  const ResultCode found = Lookup(drive, facts);
  if (found != rc::kSuccess) return found;
  std::uint16_t vendor = 0, product = 0;
  std::u16string serial;
  if (!ParseUsbInstanceId(facts.instanceId, vendor, product, serial)) return rc::kNotSupported;
  out.deviceKind = 3;
  out.vendorId = vendor;
  out.productId = product;
  // At most 255 units are kept, which leaves room for a terminator in a buffer of kTextUnits.
  out.manufacturer = facts.manufacturer.substr(0, kTextUnits - 1);
  out.product = facts.product.substr(0, kTextUnits - 1);
  return rc::kSuccess;
}

std::optional<ResultCode> UsbIdentification::GetUSBSerialAndBcdDevice(const std::string& drive,
                                                                      std::u16string& serial,
                                                                      std::uint16_t* bcdDevice) {
  serial.clear();
  if (bcdDevice) *bcdDevice = 0;
  windows::UsbDeviceFacts facts;
  // Unlike GetVenIdAndProdId, this query reports every look-up failure as a missing serial number.
  if (Lookup(drive, facts) != rc::kSuccess) return rc::kNoSerialNumber;
  std::uint16_t vendor = 0, product = 0;
  if (!ParseUsbInstanceId(facts.instanceId, vendor, product, serial)) return rc::kNoSerialNumber;
  if (bcdDevice) {
    for (const std::u16string& id : facts.hardwareIds) {
      // The first id that carries a revision wins; if none does, the value stays 0.
      if (ParseUsbRevision(id, *bcdDevice)) break;
    }
  }
  // This check comes after the revision loop, so a caller still gets bcdDevice for a device
  // without a serial number.
  if (serial.empty()) return rc::kNoSerialNumber;
  serial = serial.substr(0, kTextUnits - 1);
  return rc::kSuccess;
}

}  // namespace velmora
