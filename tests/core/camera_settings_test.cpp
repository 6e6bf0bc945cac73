/*
 * Checks the CameraSettings model: its setters, the parsing of a leading number, and the copy and
 * comparison that tell whether settings were edited. An owner that counts its calls shows which
 * setters announce a change. Filled builds a model with values in the compared fields; the
 * comparison tests take it as the state at reading, alter a second one and ask SettingsUnchanged
 * whether the two still match. The values in Filled therefore matter to the tables below it.
 */
#include "core/camera_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace velmora {
namespace {

struct CountingOwner : SettingsOwner {
  int calls = 0;
  void RefreshStatus() override { ++calls; }
};

// A new model has no owner, which is why the setters have to work with a null one.
TEST(CameraSettings, NewModelIsEmpty) {
  const CameraSettings s;
  EXPECT_FALSE(s.twitterOn);
  EXPECT_TRUE(s.wifiSsid.empty());
  EXPECT_TRUE(s.channels.empty());
  EXPECT_EQ(s.ustreamTokenCreatedAt, 0u);
  EXPECT_EQ(s.owner, nullptr);
}

TEST(CameraSettings, SettersNotifyOnlyWhereStatusDepends) {
  // Each row pairs a setter with a check of the field it writes, so a setter that stores into
  // another field fails. notifies says whether a RefreshStatus call is expected.
  struct Case {
    const char* name;
    std::function<void(CameraSettings&)> set;
    std::function<bool(const CameraSettings&)> stored;
    bool notifies;
  } cases[] = {
      {"twitterToken", [](CameraSettings& s) { s.SetTwitterToken(u"v"); },
       [](const CameraSettings& s) { return s.twitterToken == u"v"; }, true},
      {"facebookToken", [](CameraSettings& s) { s.SetFacebookToken(u"v"); },
       [](const CameraSettings& s) { return s.facebookToken == u"v"; }, true},
      {"wifiSsid", [](CameraSettings& s) { s.SetWifiSsid(u"v"); },
       [](const CameraSettings& s) { return s.wifiSsid == u"v"; }, true},
      {"wifiPassword", [](CameraSettings& s) { s.SetWifiPassword(u"v"); },
       [](const CameraSettings& s) { return s.wifiPassword == u"v"; }, true},
      {"ustreamMacKey", [](CameraSettings& s) { s.SetUstreamMacKey(u"v"); },
       [](const CameraSettings& s) { return s.ustreamMacKey == u"v"; }, true},
      {"channelId", [](CameraSettings& s) { s.SetChannelId(4294967295u); },
       [](const CameraSettings& s) { return s.channelId == u"4294967295"; }, true},
      {"ustreamUserName", [](CameraSettings& s) { s.SetUstreamUserName(u"v"); },
       [](const CameraSettings& s) { return s.ustreamUserName == u"v"; }, false},
      {"ustreamAccessToken", [](CameraSettings& s) { s.SetUstreamAccessToken(u"v"); },
       [](const CameraSettings& s) { return s.ustreamAccessToken == u"v"; }, false},
      {"channelUrl", [](CameraSettings& s) { s.SetChannelUrl(u"v"); },
       [](const CameraSettings& s) { return s.channelUrl == u"v"; }, false},
      {"channelTitle", [](CameraSettings& s) { s.SetChannelTitle(u"v"); },
       [](const CameraSettings& s) { return s.channelTitle == u"v"; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountingOwner owner;
    CameraSettings s;
    c.set(s);  // without an owner nothing is called
    EXPECT_TRUE(c.stored(s));
    // A fresh model clears the value stored by the first call, so the second check cannot pass on
    // old data. It also resets owner, so the owner is assigned after it.
    s = CameraSettings{};
    s.owner = &owner;
    c.set(s);
    EXPECT_TRUE(c.stored(s));
    // A notifying setter calls the owner exactly once; a second refresh for one edit fails too.
    EXPECT_EQ(owner.calls, c.notifies ? 1 : 0);
  }
}

TEST(CameraSettings, ChannelIdZero) {
  CameraSettings s;
  // Zero is stored as the text 0, not as empty text.
  s.SetChannelId(0);
  EXPECT_EQ(s.channelId, u"0");
}

TEST(LeadingUnsigned, Table) {
  // Reading skips a leading blank and stops at the first non-digit, so 640x360 gives 640. Text
  // without leading digits, -1 included, gives 0, and a number above 32 bits is held at 4294967295
  // instead of wrapping.
  struct Case {
    std::u16string text;
    std::uint32_t value;
  } cases[] = {
      {u"", 0},
      {u"3", 3},
      {u"640x360", 640},
      {u" 12", 12},
      {u"abc", 0},
      {u"4294967295", 4294967295u},
      {u"99999999999", 4294967295u},
      {u"-1", 0},
  };
  for (const Case& c : cases) {
    // Copying code units to char is enough for the message because the inputs are ASCII.
    EXPECT_EQ(LeadingUnsigned(c.text), c.value) << std::string(c.text.begin(), c.text.end());
  }
}

CameraSettings Filled() {
  CameraSettings s;
  s.twitterOn = true;
  s.twitterToken = u"tt";
  s.twitterTokenSecret = u"ts";
  s.postMessage = u"m";
  s.facebookOn = true;
  s.facebookToken = u"ft";
  s.ustreamAccessToken = u"at";
  s.ustreamMacKey = u"mk";
  // Both 32-bit halves are 1, so a test can change either one alone.
  s.ustreamTokenCreatedAt = 0x100000001ull;
  s.channelUrl = u"u";
  s.channelId = u"5";
  s.videoSize = u"3";
  s.recordOn = true;
  s.title = u"t";
  s.description = u"d";
  s.wifiSsid = u"ssid";
  s.wifiPassword = u"pw";
  // With a security method set the password takes part in the comparison; 0 would take it out.
  s.wifiSecurity = 2;
  s.wifiKeyIsHex = false;
  return s;
}

TEST(SnapshotSettings, CopiesEverythingButTheOwner) {
  CountingOwner owner;
  CameraSettings s = Filled();
  // Filled leaves both lists empty, so they get entries here to show that they are copied.
  s.channels = {ChannelInfo{1, u"a", u"b", u"c", u"d", true}};
  s.videoSizeChoices = {{1, u"640 x 360"}};
  s.owner = &owner;
  CameraSettings atRead;
  SnapshotSettings(s, atRead);
  EXPECT_EQ(atRead.channels, s.channels);
  EXPECT_EQ(atRead.videoSizeChoices, s.videoSizeChoices);
  EXPECT_EQ(atRead.owner, nullptr);
  // The two models differ in owner here, so this also shows that owner is not compared.
  EXPECT_TRUE(SettingsUnchanged(s, atRead));
  // The snapshot is independent of later edits.
  s.SetWifiSsid(u"other");
  EXPECT_EQ(atRead.wifiSsid, u"ssid");
  EXPECT_FALSE(SettingsUnchanged(s, atRead));
}

TEST(SettingsUnchanged, EachTransferableFieldCounts) {
  // unchanged is the expected answer after the edit. channelId is compared as text, so 05 differs
  // from 5, while videoSize is compared by its leading number, so 3 (1280 x 720) still equals 3.
  // The last row edits several fields at once and expects that none of them counts.
  struct Case {
    const char* name;
    std::function<void(CameraSettings&)> edit;
    bool unchanged;
  } cases[] = {
      {"twitterOn", [](CameraSettings& s) { s.twitterOn = false; }, false},
      {"twitterToken", [](CameraSettings& s) { s.twitterToken = u"x"; }, false},
      {"twitterTokenSecret", [](CameraSettings& s) { s.twitterTokenSecret = u"x"; }, false},
      {"postMessage", [](CameraSettings& s) { s.postMessage = u"M"; }, false},
      {"facebookOn", [](CameraSettings& s) { s.facebookOn = false; }, false},
      {"facebookToken", [](CameraSettings& s) { s.facebookToken = u"x"; }, false},
      {"ustreamAccessToken", [](CameraSettings& s) { s.ustreamAccessToken = u"x"; }, false},
      {"ustreamMacKey", [](CameraSettings& s) { s.ustreamMacKey = u"x"; }, false},
      {"issue time low half", [](CameraSettings& s) { s.ustreamTokenCreatedAt = 0x100000002ull; },
       false},
      {"issue time high half", [](CameraSettings& s) { s.ustreamTokenCreatedAt = 0x200000001ull; },
       false},
      {"channelUrl", [](CameraSettings& s) { s.channelUrl = u"x"; }, false},
      {"channelId", [](CameraSettings& s) { s.channelId = u"05"; }, false},
      {"videoSize", [](CameraSettings& s) { s.videoSize = u"1"; }, false},
      {"videoSize same number", [](CameraSettings& s) { s.videoSize = u"3 (1280 x 720)"; }, true},
      {"recordOn", [](CameraSettings& s) { s.recordOn = false; }, false},
      {"title case", [](CameraSettings& s) { s.title = u"T"; }, false},
      {"description", [](CameraSettings& s) { s.description = u"x"; }, false},
      {"wifiSsid", [](CameraSettings& s) { s.wifiSsid = u"x"; }, false},
      {"wifiSecurity", [](CameraSettings& s) { s.wifiSecurity = 1; }, false},
      {"wifiKeyIsHex", [](CameraSettings& s) { s.wifiKeyIsHex = true; }, false},
      {"wifiPassword with WPA", [](CameraSettings& s) { s.wifiPassword = u"x"; }, false},
      {"ustreamExtraText", [](CameraSettings& s) { s.ustreamExtraText = u"x"; }, true},
      {"display fields",
       [](CameraSettings& s) {
         s.twitterScreenName = u"x";
         s.facebookUserName = u"x";
         s.twitterAccountText = u"x";
         s.ustreamUserName = u"x";
         s.channelIndex = 4;
         s.channelTitle = u"x";
         s.channels.push_back({});
         s.videoSizeChoices.push_back({});
       },
       true},
  };
  const CameraSettings atRead = Filled();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from a new model, so the result comes from that row's edit alone.
    CameraSettings s = Filled();
    c.edit(s);
    EXPECT_EQ(SettingsUnchanged(s, atRead), c.unchanged);
  }
}

TEST(SettingsUnchanged, PasswordCountsOnlyWithASecurityMethod) {
  struct Case {
    std::int32_t modelSecurity;
    std::int32_t snapshotSecurity;
    bool unchanged;  // after editing only the password
  } cases[] = {
      {0, 0, true},   // None on both sides: the password is not used
      {1, 1, false},  // WEP
      {2, 2, false},  // WPA
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modelSecurity);
    CameraSettings atRead = Filled();
    atRead.wifiSecurity = c.snapshotSecurity;
    // The security values of a row are equal on both sides, so the password is the only difference
    // left.
    CameraSettings s = atRead;
    s.wifiSecurity = c.modelSecurity;
    s.wifiPassword = u"changed";
    EXPECT_EQ(SettingsUnchanged(s, atRead), c.unchanged);
  }
}

}  // namespace
}  // namespace velmora
