/*
 * Derives yes-or-no answers from a CameraSettings value by testing its switches and whether its
 * texts are empty, keeping no state and not checking that a token or password works.
 */
#include "core/readiness.h"

namespace velmora {

bool IsSetupComplete(const CameraSettings& s) {
  if (s.wifiSsid.empty()) {
    return false;
  }
  if (s.wifiSecurity == 0) {
    return true;
  }
  // A security value outside 0 to 2 counts as incomplete, even with a password set.
  return (s.wifiSecurity == 1 || s.wifiSecurity == 2) && !s.wifiPassword.empty();
}

bool IsDeliveryReady(const CameraSettings& s) {
  return !s.ustreamAccessToken.empty() && !s.channelId.empty() && !s.videoSize.empty();
}

bool IsRecordingReady(const CameraSettings& s) {
  return s.recordOn && !s.title.empty() && !s.description.empty();
}

bool IsStreamingComplete(const CameraSettings& s) {
  // IsRecordingReady is also false when recordOn is off, so that case needs its own test.
  return IsDeliveryReady(s) && (IsRecordingReady(s) || !s.recordOn);
}

bool IsPostingOn(const CameraSettings& s) {
  const bool twitterSignedIn = !s.twitterToken.empty();
  const bool facebookSignedIn = !s.facebookToken.empty();
  const bool anyPosting = (s.twitterOn && twitterSignedIn) || (s.facebookOn && facebookSignedIn);
  // One switched-on account without a token makes the result false, even if the other is ready.
  const bool onWithoutAccount =
      (s.twitterOn && !twitterSignedIn) || (s.facebookOn && !facebookSignedIn);
  return anyPosting && !onWithoutAccount;
}

bool WifiKeyIsHex(std::int32_t security, const std::u16string& password) {
  const std::size_t n = password.size();
  // Ten hex digits pass with security 1 but fail with 2; an empty password stops here, before the
  // loop could accept it.
  const bool hexLength = (security == 1 && (n == 10 || n == 26)) || (security == 2 && n == 64);
  if (!hexLength) {
    return false;
  }
  for (char16_t c : password) {
    const bool hex =
        (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    if (!hex) {
      return false;
    }
  }
  return true;
}

}  // namespace velmora
