// The settings file of velmora-cli: the transferable camera settings as JSON.
//
//   {
//     "wifi":        { "ssid", "security" ("None" | "WEP" | "WPA"), "password", "keyIsHex" },
//     "socialMedia": { "message", "twitterOn", "twitterToken", "twitterTokenSecret",
//                      "facebookOn", "facebookToken" },
//     "streaming":   { "accessToken", "macKey", "tokenCreatedAt", "channelId", "channelUrl",
//                      "videoSize" (0..3), "recordOn", "title", "description", "extraText" }
//   }
//
// Secrets (the Wi-Fi password, every token, token secret and MAC key) are
// written as "***" unless asked for in the clear; an empty secret stays "".
// When reading a file, "***" for a secret keeps the camera's current value,
// so a file that was read, edited and written back never replaces a secret
// with the mask. Keys left out keep the camera's current values. keyIsHex is
// worked out from the security method and password whenever either is given
// (as the Wi-Fi page does); a keyIsHex in the file is checked for type only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/camera_settings.h"

namespace velmora::cli {

inline constexpr std::string_view kSecretMask = "***";

// JSON text (UTF-8, two-space indentation, ending in a newline).
std::string SettingsToJson(const CameraSettings& settings, bool showSecrets);

// What a settings file asks to change; keys are "group.key".
struct SettingsEdit {
  std::map<std::string, std::u16string> texts;
  std::map<std::string, bool> flags;
  std::optional<std::int32_t> security;
  std::optional<std::uint32_t> videoSize;
  std::optional<std::uint32_t> channelId;
  std::optional<std::uint64_t> tokenCreatedAt;
  bool passwordGiven = false;  // "***" included: the key rule is applied again
};

// Parses and checks a settings file. On a mistake returns false and sets
// `error` to one line: "line L, column C: ..." for malformed JSON, or the
// key's path and what is wrong with its value.
bool ParseSettingsFile(const std::string& text, SettingsEdit& edit, std::string& error);

// Applies a checked edit to the model.
void ApplySettingsEdit(const SettingsEdit& edit, CameraSettings& settings);

// The settings file of 'apply': the groups above for every camera, and an
// optional "cameras" object whose members, keyed by a camera's USB serial
// number, hold further groups for that camera alone (applied after the
// common ones):
//
//   { "wifi": { "ssid": "Studio" },
//     "cameras": { "VC0000012345": { "streaming": { "title": "Stage left" } } } }
struct ProvisioningFile {
  SettingsEdit common;
  std::map<std::string, SettingsEdit> perCamera;  // by serial number
};

// Parses and checks such a file, with the errors of ParseSettingsFile; a
// mistake inside "cameras" is named by its path ("cameras.S.wifi.ssid: ...").
bool ParseProvisioningFile(const std::string& text, ProvisioningFile& file, std::string& error);

}  // namespace velmora::cli
