/*
 * Answers identity queries for virtual drives from a callback and forwards every other drive to
 * the wrapped library. Both queries test the drive name first, then reset their outputs, ask the
 * callback afresh and fill in the identity only when there is one.
 */
#include "camera/identification_library.h"

#include <utility>

#include "camera/pass_through.h"

namespace velmora {
namespace {

// Texts are cut to what the library's 256-unit buffers could hold.
constexpr std::size_t kTextUnits = 256;

}  // namespace

// The wrapped library must not be null, as real drives are forwarded without a check; an empty
// callback is allowed.
VirtualAwareIdentification::VirtualAwareIdentification(std::unique_ptr<IdentificationLibrary> real,
                                                       VirtualIdentitySource virtualIdentity)
    : real_(std::move(real)), virtualIdentity_(std::move(virtualIdentity)) {}

std::optional<ResultCode> VirtualAwareIdentification::GetVenIdAndProdId(const std::string& drive,
                                                                        UsbIdentity& out) {
  if (!IsVirtualDrive(drive)) return real_->GetVenIdAndProdId(drive, out);
  out = UsbIdentity{};
  // Calling an empty std::function would throw, so an unset callback counts as no device.
  const auto identity = virtualIdentity_ ? virtualIdentity_(drive) : std::nullopt;
  if (!identity) return rc::kOpenFailed;
  out.deviceKind = 3;
  out.vendorId = identity->vendorId;
  out.productId = identity->productId;
  // Leaves one of the 256 units for a terminator: a 300-unit name keeps its first 255.
  out.manufacturer = identity->manufacturer.substr(0, kTextUnits - 1);
  out.product = identity->product.substr(0, kTextUnits - 1);
  return rc::kSuccess;
}

std::optional<ResultCode> VirtualAwareIdentification::GetUSBSerialAndBcdDevice(
    const std::string& drive, std::u16string& serial, std::uint16_t* bcdDevice) {
  if (!IsVirtualDrive(drive)) return real_->GetUSBSerialAndBcdDevice(drive, serial, bcdDevice);
  serial.clear();
  if (bcdDevice) *bcdDevice = 0;
  // A missing identity ends in the no-serial code here, not in the open failure of the vendor
  // query.
  const auto identity = virtualIdentity_ ? virtualIdentity_(drive) : std::nullopt;
  // As the library: a serial number shorter than two characters counts as none.
  if (!identity || identity->serial.size() < 2) return rc::kNoSerialNumber;
  serial = identity->serial.substr(0, kTextUnits - 1);
  if (bcdDevice) *bcdDevice = identity->bcdDevice;
  return rc::kSuccess;
}

}  // namespace velmora
