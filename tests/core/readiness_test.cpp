/*
 * Checks the yes/no rules that decide whether camera settings are ready for use: Wi-Fi setup,
 * stream delivery, recording, social posting, and whether a Wi-Fi key counts as hexadecimal. Each
 * test walks a table of rows. The settings tests build a fresh CameraSettings per check, so no
 * value leaks from one row to the next, while the key test passes its two values directly. The
 * tests share no state and can run in any order.
 */
#include "core/readiness.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

// Complete means a non-empty SSID, a method from 0 to 2, and a password unless the method is 0.
// The rows with 3 and -1 carry an SSID and a password, so the method alone makes them fail.
TEST(IsSetupComplete, Table) {
  struct Case {
    const char16_t* ssid;
    std::int32_t security;
    const char16_t* password;
    bool complete;
  } cases[] = {
      {u"a", 1, u"p", true},                                  // no length rule
      {u"net", 2, u"", false},                                // WPA needs a password
      {u"net", 2, u"pw", true},   {u"net", 0, u"", true},     // None needs none
      {u"", 0, u"", false},                                   // no SSID, never complete
      {u"", 2, u"pw", false},     {u"net", 3, u"pw", false},  // unknown method
      {u"net", -1, u"pw", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.security);
    CameraSettings s;
    s.wifiSsid = c.ssid;
    s.wifiSecurity = c.security;
    s.wifiPassword = c.password;
    EXPECT_EQ(IsSetupComplete(s), c.complete);
  }
}

// Delivery needs token, channel and size as non-empty text, which is why channel "0" passes.
// Recording is judged on its own. The whole is complete when delivery is ready and recording is
// either off or ready: the signed-out row has a ready recording, yet the missing token keeps it
// incomplete.
TEST(StreamingReadiness, Table) {
  struct Case {
    const char* name;
    const char16_t* token;
    const char16_t* channelId;
    const char16_t* videoSize;
    bool recordOn;
    const char16_t* title;
    const char16_t* description;
    bool delivery;
    bool recording;
    bool complete;
  } cases[] = {
      {"all set, recording", u"t", u"1", u"3", true, u"T", u"D", true, true, true},
      {"signed out", u"", u"1", u"3", true, u"T", u"D", false, true, false},
      {"channel 0 still counts", u"t", u"0", u"1", false, u"", u"", true, false, true},
      {"no channel", u"t", u"", u"1", false, u"", u"", false, false, false},
      {"no size", u"t", u"1", u"", false, u"", u"", false, false, false},
      {"recording without title", u"t", u"1", u"1", true, u"", u"D", true, false, false},
      {"recording without description", u"t", u"1", u"1", true, u"T", u"", true, false, false},
      {"recording off, texts set", u"t", u"1", u"1", false, u"T", u"D", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CameraSettings s;
    s.ustreamAccessToken = c.token;
    s.channelId = c.channelId;
    s.videoSize = c.videoSize;
    s.recordOn = c.recordOn;
    s.title = c.title;
    s.description = c.description;
    EXPECT_EQ(IsDeliveryReady(s), c.delivery);
    EXPECT_EQ(IsRecordingReady(s), c.recording);
    EXPECT_EQ(IsStreamingComplete(s), c.complete);
  }
}

// Posting needs at least one service that is both on and signed in, and no service that is on
// without a sign-in. One stray facebook switch therefore turns a working twitter setup into false.
TEST(IsPostingOn, Table) {
  struct Case {
    const char* name;
    bool twitterSignedIn;
    bool twitterOn;
    bool facebookSignedIn;
    bool facebookOn;
    bool posting;
  } cases[] = {
      {"twitter on, facebook signed out", true, true, false, false, true},
      {"facebook on without sign-in spoils it", true, true, false, true, false},
      {"both signed in, both off", true, false, true, false, false},
      {"both on", true, true, true, true, true},
      {"facebook only", false, false, true, true, true},
      {"nothing", false, false, false, false, false},
      {"twitter on without sign-in only", false, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char16_t* message : {u"", u"hello"}) {  // the message never matters
      CameraSettings s;
      s.twitterToken = c.twitterSignedIn ? u"t" : u"";
      s.twitterOn = c.twitterOn;
      s.facebookToken = c.facebookSignedIn ? u"f" : u"";
      s.facebookOn = c.facebookOn;
      s.postMessage = message;
      EXPECT_EQ(IsPostingOn(s), c.posting);
    }
  }
}

// Method 1 takes 10 or 26 hexadecimal digits, method 2 takes 64. Length and digits must both fit,
// so 63 digits fail for method 2.
TEST(WifiKeyIsHex, Table) {
  struct Case {
    std::int32_t security;
    std::u16string password;
    bool hex;
  } cases[] = {
      {1, u"0123456789", true},
      {1, u"0123456789abcdefABCDEF0123", true},  // 26, mixed case
      {1, u"abcde", false},
      {1, u"012345678g", false},  // last character not hexadecimal
      {2, std::u16string(64, u'f'), true},
      {2, std::u16string(63, u'f'), false},
      {2, u"ordinary passphrase", false},
      {0, u"0123456789", false},  // None: never
      {2, u"0123456789", false},  // WEP lengths do not count for WPA
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WifiKeyIsHex(c.security, c.password), c.hex)
        << c.security << " " << std::string(c.password.begin(), c.password.end());
  }
}

}  // namespace
}  // namespace velmora
