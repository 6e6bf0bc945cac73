// The streaming-service page without the browser: the readiness answers,
// the description's one-line rule and limits, the channel choice after a
// fetch, sign-in and removal through the page's handlers, and the page in
// the main window reading the account from the local streaming service at
// start-up and saving the chosen channel into the virtual camera.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/connection_dialog.h"
#include "app/settings_window.h"
#include "app/summary_dialog.h"
#include "controls/picture_label.h"
#include "controls/text_fit.h"
#include "core/camera_settings.h"
#include "core/records.h"
#include "core/text.h"
#include "pages/streaming_page.h"
#include "pages/wifi_page.h"
#include "sim/virtual_camera.h"
#include "support/layout_checks.h"
#include "support/local_service.h"
#include "support/modal_helpers.h"
#include "ui/app_strings.h"
#include "ui/dialogs/camera_notice_dialogs.h"
#include "ui/dialogs/remove_account_dialog.h"
#include "ui/dialogs/transfer_result_dialog.h"
#include "ui/field_limits.h"
#include "ui/jobs.h"
#include "ui/open_dialog_list.h"
#include "ui/resources.h"
#include "ui/service_config.h"

namespace velmora {
namespace {

using testing::OnModal;
using web::testing::LocalService;

// An account of the local service with two channels: 4711 (the default)
// and 4712.
constexpr char16_t kToken[] = u"tok-normal";
// The key carries '/', '+' and '=', which have meanings of their own in URLs and form data. The
// tests compare it whole with what the model holds, so a key changed by an encoding step shows up.
constexpr char16_t kKey[] = u"mk/Secret+Key=1";

// Title and address are both built from the id: Channel(10, true) is titled "ch10" and its address
// ends in "10". A test can therefore tell from either which channel was taken.
ChannelInfo Channel(std::uint32_t id, bool isDefault) {
  return ChannelInfo{
      id, u"ch" + DecimalText(id), u"http://ustre.am/" + DecimalText(id), u"owner", u"", isDefault};
}

// A signed-in account that has no channel yet. The size ids leave out 2 on purpose for the tests
// below: id 3 sits at index 2, so an id mistaken for a combo index shows, and "2" is an id that
// matches no choice.
CameraSettings SignedInModel() {
  CameraSettings model;
  model.ustreamAccessToken = u"token";
  model.ustreamMacKey = u"key";
  model.channelId = u"0";
  model.videoSize = u"1";
  model.videoSizeChoices = {{0, u"320 x 176"}, {1, u"640 x 360"}, {3, u"1280 x 720"}};
  return model;
}

// Runs the page alone, with no window and no camera. The page works on the fixture's model through
// a pointer: a test changes model_ and calls Refresh() to show it, or acts on a control and looks
// at what the page's handler wrote into model_.
class UStreamPage : public ::testing::Test {
 protected:
  void SetUp() override {
    model_ = SignedInModel();
    page_ = std::make_unique<StreamingPage>();
    // Records the host the page wants cleared instead of touching a browser; the account removal
    // test reads the list.
    page_->SetCookieClearer([this](const QString& host) { cleared_.push_back(host); });
    // The page keeps working on this one object, so a test that starts over has to assign a new
    // value to model_, as the channel test does for each row, and needs no second AttachSettings.
    page_->AttachSettings(&model_, nullptr);
    page_->show();
    page_->Refresh();
  }
  void TearDown() override {
    // The page goes while the model it points to still exists. After that no dialog may be listed
    // as open, or it would carry over into the next test.
    page_.reset();
    EXPECT_EQ(OpenDialogList::Count(), 0U);
  }

  CameraSettings model_;
  std::unique_ptr<StreamingPage> page_;
  // Declared after page_, so it would be destroyed before it; TearDown resets the page first
  // because the page's cookie callback writes here.
  std::vector<QString> cleared_;
};

// At 1x in English the page keeps the places of its fixed design, with the
// service's mark or with the account's picture; the sign-in button stays
// where it is whichever is shown.
TEST_F(UStreamPage, KeepsTheDesign) {
  // Applies the pending layout now. Without it the geometry read below could be from before the
  // layout ran, since Qt otherwise does this from the event loop.
  page_->layout()->activate();
  // Each name has to match the control's objectName, which is what findChild searches by. The
  // rectangles are x, y, width and height in the page's coordinates.
  const struct {
    const char* name;
    QRect design;
  } places[] = {
      {"heading", {22, 19, 796, 21}},         {"serviceMark", {217, 111, 116, 32}},
      {"userName", {338, 111, 216, 32}},      {"signIn", {559, 116, 90, 21}},
      {"channel", {217, 165, 332, 23}},       {"videoSize", {217, 210, 332, 23}},
      {"record", {217, 254, 13, 13}},         {"recordCaption", {235, 253, 583, 16}},
      {"videoTitle", {217, 287, 332, 23}},    {"videoDescription", {217, 332, 332, 95}},
      {"recipientLabel", {22, 111, 190, 16}}, {"descriptionLabel", {22, 335, 190, 16}},
  };
  for (const auto& p : places) {
    // The position read below is relative to the control's parent, so it equals the page's
    // coordinates for controls that are direct children of the page. The assertion stops the test
    // before a missing control is dereferenced.
    const auto* control = page_->findChild<QWidget*>(QString::fromLatin1(p.name));
    ASSERT_NE(control, nullptr) << p.name;
    // Where the text is: a label may keep room above it to sit level with
    // the first line of its field.
    const QRect drawn(control->pos() + control->contentsRect().topLeft(),
                      control->contentsRect().size());
    EXPECT_TRUE(testing::NearDesign(drawn, p.design, 2)) << p.name;
  }
  web::ChannelListRead read;
  read.answer = web::AccountAnswer::Accepted;
  read.hasPicture = true;
  // An image from the program's own resources serves as the account's picture, so the page gets
  // real PNG bytes without a request to the service.
  const QByteArray png = PngResourceData(Picture::AccountFrame);
  read.picture.assign(png.begin(), png.end());
  page_->ApplyAccount(std::move(read));
  page_->layout()->activate();
  ASSERT_TRUE(page_->UserPicture()->isVisible());
  // Mapped to the page because pos() would be relative to the picture's parent, whichever widget
  // that is.
  EXPECT_EQ(page_->UserPicture()->mapTo(page_.get(), QPoint(0, 0)), QPoint(217, 111));
  // The name starts further left beside the picture but ends at the same edge: 254 + 300 = 554, as
  // 338 + 216 = 554 beside the service's mark. That shared edge is what keeps the sign-in button
  // at 559 in both layouts.
  EXPECT_TRUE(testing::NearDesign(page_->UserName()->geometry(), {254, 111, 300, 32}, 0));
  EXPECT_TRUE(testing::NearDesign(page_->SignInButton()->geometry(), {559, 116, 90, 21}, 0));
}

// Pins how the two readiness answers combine. Delivery needs a token, a channel id and a size,
// where the id "0" counts as an answer and an empty id does not. Recording needs the switch, a
// title and a description, and does not look at the account: the signed-out row is still ready to
// record.
TEST_F(UStreamPage, ReadinessAnswers) {
  struct Row {
    const char* what;
    std::u16string token, channelId, videoSize;
    bool recordOn;
    std::u16string title, description;
    bool delivery, recording, complete;
  };
  const Row rows[] = {
      {"complete, recording", u"t", u"4711", u"1", true, u"T", u"D", true, true, true},
      {"signed out", u"", u"4711", u"1", true, u"T", u"D", false, true, false},
      {"no channel", u"t", u"", u"1", false, u"", u"", false, false, false},
      {"no channels at all ('0')", u"t", u"0", u"1", false, u"", u"", true, false, true},
      {"no video size", u"t", u"4711", u"", false, u"", u"", false, false, false},
      {"recording off", u"t", u"4711", u"1", false, u"T", u"D", true, false, true},
      {"recording without title", u"t", u"4711", u"1", true, u"", u"D", true, false, false},
      {"recording without description", u"t", u"4711", u"1", true, u"T", u"", true, false, false},
  };
  for (const Row& row : rows) {
    model_.ustreamAccessToken = row.token;
    model_.channelId = row.channelId;
    model_.videoSize = row.videoSize;
    model_.recordOn = row.recordOn;
    model_.title = row.title;
    model_.description = row.description;
    // No Refresh() comes between the assignments and these calls, so the answers have to come from
    // the model and not from what the controls show.
    EXPECT_EQ(page_->IsDeliveryReady(), row.delivery) << row.what;
    EXPECT_EQ(page_->IsRecordingReady(), row.recording) << row.what;
    // Recording counts only while it is switched on. In the "recording off" row IsRecordingReady()
    // is false, but !recordOn is true, so the settings are complete; with the switch on and no
    // title both sides are false and they are not.
    EXPECT_EQ(page_->IsDeliveryReady() && (page_->IsRecordingReady() || !model_.recordOn),
              row.complete)
        << row.what;
  }
}

// The limit is 100 UTF-16 units, and what happens to an edit that exceeds it depends on the text
// before the edit as well as on the text after it. That is why each row gives both.
TEST_F(UStreamPage, DescriptionIsOneLineAndAFullOneRefusesMore) {
  // U+65E5 takes three bytes in UTF-8, so this text is 100 units but 300 bytes. It has to be kept
  // whole, which a limit counted as 100 bytes would not do.
  const QString hundredKanji(100, QChar(0x65E5));
  const QString hundred(100, u'x');
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units, 4 bytes
  struct Row {
    const char* what;
    QString before;  // what the camera holds
    QString edited;  // the control's text after the edit
    QString out;     // what the control and the model then hold
  };
  // In the paste row the old text has 99 units, 98 a's and the z, so there is room for one. Of
  // "12345" the "1" stays and the z after the cursor is kept, giving 100. In the surrogate row the
  // emoji needs two units where one is free; half a pair would be an invalid character, so the
  // text stays at 99.
  const Row rows[] = {
      {"CR LF joins without separator", "", "first\r\nsecond", "firstsecond"},
      {"the text control's own line breaks", "",
       "a\nb\rc" + QString(QChar::ParagraphSeparator) + "d", "abcd"},
      {"100 three-byte characters fit the record", "", hundredKanji, hundredKanji},
      {"typed at the end of a full text: refused", hundred, hundred + "y", hundred},
      {"typed at the start of a full text: refused, nothing dropped", hundred, "y" + hundred,
       hundred},
      {"a paste keeps only what fits, and the tail", QString(98, u'a') + "z",
       QString(98, u'a') + "12345z", QString(98, u'a') + "1z"},
      {"a surrogate pair that does not fit whole", QString(99, u'a'), QString(99, u'a') + emoji,
       QString(99, u'a')},
      {"a no-break space stays one", "", QString("a") + QChar(0x00A0) + "b",
       QString("a") + QChar(0x00A0) + "b"},
  };
  model_.recordOn = true;
  for (const Row& row : rows) {
    model_.description = row.before.toStdU16String();
    // Loads the row's starting text into the control. Without it the edit would be measured
    // against the text the previous row left there.
    page_->Refresh();
    page_->DescriptionEdit()->setPlainText(row.edited);
    EXPECT_EQ(QString::fromStdU16String(model_.description), row.out) << row.what;
    // QTextEdit's toPlainText() turns a no-break space into an ordinary one, so the last row could
    // not be checked with it.
    EXPECT_EQ(ExactPlainText(page_->DescriptionEdit()), row.out) << row.what;
  }
}

TEST_F(UStreamPage, DescriptionFromTheCameraIsKeptExactly) {
  // A no-break space read from the camera is not turned into a space when
  // the page shows it, and nothing counts as edited.
  const std::u16string text = u"Live\u00A0at\u00A0nine";
  model_.recordOn = true;
  model_.description = text;
  page_->Refresh();
  EXPECT_EQ(model_.description, text);
  EXPECT_EQ(ExactPlainText(page_->DescriptionEdit()).toStdU16String(), text);
}

TEST_F(UStreamPage, DescriptionAndTitleReachTheModel) {
  model_.recordOn = true;
  page_->Refresh();
  page_->DescriptionEdit()->setPlainText("line one\r\nline two");
  EXPECT_EQ(model_.description, u"line oneline two");
  EXPECT_EQ(page_->DescriptionEdit()->toPlainText(), "line oneline two");
  // Enter never adds a line.
  page_->DescriptionEdit()->setFocus();
  // The key goes through the control's own key handling, a different way in than setPlainText()
  // above, and has to obey the same one-line rule.
  QTest::keyClick(page_->DescriptionEdit(), Qt::Key_Return);
  EXPECT_EQ(model_.description, u"line oneline two");

  // QLineEdit::setText() emits textChanged but not textEdited, and the model has to follow it all
  // the same. Of the 120 characters 100 are kept.
  page_->TitleEdit()->setText(QString(120, u'y'));
  EXPECT_EQ(model_.title, std::u16string(100, u'y'));
  // Refreshing writes nothing back.
  model_.title = u"from camera";
  page_->Refresh();
  EXPECT_EQ(model_.title, u"from camera");
  EXPECT_EQ(page_->TitleEdit()->text(), "from camera");
}

// Pins the order of choice after a fetch: the stored channel if the list has it, else the last one
// flagged as default, else the first, and "0" when the list is empty. Stored id 99 with flags at
// index 2 and 4 is not in the list, so the last flag wins: id 14, index 4.
TEST_F(UStreamPage, ChannelChosenAfterAFetch) {
  struct Row {
    const char* what;
    std::u16string storedId;
    std::vector<ChannelInfo> channels;
    std::u16string id;
    int index;
  };
  const Row rows[] = {
      {"stored channel kept over a default",
       u"12",
       {Channel(10, true), Channel(11, false), Channel(12, false)},
       u"12",
       2},
      {"defaults at 2 and 4: the last one",
       u"99",
       {Channel(10, false), Channel(11, false), Channel(12, true), Channel(13, false),
        Channel(14, true)},
       u"14",
       4},
      {"only the first flagged", u"99", {Channel(10, true), Channel(11, false)}, u"10", 0},
      {"none flagged", u"0", {Channel(10, false), Channel(11, false)}, u"10", 0},
      {"empty list", u"12", {}, u"0", 0},
  };
  for (const Row& row : rows) {
    // A whole new model for each row, so that no address, title or index chosen in the previous
    // row can make this one pass.
    model_ = SignedInModel();
    model_.channelId = row.storedId;
    model_.channels = row.channels;
    web::ChannelListRead read;
    read.answer = web::AccountAnswer::Accepted;
    read.channels = row.channels;
    // The empty list comes with an empty owner name. The name check below then shows that an empty
    // answer does not wipe the name the camera holds.
    read.ownerName = row.channels.empty() ? u"" : u"demo user";
    model_.ustreamUserName = u"demo user";  // the name the camera holds
    page_->ApplyAccount(std::move(read));
    EXPECT_EQ(model_.channelId, row.id) << row.what;
    EXPECT_EQ(model_.channelIndex, row.index) << row.what;
    EXPECT_EQ(model_.ustreamUserName, u"demo user") << row.what;
    EXPECT_EQ(page_->ChannelCombo()->currentIndex(), row.index) << row.what;
    if (row.channels.empty()) {
      // With no channels the combo holds one placeholder entry. Its index 0 is also the model's
      // channelIndex, so that index does not prove that a channel exists: channels has to be
      // checked for being empty before it is used as a subscript.
      EXPECT_EQ(page_->ChannelCombo()->count(), 1) << row.what;
      EXPECT_EQ(page_->ChannelCombo()->currentText(), "No channels created");
      EXPECT_TRUE(page_->ChannelCombo()->isEnabled());
      EXPECT_TRUE(model_.channelUrl.empty());
    } else {
      EXPECT_EQ(model_.channelUrl, row.channels[row.index].tinyUrl) << row.what;
      EXPECT_EQ(model_.channelTitle, row.channels[row.index].title) << row.what;
    }
  }
  // U+2068 and U+2069 are Unicode's directional isolates. They keep a name written right to left
  // from reordering the service's name and the brackets after it. The last row had an empty list,
  // so the name shown here is the stored one.
  EXPECT_EQ(page_->UserName()->text(),
            QChar(0x2068) + QString("demo user") + QChar(0x2069) + " (Ustream)");
}

TEST_F(UStreamPage, OnlyARefusalSignsOut) {
  // Refused: signed out without keeping anything of the account.
  model_.channels = {Channel(10, true)};
  model_.channelId = u"10";
  model_.title = u"kept";
  web::ChannelListRead refused;
  refused.answer = web::AccountAnswer::Refused;
  // A refusal is the service's own word that the token is no good, so the page drops the
  // credentials and channels. It shows no notice for this: the button going back to "Connect"
  // tells it.
  page_->ApplyAccount(refused);
  EXPECT_TRUE(model_.ustreamAccessToken.empty());
  EXPECT_TRUE(model_.ustreamMacKey.empty());
  EXPECT_TRUE(model_.channels.empty());
  EXPECT_EQ(model_.channelId, u"0");
  // The recording title is the user's text and not part of the account, so signing out leaves it
  // alone.
  EXPECT_EQ(model_.title, u"kept");
  EXPECT_EQ(page_->SignInButton()->text(), "Connect");
  EXPECT_FALSE(page_->ChannelCombo()->isEnabled());
  EXPECT_EQ(page_->UserName()->text(), "Ustream");
  EXPECT_FALSE(page_->ServiceNotice()->isVisible());

  // Not reached or not readable: the account stays as it was, and the page
  // says why nothing changed.
  model_ = SignedInModel();
  model_.channels = {Channel(10, true)};
  model_.channelId = u"10";
  model_.ustreamUserName = u"stored name";
  // The test relies on a default-constructed read meaning "no usable answer", neither Accepted nor
  // Refused. If its default became one of those two, this half of the test would check the wrong
  // case.
  page_->ApplyAccount(web::ChannelListRead{});
  EXPECT_EQ(model_.ustreamAccessToken, u"token");
  EXPECT_EQ(model_.ustreamMacKey, u"key");
  EXPECT_EQ(model_.channelId, u"10");
  EXPECT_EQ(model_.channels.size(), 1u);
  EXPECT_EQ(model_.ustreamUserName, u"stored name");
  EXPECT_EQ(page_->SignInButton()->text(), "Remove");
  EXPECT_TRUE(page_->ServiceNotice()->isVisible());
  EXPECT_EQ(page_->ServiceNotice()->text(),
            ReplaceMarkers(qtTrId("service-unreachable"), {QStringLiteral("Ustream")}));
}

TEST_F(UStreamPage, SizeComboFollowsTheModel) {
  model_.videoSize = u"3";
  page_->Refresh();
  // Index 2 and not 3: the combo's position comes from finding the id among the choices, where "3"
  // is the third entry.
  EXPECT_EQ(page_->SizeCombo()->currentIndex(), 2);
  model_.videoSize = u"2";  // matches no choice: the first is shown, the model stays
  page_->Refresh();
  EXPECT_EQ(page_->SizeCombo()->currentIndex(), 0);
  EXPECT_EQ(model_.videoSize, u"2");
  // Picking an entry writes its id to the model, in contrast to the refresh above, which showed
  // index 0 but left the unmatched "2" in place.
  page_->SizeCombo()->setCurrentIndex(1);
  EXPECT_EQ(model_.videoSize, u"1");
}

TEST_F(UStreamPage, RecordSwitchEnablesTitleAndDescription) {
  // SignedInModel() does not set recordOn, so the page starts from the model's default, which has
  // to be off for the steps below to mean what they say.
  EXPECT_FALSE(page_->TitleEdit()->isEnabled());
  page_->RecordBox()->click();
  EXPECT_TRUE(model_.recordOn);
  EXPECT_TRUE(page_->TitleEdit()->isEnabled());
  EXPECT_TRUE(page_->DescriptionEdit()->isEnabled());
  // The caption toggles the box as well.
  QTest::mouseClick(page_->RecordCaption(), Qt::LeftButton);
  EXPECT_FALSE(model_.recordOn);
  EXPECT_FALSE(page_->DescriptionEdit()->isEnabled());
}

TEST_F(UStreamPage, RemoveAccountAsksAndKeepsTheEdits) {
  model_.channels = {Channel(10, true)};
  model_.channelId = u"10";
  model_.channelTitle = u"ch10";
  model_.ustreamUserName = u"demo";
  model_.recordOn = true;
  model_.title = u"T";
  model_.description = u"D";
  model_.ustreamTokenCreatedAt = 1234;
  page_->Refresh();

  // Cancel changes nothing.
  OnModal<RemoveAccountDialog>([](RemoveAccountDialog* dialog) { dialog->reject(); },
                               "remove question");
  // The click returns only once the question is closed. The answer therefore has to be arranged
  // before it, and the model can be checked right after it.
  page_->SignInButton()->click();
  EXPECT_EQ(model_.ustreamAccessToken, u"token");
  EXPECT_TRUE(cleared_.empty());

  OnModal<RemoveAccountDialog>([](RemoveAccountDialog* dialog) { dialog->accept(); },
                               "remove question");
  page_->SignInButton()->click();
  EXPECT_TRUE(model_.ustreamAccessToken.empty());
  EXPECT_TRUE(model_.ustreamMacKey.empty());
  EXPECT_TRUE(model_.channels.empty());
  EXPECT_TRUE(model_.ustreamUserName.empty());
  EXPECT_TRUE(model_.channelTitle.empty());
  EXPECT_EQ(model_.channelId, u"0");
  // The token's creation time outlives the token, so a value here does not mean an account is
  // signed in; the access token tells that.
  EXPECT_EQ(model_.ustreamTokenCreatedAt, 1234u);
  EXPECT_EQ(model_.videoSize, u"1");
  EXPECT_TRUE(model_.recordOn);
  EXPECT_EQ(model_.title, u"T");
  EXPECT_EQ(model_.description, u"D");
  EXPECT_EQ(page_->SignInButton()->text(), "Connect");
  ASSERT_EQ(cleared_.size(), 1u) << "the browser's cookies of the service go too";
  // The host is taken from the endpoints in use and not written out here, so the test still holds
  // when the program is pointed at another service.
  EXPECT_EQ(cleared_[0].toStdString(), ServiceEndpointsInUse().ustreamWebHost);
}

// The page against the local streaming service, in the main window on the
// virtual camera.
// The note below a field that says what did not fit: its text while shown.
QString Note(const QWidget* window) {
  // No note on show gives an empty text, so a case that expects none can compare with "" like the
  // others.
  const QLabel* note = ShownTextCutNote(window);
  return note != nullptr ? note->text() : QString();
}
// The paste cases share one window. A note still showing from the case before would be read as
// this case's note.
void HideNote(const QWidget* window) {
  if (QLabel* note = ShownTextCutNote(window)) note->hide();
}

// A state file in a temporary directory stands for the camera. Tests call WriteCamera() first,
// then Open(), since the window reads the camera as it starts, then WaitForFetch() when they need
// the account's answer. CameraToken() and CameraChannelId() read the file again to see what Save
// really wrote.
class UStreamInWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    service_ = LocalService::Get();
    ASSERT_NE(service_, nullptr) << "the local HTTPS service did not start";
    // The endpoints are a setting of the whole program, so they have to be in place before a
    // window can start its account read, and TearDown puts the defaults back for the tests that
    // follow.
    UseServiceEndpoints(service_->Endpoints());
    ASSERT_TRUE(dir_.isValid());
    state_ = (dir_.path() + QStringLiteral("/camera.state")).toStdString();
  }
  void TearDown() override {
    // The window goes before the endpoints are changed back, so it never runs against the default
    // service. GoogleTest calls TearDown even when an assertion stopped SetUp, and reset() is then
    // harmless on an empty pointer.
    window_.reset();
    UseServiceEndpoints(web::DefaultServiceEndpoints());
    EXPECT_EQ(OpenDialogList::Count(), 0U);
  }

  // The sample camera, signed in with `token` (empty: signed out) and the
  // stored channel `channelId`.
  void WriteCamera(const std::u16string& token, std::uint32_t channelId,
                   const std::u16string& key = kKey) {
    VirtualCamera::State state = VirtualCamera::SampleState();
    // The whole field is cleared before the copy below. A token shorter than the one the sample
    // state holds would otherwise be followed by the rest of the old one.
    std::fill_n(state.ustream.begin() + ustream_record::kAccessToken,
                ustream_record::kAccessTokenWidth, 0);
    std::fill_n(state.ustream.begin() + ustream_record::kMacKey, ustream_record::kMacKeyWidth, 0);
    const std::string t = WideToUtf8(token);
    // Signed out means both fields are empty, whatever key was passed. Token and key must fit
    // their field widths, as the copies below run for the full length of the text.
    const std::string k = token.empty() ? std::string() : WideToUtf8(key);
    std::copy(t.begin(), t.end(), state.ustream.begin() + ustream_record::kAccessToken);
    std::copy(k.begin(), k.end(), state.ustream.begin() + ustream_record::kMacKey);
    for (int i = 0; i < 4; ++i) {
      // The id is stored with its lowest byte first. 4712 is 0x1268, so the four bytes are 68, 12,
      // 00, 00 in hexadecimal.
      state.ustream[ustream_record::kChannelId + i] =
          static_cast<std::uint8_t>((channelId >> (8 * i)) & 0xFF);
    }
    ASSERT_EQ(SaveCameraState(state_, state), 0);
  }
  std::string CameraToken() {
    VirtualCamera::State state;
    std::string problem;
    int error = 0;
    // EXPECT and not ASSERT, because a fatal GoogleTest assertion cannot be used in a function
    // that returns a value.
    EXPECT_EQ(LoadCameraState(state_, state, problem, error), StateLoad::Loaded) << problem;
    const auto* field = reinterpret_cast<const char*>(&state.ustream[ustream_record::kAccessToken]);
    // A token that fills its field has no closing zero, so the search for the end is bounded by
    // the field's width.
    return std::string(field, strnlen(field, ustream_record::kAccessTokenWidth));
  }
  std::uint32_t CameraChannelId() {
    VirtualCamera::State state;
    std::string problem;
    int error = 0;
    EXPECT_EQ(LoadCameraState(state_, state, problem, error), StateLoad::Loaded) << problem;
    std::uint32_t id = 0;
    // The reverse of WriteCamera: from the highest byte down, each step moves the value up by
    // eight bits. For 68 12 00 00 it goes 0, 0, 0x12, 0x1268, which is 4712.
    for (int i = 3; i >= 0; --i) id = (id << 8) | state.ustream[ustream_record::kChannelId + i];
    return id;
  }
  // `onlyFirst`: only the first connection object sees the camera (a camera
  // change then finds none).
  SettingsWindow& Open(bool onlyFirst = false) {
    connections_ = 0;
    // The window calls this for each new connection, so it can run long after Open() has returned;
    // it captures the fixture, not locals. With onlyFirst the counter reaches 1 on the first call
    // and the camera's file is listed; on the second it is 2 and the list stays empty, as if no
    // camera were plugged in.
    window_ = std::make_unique<SettingsWindow>([this, onlyFirst] {
      std::vector<std::string> files;
      if (!onlyFirst || ++connections_ == 1) files.push_back(state_);
      return std::make_unique<CameraSession>(MakeVirtualCameraPorts(files, std::string()), false);
    });
    EXPECT_TRUE(window_->Initialize());
    window_->show();
    // For a signed-in camera the account read is under way by now but not finished, and tests look
    // at the window in exactly that state.
    return *window_;
  }
  static void WaitForFetch(SettingsWindow& window) {
    // Waiting has to run the event loop, because the results reach the window thread as events.
    // The read at start-up belongs to the session and the one after a sign-in to the page, so both
    // are asked. With nothing running this returns at once, so call it after the read has been
    // started.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return !window.IsBusy() && !window.Session()->StoredAccountReading() &&
                 !window.StreamingSettingsPage()->FetchRunning();
        },
        60000))
        << "the channel list was not read";
  }

  LocalService* service_ = nullptr;
  QTemporaryDir dir_;
  std::string state_;
  int connections_ = 0;
  // The last member, so it would be destroyed first. The connection factory inside it uses state_
  // and connections_, which have to outlive it.
  std::unique_ptr<SettingsWindow> window_;
};

TEST_F(UStreamInWindow, StoredTokenReadsTheChannelsAndSaveWritesTheChoice) {
  WriteCamera(kToken, 4712);
  SettingsWindow& window = Open();
  // The window reads the account itself: the streaming page is built only
  // when it is first shown.
  EXPECT_EQ(window.findChild<StreamingPage*>(), nullptr);
  // A read the user did not start leaves the window usable; only the
  // streaming page waits for it.
  EXPECT_TRUE(window.isEnabled());
  EXPECT_FALSE(window.IsBusy());
  EXPECT_TRUE(window.Session()->StoredAccountReading());
  WaitForFetch(window);
  StreamingPage* page = window.StreamingSettingsPage();
  ASSERT_NE(page, nullptr);
  CameraSettings& model = *window.Settings();
  ASSERT_EQ(model.channels.size(), 2u);
  EXPECT_EQ(model.channelId, u"4712") << "the stored channel is kept";
  EXPECT_EQ(model.ustreamUserName, u"demo user");
  // The picture is kept with the page's account data and not in the camera settings, which have no
  // use for it when saving.
  EXPECT_TRUE(page->Account().hasPicture);

  window.SelectPage(1);
  EXPECT_TRUE(page->isVisible());
  EXPECT_FALSE(page->FetchRunning()) << "shown again, the account is not read twice";
  EXPECT_EQ(page->ChannelCombo()->count(), 2);
  EXPECT_EQ(page->ChannelCombo()->currentIndex(), 1);
  EXPECT_EQ(page->UserName()->text(),
            QChar(0x2068) + QString("demo user") + QChar(0x2069) + " (Ustream)");
  EXPECT_TRUE(page->UserPicture()->isVisible());

  // Index 0 is channel 4711. Changing the combo from code goes through the same handler as a
  // user's choice and so counts as an edit, which is what enables Save.
  page->ChannelCombo()->setCurrentIndex(0);
  EXPECT_EQ(model.channelId, u"4711");
  EXPECT_TRUE(window.SaveButton()->isEnabled());
  // Saving opens two dialogs in turn inside the one click() below: the summary to confirm, then
  // the report. Both answers have to be waiting before the click, or it would not return.
  OnModal<SummaryDialog>([](SummaryDialog* summary) { summary->OkButton()->click(); });
  OnModal<TransferResultDialog>([](TransferResultDialog* report) { report->accept(); });
  window.SaveButton()->click();
  EXPECT_EQ(CameraChannelId(), 4711u);
}

TEST_F(UStreamInWindow, APasteIntoTitleOrDescriptionKeepsWhatFitsAndSaysSo) {
  WriteCamera(kToken, 4712);
  SettingsWindow& window = Open();
  WaitForFetch(window);
  window.SelectPage(1);
  StreamingPage* page = window.StreamingSettingsPage();
  // The sample camera has recording switched on; with it off both fields would be disabled and
  // take no paste.
  ASSERT_TRUE(page->TitleEdit()->isEnabled());
  window.activateWindow();
  // Keyboard focus takes effect in an active window only, and the key presses below depend on it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const CameraSettings& model = *window.Settings();
  const QString title = QString::fromStdU16String(model.title);
  const QString kanji(1, QChar(0x65E5));  // 3 bytes
  struct Case {
    const char* what;
    QWidget* field;
    bool replace;  // the whole text selected first, else pasted at its end
    QString pasted;
    QString kept;
    bool noted;  // the note says that not everything was kept
  };
  // The order of the rows matters. The second puts the camera's own title back after the 100 y's,
  // and the third adds to it. That title must be longer than 20 characters for the 80 k's not to
  // fit; one of 30 would keep 70 of them. In the fourth row 101 characters become 100 by losing
  // the line break, which does not count as a cut, so no note is due.
  const Case cases[] = {
      {"title, 100 characters", page->TitleEdit(), true, QString(120, u'y'), QString(100, u'y'),
       true},
      {"title, one that fits", page->TitleEdit(), true, title, title, false},
      {"title, what fits after its text", page->TitleEdit(), false, QString(80, u'k'),
       title + QString(100 - title.size(), u'k'), true},
      {"description, line breaks go", page->DescriptionEdit(), true,
       QString(50, u'd') + "\n" + QString(50, u'e'), QString(50, u'd') + QString(50, u'e'), false},
      {"description, 100 characters of 3 bytes", page->DescriptionEdit(), true, kanji.repeated(130),
       kanji.repeated(100), true},
  };
  for (const Case& c : cases) {
    HideNote(&window);
    c.field->setFocus(Qt::TabFocusReason);
    QApplication::clipboard()->setText(c.pasted);
    if (c.replace) {
      QTest::keyClick(c.field, Qt::Key_A, Qt::ControlModifier);
    } else {
      // Puts the cursor at the end and drops a selection the field may have, so that the paste
      // adds to the text and does not replace it.
      QTest::keyClick(c.field, Qt::Key_End);
    }
    QTest::keyClick(c.field, Qt::Key_V, Qt::ControlModifier);
    const bool isTitle = c.field == page->TitleEdit();
    EXPECT_EQ(isTitle ? page->TitleEdit()->text() : ExactPlainText(page->DescriptionEdit()), c.kept)
        << c.what;
    EXPECT_EQ(isTitle ? model.title : model.description, c.kept.toStdU16String()) << c.what;
    EXPECT_EQ(Note(&window), c.noted ? "Too long: only the part that fits was kept." : "")
        << c.what;
  }
}

TEST_F(UStreamInWindow, SignInReadsTheChannelsAndChoosesTheDefault) {
  WriteCamera(u"", 0);
  SettingsWindow& window = Open();
  EXPECT_TRUE(window.isEnabled()) << "nothing to read when signed out";
  window.SelectPage(1);
  StreamingPage* page = window.StreamingSettingsPage();
  int signIns = 0;
  // Takes the place of the browser sign-in. An empty optional means the user gave up, so the first
  // run covers cancelling and the second a success, in one window.
  page->SetSignInRunner([&]() -> std::optional<web::MacCredentials> {
    ++signIns;
    EXPECT_TRUE(window.IsBusy()) << "the window is busy during the sign-in";
    if (signIns == 1) return std::nullopt;  // cancelled
    return web::MacCredentials{kToken, kKey, 1700000000};
  });
  page->SignInButton()->click();
  EXPECT_EQ(signIns, 1);
  // Cancelling has to release the window again and leave the page ready for another try, as the
  // second sign-in below needs both.
  EXPECT_FALSE(window.IsBusy());
  EXPECT_TRUE(window.Settings()->ustreamAccessToken.empty());
  EXPECT_TRUE(page->SignInButton()->isEnabled());

  // Enter on the button signs in as well.
  QTest::keyClick(page->SignInButton(), Qt::Key_Return);
  EXPECT_EQ(signIns, 2);
  WaitForFetch(window);
  const CameraSettings& model = *window.Settings();
  EXPECT_EQ(model.ustreamAccessToken, kToken);
  // The creation time comes from the third credential value and is stored along with the token.
  EXPECT_EQ(model.ustreamTokenCreatedAt, 1700000000u);
  // The camera held channel 0, which is not in the account's list, so the choice falls to the
  // channel flagged as default.
  EXPECT_EQ(model.channelId, u"4711") << "the service's default channel";
  EXPECT_EQ(page->SignInButton()->text(), "Remove");
  EXPECT_TRUE(page->ChannelCombo()->isEnabled());
  EXPECT_EQ(window.StatusText(1), "OK");
}

TEST_F(UStreamInWindow, SignInNeedsAWholeCredentialThatFitsTheCamera) {
  WriteCamera(u"", 0);
  SettingsWindow& window = Open();
  window.SelectPage(1);
  StreamingPage* page = window.StreamingSettingsPage();
  struct Case {
    const char* what;
    web::MacCredentials credentials;
    bool notice;
  };
  const std::u16string fits(40, u'a');
  const std::u16string tooLong(41, u'a');
  // The credential fields hold 40 bytes, counted in UTF-8. The last row's key has only 21
  // characters, but each takes two bytes, which makes 42. A missing key is no matter of length, so
  // that row ends without the notice.
  const Case cases[] = {
      {"token without a key", {kToken, u"", 1}, false},
      {"token longer than its field", {tooLong, kKey, 1}, true},
      {"key longer than its field", {kToken, tooLong, 1}, true},
      {"key of two-byte characters over the field",
       {kToken, std::u16string(21, u'\u00e9'), 1},
       true},
  };
  for (const Case& c : cases) {
    page->SetSignInRunner([&c] { return std::optional<web::MacCredentials>(c.credentials); });
    page->SignInButton()->click();
    // The click has already run the whole sign-in, so these checks show that unusable credentials
    // are turned away before a fetch starts and before either half of them reaches the model.
    EXPECT_FALSE(window.IsBusy()) << c.what;
    EXPECT_FALSE(page->FetchRunning()) << c.what;
    EXPECT_TRUE(window.Settings()->ustreamAccessToken.empty()) << c.what;
    EXPECT_TRUE(window.Settings()->ustreamMacKey.empty()) << c.what;
    EXPECT_EQ(page->ServiceNotice()->isVisible(), c.notice) << c.what;
    if (c.notice) {
      EXPECT_EQ(page->ServiceNotice()->text(),
                ReplaceMarkers(qtTrId("credentials-too-long"), {QStringLiteral("Ustream")}))
          << c.what;
    }
  }
  // Exactly the field's room is fine (the service then refuses this token).
  page->SetSignInRunner([&] { return std::optional<web::MacCredentials>({fits, fits, 1}); });
  page->SignInButton()->click();
  // The notice left by the last rejected credentials has to be gone as soon as fitting ones are
  // accepted, before the service has answered.
  EXPECT_FALSE(page->ServiceNotice()->isVisible());
  WaitForFetch(window);
}

TEST_F(UStreamInWindow, RefusedTokenSignsOutAtStartUp) {
  WriteCamera(u"tok-unknown", 4711);
  SettingsWindow& window = Open();
  WaitForFetch(window);
  EXPECT_TRUE(window.Settings()->ustreamAccessToken.empty());
  EXPECT_EQ(window.Settings()->channelId, u"0");
  // Without a token the page is not ready to deliver, and the status shows it without the page
  // having been opened.
  EXPECT_EQ(window.StatusText(1), "Setup Incomplete");
}

TEST_F(UStreamInWindow, OnlyARefusalSignsOutAndSaveKeepsTheCredentialsOtherwise) {
  struct Case {
    const char* mode;
    bool signedOut;
  };
  // Only the first two modes are the service's refusal of the token. The others are trouble at the
  // service or an answer that cannot be used, and say nothing about the account, so a passing
  // fault must not cost the user the sign-in.
  const Case cases[] = {{"401", true},  {"oauth", true}, {"500", false}, {"503", false},
                        {"429", false}, {"html", false}, {"cut", false}};
  for (const Case& c : cases) {
    // The end of the token selects the answer of the local service, so "tok-answer-500" makes it
    // answer with mode 500. Each case needs its own token on the camera for that reason.
    const std::u16string token = u"tok-answer-" + Utf8ToWide(c.mode);
    WriteCamera(token, 4711);
    SettingsWindow& window = Open();
    WaitForFetch(window);
    const CameraSettings& model = *window.Settings();
    StreamingPage* page = window.StreamingSettingsPage();
    EXPECT_EQ(model.ustreamAccessToken, c.signedOut ? u"" : token) << c.mode;
    EXPECT_EQ(model.ustreamMacKey, c.signedOut ? u"" : kKey) << c.mode;
    // The text is compared and not isVisible(): the page has not been selected yet, and a widget
    // on a hidden page is never visible in Qt.
    EXPECT_EQ(page->ServiceNotice()->text().isEmpty(), c.signedOut) << c.mode;
    if (!c.signedOut) {
      EXPECT_EQ(page->ServiceNotice()->text(),
                ReplaceMarkers(qtTrId("service-unreachable"), {QStringLiteral("Ustream")}))
          << c.mode;
      EXPECT_EQ(model.channelId, u"4711") << c.mode;
      // Save after an edit elsewhere writes the camera's credentials back
      // unchanged.
      window.SelectPage(1);
      // Any change would do here. Flipping the switch is one that does not touch the credentials
      // and gives Save something to write.
      page->RecordBox()->click();
      ASSERT_TRUE(window.SaveButton()->isEnabled()) << c.mode;
      OnModal<SummaryDialog>([](SummaryDialog* summary) { summary->OkButton()->click(); });
      OnModal<TransferResultDialog>([](TransferResultDialog* report) { report->accept(); });
      window.SaveButton()->click();
      EXPECT_EQ(CameraToken(), WideToUtf8(token)) << c.mode;
      EXPECT_EQ(CameraChannelId(), 4711u) << c.mode;
    }
    // Closes this window before the next case rewrites the camera's file, so the old window does
    // not see its camera change underneath it.
    window_.reset();
  }
}

TEST_F(UStreamInWindow, AccountWithoutChannelsStaysSignedIn) {
  WriteCamera(u"tok-empty", 4711, u"mk-empty");
  SettingsWindow& window = Open();
  WaitForFetch(window);
  const CameraSettings& model = *window.Settings();
  EXPECT_EQ(model.ustreamAccessToken, u"tok-empty");
  EXPECT_TRUE(model.channels.empty());
  window.SelectPage(1);
  StreamingPage* page = window.StreamingSettingsPage();
  EXPECT_EQ(page->SignInButton()->text(), "Remove");
  EXPECT_EQ(page->ChannelCombo()->currentText(), "No channels created");
  EXPECT_TRUE(page->ChannelCombo()->isEnabled());
  // An account with no channels is a full answer and not a failure, so no notice may claim that
  // the service was not reached.
  EXPECT_TRUE(page->ServiceNotice()->text().isEmpty());
}

TEST_F(UStreamInWindow, CameraChangeDuringASilentChannelReadFreesTheWindowAtOnce) {
  // The service holds the channel request without answering.
  WriteCamera(u"tok-slow", 4711, u"mk-slow");
  // When the camera goes away the window looks for another one. Finding none is what leads it to
  // the connection dialog, the second dialog this test waits for.
  SettingsWindow& window = Open(/*onlyFirst=*/true);
  ASSERT_TRUE(window.Session()->StoredAccountReading());
  ASSERT_FALSE(window.IsBusy());
  QElapsedTimer clock;
  // -1 marks a dialog that has not come up; the wait and the assertion after it rely on a real
  // time being 0 or more.
  qint64 noticeClosed = -1;
  qint64 connectionShown = -1;
  OnModal<CameraDisconnectedDialog>([&](CameraDisconnectedDialog* notice) {
    notice->accept();
    noticeClosed = clock.elapsed();
  });
  OnModal<ConnectionDialog>([&](ConnectionDialog* connection) {
    connectionShown = clock.elapsed();
    // The old camera's read must already be dropped when the connection dialog opens, or its late
    // answer could reach the next camera's settings.
    EXPECT_FALSE(window.Session()->StoredAccountReading());
    connection->CancelButton()->click();
  });
  clock.start();
  std::remove(state_.c_str());  // the camera goes away
  // This wait runs the event loop in which the window notices the missing file. Both dialogs open
  // and close inside it, and the handlers above set the times.
  ASSERT_TRUE(QTest::qWaitFor([&] { return connectionShown >= 0; }, 15000))
      << "the window thread is stuck";
  ASSERT_GE(noticeClosed, 0);
  // The service holds the request for 20 s: well under that means the window
  // did not wait for it, with room for a slow, loaded machine.
  EXPECT_LT(connectionShown - noticeClosed, 5000) << "the window waited for the network";
  // The abandoned read ends soon on its own: it stops its request.
  QElapsedTimer stopping;
  // Measures whether the dropped read was really stopped. If it sat out the service's 20 seconds,
  // the join below would take longer than the 10 allowed.
  stopping.start();
  JoinAbandonedJobs(true);
  EXPECT_LT(stopping.elapsed(), 10000);
}

TEST_F(UStreamInWindow, ASilentChannelReadAtStartLeavesTheWindowUsable) {
  // The service holds the channel request without answering.
  WriteCamera(u"tok-slow", 4711, u"mk-slow");
  SettingsWindow& window = Open();
  ASSERT_TRUE(window.Session()->StoredAccountReading());
  StreamingPage* page = window.StreamingSettingsPage();
  EXPECT_TRUE(page->WaitsForStoredAccount());
  EXPECT_TRUE(window.isEnabled());
  EXPECT_FALSE(window.IsBusy());
  // Every page can be opened; the streaming page waits for its channels.
  window.SelectPage(2);
  EXPECT_EQ(window.CurrentPage(), 2);
  window.SelectPage(1);
  EXPECT_EQ(window.CurrentPage(), 1);
  // The page opens, but its channel list is still unknown, so a choice made now could be
  // overwritten by the answer.
  EXPECT_FALSE(page->ChannelCombo()->isEnabled());
  window.SelectPage(0);
  window.WifiSettingsPage()->SsidEdit()->setText("Edited");
  EXPECT_TRUE(window.SaveButton()->isEnabled());
  // Save does not wait for the read: it drops it, and the account stays as
  // the camera holds it.
  bool summaryShown = false;
  // The check inside the handler would be skipped without a trace if the summary never opened, so
  // a flag records that it did.
  OnModal<SummaryDialog>([&](SummaryDialog* summary) {
    summaryShown = true;
    EXPECT_FALSE(window.Session()->StoredAccountReading());
    // Cancelling leaves the camera unwritten. The checks below then show that dropping the read
    // was not taken for a refusal, which would have cleared the token and set the channel to "0".
    summary->CancelButton()->click();
  });
  window.SaveButton()->click();
  EXPECT_TRUE(summaryShown);
  EXPECT_EQ(window.Settings()->channelId, u"4711");
  EXPECT_EQ(window.Settings()->ustreamAccessToken, u"tok-slow");
  // The page's controls work again.
  window.SelectPage(1);
  EXPECT_TRUE(page->SignInButton()->isEnabled());
  EXPECT_TRUE(page->ChannelCombo()->isEnabled());
  // Waits for the dropped read to end, so that its thread and its request do not run on into the
  // next test.
  JoinAbandonedJobs(true);
}

}  // namespace
}  // namespace velmora
