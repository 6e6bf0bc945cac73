/*
 * Converts camera settings to JSON text and turns such text back into a checked SettingsEdit,
 * which is applied to the model in a separate step. Two tables describe the text and flag
 * settings, and the checking, writing and applying code all look settings up there; security,
 * video size, channel and token time are handled by hand. Reading runs the parser twice over the
 * same text, first for syntax and depth, then to check each value at the place where it stands. A
 * failed read leaves an empty edit, so callers must test the result before ApplySettingsEdit
 * changes the model.
 */
#include "cli/settings_json.h"

#include <array>
#include <map>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/readiness.h"
#include "core/settings_limits.h"
#include "core/text.h"

namespace velmora::cli {
namespace {

using Json = nlohmann::ordered_json;

// One text setting: where it stands in the JSON, which member of CameraSettings holds it, and its
// limits. The member pointer lets the same code read or write whichever text a row names.
struct TextField {
  std::string_view group;
  std::string_view key;
  std::u16string CameraSettings::*member;
  std::size_t maxUnits;  // 0: only the record's room limits it
  std::size_t maxBytes;  // room in the camera record
  // Written as the mask unless secrets are asked for, and the mask is understood when read back.
  bool secret;
};

// One true/false setting, found and applied in the same way as a TextField.
struct FlagField {
  std::string_view group;
  std::string_view key;
  bool CameraSettings::*member;
};

constexpr std::string_view kWifi = "wifi";
constexpr std::string_view kSocial = "socialMedia";
constexpr std::string_view kStreaming = "streaming";
constexpr std::string_view kCameras = "cameras";

// A new row is at once accepted in files and applied to the model, but SettingsToJson names its
// keys itself and needs a line of its own for it.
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

// keyIsHex is listed so that it can be written and its type checked; CheckMember never passes its
// value on.
const std::array<FlagField, 4> kFlagFields{{
    {kWifi, "keyIsHex", &CameraSettings::wifiKeyIsHex},
    {kSocial, "twitterOn", &CameraSettings::twitterOn},
    {kSocial, "facebookOn", &CameraSettings::facebookOn},
    {kStreaming, "recordOn", &CameraSettings::recordOn},
}};

// The one spelling of a setting's name, such as "wifi.ssid". It is the key of the edit's maps as
// well as the name in error texts, so CheckText and ApplySettingsEdit must both build it here.
std::string Path(std::string_view group, std::string_view key) {
  return std::string(group) + "." + std::string(key);
}

// The range test guards the array index. A number outside the range is written as its decimal
// digits, so that an unexpected value still shows in the output.
std::string SecurityName(std::int32_t security) {
  if (security >= limits::kSecurityMin && security <= limits::kSecurityMax) {
    return std::string(limits::kSecurityNames[static_cast<std::size_t>(security)]);
  }
  return std::to_string(security);
}

// Returns a pointer into the constant table, or null when the group has no text of that name.
// CheckText and CheckMember can compare its `member` to single out one setting.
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

// Turns nlohmann's "[json.exception.parse_error.101] parse error at line 2,
// column 5: ..." into "line 2, column 5: ...".
std::string ParseErrorText(const char* what) {
  const std::string text = what;
  const std::size_t at = text.find(" at line ");
  if (at != std::string::npos) return text.substr(at + 4);
  // Messages without a position lose only their bracketed prefix, and one without a bracket is
  // passed on whole.
  const std::size_t close = text.find("] ");
  return close == std::string::npos ? text : text.substr(close + 2);
}

// The mask is tested before the limits and nothing is stored until every test has passed. An empty
// text is valid and is stored, which clears the setting; leaving the key out is what keeps it.
bool CheckText(const Json& value, const TextField& f, SettingsEdit& edit, std::string& error) {
  const std::string path = Path(f.group, f.key);
  if (!value.is_string()) {
    error = path + ": must be a text";
    return false;
  }
  const std::string& utf8 = value.get_ref<const std::string&>();
  // Only a secret treats "***" as the mask; a title of "***" is stored as those three characters.
  // A masked password still sets passwordGiven, so that the key rule runs again on the current
  // one.
  if (f.secret && utf8 == kSecretMask) {
    if (f.member == &CameraSettings::wifiPassword) edit.passwordGiven = true;
    return true;  // keep the current secret
  }
  if (utf8.find('\0') != std::string::npos) {
    error = path + ": must not contain a zero character";
    return false;
  }
  const std::u16string text = Utf8ToWide(utf8);
  // The two limits measure different things: this one counts 16-bit units of the converted text,
  // the next one bytes of the UTF-8. An accented letter can be one unit but two bytes, so a text
  // may pass here and still be too big for the record.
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

// The parser stores -1 as a signed number and 3.0 as a floating one, so both fail the type test,
// which has to come before the value is read. A whole number too big for 64 bits arrives as a
// floating one and is refused too.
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
    // The position of a name in the table is the number the model stores. Names must match
    // exactly, including case.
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

// Checks one value and files it in the part of the edit that fits its type: texts, flags or one of
// the separate numbers. On failure the edit keeps what earlier settings put there, and
// ParseSettings clears it.
bool CheckMember(std::string_view group, const std::string& key, const Json& value,
                 SettingsEdit& edit, std::string& error) {
  const std::string path = Path(group, key);
  if (const TextField* f = FindText(group, key)) return CheckText(value, *f, edit, error);
  if (const FlagField* f = FindFlag(group, key)) {
    if (!value.is_boolean()) {
      error = path + ": must be true or false";
      return false;
    }
    // Leaving keyIsHex out of the flags keeps the flag loop of ApplySettingsEdit from writing the
    // file's value over the computed one.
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
    // The limit is the largest 32-bit value, so the cast below loses nothing.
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

// "cameras" is left out on purpose: SettingsCheck handles it before asking here.
bool IsGroup(std::string_view name) {
  return name == kWifi || name == kSocial || name == kStreaming;
}

// Whether CheckMember knows the key (and so would not call it unknown).
bool IsSetting(std::string_view group, std::string_view key) {
  // Must list the same keys as CheckMember. A setting known only there would be refused by
  // SettingsCheck at its key, before its value is seen.
  if (FindText(group, key) != nullptr || FindFlag(group, key) != nullptr) return true;
  return (group == kWifi && key == "security") ||
         (group == kStreaming &&
          (key == "videoSize" || key == "channelId" || key == "tokenCreatedAt"));
}

// The first pass over a settings file: its syntax and its depth only. No
// value is kept.
class SyntaxCheck : public nlohmann::json_sax<Json> {
 public:
  // Returning true lets the parser go on. Plain values need no check in this pass, as the parser
  // itself has already found them well formed.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Open(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(); }
  bool end_array() override { return Close(); }
  // The parser calls this for malformed input; the false returned becomes the result of sax_parse.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error = ParseErrorText(e.what());
    return false;
  }

  std::string error;

 private:
  bool Open() {
    // Objects and arrays count alike. Eight open levels are allowed, and the ninth is refused
    // before it is entered.
    if (depth_ >= kMaxDepth) {
      error = "the settings are nested too deeply";
      return false;
    }
    ++depth_;
    return true;
  }
  bool Close() {
    --depth_;
    return true;
  }
  int depth_ = 0;
};

// The second pass: each group and setting is checked where it stands, so the
// first unknown or repeated key ends the reading at once and the work stays
// linear in the size of the file. With `perCamera` (the provisioning file of
// apply) a top-level "cameras" object holds one more set of groups per
// serial number.
class SettingsCheck : public nlohmann::json_sax<Json> {
 public:
  // Keeps references to the caller's edit and map and writes into them while parsing, so both must
  // outlive this object.
  SettingsCheck(SettingsEdit& edit, std::map<std::string, SettingsEdit>* perCamera)
      : common_(edit), perCamera_(perCamera) {}

  // Every plain value goes to Value, which knows from the depth what belongs there. A null is
  // accepted nowhere and gets the same error as any other wrong type.
  bool null() override { return Value(Json(nullptr)); }
  bool boolean(bool value) override { return Value(Json(value)); }
  bool number_integer(number_integer_t value) override { return Value(Json(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Value(Json(value)); }
  bool number_float(number_float_t value, const string_t&) override { return Value(Json(value)); }
  bool string(string_t& value) override { return Value(Json(std::move(value))); }
  bool binary(binary_t&) override { return Value(Json::binary({})); }
  bool start_object(std::size_t) override {
    // "cameras" and each camera's section open further levels; anywhere
    // else, a setting holds no object.
    const bool cameraLevel = inCameras_ && (depth_ == 1 || depth_ == 2);
    // Two levels below the base is the place of a setting's value. The empty object stands in for
    // the real one so that CheckMember refuses it with the error for that setting's type.
    if (!cameraLevel && depth_ == base_ + 2) return Value(Json::object());
    ++depth_;
    return true;
  }
  bool key(string_t& name) override {
    // Without `perCamera` the name falls through to the group test below, which refuses it with a
    // hint about 'apply'.
    if (depth_ == 1 && perCamera_ != nullptr && name == kCameras) {
      if (!seen_.insert(name).second) return Fail("\"" + name + "\" is given twice");
      inCameras_ = true;
      return true;
    }
    if (inCameras_ && depth_ == 2) {
      // A serial number: its groups follow one level further in.
      if (name.empty()) return Fail(std::string(kCameras) + ": a serial number must not be empty");
      if (!serials_.insert(name).second)
        return Fail(std::string(kCameras) + ": \"" + name + "\" is given twice");
      where_ = std::string(kCameras) + "." + name + ".";
      // The entry is created even if the section turns out to be empty. Pointers to elements of a
      // std::map stay good when others are added, so edit_ survives later serial numbers.
      edit_ = &(*perCamera_)[name];
      // Each camera may give the same groups and settings again, so repeats are tracked per
      // section.
      cameraSeen_.clear();
      // With base_ at 2 the tests below work unchanged inside a section: its groups are keys at
      // depth 3 and its settings at depth 4, instead of 1 and 2.
      base_ = 2;
      return true;
    }
    std::set<std::string>& seen = base_ == 0 ? seen_ : cameraSeen_;
    if (depth_ == base_ + 1) {
      if (!IsGroup(name)) {
        std::string text = name + ": unknown group (expected wifi, socialMedia or streaming)";
        if (name == kCameras) text += "; only 'apply' reads settings per camera";
        return Fail(where_ + text);
      }
      // Groups are remembered as "wifi" and settings as "wifi.ssid", so one set serves both
      // without clashes.
      if (!seen.insert(name).second) return Fail(where_ + "\"" + name + "\" is given twice");
      group_ = name;
      return true;
    }
    if (!IsSetting(group_, name)) return Fail(where_ + Path(group_, name) + ": unknown setting");
    if (!seen.insert(Path(group_, name)).second)
      return Fail(where_ + "\"" + name + "\" is given twice");
    key_ = name;
    return true;
  }
  bool end_object() override {
    // Counting down first makes the tests below see the depth outside the closed object. The end
    // of a group in a camera's section goes from 4 to 3 and changes nothing, the section's own end
    // gives 2, and the end of "cameras" gives 1.
    --depth_;
    if (inCameras_ && depth_ == 2) {  // the end of one camera's groups
      base_ = 0;
      // Groups that follow "cameras" in the file are common ones again.
      edit_ = &common_;
      where_.clear();
    } else if (inCameras_ && depth_ == 1) {  // the end of "cameras"
      inCameras_ = false;
    }
    return true;
  }
  // No setting takes an array, so Value refuses it at every depth, with the error that fits the
  // place.
  bool start_array(std::size_t) override { return Value(Json::array()); }
  bool end_array() override { return true; }  // never reached: arrays are refused
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    return Fail(ParseErrorText(e.what()));
  }

  std::string error;

 private:
  bool Value(const Json& value) {
    if (depth_ == 0) return Fail("the settings must be a JSON object");
    // The two tests for "cameras" must come before the general ones. Here base_ is still 0, so the
    // group test would match and name whichever group came last.
    if (inCameras_ && depth_ == 1) {
      return Fail(std::string(kCameras) + ": must be a JSON object of serial numbers");
    }
    // A serial number whose value is no object, such as "cameras": { "S": 5 }. Without this test
    // the value would reach CheckMember under the group and key met before. The final dot of
    // where_ is cut off for the message.
    if (inCameras_ && depth_ == 2) {
      return Fail(where_.substr(0, where_.size() - 1) + ": must be a JSON object");
    }
    if (depth_ == base_ + 1) return Fail(where_ + group_ + ": must be a JSON object");
    // CheckMember names only "group.key"; the prefix added below tells which camera's section is
    // meant.
    if (!CheckMember(group_, key_, value, *edit_, error)) {
      error = where_ + error;
      return false;
    }
    return true;
  }
  bool Fail(std::string text) {
    error = std::move(text);
    return false;
  }

  SettingsEdit& common_;
  std::map<std::string, SettingsEdit>* perCamera_;  // null: no "cameras" section
  // Starts at common_, which is declared earlier and therefore initialised first.
  SettingsEdit* edit_ = &common_;                   // where the settings met now go
  int depth_ = 0;                                   // 0 outside, 1 in the settings, 2 in a group
  int base_ = 0;                                    // 2 inside one camera's section
  bool inCameras_ = false;
  std::string where_;  // "cameras.S." inside a camera's section
  std::string group_;
  std::string key_;
  std::set<std::string> seen_;        // groups and "group.key" paths met so far
  std::set<std::string> serials_;     // serial numbers met so far
  std::set<std::string> cameraSeen_;  // the same within the current camera
};

// Both passes over `text`; per-camera sections are read only with `perCamera`.
bool ParseSettings(const std::string& text, SettingsEdit& edit,
                   std::map<std::string, SettingsEdit>* perCamera, std::string& error) {
  edit = SettingsEdit{};
  if (perCamera != nullptr) perCamera->clear();
  // Malformed JSON is reported wherever it is, before anything else.
  SyntaxCheck syntax;
  // This pass sees the whole text, so a syntax error near the end is reported even when an unknown
  // key stands before it.
  if (!Json::sax_parse(text, &syntax)) {
    error = syntax.error;
    return false;
  }
  SettingsCheck settings(edit, perCamera);
  if (!Json::sax_parse(text, &settings)) {
    error = settings.error;
    // Settings before the mistake were already stored; clearing them keeps a caller from applying
    // half a file.
    edit = SettingsEdit{};
    if (perCamera != nullptr) perCamera->clear();
    return false;
  }
  return true;
}

}  // namespace

// The ordered JSON type keeps keys as they are added, so the calls below fix the order of the
// output.
std::string SettingsToJson(const CameraSettings& s, bool showSecrets) {
  Json doc = {{kWifi, Json::object()}, {kSocial, Json::object()}, {kStreaming, Json::object()}};
  auto text = [&](std::string_view group, std::string_view key) {
    // The result is used without a null test: each key passed to this helper must have a row in
    // kTextFields, and those passed to `flag` one in kFlagFields.
    const TextField& f = *FindText(group, key);
    const std::u16string& value = s.*f.member;
    // An empty secret is not masked, so the reader can tell that none is set.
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
  // Written as a JSON number, as videoSize is, because CheckMember accepts nothing else for them
  // when the file is read back.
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

// The null map is what makes a "cameras" section an error here.
bool ParseSettingsFile(const std::string& text, SettingsEdit& edit, std::string& error) {
  return ParseSettings(text, edit, nullptr, error);
}

bool ParseProvisioningFile(const std::string& text, ProvisioningFile& file, std::string& error) {
  file = ProvisioningFile{};
  return ParseSettings(text, file.common, &file.perCamera, error);
}

// Changes only what the edit holds, so edits can be applied one after another: a camera's own edit
// after the common one overrides just the settings it names.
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
  // Runs after the security method and password are in place, because the rule needs the resulting
  // pair. If the edit gives only "WEP", it is worked out from that and the password the model
  // already had. An edit with neither leaves the flag alone.
  if (edit.security || edit.passwordGiven)
    s.wifiKeyIsHex = WifiKeyIsHex(s.wifiSecurity, s.wifiPassword);
  // Comes last, so that the owner is told once, with every change made.
  s.NotifyOwner();
}

}  // namespace velmora::cli
