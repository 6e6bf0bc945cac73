// When the settings count as complete: the answers behind the main window's
// three status lines and the summary's warnings.
#pragma once

#include <cstdint>
#include <string>

#include "core/camera_settings.h"

namespace velmora {

// Wi-Fi: an SSID, and a password unless the security method is None.
bool IsSetupComplete(const CameraSettings& settings);
// Streaming: signed in (access token present), a channel and a video size.
bool IsDeliveryReady(const CameraSettings& settings);
// Recording on the service: switched on, with a title and a description.
bool IsRecordingReady(const CameraSettings& settings);
// The streaming page counts as complete when delivery is ready and recording
// is either ready or switched off.
bool IsStreamingComplete(const CameraSettings& settings);
// Social media: at least one account is signed in and switched on, and no
// account is switched on without being signed in.
bool IsPostingOn(const CameraSettings& settings);

// Whether a Wi-Fi password is a hexadecimal key: WEP with 10 or 26, or WPA
// with 64 characters, every one of them 0-9, a-f or A-F.
bool WifiKeyIsHex(std::int32_t security, const std::u16string& password);

}  // namespace velmora
