#include "core/readiness.h"

namespace velmora {

bool IsSetupComplete(const CameraSettings& s) {
  if (s.wifiSsid.empty()) {
    return false;
  }
  if (s.wifiSecurity == 0) {
    return true;
  }
  return (s.wifiSecurity == 1 || s.wifiSecurity == 2) && !s.wifiPassword.empty();
}

bool IsDeliveryReady(const CameraSettings& s) {
  return !s.ustreamAccessToken.empty() && !s.channelId.empty() && !s.videoSize.empty();
}

bool IsRecordingReady(const CameraSettings& s) {
  return s.recordOn && !s.title.empty() && !s.description.empty();
}

bool IsStreamingComplete(const CameraSettings& s) {
  return IsDeliveryReady(s) && (IsRecordingReady(s) || !s.recordOn);
}

bool IsPostingOn(const CameraSettings& s) {
  const bool twitterSignedIn = !s.twitterToken.empty();
  const bool facebookSignedIn = !s.facebookToken.empty();
  const bool anyPosting = (s.twitterOn && twitterSignedIn) || (s.facebookOn && facebookSignedIn);
  const bool onWithoutAccount = (s.twitterOn && !twitterSignedIn) || (s.facebookOn && !facebookSignedIn);
  return anyPosting && !onWithoutAccount;
}

}  // namespace velmora
