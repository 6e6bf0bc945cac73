// The social-media page without a browser: the message rules, the posting
// answer, the display after a camera change, the job results as the page
// receives them, and the account reads and the Facebook code exchange run
// by the sign-in dialogs' workers against the local web service.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include "app/summary_dialog.h"
#include "browser/browser_loader.h"
#include "browser/browser_view.h"
#include "browser/facebook_sign_in_dialog.h"
#include "browser/streaming_sign_in_dialog.h"
#include "browser/twitter_sign_in_dialog.h"
#include "controls/picture_label.h"
#include "controls/text_fit.h"
#include "controls/wrapping_label.h"
#include "core/text.h"
#include "sns_test_support.h"
#include "support/modal_helpers.h"
#include "ui/dialogs/remove_account_dialog.h"
#include "ui/dialogs/transfer_result_dialog.h"
#include "ui/field_limits.h"
#include "ui/language.h"
#include "web/facebook_service.h"
#include "web/http_client.h"
#include "web/proxy_source.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace velmora {
namespace {

using testing::Named;
using testing::OnModal;
using testing::SnsWindow;
using testing::WaitFor;

// The success page the local Facebook login dialog ends on (below).
QString FacebookSuccessPage(const web::ServiceEndpoints& endpoints, FacebookSignInDialog& dialog);

QString Repeat(const QString& text, int times) {
  QString out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(FitPostMessage, JoinsLinesAndKeepsTheLimits) {
  const QString a99 = Repeat("a", 99);
  const QString a100 = Repeat("a", 100);
  struct Case {
    const char* what;
    QString previous;
    QString edited;
    QString expected;
    int cursor;
  };
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units, four bytes
  const QString kana = QString::fromUtf8("\xE3\x81\x82");       // three bytes
  const std::vector<Case> cases = {
      {"plain typing", "hell", "hello", "hello", 5},
      {"CR LF pasted", "", "one\r\ntwo", "onetwo", 6},
      {"LF pasted", "", "one\ntwo\nthree", "onetwothree", 11},
      {"lone CR and the editor's separators", "",
       QString("a\rb") + QChar(0x2029) + "c" + QChar(0x2028) + "d", "abcd", 4},
      {"Enter in the middle", "abcd", "ab\ncd", "abcd", 2},
      {"the 101st character is refused", a100, a100 + "b", a100, 100},
      {"a character typed in the middle of a full text", a100, "b" + a100, a100, 0},
      {"a paste is shortened to what fits", "x", "x" + Repeat("y", 120), "x" + Repeat("y", 99),
       100},
      {"a paste in the middle keeps the tail", Repeat("a", 97) + "z",
       Repeat("a", 97) + "12345" + "z", Repeat("a", 97) + "12" + "z", 99},
      {"a pair that would not fit whole is refused", a99, a99 + emoji, a99, 99},
      {"100 three-byte characters fit (300 bytes)", "", Repeat(kana, 100), Repeat(kana, 100), 100},
      {"50 four-byte characters fill the 100 units", "", Repeat(emoji, 60), Repeat(emoji, 50), 100},
      {"a text too long already keeps what it has and takes nothing", Repeat("b", 120),
       Repeat("b", 121), Repeat("b", 120), 120},
      {"but what is deleted from it is gone", Repeat("b", 120), Repeat("b", 119), Repeat("b", 119),
       119},
  };
  for (const Case& c : cases) {
    int cursor = -1;
    const QString result = FitPostMessage(c.previous, c.edited, &cursor);
    EXPECT_EQ(result, c.expected) << c.what;
    EXPECT_EQ(cursor, c.cursor) << c.what;
    EXPECT_LE(result.toUtf8().size(), SocialMediaPage::kMessageBytes) << c.what;
  }
}

TEST_F(SnsWindow, PostingIsOnOnlyForSignedInAccountsThatAreSwitchedOn) {
  struct Case {
    const char* what;
    const char16_t* twitterToken;
    bool twitterOn;
    const char16_t* facebookToken;
    bool facebookOn;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"nothing signed in", u"", false, u"", false, false},
      {"Twitter signed in and on", u"t", true, u"", false, true},
      {"Facebook on without a sign-in spoils it", u"t", true, u"", true, false},
      {"both signed in, both off", u"t", false, u"f", false, false},
      {"both signed in, Facebook on", u"t", false, u"f", true, true},
      {"Twitter on without a sign-in", u"", true, u"", false, false},
  };
  CameraSettings& model = Model();
  for (const Case& c : cases) {
    for (const char16_t* message : {u"", u"Live now"}) {
      model.twitterToken = c.twitterToken;
      model.twitterOn = c.twitterOn;
      model.facebookToken = c.facebookToken;
      model.facebookOn = c.facebookOn;
      model.postMessage = message;
      window_->RefreshStatus();
      EXPECT_EQ(page_->IsPostingOn(), c.expected) << c.what;
      EXPECT_EQ(window_->StatusText(2), c.expected ? "ON (Optional)" : "OFF (Optional)") << c.what;
    }
  }
}

TEST_F(SnsWindow, ShowsTheModelAndEditsTheMessageAsOneLine) {
  CameraSettings& model = Model();
  model.twitterToken = u"tw-no-picture";
  model.twitterTokenSecret = u"tw-no-picture-secret";
  model.twitterOn = true;
  model.postMessage = u"Going live";
  window_->SelectPage(2);
  ASSERT_TRUE(WaitIdle());
  EXPECT_TRUE(page_->isVisible());
  EXPECT_EQ(page_->TwitterButton()->text(), "Remove");
  EXPECT_EQ(page_->FacebookButton()->text(), "Connect");
  EXPECT_TRUE(page_->TwitterCheck()->isVisible());
  EXPECT_TRUE(page_->TwitterCheck()->isChecked());
  EXPECT_FALSE(page_->FacebookCheck()->isVisible());
  EXPECT_EQ(page_->MessageEdit()->toPlainText(), "Going live");
  EXPECT_TRUE(page_->MessageEdit()->isEnabled());
  // The account read at page show: names, and the logo for want of a picture.
  EXPECT_EQ(model.twitterScreenName, u"velmora_demo");
  EXPECT_EQ(page_->TwitterAccount()->text(), Named(QString::fromUtf8("Ren\xC3\xA9"
                                                                     "e \"Rae\" Demo")) +
                                                 " @" + Named("velmora_demo") + " (Twitter)");
  EXPECT_EQ(QString::fromStdU16String(model.twitterAccountText), page_->TwitterAccount()->text());
  EXPECT_FALSE(page_->TwitterSlot()->Picture()->isVisible());
  EXPECT_TRUE(page_->TwitterSlot()->Mark()->isVisible());

  QTextEdit* edit = page_->MessageEdit();
  edit->setFocus();
  edit->moveCursor(QTextCursor::End);
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClicks(edit, " now");
  EXPECT_EQ(edit->toPlainText(), "Going live now");
  EXPECT_EQ(model.postMessage, u"Going live now");
  edit->insertPlainText("\r\nand later");
  EXPECT_EQ(model.postMessage, u"Going live nowand later");
  EXPECT_TRUE(window_->SaveButton()->isEnabled());
  // A paste keeps what fits of it (100 characters in all), and says so.
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  edit->setFocus();
  QApplication::clipboard()->setText(QString(120, u'x'));
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(model.postMessage, u"Going live nowand later" + std::u16string(77, u'x'));
  const QLabel* note = ShownTextCutNote(window_.get());
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(), "Too long: only the part that fits was kept.");

  // Switching Twitter off leaves nothing to post to: the message is locked.
  page_->TwitterCheck()->click();
  EXPECT_FALSE(model.twitterOn);
  EXPECT_FALSE(edit->isEnabled());
  EXPECT_EQ(window_->StatusText(2), "OFF (Optional)");
}

// Names from the services neither reorder the page's own text (an unclosed
// right-to-left override) nor fill its markers (a screen name "%2%3%2").
TEST_F(SnsWindow, ServiceNamesAreShownIsolatedAndNeverAsMarkers) {
  CameraSettings& model = Model();
  model.twitterToken = u"t";
  model.twitterTokenSecret = u"s";
  model.twitterScreenName = u"%2%3%2";
  model.twitterOn = true;
  model.facebookToken = u"f";
  model.facebookUserName = u"\u202Eevil\n";
  model.facebookOn = true;
  const QString fsi(QChar(0x2068));
  const QString pdi(QChar(0x2069));
  const QString rlo(QChar(0x202E));
  page_->Twitter()->SetProfileShown(rlo + "%1 Demo", {});
  page_->Refresh();
  EXPECT_EQ(page_->TwitterAccount()->text(),
            fsi + rlo + "%1 Demo" + pdi + " @" + fsi + "%2%3%2" + pdi + " (Twitter)");
  EXPECT_EQ(page_->FacebookAccount()->text(), fsi + rlo + "evil" + pdi + " (Facebook)");
}

TEST_F(SnsWindow, CameraChangeClearsTheDisplayButNotTheModel) {
  CameraSettings& model = Model();
  model.twitterToken = u"tw-no-picture";
  model.twitterTokenSecret = u"tw-no-picture-secret";
  model.facebookToken = u"unused";
  model.postMessage = u"Kept";
  page_->Refresh();
  page_->ClearAccountDisplay();
  EXPECT_EQ(page_->TwitterAccount()->text(), "Twitter");
  EXPECT_EQ(page_->FacebookAccount()->text(), "Facebook");
  EXPECT_TRUE(page_->MessageEdit()->toPlainText().isEmpty());
  EXPECT_FALSE(page_->TwitterSlot()->Picture()->isVisibleTo(page_));
  EXPECT_TRUE(page_->TwitterSlot()->Mark()->isVisibleTo(page_));
  EXPECT_TRUE(page_->FacebookSlot()->Mark()->isVisibleTo(page_));
  EXPECT_EQ(model.postMessage, u"Kept");
  EXPECT_EQ(model.twitterToken, u"tw-no-picture");
}

TEST_F(SnsWindow, AMessageFromTheCameraIsKeptExactly) {
  // Shown as it is: a no-break space stays one, so showing the page is no
  // edit.
  CameraSettings& model = Model();
  const std::u16string message = u"Live\u00A0now \u2013 join\u00A0us";
  model.postMessage = message;
  window_->SelectPage(2);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(model.postMessage, message);
  EXPECT_EQ(ExactPlainText(page_->MessageEdit()).toStdU16String(), message);
}

// A sign-in that fails says so, for each service, and the messages of both
// stay; one the user cancels ends quietly. Either way the window is free.
TEST_F(SnsWindow, FailedSignInsSaySoAndEndTheBusyState) {
  CameraSettings& model = Model();
  window_->SelectPage(2);
  ASSERT_TRUE(WaitIdle());
  const QString twitterFailed = ReplaceMarkers(qtTrId("sign-in-failed"), {"Twitter"});
  const QString facebookFailed = ReplaceMarkers(qtTrId("sign-in-failed"), {"Facebook"});

  // Twitter: no request token (the service cannot be reached).
  web::ServiceEndpoints closed = service_->Endpoints();
  closed.connectTo = {std::string(web::testing::kTwitterHost) + ":443:127.0.0.1:1"};
  page_->SetServiceEndpoints(closed);
  page_->TwitterButton()->click();
  EXPECT_TRUE(window_->IsBusy()) << "busy from the click on, before the worker runs";
  EXPECT_TRUE(WaitFor([this] { return !window_->IsBusy(); }, 30000));
  page_->SetServiceEndpoints(service_->Endpoints());
  EXPECT_TRUE(page_->ServiceNotice()->isVisibleTo(page_));
  EXPECT_EQ(page_->ServiceNotice()->text(), twitterFailed);

  // Facebook cancelled: nothing more to say.
  SignInToFacebook(QDialog::Rejected);
  EXPECT_EQ(page_->ServiceNotice()->text(), twitterFailed);

  // Facebook: the dialog closed with OK without a code; the exchange fails.
  // Where the browser cannot start, the dialog says so in the user's
  // language.
  const QString browserError = SignInToFacebook(QDialog::Accepted);
  EXPECT_EQ(page_->ServiceNotice()->text(), twitterFailed + "\n" + facebookFailed);

  EXPECT_TRUE(model.twitterToken.empty());
  EXPECT_TRUE(model.facebookToken.empty());
  EXPECT_FALSE(model.twitterOn || model.facebookOn);
  EXPECT_EQ(OpenDialogList::Count(), 0U);
  // The browser engine does not start in this test program: the dialog
  // says so from the string tables.
  EXPECT_EQ(browserError, qtTrId("browser-failed"));

  // A new sign-in to Twitter starts without the old message.
  page_->TwitterButton()->click();
  EXPECT_EQ(page_->ServiceNotice()->text(), facebookFailed);
  page_->AbandonJobs();
  EXPECT_FALSE(window_->IsBusy());
}

// Escape in a sign-in dialog, and the service's page saying the user
// refused, end the sign-in as cancelled: the window is free again, nothing
// is stored and nothing is reported as failed.
TEST_F(SnsWindow, EscapeOrARefusalEndsASignInAsCancelled) {
  CameraSettings& model = Model();
  window_->SelectPage(2);
  ASSERT_TRUE(WaitIdle());

  OnModal<FacebookSignInDialog>(
      [](FacebookSignInDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
  page_->FacebookButton()->click();
  EXPECT_TRUE(WaitIdle());
  EXPECT_FALSE(page_->Facebook()->isVisible());
  EXPECT_EQ(page_->Facebook()->result(), QDialog::Rejected);

  // Twitter sends the browser back to the callback with "denied".
  OnModal<TwitterSignInDialog>([](TwitterSignInDialog* dialog) {
    dialog->CaptureCallback(dialog->CallbackPrefix() +
                            "denied=" + QString::fromStdU16String(dialog->SignIn().requestToken));
  });
  page_->TwitterButton()->click();
  EXPECT_TRUE(WaitFor([this] { return !page_->Twitter()->isVisible(); }));
  EXPECT_TRUE(WaitIdle());
  EXPECT_EQ(page_->Twitter()->result(), QDialog::Rejected);

  EXPECT_TRUE(model.twitterToken.empty());
  EXPECT_TRUE(model.facebookToken.empty());
  EXPECT_FALSE(page_->ServiceNotice()->isVisibleTo(page_));
  EXPECT_EQ(OpenDialogList::Count(), 0U);
}

// As root, the browser with its sandbox on would end the whole program:
// the sign-in dialog says why instead, and the program goes on.
TEST_F(SnsWindow, SignInAsRootWithTheSandboxOnIsRefusedWithAMessage) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs to run as root";
  CameraSettings& model = Model();
  window_->SelectPage(2);
  ASSERT_TRUE(WaitIdle());
  // The program's own set-up: the browser may be loaded, no sandbox flag.
  EnableBrowserEngine();
  const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  const bool hadFlags = qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS");
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");

  const QString shown = SignInToFacebook(QDialog::Rejected);
  EnableBrowserEngine(false);
  if (hadFlags)
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
  else
    qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");

  EXPECT_EQ(shown, qtTrId("browser-as-root"));
  EXPECT_FALSE(BrowserEngineLoaded());
  EXPECT_TRUE(model.facebookToken.empty());
  EXPECT_EQ(OpenDialogList::Count(), 0U);
  // The window still answers: another page can be chosen.
  window_->SelectPage(0);
  EXPECT_TRUE(WaitIdle());
}

TEST_F(SnsWindow, RefusedTokensSignOutButAnUnreachableServiceKeepsTheAccounts) {
  CameraSettings& model = Model();
  struct Case {
    const char* what;
    bool reachable;
    bool signedOut;
  };
  for (const Case& c :
       std::vector<Case>{{"tokens refused", true, true}, {"services unreachable", false, false}}) {
    web::ServiceEndpoints endpoints = service_->Endpoints();
    if (!c.reachable) {
      // Both services' hosts lead to a closed port: no answer at all.
      endpoints.connectTo = {std::string(web::testing::kTwitterHost) + ":443:127.0.0.1:1",
                             std::string(web::testing::kGraphHost) + ":443:127.0.0.1:1"};
    }
    page_->SetServiceEndpoints(endpoints);
    model.twitterToken = u"unknown-token";
    model.twitterTokenSecret = u"unknown-secret";
    model.twitterScreenName = u"kept_name";
    model.twitterOn = true;
    model.facebookToken = u"unknown-facebook-token";
    model.facebookUserName = u"Kept Name";
    model.facebookOn = true;
    page_->ClearRefreshed();
    window_->SelectPage(0);
    window_->SelectPage(2);
    // The chain reads Twitter, then Facebook, then ends the busy state.
    ASSERT_TRUE(WaitFor([&] { return page_->Refreshed() && !window_->IsBusy(); }, 60000)) << c.what;
    ASSERT_TRUE(WaitIdle()) << c.what;
    EXPECT_EQ(model.twitterToken.empty(), c.signedOut) << c.what;
    EXPECT_EQ(model.twitterOn, !c.signedOut) << c.what;
    EXPECT_EQ(model.facebookToken.empty(), c.signedOut) << c.what;
    EXPECT_EQ(model.facebookOn, !c.signedOut) << c.what;
    EXPECT_EQ(page_->FacebookAccount()->text(),
              c.signedOut ? QString("Facebook") : Named("Kept Name") + " (Facebook)")
        << c.what;
    EXPECT_EQ(page_->TwitterButton()->text(), c.signedOut ? "Connect" : "Remove") << c.what;
    EXPECT_EQ(page_->ServiceNotice()->isVisibleTo(page_), !c.signedOut) << c.what;
  }
}

// Each answer of the account reads at page show, for both services: only
// 401 and the service's OAuth error sign out; everything else keeps the
// tokens Save writes and tells the user.
TEST_F(SnsWindow, OnlyARefusalSignsAnAccountOut) {
  CameraSettings& model = Model();
  struct Case {
    const char* mode;
    bool signedOut;
  };
  const Case cases[] = {{"401", true},  {"oauth", true}, {"500", false}, {"503", false},
                        {"429", false}, {"html", false}, {"cut", false}};
  for (const Case& c : cases) {
    const std::u16string twitterToken = u"tw-answer-" + Utf8ToWide(c.mode);
    const std::u16string facebookToken = u"fb-answer-" + Utf8ToWide(c.mode);
    model.twitterToken = twitterToken;
    model.twitterTokenSecret = u"secret";
    model.twitterScreenName = u"kept_name";
    model.twitterOn = true;
    model.facebookToken = facebookToken;
    model.facebookUserName = u"Kept Name";
    model.facebookOn = true;
    page_->ClearRefreshed();
    window_->SelectPage(0);
    window_->SelectPage(2);
    ASSERT_TRUE(WaitFor([&] { return page_->Refreshed() && !window_->IsBusy(); }, 60000)) << c.mode;
    ASSERT_TRUE(WaitIdle()) << c.mode;
    EXPECT_EQ(model.twitterToken, c.signedOut ? u"" : twitterToken) << c.mode;
    EXPECT_EQ(model.twitterTokenSecret, c.signedOut ? u"" : u"secret") << c.mode;
    EXPECT_EQ(model.twitterScreenName, c.signedOut ? u"" : u"kept_name") << c.mode;
    EXPECT_EQ(model.facebookToken, c.signedOut ? u"" : facebookToken) << c.mode;
    EXPECT_EQ(model.facebookUserName, c.signedOut ? u"" : u"Kept Name") << c.mode;
    EXPECT_EQ(model.twitterOn && model.facebookOn, !c.signedOut) << c.mode;
    EXPECT_EQ(page_->ServiceNotice()->isVisibleTo(page_), !c.signedOut) << c.mode;
    if (!c.signedOut) {
      // Both reads failed, and both say so.
      EXPECT_EQ(page_->ServiceNotice()->text(),
                ReplaceMarkers(qtTrId("service-unreachable"), {QStringLiteral("Twitter")}) + "\n" +
                    ReplaceMarkers(qtTrId("service-unreachable"), {QStringLiteral("Facebook")}))
          << c.mode;
    }
  }
}

// A camera change abandons the account reads: the window is free at once,
// without waiting for the service's answer, and a late answer for the old
// camera never lands in the new model.
TEST_F(SnsWindow, AbandonedReadsLeaveTheNextModelAlone) {
  CameraSettings& model = Model();
  model.twitterToken = u"tw-answer-silent";
  model.twitterTokenSecret = u"secret";
  model.twitterOn = true;
  const std::string read = "/1.1/account/verify_credentials.json";
  const int readsBefore = web::testing::Hits(read);
  page_->ClearRefreshed();
  window_->SelectPage(2);
  ASSERT_TRUE(window_->IsBusy());
  ASSERT_TRUE(page_->JobsRunning());
  // The read has reached the service, which holds it unanswered.
  ASSERT_TRUE(WaitFor([&] { return web::testing::Hits(read) > readsBefore; }));
  ASSERT_TRUE(page_->JobsRunning());
  // Waiting for the answer would take the whole time the service holds it.
  const auto before = std::chrono::steady_clock::now();
  page_->AbandonJobs();
  EXPECT_LT(std::chrono::steady_clock::now() - before, web::testing::kSilentHold / 2);
  EXPECT_FALSE(page_->JobsRunning());
  EXPECT_FALSE(window_->IsBusy());
  // The next camera's account.
  model.twitterToken = u"tw-no-picture";
  model.twitterTokenSecret = u"tw-no-picture-secret";
  model.twitterScreenName = u"next_camera";
  // The abandoned worker sees its stop flag and ends before the service
  // would have answered; what it brings back is dropped.
  const auto stopping = std::chrono::steady_clock::now();
  JoinAbandonedJobs(true);
  EXPECT_LT(std::chrono::steady_clock::now() - stopping, web::testing::kSilentHold / 2)
      << "the abandoned request did not stop";
  // Whatever the ended worker posted is queued by now: deliver it.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(model.twitterToken, u"tw-no-picture");
  EXPECT_EQ(model.twitterScreenName, u"next_camera");
  EXPECT_FALSE(page_->ServiceNotice()->isVisibleTo(page_)) << "a late result was applied";
  EXPECT_FALSE(window_->IsBusy());
}

// A token longer than its camera-record field is refused at sign-in with a
// message, not cut when the record is written.
TEST_F(SnsWindow, ATokenTooLongForTheCameraFailsTheSignIn) {
  CameraSettings& model = Model();
  window_->SelectPage(2);
  ASSERT_TRUE(WaitIdle());
  // The login this sign-in opened, and its success page with a code for a
  // token longer than the camera holds.
  ASSERT_FALSE(page_->Facebook()->StartLogin().isEmpty());
  page_->Facebook()->CaptureCode(
      QStringLiteral("https://facebook.velmora.test/connect/login_success.html?code=code-long-token"
                     "&state=") +
      QString::fromStdU16String(page_->Facebook()->SignIn().loginState));
  AcceptFacebookSignIn();
  ASSERT_TRUE(WaitIdle());
  EXPECT_TRUE(model.facebookToken.empty());
  EXPECT_FALSE(model.facebookOn);
  EXPECT_EQ(page_->FacebookButton()->text(), "Connect");
  EXPECT_TRUE(page_->ServiceNotice()->isVisibleTo(page_));
  EXPECT_EQ(page_->ServiceNotice()->text(),
            ReplaceMarkers(qtTrId("credentials-too-long"), {QStringLiteral("Facebook")}));
}

// The follow-up race: the exchange's completion starts the profile read on
// the same runner. With the real runner, hundreds of rounds must each end
// with the account read and the window free, with no waits that let a worker
// finish first.
TEST_F(SnsWindow, SignInThenProfileRoundsNeverLeaveTheWindowBusy) {
  CameraSettings& model = Model();
  window_->SelectPage(2);
  ASSERT_TRUE(WaitIdle());
  int rounds = 1000;
  if (const char* text = std::getenv("VELMORA_SIGN_IN_ROUNDS")) rounds = std::atoi(text);
  const QString firstSuccess = FacebookSuccessPage(service_->Endpoints(), *page_->Facebook());
  ASSERT_TRUE(firstSuccess.contains("?code=")) << firstSuccess.toStdString();
  QString success = firstSuccess;
  for (int round = 0; round < rounds; ++round) {
    if (round > 0) success = FacebookSuccessPage(service_->Endpoints(), *page_->Facebook());
    model.facebookToken.clear();
    model.facebookUserName.clear();
    page_->Facebook()->CaptureCode(success);
    AcceptFacebookSignIn();
    ASSERT_TRUE(window_->IsBusy()) << "round " << round;
    QElapsedTimer clock;
    clock.start();
    while (window_->IsBusy() && clock.elapsed() < 30000) QTest::qWait(1);
    ASSERT_FALSE(window_->IsBusy()) << "stuck in round " << round;
    ASSERT_FALSE(page_->JobsRunning()) << "round " << round;
    ASSERT_FALSE(model.facebookToken.empty()) << "round " << round;
    ASSERT_FALSE(model.facebookUserName.empty()) << "no profile in round " << round;
  }
}

// The success page the local Facebook login dialog ends on, for the login
// the dialog starts.
QString FacebookSuccessPage(const web::ServiceEndpoints& endpoints, FacebookSignInDialog& dialog) {
  web::FixedProxySource none({});
  web::HttpClient client(endpoints, none, std::chrono::seconds(20));
  const auto page = client.ReadUrl(dialog.StartLogin().toStdU16String(), {});
  if (!page) return {};
  const std::u16string start = u"id=\"done\" href=\"";
  const auto from = page->find(start);
  if (from == std::u16string::npos) return {};
  const auto begin = from + start.size();
  // The link's href, with "&amp;" written back as "&".
  return QString::fromStdU16String(page->substr(begin, page->find(u'"', begin) - begin))
      .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

TEST_F(SnsWindow, ASignedOutSlotShowsNoPictureOfAnEarlierAccount) {
  CameraSettings& model = Model();
  window_->SelectPage(2);
  ASSERT_TRUE(WaitIdle());
  page_->Facebook()->CaptureCode(FacebookSuccessPage(service_->Endpoints(), *page_->Facebook()));
  AcceptFacebookSignIn();
  ASSERT_TRUE(WaitFor([&] { return !model.facebookUserName.empty(); }));
  ASSERT_TRUE(WaitIdle());
  ASSERT_TRUE(page_->FacebookSlot()->Picture()->isVisible());

  // The next camera is signed out of Facebook.
  page_->ClearAccountDisplay();
  model.facebookToken.clear();
  model.facebookUserName.clear();
  model.facebookOn = false;
  page_->ClearRefreshed();
  window_->SelectPage(0);
  window_->SelectPage(2);
  ASSERT_TRUE(WaitIdle());
  EXPECT_FALSE(page_->FacebookSlot()->Picture()->isVisible());
  EXPECT_TRUE(page_->FacebookSlot()->Mark()->isVisible());
  EXPECT_EQ(page_->FacebookAccount()->text(), "Facebook");
}

TEST_F(SnsWindow, FacebookSignInRefusedTwitterTokenRemoveAndSave) {
  CameraSettings& model = Model();
  window_->SelectPage(2);
  ASSERT_TRUE(WaitIdle());

  // The dialog's success-page handler and job 2 without the browser; the
  // page switches posting on and reads the account.
  const QString success = FacebookSuccessPage(service_->Endpoints(), *page_->Facebook());
  ASSERT_TRUE(success.contains("?code=")) << success.toStdString();
  page_->Facebook()->CaptureCode(success);
  AcceptFacebookSignIn();
  ASSERT_TRUE(WaitFor([&] { return !model.facebookUserName.empty(); }));
  ASSERT_TRUE(WaitIdle());
  EXPECT_FALSE(model.facebookToken.empty());
  EXPECT_TRUE(model.facebookOn);
  EXPECT_EQ(page_->FacebookAccount()->text(),
            Named(QString::fromUtf8("Zo\xC3\xAB \"Zed\" Demo")) + " (Facebook)");
  EXPECT_TRUE(page_->FacebookSlot()->Picture()->isVisible());
  EXPECT_TRUE(page_->FacebookSlot()->Picture()->HasImage());
  EXPECT_FALSE(page_->FacebookSlot()->Mark()->isVisible());
  EXPECT_EQ(page_->FacebookButton()->text(), "Remove");
  EXPECT_EQ(window_->StatusText(2), "ON (Optional)");
  const std::u16string facebookToken = model.facebookToken;

  // A Twitter token the service no longer accepts, found at the next page
  // show of a new camera: Twitter is signed out, Facebook still read.
  model.twitterToken = u"revoked-token";
  model.twitterTokenSecret = u"revoked-secret";
  model.twitterScreenName = u"old_name";
  model.twitterOn = true;
  model.facebookUserName.clear();
  page_->ClearRefreshed();
  window_->SelectPage(0);
  window_->SelectPage(2);
  ASSERT_TRUE(WaitFor([&] { return !model.facebookUserName.empty(); }));
  ASSERT_TRUE(WaitIdle());
  EXPECT_TRUE(model.twitterToken.empty());
  EXPECT_TRUE(model.twitterTokenSecret.empty());
  EXPECT_TRUE(model.twitterScreenName.empty());
  EXPECT_FALSE(model.twitterOn);
  EXPECT_EQ(page_->TwitterAccount()->text(), "Twitter");
  EXPECT_EQ(page_->TwitterButton()->text(), "Connect");
  EXPECT_EQ(model.facebookToken, facebookToken);
  EXPECT_TRUE(model.facebookOn);

  // Save: the record carries the Facebook token, the message and a Twitter
  // account given back.
  model.twitterToken = u"tw-no-picture";
  model.twitterTokenSecret = u"tw-no-picture-secret";
  model.twitterOn = true;
  page_->Refresh();
  page_->MessageEdit()->setPlainText("We are live");
  ASSERT_TRUE(window_->SaveButton()->isEnabled());
  OnModal<SummaryDialog>([](SummaryDialog* summary) { summary->OkButton()->click(); });
  OnModal<TransferResultDialog>([](TransferResultDialog* report) { report->accept(); });
  window_->SaveButton()->click();
  const std::vector<std::uint8_t> record = CameraSns();
  ASSERT_EQ(record.size(), sns_record::kSize);
  EXPECT_EQ(record[sns_record::kTwitterOn], 1);
  EXPECT_EQ(Field(record, sns_record::kTwitterToken), "tw-no-picture");
  EXPECT_EQ(Field(record, sns_record::kTwitterTokenSecret), "tw-no-picture-secret");
  EXPECT_EQ(record[sns_record::kFacebookOn], 1);
  EXPECT_EQ(Field(record, sns_record::kFacebookToken), WideToUtf8(facebookToken));
  EXPECT_EQ(Field(record, sns_record::kMessage1), "We are live");

  // Remove Facebook: the message and Twitter stay; the browser forgets the
  // Facebook sign-in.
  OnModal<RemoveAccountDialog>([](RemoveAccountDialog* confirm) { confirm->accept(); });
  page_->FacebookButton()->click();
  EXPECT_TRUE(model.facebookToken.empty());
  EXPECT_TRUE(model.facebookUserName.empty());
  EXPECT_FALSE(model.facebookOn);
  EXPECT_EQ(model.postMessage, u"We are live");
  EXPECT_EQ(page_->MessageEdit()->toPlainText(), "We are live");
  EXPECT_EQ(model.twitterToken, u"tw-no-picture");
  EXPECT_TRUE(model.twitterOn);
  EXPECT_EQ(page_->FacebookAccount()->text(), "Facebook");
  EXPECT_TRUE(page_->FacebookSlot()->Mark()->isVisible());
  EXPECT_TRUE(page_->Facebook()->AccessTokenText().isEmpty()) << "the dialog forgets the token too";
  ASSERT_EQ(clearedCookies_.size(), 1U);
  EXPECT_EQ(clearedCookies_[0], QString(web::testing::kFacebookHost));

  // Cancel keeps the account.
  OnModal<RemoveAccountDialog>([](RemoveAccountDialog* confirm) { confirm->reject(); });
  page_->TwitterButton()->click();
  EXPECT_EQ(model.twitterToken, u"tw-no-picture");
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

class SignInDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    service_ = web::testing::LocalService::Get();
    ASSERT_NE(service_, nullptr);
    twitter_.SetServiceEndpoints(service_->Endpoints());
    web::TwitterApplication app;
    app.consumerSecret = web::testing::kConsumerSecret;
    app.sources.consumerKey = web::testing::kConsumerKey;
    twitter_.SetApplication(app);
    twitter_.SetSettings(&model_);
    facebook_.SetServiceEndpoints(service_->Endpoints());
    facebook_.SetAppId(web::testing::kFacebookAppId);
    facebook_.SetSettings(&model_);
  }
  // Records each completion's outcome.
  std::function<void(bool)> Record() {
    return [this](bool ok) { outcomes_.push_back(ok); };
  }
  bool Settled(size_t outcomes) {
    return WaitFor([&] {
      return outcomes_.size() >= outcomes && !twitter_.IsJobRunning() && !facebook_.IsJobRunning();
    });
  }
  // The request token of a new sign-in, from the local service.
  QString NewRequestToken() {
    const size_t before = outcomes_.size();
    EXPECT_TRUE(twitter_.RequestToken(Record()));
    EXPECT_TRUE(Settled(before + 1));
    return QString::fromStdU16String(twitter_.SignIn().requestToken);
  }

  web::testing::LocalService* service_ = nullptr;
  CameraSettings model_;
  std::vector<bool> outcomes_;
  TwitterSignInDialog twitter_;
  FacebookSignInDialog facebook_;
};

// Where each sign-in dialog lets its view go, decided before a navigation
// starts: https to the hosts the services name for that sign-in, on any
// port, and the blank page; everything else is cancelled and its host
// logged in "velmora.web".
TEST_F(SignInDialogs, EachDialogsViewStaysOnItsServicesHosts) {
  StreamingSignInDialog streaming(
      [](const QString&) { return QString(); },
      [](const QString&, const QString&) { return std::optional<MacCapture>(); });
  streaming.SetServiceEndpoints(service_->Endpoints());
  enum Dialog { kTw, kFb, kSt };
  struct Case {
    const char* url;
    Dialog dialog;
    bool allowed;
  };
  const Case cases[] = {
      {"https://twitter.velmora.test/oauth/authorize?oauth_token=t", kTw, true},
      {"https://TWITTER.velmora.test:8443/oauth/callback", kTw, true},
      {"http://twitter.velmora.test/oauth/authorize", kTw, false},
      {"https://facebook.velmora.test/dialog/oauth", kTw, false},
      {"https://twitter.velmora.test.evil.test/", kTw, false},
      {"https://user@twitter.velmora.test/", kTw, false},
      {"https://facebook.velmora.test/dialog/oauth?client_id=1", kFb, true},
      {"https://facebook.velmora.test/connect/login_success.html?code=c", kFb, true},
      {"http://facebook.velmora.test/connect/login_success.html?code=c", kFb, false},
      {"https://graph.velmora.test/me", kFb, false},
      {"https://www.example.com/login", kFb, false},
      {"qrc:/strings/en.qm", kFb, false},
      {"https://web.velmora.test/oauth2/authorize", kSt, true},
      {"https://api.velmora.test/", kSt, false},
      {"http://web.velmora.test/oauth2/redirect", kSt, false},
      {"data:text/html,<p>sign in</p>", kSt, false},
      {"file:///etc/passwd", kSt, false},
      {"javascript:alert(1)", kSt, false},
      {"about:blank", kTw, true},
      {"about:blank", kSt, true},
      {"ftp://twitter.velmora.test/", kTw, false},
      {"https://127.0.0.1/", kTw, false},
  };
  static QStringList logged;
  logged.clear();
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
        if (context.category != nullptr && QLatin1String(context.category) == "velmora.web")
          logged << text;
      });
  for (const Case& c : cases) {
    SignInDialog* dialog = c.dialog == kTw   ? static_cast<SignInDialog*>(&twitter_)
                           : c.dialog == kFb ? static_cast<SignInDialog*>(&facebook_)
                                             : static_cast<SignInDialog*>(&streaming);
    const QString url = QString::fromLatin1(c.url);
    EXPECT_EQ(SignInNavigationAllowed(url, dialog->SignInHosts()), c.allowed) << c.url;
    bool cancel = false;
    logged.clear();
    emit dialog->Browser()->BeforeNavigate2(url, &cancel);
    EXPECT_EQ(cancel, !c.allowed) << c.url;
    EXPECT_EQ(logged.size(), c.allowed ? 0 : 1) << c.url;
    if (!c.allowed && !logged.isEmpty()) {
      const QString host = QUrl(url).host();
      EXPECT_TRUE(logged[0].contains(host.isEmpty() ? QStringLiteral("(no host)") : host))
          << logged[0].toStdString();
      EXPECT_FALSE(logged[0].contains(QLatin1String("code=")));
    }
  }
  qInstallMessageHandler(previous);
}

TEST_F(SignInDialogs, OneRequestAtATime) {
  EXPECT_TRUE(twitter_.RequestToken(Record()));
  EXPECT_FALSE(twitter_.RequestToken(Record()));  // the first still runs
  EXPECT_FALSE(twitter_.ReadProfile(Record()));
  ASSERT_TRUE(Settled(1));
  // Nothing else is on its way: no request runs, and a flush of what was
  // posted brings no second completion.
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(twitter_.IsJobRunning());
  EXPECT_EQ(outcomes_, std::vector<bool>{true});
  EXPECT_FALSE(twitter_.SignIn().authorizationUrl.empty());
}

// Only the application's callback, on the Twitter host over https, with this
// sign-in's request token closes the dialog: with a verifier as OK, with
// "denied" (the user refused) as Cancel.
TEST_F(SignInDialogs, OnlyThisSignInsCallbackEndsTheTwitterDialog) {
  const QString token = NewRequestToken();
  ASSERT_FALSE(token.isEmpty());
  const QString callback = QStringLiteral("https://twitter.velmora.test/oauth/callback?");
  EXPECT_EQ(twitter_.CallbackPrefix(), callback);
  const QString good = "oauth_token=" + token + "&oauth_verifier=v1";
  struct Case {
    const char* what;
    QString url;
  };
  for (const Case& c : std::vector<Case>{
           {"no verifier", callback + "oauth_token=" + token},
           {"another sign-in's token", callback + "oauth_token=rtother&oauth_verifier=v1"},
           {"no token", callback + "oauth_verifier=v1"},
           {"plain http", "http://twitter.velmora.test/oauth/callback?" + good},
           {"another host", "https://evil.test/oauth/callback?" + good},
           {"another host's query", "http://evil.test/?" + good},
           {"a host that only begins alike",
            "https://twitter.velmora.test.evil.test/oauth/callback?" + good},
           {"user info", "https://evil.test@twitter.velmora.test/oauth/callback?" + good},
           {"another path", "https://twitter.velmora.test/oauth/callbackx?" + good},
           {"a data page", "data:text/html,https://twitter.velmora.test/oauth/callback?" + good},
           {"a refusal of another sign-in", callback + "denied=rtother"}}) {
    twitter_.CaptureCallback(c.url);
    EXPECT_FALSE(twitter_.CloseTimerArmed()) << c.what;
    EXPECT_FALSE(twitter_.SignIn().callbackSeen) << c.what;
  }
  twitter_.CaptureCallback(callback + good);
  EXPECT_TRUE(twitter_.SignIn().callbackSeen);
  EXPECT_TRUE(twitter_.CloseTimerArmed());
  EXPECT_EQ(twitter_.CloseTimerId(), 401);
  EXPECT_TRUE(WaitFor([&] { return !twitter_.CloseTimerArmed(); }, 3000));
  EXPECT_EQ(twitter_.result(), QDialog::Accepted);
}

TEST_F(SignInDialogs, ARefusalOnTheTwitterPageCancelsTheSignIn) {
  const QString token = NewRequestToken();
  bool refused = false;
  QTimer::singleShot(0, &twitter_, [&] {
    twitter_.CaptureCallback(twitter_.CallbackPrefix() + "denied=" + token);
    refused = true;
  });
  EXPECT_EQ(twitter_.exec(), QDialog::Rejected);
  EXPECT_TRUE(refused);
  EXPECT_FALSE(twitter_.SignIn().callbackSeen);
}

TEST_F(SignInDialogs, OnlyTheSuccessPageWithACodeClosesTheFacebookDialog) {
  const QString success =
      QStringLiteral("https://facebook.velmora.test/connect/login_success.html");
  ASSERT_FALSE(facebook_.StartLogin().isEmpty());
  const QString state = "&state=" + QString::fromStdU16String(facebook_.SignIn().loginState);
  facebook_.CaptureCode(QStringLiteral("https://facebook.velmora.test/dialog/oauth?code=c1") +
                        state);
  facebook_.CaptureCode(success + "?code=c1&state=another-sign-in");
  facebook_.CaptureCode(success + "?code=c1");
  facebook_.CaptureCode(success + "?error_reason=user_denied&error=access_denied&state=other");
  facebook_.CaptureCode("http://facebook.velmora.test/connect/login_success.html?error=e" + state);
  EXPECT_FALSE(facebook_.CloseTimerArmed());
  // Nothing captured: the exchange sends nothing and reports failure.
  ASSERT_TRUE(facebook_.ExchangeCode(Record()));
  ASSERT_TRUE(Settled(1));
  EXPECT_EQ(outcomes_, std::vector<bool>{false});
  EXPECT_TRUE(model_.facebookToken.empty());

  facebook_.CaptureCode(success + "?code=c1" + state);
  EXPECT_TRUE(facebook_.CloseTimerArmed());
  EXPECT_EQ(facebook_.CloseTimerId(), 400);
}

// Facebook's success page with an error instead of a code: the user refused.
TEST_F(SignInDialogs, ARefusalOnTheFacebookPageCancelsTheSignIn) {
  ASSERT_FALSE(facebook_.StartLogin().isEmpty());
  const QString state = "&state=" + QString::fromStdU16String(facebook_.SignIn().loginState);
  QTimer::singleShot(0, &facebook_, [&] {
    facebook_.CaptureCode(
        "https://facebook.velmora.test/connect/login_success.html?error_reason=user_denied"
        "&error=access_denied&error_description=Permissions+error" +
        state);
  });
  EXPECT_EQ(facebook_.exec(), QDialog::Rejected);
  EXPECT_FALSE(facebook_.CloseTimerArmed());
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// The page keeps the design's places in English; where a language's texts
// need more lines, their boxes grow and push what follows down, keeping the
// design's spacings.
TEST(SnsLayout, LongerTextsGrowTheirBoxesAndPushTheRestDown) {
  CreateUiFonts(96);
  const std::uint16_t before = UILanguage();
  for (const std::uint16_t language : {1033, 1041, 1031, 1049}) {
    SCOPED_TRACE(language);
    LoadAppStrings(language);
    SetUILanguage(language);
    SocialMediaPage page;
    page.Refresh();
    page.show();
    page.layout()->activate();
    const auto* title = page.findChild<QLabel*>(QStringLiteral("title"));
    const auto* description = page.findChild<QLabel*>(QStringLiteral("description"));
    const auto* notice = page.findChild<WrappingLabel*>(QStringLiteral("revokedNotice"));
    const auto* linkNote = page.findChild<QLabel*>(QStringLiteral("linkNote"));
    ASSERT_TRUE(title && description && notice && linkNote);
    EXPECT_EQ(page.geometry(), QRect(223, 59, 840, 523));
    for (const QWidget* box :
         std::initializer_list<const QWidget*>{title, description, notice, linkNote})
      EXPECT_GE(box->height(), box->heightForWidth(box->width()))
          << box->objectName().toStdString();
    EXPECT_EQ(title->geometry().topLeft(), QPoint(22, 19));
    EXPECT_EQ(description->geometry().topLeft(), QPoint(22, title->geometry().bottom() + 12));
    EXPECT_EQ(description->width(), 796);
    // The description has its room above the accounts, and more when it needs it.
    const int accountsTop = description->y() + std::max(60, description->height());
    EXPECT_EQ(page.TwitterSlot()->y(), accountsTop);
    EXPECT_EQ(page.FacebookSlot()->y(), accountsTop + 47);
    EXPECT_EQ(notice->geometry().topLeft(), QPoint(217, accountsTop + 92));
    EXPECT_EQ(notice->width(), 601);
    EXPECT_GE(notice->height(), 36);
    const QRect message = page.MessageEdit()->geometry();
    EXPECT_EQ(message, QRect(217, notice->geometry().bottom() + 21, 332, 95));
    EXPECT_EQ(linkNote->geometry().topLeft(), QPoint(217, message.bottom() + 14));
    EXPECT_LE(linkNote->geometry().bottom(), page.height());
    if (language == 1033) {
      // The design at 1x, as it was placed in pixels.
      EXPECT_EQ(description->y(), 51);
      EXPECT_EQ(accountsTop, 111);
      EXPECT_EQ(message.top(), 259);
      EXPECT_EQ(linkNote->y(), 367);
    }
    // Each account's line, laid out by its slot, keeps the places of the
    // fixed design.
    const auto placed = [&page](const QWidget* part) {
      return QRect(part->mapTo(&page, QPoint(0, 0)), part->size());
    };
    for (int row = 0; row < 2; ++row) {
      AccountSlot* slot = row == 0 ? page.TwitterSlot() : page.FacebookSlot();
      const int y = slot->y();
      slot->layout()->activate();
      EXPECT_EQ(placed(slot->PostingSwitch()), QRect(217, y + 10, 13, 13)) << row;
      EXPECT_EQ(placed(slot->Mark()), QRect(235, y, 32, 32)) << row;
      EXPECT_EQ(placed(slot->Frame()), QRect(235, y, 32, 32)) << row;
      EXPECT_EQ(placed(slot->Account()), QRect(272, y, 287, 32)) << row;
      EXPECT_EQ(placed(slot->Button()), QRect(564, y + 5, 90, 21)) << row;
    }
  }
  LoadAppStrings(1033);
  SetUILanguage(before);
}

}  // namespace
}  // namespace velmora
