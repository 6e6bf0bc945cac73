// The summary's rows, icons, warning, question and buttons for the models
// and modes that decide them, over the virtual camera's settings.
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/connection_dialog.h"
#include "app/summary_dialog.h"
#include "ui/app_strings.h"
#include "ui/language.h"
#include "ui/ui_fonts.h"

namespace velmora {
namespace {

// Checks what a SummaryDialog shows for given camera settings and modes. The fixture reads one
// virtual camera into a session and gives the dialog a pointer to it; the tests then edit the
// settings in place or pick a mode, call SetMode and Prepare, and after that read rows, texts and
// button geometry. Each test runs a table of cases over the same dialog, so a case also checks
// that Prepare leaves nothing behind from the case before.
constexpr Picture kSet = SummaryDialog::kSetPng;
constexpr Picture kMissing = SummaryDialog::kMissingPng;

// A name from a service as the summary shows it: in a first-strong isolate.
QString Named(const QString& name) { return QChar(0x2068) + name + QChar(0x2069); }

class Summary : public ::testing::Test {
 protected:
  // The dialog is a member and so is built before this runs, ahead of the strings and fonts. The
  // tests therefore call Prepare before they read any text. A failed ASSERT here keeps the test
  // body from running without a camera.
  void SetUp() override {
    LoadAppStrings(1033);
    SetUILanguage(1033);
    CreateUiFonts(96);
    ASSERT_TRUE(dir_.isValid());
    camera_ = std::make_unique<CameraSession>(
        MakeVirtualCameraPorts({(dir_.path() + "/camera.state").toStdString()}), false);
    ASSERT_EQ(camera_->Scan(), 1U);
    ASSERT_TRUE(camera_->ReadRecords().AllRead());
    summary_.SetSession(camera_.get());
  }
  // The session's own settings, not a copy: an edit reaches the dialog without another SetSession.
  CameraSettings& Model() { return camera_->Settings(); }

  // Members are destroyed in reverse order: the dialog goes before the session it points to, and
  // the session before the folder that holds its state file.
  QTemporaryDir dir_;
  std::unique_ptr<CameraSession> camera_;
  SummaryDialog summary_;
};

using Row = SummaryDialog::Row;

struct RowCheck {
  Row row;
  bool shown;
  Picture icon;  // Picture::None: hidden
  QString value;
};

TEST_F(Summary, RowsAndWarning) {
  struct Case {
    const char* what;
    std::function<void(CameraSettings&)> edit;
    // Rows left out of a case are not checked in it.
    std::vector<RowCheck> rows;
    const char* warning;  // text id, nullptr = hidden
  };
  const QString required = QStringLiteral("Setup required");
  const std::vector<Case> cases = {
      {"sample camera: not signed in to the streaming service",
       [](CameraSettings&) {},
       {{Row::Ssid, true, kSet, "Harbour-Studio"},
        {Row::Password, true, kSet, QString(12, '*')},
        {Row::Account, true, kMissing, required},
        {Row::Channel, false, Picture::None, ""},
        {Row::Description, false, Picture::None, ""},
        {Row::PostTo, false, Picture::None, ""},
        {Row::Message, false, Picture::None, ""}},
       "delivery-incomplete"},
      {"signed in, recording on, title empty",
       [](CameraSettings& m) {
         // The sample camera has recording on, so clearing the title is enough to make that row
         // missing and to bring the recording warning once the account is signed in.
         m.ustreamAccessToken = u"t";
         m.ustreamUserName = u"harbour";
         m.channelTitle = u"Harbour Live";
         m.title.clear();
       },
       {{Row::Account, true, kSet, Named("harbour") + " (Ustream)"},
        {Row::Channel, true, kSet, Named("Harbour Live")},
        {Row::VideoSize, true, kSet, "640 x 360"},
        {Row::Recording, true, kSet, "Save"},
        {Row::Title, true, kMissing, required},
        {Row::Description, true, kSet, "Live music and a chat from the harbour front."}},
       "recording-incomplete"},
      {"signed in, recording off, complete",
       [](CameraSettings& m) {
         // Only the token is set, without a user name or channel title, so the account counts as
         // signed in but unnamed.
         m.ustreamAccessToken = u"t";
         m.recordOn = false;
         m.videoSize = u"3";
       },
       // The service did not give the account's name or the channel's
       // title: what the camera holds is shown as not checked, and counts
       // as set, as it does in the window's status column.
       {{Row::Account, true, kSet, "Ustream (not checked)"},
        {Row::Channel, true, kSet, "0 (not checked)"},
        {Row::VideoSize, true, kSet, "1280 x 720"},
        {Row::Recording, true, kSet, "Don't save"},
        {Row::Title, false, Picture::None, ""},
        {Row::Description, false, Picture::None, ""}},
       nullptr},
      {"security None without a password",
       [](CameraSettings& m) {
         // Without security an empty password is complete: the row keeps its set icon and shows an
         // empty value. The WPA case below differs only in the security and gets the missing icon.
         m.wifiSecurity = 0;
         m.wifiPassword.clear();
       },
       {{Row::Password, true, kSet, ""}},
       "delivery-incomplete"},
      {"one star per character, not per UTF-16 unit",
       [](CameraSettings& m) { m.wifiPassword = u"p\U0001F600\u00e9"; },
       {{Row::Password, true, kSet, "***"}},
       "delivery-incomplete"},
      {"WPA without a password",
       [](CameraSettings& m) { m.wifiPassword.clear(); },
       {{Row::Password, true, kMissing, required}},
       "delivery-incomplete"},
      {"both networks on, only the Facebook token",
       [](CameraSettings& m) {
         // Twitter is on without a token here, and the row is expected to name nobody, not even
         // the Facebook account that has one.
         m.twitterOn = true;
         m.facebookOn = true;
         m.facebookToken = u"f";
         m.facebookUserName = u"Ann";
       },
       {{Row::PostTo, true, kSet, ""}, {Row::Message, true, kSet, "We're live!"}},
       "delivery-incomplete"},
      {"both networks on and signed in",
       [](CameraSettings& m) {
         m.twitterOn = m.facebookOn = true;
         m.twitterToken = m.facebookToken = u"t";
         m.twitterScreenName = u"harbour";
         m.facebookUserName = u"Ann";
       },
       {{Row::PostTo, true, kSet, Named("harbour") + "/" + Named("Ann") + "(Facebook)"}},
       "delivery-incomplete"},
      {"Facebook alone",
       [](CameraSettings& m) {
         // Twitter stays off as in the sample, so the value has neither a first name nor the
         // slash.
         m.facebookOn = true;
         m.facebookToken = u"t";
         m.facebookUserName = u"Ann";
       },
       {{Row::PostTo, true, kSet, Named("Ann") + "(Facebook)"}},
       "delivery-incomplete"},
  };
  const CameraSettings original = Model();
  for (const Case& c : cases) {
    // Assigning into the same object undoes the previous case's edits and keeps the dialog's
    // session pointer valid.
    Model() = original;
    c.edit(Model());
    summary_.SetMode(SummaryMode::Save);
    summary_.Prepare();
    for (const RowCheck& r : c.rows) {
      EXPECT_EQ(summary_.RowShown(r.row), r.shown) << c.what << ", row " << static_cast<int>(r.row);
      EXPECT_EQ(summary_.RowIcon(r.row), r.icon) << c.what << ", row " << static_cast<int>(r.row);
      // The value of a hidden row is not compared; the empty strings in the table only fill the
      // field.
      if (r.shown) {
        EXPECT_EQ(summary_.RowValue(r.row), r.value)
            << c.what << ", row " << static_cast<int>(r.row);
      }
    }
    EXPECT_EQ(summary_.WarningText(), c.warning == nullptr ? QString() : qtTrId(c.warning))
        << c.what;
  }
}

TEST_F(Summary, ModesSetQuestionAndButtons) {
  struct Case {
    SummaryMode mode;
    const char* question;
    bool transferShown;
    const char* ok;
  };
  const Case cases[] = {
      {SummaryMode::Save, "transfer-question", false, "OK"},
      {SummaryMode::LeaveUnsaved, "transfer-question", true, "&Don't transfer to camera"},
      {SummaryMode::LeaveIncomplete, "exit-question", false, "OK"},
  };
  for (const Case& c : cases) {
    summary_.SetMode(c.mode);
    summary_.Prepare();
    EXPECT_EQ(summary_.Question(), qtTrId(c.question)) << static_cast<int>(c.mode);
    // isHidden reads the button's own flag. The dialog is never shown here, so isVisible would be
    // false for every button.
    EXPECT_EQ(summary_.TransferButton()->isHidden(), !c.transferShown) << static_cast<int>(c.mode);
    EXPECT_EQ(summary_.OkButton()->text(), c.ok) << static_cast<int>(c.mode);
    EXPECT_EQ(summary_.CancelButton()->text(), "Cancel") << static_cast<int>(c.mode);
    EXPECT_EQ(summary_.CancelButton()->geometry(), QRect(734, 464, 90, 21))
        << static_cast<int>(c.mode);
    EXPECT_EQ(summary_.size(), QSize(852, 523));
  }
}

TEST_F(Summary, ButtonWidthsFollowLanguageAndMode) {
  // The language's widths; a caption that needs more in the fonts at hand
  // widens its button leftwards. The right edges stay at 716 - ok width
  // (transfer) and 725 (ok).
  struct Case {
    std::uint16_t language;
    SummaryMode mode;
    int transferWidth, okWidth;
  };
  const Case cases[] = {
      {1036, SummaryMode::LeaveUnsaved, 180, 210},
      {1033, SummaryMode::LeaveUnsaved, 120, 150},
      {1036, SummaryMode::Save, 90, 90},
      {1041, SummaryMode::LeaveUnsaved, 90, 90},
      {1031, SummaryMode::LeaveIncomplete, 90, 90},
  };
  for (const Case& c : cases) {
    // Only the interface language changes; the string table stays English. The captions are thus
    // the same for each language while the widths follow it.
    SetUILanguage(c.language);
    summary_.SetMode(c.mode);
    summary_.Prepare();
    const QRect ok = summary_.OkButton()->geometry();
    const QRect transfer = summary_.TransferButton()->geometry();
    EXPECT_EQ(ok.width(), std::max(c.okWidth, summary_.OkButton()->sizeHint().width()))
        << c.language << "/" << static_cast<int>(c.mode);
    // The transfer button's geometry is checked in the modes that hide it too.
    EXPECT_EQ(transfer.width(),
              std::max(c.transferWidth, summary_.TransferButton()->sizeHint().width()))
        << c.language << "/" << static_cast<int>(c.mode);
    EXPECT_EQ(ok.x() + ok.width(), 725) << c.language << "/" << static_cast<int>(c.mode);
    // With an OK width of 210 the OK button spans 515 to 725 and the transfer button ends at 506,
    // which leaves a gap of 9 pixels whatever the width.
    EXPECT_EQ(transfer.x() + transfer.width(), 716 - ok.width())
        << c.language << "/" << static_cast<int>(c.mode);
    EXPECT_EQ(ok.y(), 464);
    EXPECT_EQ(ok.height(), 21);
  }
  // The language is shared by the whole process, so it is put back for the tests that follow.
  SetUILanguage(1033);
}

}  // namespace
}  // namespace velmora
