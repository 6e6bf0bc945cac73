// The settings model: everything the pages edit and the camera records carry,
// plus the few display fields that never reach the camera. One instance lives
// in the camera connection object; the pages, the sign-in dialogs and the
// summary hold non-owning references to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// One channel of the streaming account, as the channel list gives it.
struct ChannelInfo {
  std::uint32_t id = 0;
  std::u16string title;
  std::u16string tinyUrl;
  std::u16string ownerName;
  std::u16string ownerPicture;  // URL
  bool isDefault = false;

  bool operator==(const ChannelInfo&) const = default;
};

// One entry of the video sizes offered: the code written to the camera and
// the label shown for it.
struct VideoSizeChoice {
  std::uint32_t code = 0;
  std::u16string label;

  bool operator==(const VideoSizeChoice&) const = default;
};

// Whoever shows the status of the settings (the main window) implements this
// to hear about changes of the status-relevant fields.
class SettingsOwner {
 public:
  virtual ~SettingsOwner();
  virtual void RefreshStatus() = 0;
};

class CameraSettings {
 public:
  // Social media.
  bool twitterOn = false;
  std::u16string twitterToken;
  std::u16string twitterTokenSecret;
  std::u16string postMessage;
  bool facebookOn = false;
  std::u16string facebookToken;
  std::u16string twitterScreenName;   // display only
  std::u16string facebookUserName;    // display only
  std::u16string twitterAccountText;  // display only
  // Streaming service.
  std::u16string ustreamUserName;     // display only
  std::u16string ustreamAccessToken;  // non-empty means signed in
  std::u16string ustreamMacKey;
  std::uint64_t ustreamTokenCreatedAt = 0;  // seconds since 1970-01-01 UTC
  std::u16string channelUrl;
  std::u16string channelId;                       // decimal text
  std::int32_t channelIndex = 0;                  // display only
  std::vector<ChannelInfo> channels;              // display only
  std::u16string channelTitle;                    // display only
  std::u16string videoSize;                       // code as decimal text
  std::vector<VideoSizeChoice> videoSizeChoices;  // display only
  bool recordOn = false;
  std::u16string title;
  std::u16string description;
  std::u16string ustreamExtraText;  // carried from the camera and written back unchanged
  // Wi-Fi access point.
  std::u16string wifiSsid;
  std::u16string wifiPassword;
  std::int32_t wifiSecurity = 0;  // 0 None, 1 WEP, 2 WPA
  bool wifiKeyIsHex = false;

  // Not owned; null until the main window attaches itself.
  SettingsOwner* owner = nullptr;

  // Setters that tell the owner (when set) after storing.
  void SetTwitterToken(std::u16string value);
  void SetFacebookToken(std::u16string value);
  void SetWifiSsid(std::u16string value);
  void SetWifiPassword(std::u16string value);
  void SetUstreamMacKey(std::u16string value);
  void SetChannelId(std::uint32_t value);  // stored as decimal text

  // Setters that only store.
  void SetUstreamUserName(std::u16string value);
  void SetUstreamAccessToken(std::u16string value);
  void SetChannelUrl(std::u16string value);
  void SetChannelTitle(std::u16string value);

  // Calls owner->RefreshStatus() when an owner is set.
  void NotifyOwner() const;
};

// Decimal text of an unsigned value ("%u").
std::u16string DecimalText(std::uint64_t value);

// The unsigned number that the leading decimal digits of a text give (after
// leading blanks), 0 without digits; values beyond 32 bits saturate.
std::uint32_t LeadingUnsigned(const std::u16string& text);

// Copies every field of the model into the snapshot (lists element by
// element). The snapshot gets no owner: it never notifies anyone.
void SnapshotSettings(const CameraSettings& settings, CameraSettings& atRead);

// True when the model holds the same transferable values as the snapshot.
// The Wi-Fi password counts only when either side uses a security method:
// with None on both sides a changed password is no change. The video size is
// compared as the numbers its leading digits give. Display-only fields, the
// lists and the third streaming text are not compared.
bool SettingsUnchanged(const CameraSettings& settings, const CameraSettings& atRead);

}  // namespace velmora
