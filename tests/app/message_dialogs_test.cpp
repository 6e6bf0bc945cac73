// The message dialogs: layout, texts, pictures, results and their place in
// the open-dialog list, with the English string table.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accessibility_helpers.h"
#include "controls/picture_label.h"
#include "controls/wrapping_label.h"
#include "ui/app_strings.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/about_entry.h"
#include "ui/dialogs/camera_notice_dialogs.h"
#include "ui/dialogs/dialog_support.h"
#include "ui/dialogs/license_dialog.h"
#include "ui/dialogs/remove_account_dialog.h"
#include "ui/dialogs/third_party_licenses.h"
#include "ui/dialogs/transfer_result_dialog.h"
#include "ui/open_dialog_list.h"
#include "ui/resources.h"
#include "ui/ui_fonts.h"

namespace velmora {
namespace {

using Factory = std::function<std::unique_ptr<QDialog>()>;

// Exercises the message dialogs as a user meets them: where controls sit, what they say, what each
// button or key returns, and whether the dialog is in the open-dialog list while shown. Most tests
// walk one table of dialog kinds, make a fresh dialog from its factory and find controls by object
// name. The string table, fonts, palette, last error text and open-dialog list are shared by the
// whole process, so a test that changes the language or palette puts it back, and the list must be
// empty after each test.
struct DialogKind {
  const char* name;
  Factory make;
  bool listed;      // joins OpenDialogList while open
  bool aboutEntry;  // carries the About entry
};

// Built once and shared, but each call of a factory gives a new dialog that the caller owns. The
// case tables below pick a kind by comparing this name, so the two spellings must match exactly: a
// case whose name equals none of these runs no checks.
const std::vector<DialogKind>& Kinds() {
  static const std::vector<DialogKind> kinds = {
      {"TransferResultDialog",
       [] {
         return std::make_unique<TransferResultDialog>("Velmora", "Transfer completed.",
                                                       "Check the camera.");
       },
       true, true},
      {"CameraDisconnectedDialog", [] { return std::make_unique<CameraDisconnectedDialog>(); },
       false, false},
      {"CameraErrorDialog", [] { return std::make_unique<CameraErrorDialog>(); }, true, false},
      {"RemoveAccountDialog", [] { return std::make_unique<RemoveAccountDialog>(); }, true, true},
      {"AboutDialog", [] { return std::make_unique<AboutDialog>(); }, true, false},
      {"LicenseDialog", [] { return std::make_unique<LicenseDialog>(); }, true, false},
  };
  return kinds;
}

// Searches by object name through all descendants and gives null when there is no match, so
// callers that use the result directly assert on it first.
QWidget* Control(QDialog& dialog, const char* name) {
  return dialog.findChild<QWidget*>(QString::fromLatin1(name));
}

// Accepts null: each cast then fails and the placeholder comes back, so a missing control shows up
// as a text mismatch in the calling test and not as a crash.
QString TextOf(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<QPushButton*>(widget)) return button->text();
  if (auto* expand = qobject_cast<WrappingLabel*>(widget)) return expand->Text();
  return QStringLiteral("<no text control>");
}

class MessageDialogs : public ::testing::Test {
 protected:
  // Runs once for the whole suite, before any dialog exists, so texts and fonts are ready when the
  // first one is laid out. It is not repeated between tests; one that loads another language has
  // to load 1033 again itself.
  static void SetUpTestSuite() {
    LoadAppStrings(1033);
    CreateUiFonts(96);
  }
  // Runs after the test's local dialogs are destroyed, so an entry still in the list here was left
  // behind by the test or by a dialog that did not take itself off.
  void TearDown() override { EXPECT_EQ(OpenDialogList::Count(), 0U); }
};

// Covers the dialogs of fixed size. AboutDialog and TransferResultDialog grow with their texts and
// have layout tests of their own below.
TEST_F(MessageDialogs, ControlsSitWhereTheLayoutPutsThem) {
  struct Place {
    const char* name;
    QRect geometry;
  };
  struct Case {
    const char* dialog;
    QSize client;
    std::vector<Place> places;
  };
  const std::vector<Case> cases = {
      {"CameraDisconnectedDialog",
       {480, 180},
       {{"headline", {69, 22, 389, 16}},
        {"warningSign", {22, 22, 32, 32}},
        {"ok", {378, 127, 90, 21}}}},
      {"CameraErrorDialog",
       {480, 180},
       {{"headline", {69, 22, 389, 16}},
        {"warningSign", {22, 22, 32, 32}},
        {"ok", {378, 127, 90, 21}}}},
      {"RemoveAccountDialog",
       {480, 180},
       {{"question", {22, 22, 446, 16}},
        {"ok", {279, 127, 90, 21}},
        {"cancel", {378, 127, 90, 21}}}},
      {"LicenseDialog",
       {1092, 652},
       {{"notices", {22, 22, 1048, 561}}, {"ok", {980, 621, 90, 21}}}},
  };
  for (const Case& c : cases) {
    for (const DialogKind& kind : Kinds()) {
      if (QString(kind.name) != c.dialog) continue;
      auto dialog = kind.make();
      EXPECT_EQ(dialog->size(), c.client) << c.dialog;
      // Equal minimum and maximum sizes are what keeps the user from resizing the window.
      EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << c.dialog << " is not resizable";
      for (const Place& p : c.places) {
        QWidget* control = Control(*dialog, p.name);
        ASSERT_NE(control, nullptr) << c.dialog << " control " << p.name;
        const QRect g = control->geometry();
        EXPECT_EQ(g.topLeft(), p.geometry.topLeft()) << c.dialog << " control " << p.name;
        EXPECT_EQ(g.width(), p.geometry.width()) << c.dialog << " control " << p.name;
        // A text is as tall as its lines, at least one.
        EXPECT_GE(g.height(), p.geometry.height()) << c.dialog << " control " << p.name;
        // A wrapping label must also be tall enough for its text at the width it was given, or its
        // last line would be cut.
        if (control->hasHeightForWidth()) {
          EXPECT_GE(g.height(), control->heightForWidth(g.width()))
              << c.dialog << " control " << p.name;
        }
        // The upper bound leaves room for font differences in small controls but none in large
        // ones: a 16-pixel headline may be up to 40 tall, while the 561-pixel notices box has to
        // be exactly 561.
        EXPECT_LE(g.height(), std::max(p.geometry.height(), 40))
            << c.dialog << " control " << p.name;
      }
    }
  }
}

// The detail line sits at y 38, right under a one-line headline; a headline
// that wraps pushes it down so that the two never overlap. French wraps the
// camera-error headline, so both layouts are exercised.
TEST_F(MessageDialogs, CameraNoticeDetailFollowsItsHeadline) {
  const struct {
    const char* dialog;
  } cases[] = {{"CameraDisconnectedDialog"}, {"CameraErrorDialog"}};
  for (const std::uint16_t language : {1033, 1036}) {
    LoadAppStrings(language);
    // The camera-error detail quotes this text, so it is set before the dialogs are made; one
    // letter keeps that line short.
    SetLastErrorText("a");
    int wrapped = 0;
    for (const auto& c : cases) {
      for (const DialogKind& kind : Kinds()) {
        if (QString(kind.name) != c.dialog) continue;
        SCOPED_TRACE(std::string(c.dialog) + " in language " + std::to_string(language));
        auto dialog = kind.make();
        auto* head = qobject_cast<QLabel*>(Control(*dialog, "headline"));
        auto* detail = qobject_cast<QLabel*>(Control(*dialog, "detail"));
        ASSERT_TRUE(head && detail);
        // The number of lines comes from the height the text needs at its real width, by whole
        // division: with a line spacing of 16, a height of 16 is one line and 32 is two.
        const int headHeight = head->heightForWidth(head->width());
        const int headLines = headHeight / head->fontMetrics().lineSpacing();
        EXPECT_EQ(detail->x(), 69);
        EXPECT_EQ(detail->width(), 389);
        EXPECT_GE(detail->height(), detail->heightForWidth(detail->width()));
        // An unwrapped headline requires the exact position, y 38. A wrapped one sets a lower
        // limit instead, the headline's top plus the height it needs, because the line height
        // depends on the font.
        if (headLines <= 1) {
          EXPECT_EQ(detail->y(), 38);
        } else {
          ++wrapped;
          EXPECT_GE(head->height(), headHeight) << "the headline is cut";
          EXPECT_GE(detail->y(), head->y() + headHeight);
        }
        // 127 is the top of the OK button in both notices, so the detail's full text has to end at
        // or above it.
        EXPECT_LE(detail->y() + detail->heightForWidth(detail->width()), 127)
            << "the detail reaches the button";
      }
    }
    // Guards the test itself: if no French headline wrapped, the branch for wrapped headlines
    // would go unchecked and the test would still pass.
    if (language == 1036) {
      EXPECT_GT(wrapped, 0) << "no French headline wraps any more: pick a language where one does";
    }
  }
  // The strings were loaded once for the suite, so English has to come back before the next test
  // reads them.
  LoadAppStrings(1033);
}

// The height is fixed at 192, but the width may grow from 384, so the OK button is placed from the
// right edge. At 384 it sits at (282, 161), and its 90 pixels end 12 short of the edge; in a wider
// window it moves along.
TEST_F(MessageDialogs, AboutDialogKeepsItsLayoutAndGrowsOnlyToFitItsTexts) {
  AboutDialog about;
  EXPECT_EQ(about.height(), 192);
  EXPECT_GE(about.width(), 384);
  const struct {
    const char* name;
    QPoint at;
  } places[] = {{"picture", {22, 22}},      {"name", {101, 22}},
                {"version", {101, 49}},     {"copyright", {101, 63}},
                {"licenseLink", {101, 89}}, {"ok", {about.width() - 102, 192 - 31}}};
  for (const auto& p : places) {
    QWidget* control = Control(about, p.name);
    ASSERT_NE(control, nullptr) << p.name;
    EXPECT_EQ(control->pos(), p.at) << p.name;
  }
  EXPECT_EQ(Control(about, "picture")->size(), QSize(64, 64));
  EXPECT_EQ(Control(about, "ok")->size(), QSize(90, 21));
  // Every text ends inside the window.
  for (const char* name : {"name", "version", "copyright", "licenseLink"}) {
    auto* label = qobject_cast<QLabel*>(Control(about, name));
    ASSERT_NE(label, nullptr) << name;
    // Measured from the font and not from the label's own width, since a label can be narrower
    // than its text and cut it off.
    const int textRight = label->x() + label->fontMetrics().horizontalAdvance(label->text());
    EXPECT_LE(textRight, about.width()) << name;
  }
}

TEST_F(MessageDialogs, TextsComeFromTheStringTable) {
  // Has to come before the dialogs are made, as the camera-error detail is expected to contain
  // this code.
  SetLastErrorText("0x8201");
  struct Case {
    const char* dialog;
    const char* control;  // null: the caption
    QString text;
  };
  const Case cases[] = {
      {"TransferResultDialog", nullptr, "Velmora"},
      {"TransferResultDialog", "firstLine", "Transfer completed."},
      {"TransferResultDialog", "secondLine", "Check the camera."},
      {"TransferResultDialog", "ok", "OK"},
      {"CameraDisconnectedDialog", nullptr, "Velmora"},
      {"CameraDisconnectedDialog", "headline", "Camera disconnected"},
      {"CameraDisconnectedDialog", "detail",
       "Updates that were not transferred were not applied to the camera."},
      {"CameraDisconnectedDialog", "ok", "OK"},
      {"CameraErrorDialog", nullptr, "Velmora"},
      {"CameraErrorDialog", "headline",
       "An error occurred during your last live streaming attempt."},
      {"CameraErrorDialog", "detail", "Check the handbook regarding error 0x8201."},
      {"RemoveAccountDialog", nullptr, "Velmora"},
      {"RemoveAccountDialog", "question", "Are you sure you want to remove this account?"},
      {"RemoveAccountDialog", "ok", "OK"},
      {"RemoveAccountDialog", "cancel", "Cancel"},
      {"AboutDialog", nullptr, "About Velmora"},
      {"AboutDialog", "name", "Velmora"},
      {"AboutDialog", "version", "Version 1.0.05300"},
      {"AboutDialog", "copyright", qtTrId("copyright")},
      {"AboutDialog", "licenseLink", "Licensing Info"},
      {"AboutDialog", "ok", "OK"},
      {"LicenseDialog", nullptr, "Licensing Info"},
      {"LicenseDialog", "ok", "OK"},
  };
  for (const Case& c : cases) {
    for (const DialogKind& kind : Kinds()) {
      if (QString(kind.name) != c.dialog) continue;
      auto dialog = kind.make();
      const QString actual =
          c.control == nullptr ? dialog->windowTitle() : TextOf(Control(*dialog, c.control));
      EXPECT_EQ(actual, c.text) << c.dialog << " control " << (c.control ? c.control : "caption");
    }
  }
  EXPECT_FALSE(qtTrId("copyright").isEmpty());
}

TEST_F(MessageDialogs, PicturesShowTheirPngResources) {
  const struct {
    const char* dialog;
    const char* control;
    Picture png;
  } cases[] = {{"CameraDisconnectedDialog", "warningSign", Picture::Warning},
               {"CameraErrorDialog", "warningSign", Picture::Warning},
               {"AboutDialog", "picture", Picture::AppPicture}};
  for (const auto& c : cases) {
    for (const DialogKind& kind : Kinds()) {
      if (QString(kind.name) != c.dialog) continue;
      auto dialog = kind.make();
      auto* picture = qobject_cast<PictureLabel*>(Control(*dialog, c.control));
      ASSERT_NE(picture, nullptr) << c.dialog;
      // Checked first because two empty byte arrays are equal: with the resource missing, the
      // comparison below could pass with no picture at all.
      EXPECT_FALSE(PngResourceData(c.png).isEmpty()) << "PNG " << static_cast<int>(c.png);
      EXPECT_EQ(picture->ImageBytes(), PngResourceData(c.png)) << c.dialog;
    }
  }
}

// The transfer result keeps its layout as far as its fonts allow and grows
// downwards rather than cut a line off.
// Every message dialog, shown under a dark desktop palette: a screen reader
// can name each of its controls, and each text reads on the dialog's panel.
TEST_F(MessageDialogs, EveryControlIsNamedAndEveryTextReadsUnderADarkPalette) {
  // The palette belongs to the whole application. It is changed before the dialogs are made, so
  // that they are built under it, and the saved one is put back at the end for the tests that
  // follow.
  const QPalette before = QApplication::palette();
  QApplication::setPalette(testing::DarkDesktopPalette());
  for (const DialogKind& kind : Kinds()) {
    std::unique_ptr<QDialog> dialog = kind.make();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get())) << kind.name;
    // Joining the offenders into one string makes a failure print which controls are unnamed,
    // where a count would not.
    EXPECT_EQ(testing::ControlsWithoutName(dialog.get()).join("; ").toStdString(), "") << kind.name;
    EXPECT_EQ(testing::UnreadableTexts(dialog.get()).join("; ").toStdString(), "") << kind.name;
  }
  QApplication::setPalette(before);
}

TEST_F(MessageDialogs, TransferResultShowsEveryCharacterOfItsLines) {
  // 20 repeats of 35 characters make 700, far more than one line of 736 pixels holds, and the
  // newline adds a forced break, so both kinds of line break are covered.
  const QString longLine = QString("Please perform the transfer again. ").repeated(20) + "\nEnd.";
  const struct {
    const char* name;
    QString first;
    QString second;
  } cases[] = {
      {"short lines", "Transfer completed.", "Check the camera."},
      {"long second line", "Transfer failed.", longLine},
      {"Japanese", QString::fromUtf8("転送が完了しました。"),
       QString::fromUtf8("必ずカメラ側で接続を確認してください。")},
  };
  for (const auto& c : cases) {
    TransferResultDialog dialog("Velmora", c.first, c.second);
    auto* first = qobject_cast<WrappingLabel*>(Control(dialog, "firstLine"));
    auto* second = qobject_cast<WrappingLabel*>(Control(dialog, "secondLine"));
    QWidget* ok = Control(dialog, "ok");
    ASSERT_TRUE(first && second && ok) << c.name;
    EXPECT_EQ(dialog.width(), 780) << c.name;
    EXPECT_EQ(first->geometry().topLeft(), QPoint(22, 22)) << c.name;
    // The window is 780 wide with a margin of 22 on each side, which leaves 736 for both lines.
    EXPECT_EQ(first->width(), 736) << c.name;
    EXPECT_EQ(second->x(), 22) << c.name;
    EXPECT_EQ(second->width(), 736) << c.name;
    EXPECT_GE(second->y(), 46) << c.name;
    // QRect::bottom() is the last row inside the rectangle (top + height - 1), so the first free
    // row is one further down.
    EXPECT_GE(second->y(), first->geometry().bottom() + 1) << c.name;
    EXPECT_GE(second->height(), 80) << c.name;
    // With the second line at its least, y 46 and 80 tall, the first free row is 126 and the
    // button keeps its place at 127. A longer text pushes the button down.
    EXPECT_GE(ok->y(), std::max(127, second->geometry().bottom() + 1)) << c.name;
    EXPECT_EQ(ok->geometry(), QRect(678, ok->y(), 90, 21)) << c.name;
    // The window follows the button: 53 pixels from its top, so 180 in all when the button is at
    // 127.
    EXPECT_EQ(dialog.height(), ok->y() + 53) << c.name;
    for (WrappingLabel* line : {first, second}) {
      const QFontMetrics metrics(line->font());
      // Lays the text out again in the label's real rectangle with its real font; the pieces that
      // come back are then joined and compared with the full text, so a character lost in the
      // layout fails the test.
      const auto cells =
          WrappingLabel::LayoutCells(line->Text(), line->rect(), [&](const QString& ch) {
            return QSize(metrics.horizontalAdvance(ch), metrics.height());
          });
      // Every character but the spaces, which a wrap may drop at the end of
      // a line.
      QString shown;
      for (const auto& cell : cells) shown += cell.text;
      static const QRegularExpression kSpaces(QStringLiteral("\\s"));
      // QString::remove changes the string it is called on, so the label's text is copied first.
      // Whitespace goes from both sides, which also takes out the newline in the long text.
      EXPECT_EQ(shown.remove(kSpaces), QString(line->Text()).remove(kSpaces)) << c.name;
    }
  }
  TransferResultDialog shortOne("Velmora", "a", "b");
  TransferResultDialog longOne("Velmora", "a", longLine);
  // The two differ in their second line alone, so the extra height can come from nothing else.
  EXPECT_GT(longOne.height(), shortOne.height());
}

TEST_F(MessageDialogs, TransferResultLinesWrapTransparentlyInBlack) {
  TransferResultDialog dialog("c", "first", "second");
  for (const char* name : {"firstLine", "secondLine"}) {
    auto* line = qobject_cast<WrappingLabel*>(Control(dialog, name));
    ASSERT_NE(line, nullptr) << name;
    EXPECT_TRUE(line->Transparent());
    EXPECT_EQ(line->TextColor(), QColor(Qt::black));
  }
  // The first line acts as a heading and must stay in the larger font.
  EXPECT_GT(Control(dialog, "firstLine")->font().pixelSize(),
            Control(dialog, "secondLine")->font().pixelSize());
}

// Tells the ways of closing a dialog apart by their result: OK and Enter accept, while Cancel,
// Escape, the close box and closing from outside reject. Each case gets a new dialog, so no result
// carries over.
TEST_F(MessageDialogs, ResultsOfTheButtonsAndKeys) {
  enum class Act { ClickOk, ClickCancel, Escape, Enter, CloseBox, CloseAllOpen };
  struct Case {
    const char* dialog;
    Act act;
    int result;
  };
  const Case cases[] = {
      {"RemoveAccountDialog", Act::ClickOk, QDialog::Accepted},
      {"RemoveAccountDialog", Act::Enter, QDialog::Accepted},
      {"RemoveAccountDialog", Act::ClickCancel, QDialog::Rejected},
      {"RemoveAccountDialog", Act::Escape, QDialog::Rejected},
      {"RemoveAccountDialog", Act::CloseBox, QDialog::Rejected},
      {"RemoveAccountDialog", Act::CloseAllOpen, QDialog::Rejected},
      {"TransferResultDialog", Act::ClickOk, QDialog::Accepted},
      {"TransferResultDialog", Act::CloseAllOpen, QDialog::Rejected},
      {"CameraDisconnectedDialog", Act::ClickOk, QDialog::Accepted},
      {"CameraErrorDialog", Act::ClickOk, QDialog::Accepted},
      {"AboutDialog", Act::ClickOk, QDialog::Accepted},
      {"AboutDialog", Act::Enter, QDialog::Accepted},
      {"LicenseDialog", Act::ClickOk, QDialog::Accepted},
      {"LicenseDialog", Act::Escape, QDialog::Rejected},
  };
  for (const Case& c : cases) {
    for (const DialogKind& kind : Kinds()) {
      if (QString(kind.name) != c.dialog) continue;
      auto dialog = kind.make();
      // A new QDialog already holds 0, which is Rejected. Starting from -1 makes the Rejected
      // cases prove that the action set a result.
      dialog->setResult(-1);
      dialog->show();
      switch (c.act) {
        case Act::ClickOk:
          QTest::mouseClick(Control(*dialog, "ok"), Qt::LeftButton);
          break;
        case Act::ClickCancel:
          QTest::mouseClick(Control(*dialog, "cancel"), Qt::LeftButton);
          break;
        case Act::Escape:
          QTest::keyClick(dialog.get(), Qt::Key_Escape);
          break;
        case Act::Enter:
          // Sent to the dialog itself and not to a button, so this checks that Enter reaches the
          // default button.
          QTest::keyClick(dialog.get(), Qt::Key_Return);
          break;
        case Act::CloseBox:
          dialog->close();
          break;
        case Act::CloseAllOpen:
          // Reaches the dialogs in the list and no others, so a case with this action needs a kind
          // whose listed flag is true.
          OpenDialogList::CloseAll();
          break;
      }
      EXPECT_EQ(dialog->result(), c.result) << c.dialog << " action " << static_cast<int>(c.act);
      EXPECT_FALSE(dialog->isVisible()) << c.dialog;
    }
  }
}

TEST_F(MessageDialogs, OpenDialogsAreListedWhileOpen) {
  for (const DialogKind& kind : Kinds()) {
    auto dialog = kind.make();
    dialog->show();
    const auto open = OpenDialogList::Dialogs();
    const bool listed = std::find(open.begin(), open.end(), dialog.get()) != open.end();
    EXPECT_EQ(listed, kind.listed) << kind.name;
    // The dialog object is still alive when the count is read, so closing it must be enough to
    // take it off the list, without waiting for its destruction.
    dialog->accept();
    EXPECT_EQ(OpenDialogList::Count(), 0U) << kind.name;
  }
}

TEST_F(MessageDialogs, LicenseLinkOpensTheLicenceDialogOverTheAboutDialog) {
  AboutDialog about;
  about.show();
  bool sawLicense = false;
  std::vector<QWidget*> nested;
  // Runs inside the licence dialog's own event loop.
  QTimer::singleShot(0, [&] {
    // The click below does not return until the licence dialog closes, so this has to be queued
    // before it and must close the dialog itself. What it sees is kept in the outer variables and
    // checked again after the click.
    auto* license = qobject_cast<LicenseDialog*>(QApplication::activeModalWidget());
    sawLicense = license != nullptr;
    nested = OpenDialogList::Dialogs();
    // Stops here unless there are two entries, since the next lines index both. The list is in
    // order of opening, with the About dialog first.
    ASSERT_EQ(nested.size(), 2U);
    EXPECT_EQ(nested[0], &about);
    EXPECT_EQ(nested[1], license);
    if (license != nullptr) license->accept();
  });
  QTest::mouseClick(Control(about, "licenseLink"), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  EXPECT_TRUE(sawLicense);
  // Closing the inner dialog must take off its own entry and leave the About dialog listed and
  // visible.
  EXPECT_EQ(OpenDialogList::Dialogs(), std::vector<QWidget*>{&about});
  EXPECT_TRUE(about.isVisible());
  about.reject();
}

TEST_F(MessageDialogs, LicenceDialogListsEveryComponent) {
  LicenseDialog dialog;
  QPlainTextEdit* notices = dialog.Notices();
  ASSERT_NE(notices, nullptr);
  EXPECT_TRUE(notices->isReadOnly());
  EXPECT_EQ(notices->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  const QString text = notices->toPlainText();
  EXPECT_EQ(text, LicenseNoticesText());
  for (const ThirdPartyComponent& component : ThirdPartyComponents()) {
    const QString notice = ThirdPartyNotice(component);
    EXPECT_FALSE(notice.isEmpty()) << component.notice << " is missing";
    QString heading = QString::fromUtf8(component.name) + " (" + component.license + ")\n";
    // Null for a component whose licence is carried in full in the notice, such as nlohmann/json;
    // its heading then goes straight to the blank line. Others get a second heading line with the
    // path.
    if (component.licenseFile != nullptr) {
      heading += QStringLiteral("License text: ") + component.licenseFile + "\n";
    }
    EXPECT_TRUE(text.contains(heading + "\n" + notice)) << component.name;
  }
  const QString separator = "\n" + QString(77, '-') + "\n";
  // Separators stand between components and not after the last, so three components would have
  // two.
  EXPECT_EQ(text.count(separator), static_cast<qsizetype>(ThirdPartyComponents().size()) - 1);
  // Together with the count above this fixes the rule at exactly 77 dashes; a longer run anywhere,
  // even inside a notice, fails.
  EXPECT_FALSE(text.contains(QString(78, '-')));
  EXPECT_TRUE(text.contains("Permission is hereby granted, free of charge"));
  EXPECT_TRUE(text.contains("/usr/share/common-licenses/LGPL-3"));
}

// Every library the program or its modules link, with its licence and where
// the installed package keeps the full licence text.
TEST_F(MessageDialogs, LicenceDialogNamesEachLinkedLibrary) {
  const struct {
    const char* name;
    const char* license;
    const char* licenseFile;
  } cases[] = {
      {"Qt 6 (Core, GUI, Widgets)", "LGPL-3.0-only", "/usr/share/doc/libqt6core6/copyright"},
      {"Qt D-Bus", "LGPL-3.0-only", "/usr/share/doc/libqt6dbus6/copyright"},
      {"Qt WebEngine (with Chromium)", "LGPL-3.0-only",
       "/usr/share/doc/libqt6webenginecore6/copyright"},
      {"OpenSSL 3", "Apache-2.0", "/usr/share/doc/libssl3/copyright"},
      {"libudev (systemd)", "LGPL-2.1-or-later", "/usr/share/doc/libudev1/copyright"},
      {"libcurl", "curl", "/usr/share/doc/libcurl4/copyright"},
      {"libproxy", "LGPL-2.1-or-later", "/usr/share/doc/libproxy1v5/copyright"},
      {"pugixml", "MIT", "/usr/share/doc/libpugixml1v5/copyright"},
      {"SQLite (libsqlite3)", "blessing", "/usr/share/doc/libsqlite3-0/copyright"},
  };
  // The temporary dialog lives to the end of this statement, and toPlainText() returns a string of
  // its own, so the text stays valid afterwards.
  const QString text = LicenseDialog().Notices()->toPlainText();
  // Systems that strip /usr/share/doc cannot confirm the package names.
  const bool docsInstalled = QFileInfo::exists("/usr/share/doc/libc6/copyright");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString heading =
        QString(c.name) + " (" + c.license + ")\nLicense text: " + c.licenseFile + "\n\n";
    EXPECT_TRUE(text.contains(heading));
    // The heading is checked on every system, the file where package documentation is present. A
    // library package that is installed under another name shows up here.
    if (docsInstalled) {
      EXPECT_TRUE(QFileInfo::exists(c.licenseFile)) << c.licenseFile;
    }
  }
  // Chromium's own notices are pointed to, not copied in.
  EXPECT_TRUE(text.contains("chrome://credits"));
  EXPECT_TRUE(text.contains("/usr/share/doc/libqt6webenginecore6/copyright (on Debian"));
  // A limit in characters for the whole text, which would be passed long before Chromium's notices
  // could be included.
  EXPECT_LT(text.size(), 20000);
  // Code compiled in carries its full licence text.
  EXPECT_TRUE(text.contains("JSON for Modern C++ (nlohmann/json) (MIT)\n\nMIT License"));
}

TEST_F(MessageDialogs, AboutEntryOnTheWindowsThatOfferIt) {
  for (const DialogKind& kind : Kinds()) {
    auto dialog = kind.make();
    auto* action = dialog->findChild<QAction*>("aboutEntry");
    // Compares both ways: a missing entry fails, and so does one on a dialog that should not offer
    // it.
    EXPECT_EQ(action != nullptr, kind.aboutEntry) << kind.name;
  }
}

TEST_F(MessageDialogs, AboutEntryOpensTheAboutDialogFromMenuAndF1) {
  QWidget window;
  QAction* action = InstallAboutEntry(&window);
  ASSERT_NE(action, nullptr);
  // A second call must hand back the first action. Two actions with the same F1 shortcut in one
  // window would be ambiguous to Qt, and neither would be triggered.
  EXPECT_EQ(InstallAboutEntry(&window), action) << "installed once";
  EXPECT_EQ(action->text(), "About Velmora");
  EXPECT_EQ(window.contextMenuPolicy(), Qt::ActionsContextMenu);
  EXPECT_TRUE(window.actions().contains(action));
  window.show();
  window.activateWindow();
  // Shortcuts are matched for the active window, so the F1 press below depends on this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  int opened = 0;
  // Runs inside the About dialog's event loop and closes it, which lets the key press or trigger
  // that opened it return. It counts a dialog that is really an AboutDialog, so the counter shows
  // that each route opened one.
  const auto closeAbout = [&] {
    if (auto* about = qobject_cast<AboutDialog*>(QApplication::activeModalWidget())) {
      ++opened;
      EXPECT_EQ(about->parentWidget(), &window);
      about->accept();
    }
  };
  QTimer::singleShot(0, closeAbout);
  QTest::keyClick(&window, Qt::Key_F1);
  EXPECT_EQ(opened, 1);
  // A single shot fires once, so it is queued again before the second route; triggering the action
  // stands for choosing it in the context menu.
  QTimer::singleShot(0, closeAbout);
  action->trigger();
  EXPECT_EQ(opened, 2);
}

}  // namespace
}  // namespace velmora
