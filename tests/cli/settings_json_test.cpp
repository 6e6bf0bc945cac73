/*
 * Checks in this process, with no camera, how settings become JSON text and come back, and how the
 * command line is parsed. Settings go through SettingsToJson, then ParseSettingsFile turns the
 * text into an edit, and ApplySettingsEdit lays that edit over a target. The target matters,
 * because whatever the file leaves out or masks keeps the target's value. Most cases start from
 * one sample whose values sit at the edges of their ranges. Refused input is recognised by a part
 * of its error message.
 */
#include "cli/settings_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/options.h"

namespace velmora::cli {
namespace {

// Several tests depend on these exact values: the password is ten hex digits with security 1,
// which makes the key a hex key; one token is empty; and the message holds a character outside
// ASCII.
CameraSettings Sample() {
  CameraSettings s;
  s.wifiSsid = u"net";
  s.wifiPassword = u"0123456789";
  s.wifiSecurity = 1;
  s.wifiKeyIsHex = true;
  s.postMessage = u"live \u00E9";
  s.twitterOn = true;
  s.twitterToken = u"tt";
  s.twitterTokenSecret = u"ts";
  s.facebookToken = u"";
  s.ustreamAccessToken = u"at";
  s.ustreamMacKey = u"mk";
  // The largest 64-bit value, 2^64 - 1. It would not survive a detour through a signed integer or
  // a double.
  s.ustreamTokenCreatedAt = 18446744073709551615ull;
  // The largest 32-bit value; 4294967296, one more, is refused in Rejections.
  s.channelId = u"4294967295";
  s.channelUrl = u"http://u/1";
  s.videoSize = u"3";
  s.recordOn = true;
  s.title = u"t";
  s.description = u"d";
  s.ustreamExtraText = u"x";
  return s;
}

TEST(SettingsJson, ClearRoundTripRestoresEveryTransferableField) {
  const CameraSettings s = Sample();
  SettingsEdit edit;
  std::string error;
  ASSERT_TRUE(ParseSettingsFile(SettingsToJson(s, true), edit, error)) << error;
  // The target starts from the defaults, so whatever matches the sample afterwards came through
  // the JSON text, apart from fields whose default is the same.
  CameraSettings back;
  ApplySettingsEdit(edit, back);
  EXPECT_TRUE(SettingsUnchanged(back, s));
  EXPECT_EQ(back.ustreamExtraText, u"x");
}

TEST(SettingsJson, MaskedRoundTripKeepsSecrets) {
  const CameraSettings s = Sample();
  const std::string masked = SettingsToJson(s, false);
  // The quotes belong to the search, so it looks for the token as a whole JSON value and not for
  // two letters inside some other word.
  EXPECT_EQ(masked.find("\"tt\""), std::string::npos);
  EXPECT_NE(masked.find("\"facebookToken\": \"\""), std::string::npos);  // empty stays empty
  SettingsEdit edit;
  std::string error;
  ASSERT_TRUE(ParseSettingsFile(masked, edit, error)) << error;
  CameraSettings target = s;
  // One plain field is changed first, to show that the edit is applied. The message has to come
  // back from the file while the masked secrets stay as the target has them.
  target.postMessage = u"other";
  ApplySettingsEdit(edit, target);
  EXPECT_TRUE(SettingsUnchanged(target, s));
}

TEST(SettingsJson, KeyIsHexFollowsSecurityAndPassword) {
  struct Case {
    const char* file;
    // The value expected after the edit is applied to Sample(), whatever the file says about the
    // key. In the last case "***" keeps the ten-digit password, but security 0 means that it is no
    // longer a hex key.
    bool hex;
  } cases[] = {
      {R"({"wifi": {"security": "WPA"}})", false},        // 10 digits are no WPA key
      {R"({"wifi": {"password": "abcdefABCD"}})", true},  // WEP, 10 hex digits
      {R"({"wifi": {"password": "abcdefABCG"}})", false},
      {R"({"wifi": {"keyIsHex": false}})", true},  // kept: derived, not taken
      {R"({"wifi": {"password": "***", "security": 0}})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SettingsEdit edit;
    std::string error;
    ASSERT_TRUE(ParseSettingsFile(c.file, edit, error)) << error;
    CameraSettings s = Sample();
    ApplySettingsEdit(edit, s);
    EXPECT_EQ(s.wifiKeyIsHex, c.hex);
  }
}

TEST(SettingsJson, Rejections) {
  struct Case {
    std::string file;
    std::string error;
  } cases[] = {
      {"", "line 1, column 1"},
      {"{\n\"wifi\": [\n}", "line 3, column 1"},
      {"[]", "must be a JSON object"},
      {R"({"wifi": 1})", "wifi: must be a JSON object"},
      {R"({"wifi": {"ssid": 5}})", "wifi.ssid: must be a text"},
      {R"({"wifi": {"ssid": "a\u0000b"}})", "wifi.ssid: must not contain a zero character"},
      {R"({"wifi": {"ssid": "a", "ssid": "b"}})", "\"ssid\" is given twice"},
      {R"({"wifi": {"password": ")" + std::string(65, 'p') + R"("}})",
       "wifi.password: longer than 64"},
      {R"({"wifi": {"security": 3}})", "wifi.security"},
      {R"({"wifi": {"security": -1}})", "wifi.security"},
      {R"({"streaming": {"videoSize": 1.0}})", "streaming.videoSize"},
      {R"({"streaming": {"channelId": 4294967296}})", "streaming.channelId"},
      {R"({"streaming": {"channelId": "5"}})", "streaming.channelId"},
      {R"({"streaming": {"tokenCreatedAt": -5}})", "streaming.tokenCreatedAt"},
      {R"({"streaming": {"accessToken": ")" + std::string(41, 'a') + R"("}})", "room for 40"},
      {R"({"streaming": {"extraText": ")" + std::string(401, 'a') + R"("}})", "room for 400"},
      {R"({"socialMedia": {"message": ")" + std::string(101, 'm') + R"("}})", "longer than 100"},
      {R"({"socialMedia": {"twitterOn": 1}})", "must be true or false"},
      {R"({"a":{"b":{"c":{"d":{"e":{"f":{"g":{"h":{"i":{}}}}}}}}}})", "nested too deeply"},
      {"{\"wifi\": {\"ssid\": \"\xFF\"}}", "line 1"},  // not UTF-8
      {R"({"streaming": {"videoSize": 22222e0000542398517085170659}})", "number overflow"},
      // Keys are checked as they come: the first bad one is named.
      {R"({"wifi": {"channel": 6, "ssid": 5, "ssid": 6}})", "wifi.channel: unknown setting"},
      {R"({"wifi": {"ssid": "a", "ssid": "b", "channel": 6}})", "\"ssid\" is given twice"},
      {R"({"bluetooth": {}, "bluetooth": {}})", "bluetooth: unknown group"},
      {R"({"wifi": {}, "streaming": {}, "wifi": {}})", "\"wifi\" is given twice"},
      {R"({"wifi": {"ssid": {"ssid": 1}}})", "wifi.ssid: must be a text"},
      {R"({"wifi": {"ssid": ["a"]}})", "wifi.ssid: must be a text"},
      {R"({"wifi": {"security": {}}})", "wifi.security"},
      {R"({"streaming": [1]})", "streaming: must be a JSON object"},
      {"5", "must be a JSON object"},
      // Malformed JSON is reported before any key, wherever it is.
      {R"({"bluetooth": {}, "wifi": {"ssid": "a",,}})", "line 1, column"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SettingsEdit edit;
    std::string error;
    EXPECT_FALSE(ParseSettingsFile(c.file, edit, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(SettingsJson, LimitsCountCharactersNotBytes) {
  // 100 two-byte characters: 100 characters, 200 bytes; fits the title.
  std::string title;
  // The two bytes are one character in UTF-8. A limit that counted bytes would see 200 and refuse
  // the title.
  for (int i = 0; i < 100; ++i) title += "\xC3\xA9";
  SettingsEdit edit;
  std::string error;
  EXPECT_TRUE(ParseSettingsFile(R"({"streaming": {"title": ")" + title + R"("}})", edit, error))
      << error;
}

// --virtual-camera takes a value only after "=", so a following "read" stays the command, while
// --device takes the next word. After "--" a word that begins with dashes is an ordinary argument.
TEST(CommandLine, Table) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string command;
  } cases[] = {
      {{"--virtual-camera", "read"}, true, "read"},
      {{"read", "--virtual-camera=/tmp/x"}, true, "read"},
      {{"--device", "/dev/sdb", "commands"}, true, "commands"},
      {{"--device=/dev/sdb", "commands"}, true, "commands"},
      {{"--device"}, false, ""},
      {{"--device="}, false, ""},
      {{"--virtual-camera="}, false, ""},
      {{"--virtual-camera", "--", "write", "--odd-name.json"}, true, "write"},
  };
  for (const Case& c : cases) {
    CliOptions options;
    std::string error;
    EXPECT_EQ(ParseCommandLine(c.args, options, error), c.ok) << error;
    // A refused line promises nothing about the options, so the command is compared for accepted
    // lines alone.
    if (c.ok) {
      EXPECT_EQ(options.command, c.command);
    }
  }
  CliOptions options;
  std::string error;
  ASSERT_TRUE(
      ParseCommandLine({"--virtual-camera", "--", "write", "--odd-name.json"}, options, error));
  EXPECT_EQ(options.arguments, std::vector<std::string>{"--odd-name.json"});
}

}  // namespace
}  // namespace velmora::cli
