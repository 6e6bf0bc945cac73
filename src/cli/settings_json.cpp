#include "cli/settings_json.h"

#include <array>
#include <set>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/readiness.h"
#include "core/settings_limits.h"
#include "core/text.h"

namespace velmora::cli {
namespace {

using Json = nlohmann::ordered_json;

struct TextField {
  std::string_view group;
  std::string_view key;
  std::u16string CameraSettings::*member;
  std::size_t maxUnits;  // 0: only the record's room limits it
  std::size_t maxBytes;  // room in the camera record
  bool secret;
};

struct FlagField {
  std::string_view group;
  std::string_view key;
  bool CameraSettings::*member;
};

constexpr std::string_view kWifi = "wifi";
constexpr std::string_view kSocial = "socialMedia";
constexpr std::string_view kStreaming = "streaming";
constexpr std::string_view kCameras = "cameras";

const std::array<TextField, 12> kTextFields{{
    {kWifi, "ssid", &CameraSettings::wifiSsid, limits::kSsidUnits, limits::kSsidBytes, false},
    {kWifi, "password", &CameraSettings::wifiPassword, limits::kPasswordUnits,
     limits::kPasswordBytes, true},
    {kSocial, "message", &CameraSettings::postMessage, limits::kMessageUnits, limits::kMessageBytes,
     false},
    {kSocial, "twitterToken", &CameraSettings::twitterToken, 0, limits::kSnsTokenBytes, true},
    {kSocial, "twitterTokenSecret", &CameraSettings::twitterTokenSecret, 0, limits::kSnsTokenBytes,
     true},
    {kSocial, "facebookToken", &CameraSettings::facebookToken, 0, limits::kSnsTokenBytes, true},
    {kStreaming, "accessToken", &CameraSettings::ustreamAccessToken, 0, limits::kUstreamTokenBytes,
     true},
    {kStreaming, "macKey", &CameraSettings::ustreamMacKey, 0, limits::kMacKeyBytes, true},
    {kStreaming, "channelUrl", &CameraSettings::channelUrl, 0, limits::kChannelUrlBytes, false},
    {kStreaming, "title", &CameraSettings::title, limits::kTitleUnits, limits::kStreamTextBytes,
     false},
    {kStreaming, "description", &CameraSettings::description, limits::kDescriptionUnits,
     limits::kStreamTextBytes, false},
    {kStreaming, "extraText", &CameraSettings::ustreamExtraText, 0, limits::kStreamTextBytes,
     false},
}};

const std::array<FlagField, 4> kFlagFields{{
    {kWifi, "keyIsHex", &CameraSettings::wifiKeyIsHex},
    {kSocial, "twitterOn", &CameraSettings::twitterOn},
    {kSocial, "facebookOn", &CameraSettings::facebookOn},
    {kStreaming, "recordOn", &CameraSettings::recordOn},
}};

std::string Path(std::string_view group, std::string_view key) {
  return std::string(group) + "." + std::string(key);
}

std::string SecurityName(std::int32_t security) {
  if (security >= limits::kSecurityMin && security <= limits::kSecurityMax) {
    return std::string(limits::kSecurityNames[static_cast<std::size_t>(security)]);
  }
  return std::to_string(security);
}

const TextField* FindText(std::string_view group, std::string_view key) {
  for (const TextField& f : kTextFields) {
    if (f.group == group && f.key == key) return &f;
  }
  return nullptr;
}

const FlagField* FindFlag(std::string_view group, std::string_view key) {
  for (const FlagField& f : kFlagFields) {
    if (f.group == group && f.key == key) return &f;
  }
  return nullptr;
}

// Deeply nested documents are no settings file; refusing them early keeps
// the parser's work small whatever the input.
constexpr int kMaxDepth = 8;
struct TooDeep {};

// Turns nlohmann's "[json.exception.parse_error.101] parse error at line 2,
// column 5: ..." into "line 2, column 5: ...".
std::string ParseErrorText(const char* what) {
  const std::string text = what;
  const std::size_t at = text.find(" at line ");
  if (at != std::string::npos) return text.substr(at + 4);
  const std::size_t close = text.find("] ");
  return close == std::string::npos ? text : text.substr(close + 2);
}

bool CheckText(const Json& value, const TextField& f, SettingsEdit& edit, std::string& error) {
  const std::string path = Path(f.group, f.key);
  if (!value.is_string()) {
    error = path + ": must be a text";
    return false;
  }
  const std::string& utf8 = value.get_ref<const std::string&>();
  if (f.secret && utf8 == kSecretMask) {
    if (f.member == &CameraSettings::wifiPassword) edit.passwordGiven = true;
    return true;  // keep the current secret
  }
  if (utf8.find('\0') != std::string::npos) {
    error = path + ": must not contain a zero character";
    return false;
  }
  const std::u16string text = Utf8ToWide(utf8);
  if (f.maxUnits != 0 && text.size() > f.maxUnits) {
    error = path + ": longer than " + std::to_string(f.maxUnits) + " characters";
    return false;
  }
  if (utf8.size() > f.maxBytes) {
    error = path + ": needs " + std::to_string(utf8.size()) +
            " bytes as UTF-8; the camera has room for " + std::to_string(f.maxBytes);
    return false;
  }
  edit.texts[path] = text;
  if (f.member == &CameraSettings::wifiPassword) edit.passwordGiven = true;
  return true;
}

bool CheckUnsigned(const Json& value, const std::string& path, std::uint64_t max,
                   std::uint64_t& out, std::string& error) {
  if (!value.is_number_unsigned() || value.get<std::uint64_t>() > max) {
    error = path + ": must be a whole number from 0 to " + std::to_string(max);
    return false;
  }
  out = value.get<std::uint64_t>();
  return true;
}

bool CheckSecurity(const Json& value, SettingsEdit& edit, std::string& error) {
  if (value.is_string()) {
    const std::string& name = value.get_ref<const std::string&>();
    for (std::size_t i = 0; i < limits::kSecurityNames.size(); ++i) {
      if (name == limits::kSecurityNames[i]) {
        edit.security = static_cast<std::int32_t>(i);
        return true;
      }
    }
  } else if (value.is_number_unsigned() && value.get<std::uint64_t>() <= limits::kSecurityMax) {
    edit.security = static_cast<std::int32_t>(value.get<std::uint64_t>());
    return true;
  }
  error = "wifi.security: must be \"None\", \"WEP\" or \"WPA\"";
  return false;
}

bool CheckMember(std::string_view group, const std::string& key, const Json& value,
                 SettingsEdit& edit, std::string& error) {
  const std::string path = Path(group, key);
  if (const TextField* f = FindText(group, key)) return CheckText(value, *f, edit, error);
  if (const FlagField* f = FindFlag(group, key)) {
    if (!value.is_boolean()) {
      error = path + ": must be true or false";
      return false;
    }
    if (f->member != &CameraSettings::wifiKeyIsHex) edit.flags[path] = value.get<bool>();
    return true;
  }
  std::uint64_t number = 0;
  if (path == "wifi.security") return CheckSecurity(value, edit, error);
  if (path == "streaming.videoSize") {
    if (!CheckUnsigned(value, path, limits::kVideoSizeMax, number, error)) return false;
    edit.videoSize = static_cast<std::uint32_t>(number);
    return true;
  }
  if (path == "streaming.channelId") {
    if (!CheckUnsigned(value, path, 0xFFFFFFFFu, number, error)) return false;
    edit.channelId = static_cast<std::uint32_t>(number);
    return true;
  }
  if (path == "streaming.tokenCreatedAt") {
    if (!CheckUnsigned(value, path, UINT64_MAX, number, error)) return false;
    edit.tokenCreatedAt = number;
    return true;
  }
  error = path + ": unknown setting";
  return false;
}

}  // namespace

std::string SettingsToJson(const CameraSettings& s, bool showSecrets) {
  Json doc = {{kWifi, Json::object()}, {kSocial, Json::object()}, {kStreaming, Json::object()}};
  auto text = [&](std::string_view group, std::string_view key) {
    const TextField& f = *FindText(group, key);
    const std::u16string& value = s.*f.member;
    const bool mask = f.secret && !showSecrets && !value.empty();
    doc[group][key] = mask ? std::string(kSecretMask) : WideToUtf8(value);
  };
  auto flag = [&](std::string_view group, std::string_view key) {
    doc[group][key] = s.*FindFlag(group, key)->member;
  };

  text(kWifi, "ssid");
  doc[kWifi]["security"] = SecurityName(s.wifiSecurity);
  text(kWifi, "password");
  flag(kWifi, "keyIsHex");

  text(kSocial, "message");
  flag(kSocial, "twitterOn");
  text(kSocial, "twitterToken");
  text(kSocial, "twitterTokenSecret");
  flag(kSocial, "facebookOn");
  text(kSocial, "facebookToken");

  text(kStreaming, "accessToken");
  text(kStreaming, "macKey");
  doc[kStreaming]["tokenCreatedAt"] = s.ustreamTokenCreatedAt;
  doc[kStreaming]["channelId"] = LeadingUnsigned(s.channelId);
  text(kStreaming, "channelUrl");
  doc[kStreaming]["videoSize"] = LeadingUnsigned(s.videoSize);
  flag(kStreaming, "recordOn");
  text(kStreaming, "title");
  text(kStreaming, "description");
  text(kStreaming, "extraText");
  // Texts from the camera may hold bytes that are not UTF-8; they were
  // replaced when decoded, and any left are replaced again here.
  return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

namespace {

// Parses the JSON of a settings file: no key twice in one object, not
// nested too deeply, an object at the top.
bool ParseDocument(const std::string& text, Json& doc, std::string& error) {
  std::string duplicate;
  std::vector<std::set<std::string>> keys;
  const Json::parser_callback_t watch = [&](int depth, nlohmann::json::parse_event_t event,
                                            Json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    if (event == Event::object_start || event == Event::array_start) {
      if (depth >= kMaxDepth) throw TooDeep{};
      if (event == Event::object_start) keys.emplace_back();
    } else if (event == Event::object_end) {
      if (!keys.empty()) keys.pop_back();
    } else if (event == Event::key && !keys.empty()) {
      const std::string& key = parsed.get_ref<const std::string&>();
      if (!keys.back().insert(key).second && duplicate.empty()) duplicate = key;
    }
    return true;
  };

  try {
    doc = Json::parse(text, watch);
  } catch (const nlohmann::json::parse_error& e) {
    error = ParseErrorText(e.what());
    return false;
  } catch (const nlohmann::json::exception& e) {
    // A number too large for any JSON number type (out_of_range 406).
    error = ParseErrorText(e.what());
    return false;
  } catch (const TooDeep&) {
    error = "the settings are nested too deeply";
    return false;
  }
  if (!duplicate.empty()) {
    error = "\"" + duplicate + "\" is given twice";
    return false;
  }
  if (!doc.is_object()) {
    error = "the settings must be a JSON object";
    return false;
  }
  return true;
}

// Reads the groups of one object into `edit`; `skip` is a top-level key
// read elsewhere ("" for none).
bool ReadGroups(const Json& doc, SettingsEdit& edit, std::string& error,
                std::string_view skip = {}) {
  edit = SettingsEdit{};
  for (const auto& [group, members] : doc.items()) {
    if (!skip.empty() && group == skip) continue;
    if (group != kWifi && group != kSocial && group != kStreaming) {
      error = group + ": unknown group (expected wifi, socialMedia or streaming)";
      if (group == kCameras) error += "; only 'apply' reads settings per camera";
      return false;
    }
    if (!members.is_object()) {
      error = group + ": must be a JSON object";
      return false;
    }
    for (const auto& [key, value] : members.items()) {
      if (!CheckMember(group, key, value, edit, error)) return false;
    }
  }
  return true;
}

}  // namespace

bool ParseSettingsFile(const std::string& text, SettingsEdit& edit, std::string& error) {
  edit = SettingsEdit{};
  Json doc;
  return ParseDocument(text, doc, error) && ReadGroups(doc, edit, error);
}

bool ParseProvisioningFile(const std::string& text, ProvisioningFile& file, std::string& error) {
  file = ProvisioningFile{};
  Json doc;
  if (!ParseDocument(text, doc, error) || !ReadGroups(doc, file.common, error, kCameras)) {
    return false;
  }
  const auto cameras = doc.find(kCameras);
  if (cameras == doc.end()) return true;
  if (!cameras->is_object()) {
    error = std::string(kCameras) + ": must be a JSON object of serial numbers";
    return false;
  }
  for (const auto& [serial, settings] : cameras->items()) {
    const std::string where = std::string(kCameras) + "." + serial;
    if (serial.empty()) {
      error = std::string(kCameras) + ": a serial number must not be empty";
      return false;
    }
    if (!settings.is_object()) {
      error = where + ": must be a JSON object";
      return false;
    }
    SettingsEdit edit;
    if (!ReadGroups(settings, edit, error)) {
      error = where + "." + error;
      return false;
    }
    file.perCamera[serial] = std::move(edit);
  }
  return true;
}

void ApplySettingsEdit(const SettingsEdit& edit, CameraSettings& s) {
  for (const TextField& f : kTextFields) {
    if (auto it = edit.texts.find(Path(f.group, f.key)); it != edit.texts.end())
      s.*f.member = it->second;
  }
  for (const FlagField& f : kFlagFields) {
    if (auto it = edit.flags.find(Path(f.group, f.key)); it != edit.flags.end())
      s.*f.member = it->second;
  }
  if (edit.security) s.wifiSecurity = *edit.security;
  if (edit.videoSize) s.videoSize = DecimalText(*edit.videoSize);
  if (edit.channelId) s.SetChannelId(*edit.channelId);
  if (edit.tokenCreatedAt) s.ustreamTokenCreatedAt = *edit.tokenCreatedAt;
  if (edit.security || edit.passwordGiven)
    s.wifiKeyIsHex = WifiKeyIsHex(s.wifiSecurity, s.wifiPassword);
  s.NotifyOwner();
}

}  // namespace velmora::cli
