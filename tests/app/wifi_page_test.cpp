// The Wi-Fi page on its own, over a settings model: the hexadecimal-key
// rule, the limits in UTF-8 bytes, show password, the network list and the
// completeness answer.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "core/camera_settings.h"
#include "pages/wifi_page.h"
#include "support/layout_checks.h"
#include "support/modal_helpers.h"
#include "ui/app_strings.h"
#include "ui/ui_fonts.h"

namespace velmora {
namespace {

using testing::OnModal;

// Drives the Wi-Fi page through its controls and compares the outcome with the CameraSettings
// model behind it. The fixture fills a model with an SSID, a password and security index 2, then
// attaches it, so each test starts from the same known state. Edits in the controls are expected
// in the model at once, without a separate save step. The model's owner here only counts refresh
// requests, which shows that attaching by itself causes none. The network list is modal, so its
// test arranges the answer before pressing the button.
class CountingOwner : public SettingsOwner {
 public:
  void RefreshStatus() override { ++refreshes; }
  int refreshes = 0;
};

class WifiPageTest : public ::testing::Test {
 protected:
  // Runs before the first fixture object exists, so the strings and fonts are in place when the
  // page_ member is constructed.
  static void SetUpTestSuite() {
    LoadAppStrings(1033);
    CreateUiFonts(96);
  }
  void SetUp() override {
    settings_.wifiSsid = u"Harbour-Studio";
    settings_.wifiPassword = u"tidewater-42";
    // The value is also the index in the security box: 0 is None, 1 is WEP and 2 is WPA.
    settings_.wifiSecurity = 2;
    settings_.owner = &owner_;
    page_.AttachSettings(&settings_);
  }
  CountingOwner owner_;
  // Declared before page_ and so destroyed after it: the page is handed a pointer to this model,
  // which has to outlive it.
  CameraSettings settings_;
  WifiPage page_;
};

// At 1x in English the page keeps the places of its fixed design; a label
// that needs more lines makes its row taller and pushes the rows below down
// by as much.
TEST_F(WifiPageTest, KeepsTheDesignAndALongLabelGrowsItsRow) {
  page_.show();
  // Forces the layout to be computed now; the geometry read below would otherwise depend on events
  // still to be processed.
  page_.layout()->activate();
  const struct {
    const char* name;
    QRect design;
  } places[] = {
      {"title", {22, 19, 796, 21}},
      {"ssid", {217, 111, 332, 23}},
      {"choose", {564, 112, 90, 21}},
      {"security", {217, 156, 332, 23}},
      {"password", {217, 201, 332, 23}},
      {"showPassword", {217, 239, 13, 13}},
      {"showPasswordCaption", {235, 237, 583, 16}},
      {"warning", {217, 266, 601, 60}},
  };
  for (const auto& p : places) {
    const auto* control = page_.findChild<QWidget*>(QString::fromLatin1(p.name));
    ASSERT_NE(control, nullptr) << p.name;
    EXPECT_TRUE(testing::NearDesign(control->geometry(), p.design, 2)) << p.name;
  }
  // Labels sit level with their fields.
  for (const char* name : {"ssidLabel", "securityLabel", "passwordLabel"}) {
    const auto* label = page_.findChild<QLabel*>(QString::fromLatin1(name));
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->x(), 22) << name;
    EXPECT_EQ(label->buddy()->geometry().center().y(), label->geometry().center().y()) << name;
  }

  auto* label = page_.findChild<QLabel*>(QStringLiteral("securityLabel"));
  // Taken before the label changes, as the reference for how far the row moves.
  const int passwordTop = page_.PasswordEdit()->y();
  label->setText(QStringLiteral("A security method whose name needs three lines here"));
  page_.layout()->activate();
  const int labelHeight = label->heightForWidth(label->width());
  EXPECT_GE(label->height(), labelHeight) << "the label is cut";
  // Makes sure the text really wraps beyond the 23-pixel row; otherwise the shift checked next
  // would prove nothing.
  EXPECT_GT(labelHeight, 23);
  // The row grows from 23 pixels to the label's height, and the password row moves by the
  // difference: a label 48 pixels high would push it down by 25.
  EXPECT_EQ(page_.PasswordEdit()->y(), passwordTop + labelHeight - 23);
}

TEST_F(WifiPageTest, AttachShowsTheModelWithoutWritingIt) {
  // SetUp has already attached the model, so filling the controls from it must not have counted as
  // an edit.
  EXPECT_EQ(owner_.refreshes, 0);
  EXPECT_EQ(page_.SsidEdit()->text(), "Harbour-Studio");
  EXPECT_EQ(page_.PasswordEdit()->text(), "tidewater-42");
  EXPECT_EQ(page_.PasswordEdit()->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(page_.PasswordEdit()->isEnabled());
  EXPECT_EQ(page_.SecurityCombo()->count(), 3);
  EXPECT_EQ(page_.SecurityCombo()->currentText(), "WPA");
  EXPECT_EQ(page_.ChooseButton()->text(), "&Choose...");
  EXPECT_EQ(page_.findChild<QLabel*>("title")->text(), "Wi-Fi");
  EXPECT_EQ(page_.geometry(), WifiPage::kPageRect);
}

TEST_F(WifiPageTest, HexadecimalKeyRule) {
  struct Case {
    int security;
    std::string password;
    bool hex;
  };
  // A key is hexadecimal only at exact lengths: 10 or 26 digits under WEP, 64 under WPA. One digit
  // more or less, or one other character, makes it an ordinary password.
  const Case cases[] = {
      {1, "0123456789", true},
      {1, "0123456789abcdefABCDEF0123", true},  // 26 digits, mixed case
      {1, "abcde", false},
      {1, "012345678g", false},  // last character not a digit
      {1, "01234567890", false},
      {2, std::string(64, 'f'), true},
      {2, std::string(63, 'f'), false},
      {2, "not-a-hex-key", false},
      {2, "0123456789", false},  // a WEP length under WPA
      {0, "0123456789", false},  // None: never a key
  };
  for (const Case& c : cases) {
    page_.SecurityCombo()->setCurrentIndex(c.security);
    // Setting the text from code works on a disabled field too, so the None case still delivers
    // its password to the model.
    page_.PasswordEdit()->setText(QString::fromStdString(c.password));
    EXPECT_EQ(settings_.wifiKeyIsHex, c.hex) << c.security << " " << c.password;
    EXPECT_EQ(settings_.wifiSecurity, c.security);
    EXPECT_EQ(page_.PasswordEdit()->isEnabled(), c.security != 0);
  }
  // Under None the password stays, in the control and in the model.
  EXPECT_EQ(page_.PasswordEdit()->text(), "0123456789");
  EXPECT_EQ(settings_.wifiPassword, u"0123456789");
}

TEST_F(WifiPageTest, LimitsAreUtf8Bytes) {
  struct Case {
    const char* what;
    bool ssid;         // else the password
    QString typed;     // inserted one character (grapheme) at a time
    QString expected;  // what the control and the model end up with
  };
  const QString e = QString::fromUtf8("é");               // 2 bytes
  const QString kanji = QString::fromUtf8("日");          // 3 bytes
  const QString emoji = QString::fromUtf8("\U0001F600");  // 4 bytes, two UTF-16 units
  // The limits are 32 bytes for the SSID and 64 for the password. Ten three-byte characters take
  // 30 bytes, so an eleventh is refused while "ab" still fits. In the password, 21 of them take 63
  // bytes, which leaves room for the single "z".
  const Case cases[] = {
      {"ASCII SSID stops at 32", true, QString(40, 'a'), QString(32, 'a')},
      {"two-byte SSID stops at 16 characters", true, e.repeated(20), e.repeated(16)},
      {"three-byte SSID: 10 characters, then only ASCII fits", true,
       kanji.repeated(11) + QStringLiteral("ab"), kanji.repeated(10) + QStringLiteral("ab")},
      {"four-byte SSID stops at 8", true, emoji.repeated(9), emoji.repeated(8)},
      {"ASCII password stops at 64", false, QString(70, 'x'), QString(64, 'x')},
      {"three-byte password stops at 21", false, kanji.repeated(22) + QStringLiteral("z"),
       kanji.repeated(21) + QStringLiteral("z")},
      {"four-byte password stops at 16", false, emoji.repeated(17), emoji.repeated(16)},
  };
  for (const Case& c : cases) {
    QLineEdit* edit = c.ssid ? page_.SsidEdit() : page_.PasswordEdit();
    edit->clear();
    // One grapheme at a time, as typing or an input method would give them.
    for (int i = 0; i < c.typed.size();) {
      // A character outside the basic plane is two UTF-16 units, which have to be inserted
      // together; one at a time would offer the field half a character.
      const int n = c.typed[i].isHighSurrogate() ? 2 : 1;
      edit->insert(c.typed.mid(i, n));
      i += n;
    }
    EXPECT_EQ(edit->text(), c.expected) << c.what;
    const std::u16string stored = c.ssid ? settings_.wifiSsid : settings_.wifiPassword;
    EXPECT_EQ(QString::fromStdU16String(stored), c.expected) << c.what;
    // Measures the stored text itself in UTF-8, so the limit is checked independently of the
    // expected string.
    EXPECT_LE(stored.empty() ? 0 : QString::fromStdU16String(stored).toUtf8().size(),
              c.ssid ? 32 : 64)
        << c.what;
  }
  // A paste that does not fit keeps what fits; one of whole characters
  // never splits one.
  page_.SsidEdit()->setText("abc");
  // Three bytes are taken, so 29 of the 30 letters fit and the last is dropped.
  page_.SsidEdit()->insert(QString(30, 'z'));
  EXPECT_EQ(page_.SsidEdit()->text(), "abc" + QString(29, 'z'));
  EXPECT_EQ(settings_.wifiSsid, (u"abc" + std::u16string(29, u'z')));
  page_.SsidEdit()->setText("abc");
  // Seven emoji bring the text to 3 + 28 = 31 bytes. An eighth would need 35, so the last byte
  // stays unused.
  page_.SsidEdit()->insert(emoji.repeated(8));
  EXPECT_EQ(page_.SsidEdit()->text(), "abc" + emoji.repeated(7));
  // Typed keys go through the same rule.
  page_.SsidEdit()->clear();
  QTest::keyClicks(page_.SsidEdit(), QString(33, 'k'));
  EXPECT_EQ(page_.SsidEdit()->text(), QString(32, 'k'));
}

TEST_F(WifiPageTest, IsSetupComplete) {
  struct Case {
    std::u16string ssid;
    int security;
    std::u16string password;
    bool complete;
  };
  // An SSID is required in every case, a password only when the security is not None.
  const Case cases[] = {
      {u"a", 1, u"b", true}, {u"a", 2, u"", false},  {u"a", 0, u"", true},
      {u"", 0, u"", false},  {u"", 2, u"pw", false},
  };
  for (const Case& c : cases) {
    CameraSettings model;
    model.wifiSsid = c.ssid;
    model.wifiSecurity = c.security;
    model.wifiPassword = c.password;
    WifiPage page;
    page.AttachSettings(&model);
    EXPECT_EQ(page.IsSetupComplete(), c.complete) << c.security;
  }
  EXPECT_FALSE(WifiPage().IsSetupComplete()) << "without a model";
}

TEST_F(WifiPageTest, ShowPasswordFromTheBoxAndItsCaption) {
  page_.ShowPasswordBox()->click();
  EXPECT_EQ(page_.PasswordEdit()->echoMode(), QLineEdit::Normal);
  auto* caption = page_.findChild<QLabel*>("showPasswordCaption");
  ASSERT_NE(caption, nullptr);
  // The box was checked by the click above, so a click on the caption has to uncheck it again.
  QTest::mouseClick(caption, Qt::LeftButton);
  EXPECT_FALSE(page_.ShowPasswordBox()->isChecked());
  EXPECT_EQ(page_.PasswordEdit()->echoMode(), QLineEdit::Password);
  // Attaching again masks the password again.
  page_.ShowPasswordBox()->click();
  // The box is checked at this point, so the masking seen next comes from attaching and not from a
  // click.
  page_.AttachSettings(&settings_);
  EXPECT_EQ(page_.PasswordEdit()->echoMode(), QLineEdit::Password);
}

TEST_F(WifiPageTest, ChooseNetwork) {
  struct Case {
    const char* what;
    bool accept;
    QString ssid;
    int security;
    std::u16string modelSsid;
    int modelSecurity;
    std::u16string modelPassword;
  };
  // Cancelling changes nothing, even though the list has its choice filled in. Accepting the SSID
  // already set also keeps the security at 2 and the password, although the list reports 0. A
  // different SSID takes over the list's security and empties the password.
  const Case cases[] = {
      {"cancelled", false, "Other", 1, u"Harbour-Studio", 2, u"tidewater-42"},
      {"the network already set", true, "Harbour-Studio", 0, u"Harbour-Studio", 2, u"tidewater-42"},
      {"another network", true, "Cafe", 1, u"Cafe", 1, u""},
  };
  for (const Case& c : cases) {
    // Refills the model and attaches it again, since an earlier case may have changed the network.
    SetUp();
    QString preselected;
    // Has to be arranged before the click, which opens the list. The choice is filled in before
    // the list is closed, so that it is there when the page reads the result.
    OnModal<NetworkList>([&](NetworkList* list) {
      preselected = list->preselectSsid;
      list->chosenSsid = c.ssid;
      list->chosenSecurity = c.security;
      c.accept ? list->accept() : list->reject();
    });
    page_.ChooseButton()->click();
    // The list was offered the model's current SSID as its preselection.
    EXPECT_EQ(preselected, "Harbour-Studio") << c.what;
    EXPECT_EQ(settings_.wifiSsid, c.modelSsid) << c.what;
    EXPECT_EQ(settings_.wifiSecurity, c.modelSecurity) << c.what;
    EXPECT_EQ(settings_.wifiPassword, c.modelPassword) << c.what;
    // The controls have to agree with the model after the choice, so that neither shows a stale
    // network.
    EXPECT_EQ(page_.SsidEdit()->text().toStdU16String(), c.modelSsid) << c.what;
    EXPECT_EQ(page_.SecurityCombo()->currentIndex(), c.modelSecurity) << c.what;
    EXPECT_EQ(page_.PasswordEdit()->text().toStdU16String(), c.modelPassword) << c.what;
  }
}

}  // namespace
}  // namespace velmora
