/*
 * Stores edits to the settings model, tells an attached owner about the status-relevant ones, and
 * decides whether the model still matches an earlier copy. Setters that notify store first and
 * then go through NotifyOwner, so the owner finds the new value when it refreshes.
 * SnapshotSettings takes the copy, and SettingsUnchanged later compares the live model with it.
 */
#include "core/camera_settings.h"

#include <limits>
#include <utility>

namespace velmora {

SettingsOwner::~SettingsOwner() = default;

// The call is synchronous: RefreshStatus runs before the setter returns, so an owner that used a
// notifying setter inside it would re-enter here.
void CameraSettings::NotifyOwner() const {
  if (owner != nullptr) {
    owner->RefreshStatus();
  }
}

void CameraSettings::SetTwitterToken(std::u16string value) {
  twitterToken = std::move(value);
  NotifyOwner();
}

void CameraSettings::SetFacebookToken(std::u16string value) {
  facebookToken = std::move(value);
  NotifyOwner();
}

void CameraSettings::SetWifiSsid(std::u16string value) {
  wifiSsid = std::move(value);
  NotifyOwner();
}

void CameraSettings::SetWifiPassword(std::u16string value) {
  wifiPassword = std::move(value);
  NotifyOwner();
}

void CameraSettings::SetUstreamMacKey(std::u16string value) {
  ustreamMacKey = std::move(value);
  NotifyOwner();
}

void CameraSettings::SetChannelId(std::uint32_t value) {
  channelId = DecimalText(value);
  NotifyOwner();
}

void CameraSettings::SetUstreamUserName(std::u16string value) {
  ustreamUserName = std::move(value);
}
void CameraSettings::SetUstreamAccessToken(std::u16string value) {
  ustreamAccessToken = std::move(value);
}
void CameraSettings::SetChannelUrl(std::u16string value) { channelUrl = std::move(value); }
void CameraSettings::SetChannelTitle(std::u16string value) { channelTitle = std::move(value); }

std::u16string DecimalText(std::uint64_t value) {
  std::u16string digits;
  // Digits come out lowest first and go in front, so 507 grows as 7, 07, 507. Testing after the
  // first pass makes 0 give "0" and not an empty text.
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value != 0);
  return digits;
}

std::uint32_t LeadingUnsigned(const std::u16string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) {
    ++i;
  }
  // The 64-bit value leaves room for one step past the limit: 4294967295 * 10 + 9 still fits. So
  // 4294967296 is seen as too large and becomes 4294967295.
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
  std::uint64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + static_cast<std::uint64_t>(text[i] - u'0');
    if (value > kMax) {
      value = kMax;  // saturate; further digits cannot bring it back
    }
  }
  return static_cast<std::uint32_t>(value);
}

void SnapshotSettings(const CameraSettings& settings, CameraSettings& atRead) {
  atRead = settings;
  // The assignment has copied the owner pointer too, so it must be cleared afterwards.
  atRead.owner = nullptr;
}

bool SettingsUnchanged(const CameraSettings& s, const CameraSettings& r) {
  // With security 0 on both sides, passwords "a" and "b" count as equal; with 2 on both sides they
  // are a change.
  const bool passwordCounts = s.wifiSecurity != r.wifiSecurity || s.wifiSecurity != 0;
  return s.twitterOn == r.twitterOn && s.twitterToken == r.twitterToken &&
         s.twitterTokenSecret == r.twitterTokenSecret && s.postMessage == r.postMessage &&
         s.facebookOn == r.facebookOn && s.facebookToken == r.facebookToken &&
         s.ustreamAccessToken == r.ustreamAccessToken &&
         s.ustreamTokenCreatedAt == r.ustreamTokenCreatedAt && s.ustreamMacKey == r.ustreamMacKey &&
         s.channelUrl == r.channelUrl &&
         LeadingUnsigned(s.videoSize) == LeadingUnsigned(r.videoSize) && s.recordOn == r.recordOn &&
         s.title == r.title && s.description == r.description && s.channelId == r.channelId &&
         s.wifiSsid == r.wifiSsid && s.wifiSecurity == r.wifiSecurity &&
         s.wifiKeyIsHex == r.wifiKeyIsHex && (!passwordCounts || s.wifiPassword == r.wifiPassword);
}

}  // namespace velmora
