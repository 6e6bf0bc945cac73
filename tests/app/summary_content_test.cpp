// What the summary lists, without a window: values the camera holds but
// that could not be checked with their service are shown as such, and the
// rows' set marks and the warning follow the same readiness rules as the
// settings window's status column.
#include <gtest/gtest.h>

#include <functional>

#include "app/summary_content.h"
#include "controls/service_text.h"
#include "core/readiness.h"
#include "ui/app_strings.h"

namespace velmora {
namespace {

// The tests start from one fully signed-in set of settings and change a few fields per case, so a
// different result comes from that change alone.
class SummaryContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadAppStrings(1033); }

  // Signed in to all three services, with the names and the channel's
  // title as the services gave them.
  static CameraSettings SignedInEverywhere() {
    CameraSettings m;
    m.wifiSsid = u"Harbour-Studio-5G";
    m.wifiSecurity = 2;
    m.wifiPassword = u"secret";
    m.ustreamAccessToken = u"token";
    m.ustreamUserName = u"harbourstudio";
    m.channelId = u"4712";
    m.channelTitle = u"Harbour Live";
    m.videoSize = u"1";
    // With recording off, the empty title and description do not matter; the recording cases below
    // switch it on and fill them in.
    m.recordOn = false;
    m.twitterOn = true;
    m.twitterToken = u"t";
    m.twitterScreenName = u"harbour";
    m.facebookOn = true;
    m.facebookToken = u"f";
    m.facebookUserName = u"Harbour Studio";
    return m;
  }
  // A name a service chose, isolated from the text around it.
  static QString Named(const char* text) { return IsolatedServiceText(QString::fromUtf8(text)); }
  // Builds the expected text from the same string the summary uses, with `value` in place of its
  // marker, so the test does not depend on the wording.
  static QString NotChecked(const QString& value) {
    return ReplaceMarkers(qtTrId("not-checked"), {value});
  }
};

TEST_F(SummaryContentTest, WhatTheCameraHoldsButCouldNotBeCheckedIsShownAsSuch) {
  struct Case {
    const char* what;
    std::function<void(CameraSettings&)> change;
    SummaryRow row;
    QString value;
  };
  // The expected texts are looked up while this array is built, which works because SetUpTestSuite
  // has loaded the strings by then.
  const Case cases[] = {
      {"names and title read", [](CameraSettings&) {}, SummaryRow::Channel, Named("Harbour Live")},
      {"channel title not read", [](CameraSettings& m) { m.channelTitle.clear(); },
       SummaryRow::Channel, NotChecked(QStringLiteral("4712"))},
      {"account name not read", [](CameraSettings& m) { m.ustreamUserName.clear(); },
       SummaryRow::Account, NotChecked(qtTrId("service-streaming"))},
      {"both names read", [](CameraSettings&) {}, SummaryRow::PostTo,
       Named("harbour") + QLatin1Char('/') + Named("Harbour Studio") +
           QStringLiteral("(Facebook)")},
      {"no social-media names read",
       [](CameraSettings& m) {
         // With both names gone the row falls back to the service names, joined by a slash and put
         // into a single "not checked" text, not one text for each service.
         m.twitterScreenName.clear();
         m.facebookUserName.clear();
       },
       SummaryRow::PostTo,
       NotChecked(qtTrId("service-twitter") + QLatin1Char('/') + qtTrId("service-facebook"))},
      {"Facebook name not read, Twitter off",
       [](CameraSettings& m) {
         // The Twitter token and name stay in the settings, but a service that is switched off
         // must not appear in the row.
         m.twitterOn = false;
         m.facebookUserName.clear();
       },
       SummaryRow::PostTo, NotChecked(qtTrId("service-facebook"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CameraSettings m = SignedInEverywhere();
    c.change(m);
    const SummaryContent content = FormatSummary(m);
    const SummaryLine& line = content.Line(c.row);
    EXPECT_TRUE(line.shown);
    // A name that could not be read is not a missing setting: the row keeps its mark and only its
    // text changes.
    EXPECT_TRUE(line.set);
    EXPECT_EQ(line.value, c.value);
  }
}

// No case states a result of its own. The marks are compared with what the readiness functions say
// for the same settings, so a rule changed on one side only makes this test fail.
TEST_F(SummaryContentTest, MarksAndWarningFollowTheWindowsReadinessRules) {
  struct Case {
    const char* what;
    std::function<void(CameraSettings&)> change;
  };
  const Case cases[] = {
      {"complete", [](CameraSettings&) {}},
      {"no SSID", [](CameraSettings& m) { m.wifiSsid.clear(); }},
      {"signed out", [](CameraSettings& m) { m.ustreamAccessToken.clear(); }},
      {"no channel", [](CameraSettings& m) { m.channelId.clear(); }},
      {"channel 0, title not read",
       [](CameraSettings& m) {
         // Whether "0" counts as a channel is left to IsDeliveryReady; the summary only has to
         // agree with it.
         m.channelId = u"0";
         m.channelTitle.clear();
       }},
      {"no video size", [](CameraSettings& m) { m.videoSize.clear(); }},
      {"recording without title",
       [](CameraSettings& m) {
         // The title stays empty, so only the description is there.
         m.recordOn = true;
         m.description = u"D";
       }},
      {"recording complete",
       [](CameraSettings& m) {
         m.recordOn = true;
         m.title = u"T";
         m.description = u"D";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CameraSettings m = SignedInEverywhere();
    c.change(m);
    const SummaryContent content = FormatSummary(m);
    auto set = [&](SummaryRow row) { return content.Line(row).set; };
    // Readiness covers a group of rows, so the marks are joined: one unmarked row in the group
    // must go with a false answer.
    EXPECT_EQ(set(SummaryRow::Ssid) && set(SummaryRow::Password), IsSetupComplete(m));
    EXPECT_EQ(set(SummaryRow::Account) && set(SummaryRow::Channel) && set(SummaryRow::VideoSize),
              IsDeliveryReady(m));
    // The warning takes in streaming as well as Wi-Fi, so it may be None only when both are
    // complete.
    const bool complete = IsSetupComplete(m) && IsStreamingComplete(m);
    EXPECT_EQ(content.warning == SummaryContent::Warning::None, complete);
    for (const SummaryLine& line : content.lines) {
      // Rows that are not shown are passed over; a shown row without its mark has to carry the
      // "setup required" text.
      if (line.shown && !line.set) {
        EXPECT_EQ(line.value, qtTrId("setup-required"));
      }
    }
  }
}

}  // namespace
}  // namespace velmora
