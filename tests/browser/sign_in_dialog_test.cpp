// The streaming service's sign-in dialog on the real browser engine, against
// a local sign-in server (signin_server.py, over https with the local web
// service's test certificate) that this file starts and stops. The program's
// services name its hosts and CA, as a services file would: "localhost"
// directly and "web.velmora.test" through the browser's host mapping. All
// tests share one engine, as the program does: Chromium starts once.
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "browser/browser_loader.h"
#include "browser/browser_view.h"
#include "browser/streaming_sign_in_dialog.h"
#include "browser_test_support.h"
#include "support/local_service.h"
#include "ui/open_dialog_list.h"
#include "ui/service_config.h"
#include "ui/user_data.h"

namespace velmora {
namespace {

constexpr int kLoadTimeoutMs = 60000;  // the first start of Chromium included

bool EngineLibraryMapped() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find("libQt6WebEngineCore") != std::string::npos) return true;
  return false;
}

// The sign-in server as a child process; every request it served is in its
// log as "path<TAB>cookie header".
class SignInServer {
 public:
  static constexpr int kStartTimeoutMs = 60000;

  // Serves over https with the certificate in `certs` (server.pem and
  // server.key).
  explicit SignInServer(const std::string& certs) {
    log_ = std::filesystem::temp_directory_path() /
           ("velmora-signin-" + std::to_string(::getpid()) + ".log");
    std::filesystem::remove(log_);
    process_.setProgram(QStringLiteral(VELMORA_PYTHON));
    process_.setArguments({QStringLiteral(VELMORA_SIGNIN_SERVER), QString::fromStdString(log_),
                           QString::fromStdString(certs + "/server.pem"),
                           QString::fromStdString(certs + "/server.key")});
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The server goes with this process even when a test crashes.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process_.start();
    // Ready once it has printed its port line. The bound only catches a
    // server that hangs: on a loaded machine Python may take many seconds
    // to start.
    const QDeadlineTimer deadline(kStartTimeoutMs);
    if (process_.waitForStarted(static_cast<int>(deadline.remainingTime()))) {
      while (!process_.canReadLine() &&
             process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
      }
    }
    if (process_.canReadLine()) port_ = process_.readLine().trimmed().toInt();
  }
  ~SignInServer() {
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(5000);
    std::filesystem::remove(log_);
  }

  int Port() const { return port_; }
  QString Url(const QString& host, const QString& pathAndQuery) const {
    return QStringLiteral("https://%1:%2%3").arg(host).arg(port_).arg(pathAndQuery);
  }
  // The requests served so far, as "path<TAB>cookie" lines.
  QStringList Requests() const {
    QFile file(QString::fromStdString(log_));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  void ClearLog() { std::filesystem::remove(log_); }

 private:
  QProcess process_;
  std::filesystem::path log_;
  int port_ = 0;
};

// The redirect reading the program gets from its web layer, reduced to what
// these tests need. It checks no `state`: the dialog does that itself.
std::optional<MacCapture> ReadTestRedirect(const QString& url, const QString& /*state*/) {
  const QUrl parsed(url);
  const QUrlQuery query(parsed);
  if (parsed.path() != QLatin1String("/oauth2/redirect") ||
      !query.hasQueryItem(QStringLiteral("access_token")))
    return std::nullopt;
  MacCapture capture;
  capture.accessToken = query.queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded);
  capture.macKey = query.queryItemValue(QStringLiteral("mac_key"), QUrl::FullyDecoded);
  capture.createdAt = query.queryItemValue(QStringLiteral("created_at")).toULongLong();
  return capture;
}

constexpr const char* kDirectHost = "localhost";
constexpr const char* kMappedHost = "web.velmora.test";

class SignInTest : public ::testing::Test {
 protected:
  // Before the first dialog loads the engine: the services name both hosts
  // and the test CA, and map the second host to the server.
  static void SetUpTestSuite() {
    auto* service = web::testing::LocalService::Get();
    if (service == nullptr) return;
    server_ = new SignInServer(service->Folder() + "/ca");
    web::ServiceEndpoints endpoints = service->Endpoints();
    endpoints.ustreamWebHost = kMappedHost;
    endpoints.ustreamApiHost = kDirectHost;
    endpoints.connectTo = {std::string(kMappedHost) +
                           ":443:127.0.0.1:" + std::to_string(server_->Port())};
    UseServiceEndpoints(endpoints);
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(server_, nullptr) << "the local web service did not start";
    ASSERT_GT(server_->Port(), 0) << "the sign-in server did not start";
  }

  // A dialog whose authorisation page is the server's, answering as `mode`
  // says at the time of each sign-in.
  // Its view may go to `host` only.
  std::unique_ptr<StreamingSignInDialog> MakeDialog(
      const QString& host = QString::fromLatin1(kDirectHost)) {
    auto dialog = std::make_unique<StreamingSignInDialog>(
        [this, host](const QString& state) {
          return server_->Url(
              host, QStringLiteral("/oauth2/authorize?response_type=token&state=%1&mode=%2")
                        .arg(state, mode_));
        },
        ReadTestRedirect);
    web::ServiceEndpoints endpoints = ServiceEndpointsInUse();
    endpoints.ustreamWebHost = host.toStdString();
    dialog->SetServiceEndpoints(endpoints);
    return dialog;
  }

  // Opens `dialog` and waits until the browser has arrived at the redirect
  // page; then, for a sign-in that should succeed, until the dialog has
  // closed, and for one that should fail, until the redirect page has loaded.
  // The dialog reads the redirect as it arrives, so by then it has armed its
  // close timer (and is still open) or closed, if it took the redirect.
  void SignIn(StreamingSignInDialog& dialog, bool expectOk) {
    bool arrived = false;
    bool loaded = false;
    const auto arrival = QObject::connect(
        dialog.Browser(), &BrowserView::NavigateComplete2,
        [&](const QString& url) { arrived |= url.contains(QLatin1String("/oauth2/redirect")); });
    const auto load = QObject::connect(
        dialog.Browser(), &BrowserView::DocumentComplete,
        [&](const QString& url) { loaded |= url.contains(QLatin1String("/oauth2/redirect")); });
    dialog.open();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return arrived; }, kLoadTimeoutMs))
        << "the browser never reached the redirect page";
    if (expectOk) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, kLoadTimeoutMs));
    } else {
      EXPECT_TRUE(QTest::qWaitFor([&] { return loaded; }, kLoadTimeoutMs))
          << "the redirect page never finished loading";
    }
    QObject::disconnect(arrival);
    QObject::disconnect(load);
  }

  static SignInServer* server_;
  QString mode_ = QStringLiteral("ok");
};

SignInServer* SignInTest::server_ = nullptr;

// First in this file, so that it runs before any dialog has opened.
TEST(BrowserLoading, NothingOfTheEngineIsLoadedBeforeTheFirstDialogOpens) {
  ASSERT_FALSE(EngineLibraryMapped());
  {
    StreamingSignInDialog dialog([](const QString&) { return QStringLiteral("about:blank"); },
                                 ReadTestRedirect);
    EXPECT_FALSE(dialog.Browser()->IsCreated());
  }
  EXPECT_FALSE(BrowserEngineLoaded());
  EXPECT_FALSE(EngineLibraryMapped());
}

TEST(SignInState, FreshValuesAndTheirCheckInRedirectUrls) {
  const QString state = NewSignInState();
  EXPECT_EQ(state.size(), 32);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(state).hasMatch())
      << state.toStdString();
  EXPECT_NE(NewSignInState(), state);

  struct Case {
    const char* url;
    bool matches;
  };
  const QString s = QStringLiteral("0123abcd");
  const Case cases[] = {
      {"https://w.example/oauth2/redirect?access_token=t&state=0123abcd", true},
      {"https://w.example/oauth2/redirect#access_token=t&state=0123abcd", true},
      {"https://w.example/oauth2/redirect?state=0123abcd&state=0123abcd", true},
      {"https://w.example/oauth2/redirect?access_token=t&state=abc", false},
      {"https://w.example/oauth2/redirect?access_token=t&state=0123abcdX", false},
      {"https://w.example/oauth2/redirect?access_token=t&xstate=0123abcd", false},
      {"https://w.example/oauth2/redirect?state=evil&state=0123abcd", false},
      {"https://w.example/oauth2/redirect?access_token=t", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UrlHasState(QString::fromLatin1(c.url), s), c.matches) << c.url;
  EXPECT_FALSE(UrlHasState(QStringLiteral("https://w.example/r?state="), QString()));
}

TEST_F(SignInTest, RedirectOutcomesAcrossSignInsOfOneDialog) {
  auto dialog = MakeDialog();
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Connect"));
  EXPECT_EQ(dialog->size(), QSize(kSignInWidth, kSignInHeight));
  EXPECT_EQ(dialog->CloseTimerId(), 402);

  struct Case {
    const char* mode;
    bool ok;
  };
  // The failing sign-ins must leave the credentials of the last good one as
  // they were. "alert" passes only if the page's alert box stays closed
  // (the box would stop the page's script before it leaves for the redirect).
  const Case cases[] = {{"alert", true}, {"ok", true}, {"wrongstate", false}, {"notoken", false}};
  QString expectedToken;
  QString previousState;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    mode_ = QString::fromLatin1(c.mode);
    SignIn(*dialog, c.ok);
    EXPECT_TRUE(BrowserEngineLoaded());
    EXPECT_TRUE(EngineLibraryMapped());
    // A fresh, unguessable state for each sign-in.
    EXPECT_EQ(dialog->State().size(), 32);
    EXPECT_NE(dialog->State(), previousState);
    previousState = dialog->State();
    if (c.ok) {
      EXPECT_EQ(dialog->result(), QDialog::Accepted);
      expectedToken = QStringLiteral("tok-") + QLatin1String(c.mode);
    } else {
      EXPECT_TRUE(dialog->isVisible()) << "a rejected redirect closed the dialog";
      EXPECT_FALSE(dialog->CloseTimerArmed());
      EXPECT_EQ(OpenDialogList::Count(), 1u);
      dialog->close();
      EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
    EXPECT_EQ(OpenDialogList::Count(), 0u);
    EXPECT_EQ(dialog->AccessToken(), expectedToken);
    EXPECT_EQ(dialog->MacKey(), QStringLiteral("key/+="));
    EXPECT_EQ(dialog->CreatedAt(), 1700000000u);
  }
  // Remove forgets them, and an OK without a capture of its own hands out
  // nothing of an earlier sign-in.
  dialog->ForgetCredentials();
  EXPECT_TRUE(dialog->AccessToken().isEmpty());
  EXPECT_TRUE(dialog->MacKey().isEmpty());
  EXPECT_EQ(dialog->CreatedAt(), 0u);
  mode_ = QStringLiteral("ok");
  SignIn(*dialog, true);
  ASSERT_EQ(dialog->AccessToken(), QStringLiteral("tok-ok"));
  dialog->accept();
  EXPECT_TRUE(dialog->AccessToken().isEmpty());
  EXPECT_TRUE(dialog->MacKey().isEmpty());
  // Loading the engine after the application object was made printed no
  // complaint about it.
  for (const QString& message : test::QtMessages())
    EXPECT_FALSE(message.contains(QLatin1String("initialized from a plugin")))
        << message.toStdString();
}

TEST_F(SignInTest, ClosingDuringTheCloseDelayCancelsAndKeepsNothing) {
  auto dialog = MakeDialog();
  bool arrived = false;
  QObject::connect(dialog->Browser(), &BrowserView::NavigateComplete2, [&](const QString& url) {
    if (url.contains(QLatin1String("/oauth2/redirect"))) {
      arrived = true;
      dialog->close();  // before the 500 ms have run out
    }
  });
  dialog->open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return arrived; }, kLoadTimeoutMs));
  // The close timer is the dialog's only way to OK: closing stopped it. A
  // timer started now, longer than the close delay, fires after the close
  // timer would have, so the result below is the one the dialog keeps.
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_FALSE(dialog->CloseTimerArmed());
  bool later = false;
  QTimer::singleShot(kCloseDelayMs * 2, Qt::PreciseTimer, [&later] { later = true; });
  ASSERT_TRUE(QTest::qWaitFor([&later] { return later; }, kLoadTimeoutMs));
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_TRUE(dialog->AccessToken().isEmpty());
}

TEST_F(SignInTest, CookiesStayInTheOwnProfileUntilTheServiceIsCleared) {
  auto dialog = MakeDialog();
  auto other = MakeDialog(QString::fromLatin1(kMappedHost));
  const auto authorizeCookies = [] {
    QStringList cookies;
    for (const QString& line : server_->Requests())
      if (line.startsWith(QLatin1String("/oauth2/authorize\t")))
        cookies << line.section(QLatin1Char('\t'), 1);
    return cookies;
  };

  // Two sign-ins on each host: the second one sends the cookie of the first.
  server_->ClearLog();
  for (StreamingSignInDialog* d : {dialog.get(), other.get(), dialog.get(), other.get()}) {
    SignIn(*d, true);
    ASSERT_EQ(d->result(), QDialog::Accepted);
  }
  EXPECT_EQ(authorizeCookies().mid(2), QStringList({"sid=signed-in", "sid=signed-in"}));

  const std::filesystem::path folder = GetUserDataFolder() / "Browser";
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  // The cookie jar is there, not in a folder shared with other programs.
  EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(folder / "Cookies"); }, 5000))
      << [&] {
           std::string listing;
           for (const auto& entry : std::filesystem::directory_iterator(folder))
             listing += entry.path().filename().string() + " ";
           return listing;
         }();

  // Removing the account of the first host forgets its cookie only. The
  // cookie store carries the deletion out later; the sign-in started right
  // away in the same dialog, whose browser view already exists, goes
  // without the cookie all the same.
  server_->ClearLog();
  ASSERT_TRUE(BrowserView::ClearServiceCookies(QString::fromLatin1(kDirectHost)));
  SignIn(*dialog, true);
  SignIn(*other, true);
  EXPECT_EQ(authorizeCookies(), QStringList({"", "sid=signed-in"}));
}

// Run by CTest as a second process on the profile the first one left behind
// (browser_stored_cookies): the account of the first host is removed before any
// sign-in of this session, and must be forgotten without loading the engine.
TEST_F(SignInTest, ServiceClearedBeforeTheStoredCookiesAreReadIsForgotten) {
  if (std::getenv("VELMORA_TEST_SECOND_RUN") == nullptr)
    GTEST_SKIP() << "needs the profile of an earlier run";
  ASSERT_FALSE(BrowserEngineLoaded());
  server_->ClearLog();
  ASSERT_TRUE(BrowserView::ClearServiceCookies(QString::fromLatin1(kDirectHost)));
  EXPECT_FALSE(BrowserEngineLoaded());
  auto dialog = MakeDialog();
  auto other = MakeDialog(QString::fromLatin1(kMappedHost));
  SignIn(*dialog, true);
  SignIn(*other, true);
  QStringList cookies;
  for (const QString& line : server_->Requests())
    if (line.startsWith(QLatin1String("/oauth2/authorize\t")))
      cookies << line.section(QLatin1Char('\t'), 1);
  EXPECT_EQ(cookies, QStringList({"", "sid=signed-in"}));
}

TEST_F(SignInTest, ANavigationCancelledBeforeItStartsNeverReachesTheServer) {
  QWidget window;
  window.resize(400, 300);
  auto* browser = new BrowserView(&window);
  browser->setGeometry(0, 0, 400, 300);
  window.show();
  ASSERT_TRUE(browser->Create()) << browser->ErrorText().toStdString();
  QStringList documents;
  QObject::connect(browser, &BrowserView::BeforeNavigate2, [](const QString& url, bool* cancel) {
    *cancel = url.contains(QLatin1String("/blocked"));
  });
  QObject::connect(browser, &BrowserView::DocumentComplete,
                   [&](const QString& url) { documents << QUrl(url).path(); });
  server_->ClearLog();
  browser->Navigate2(server_->Url(QString::fromLatin1(kDirectHost), QStringLiteral("/blocked")));
  browser->Navigate2(server_->Url(QString::fromLatin1(kDirectHost), QStringLiteral("/allowed")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return documents.contains(QStringLiteral("/allowed")); },
                              kLoadTimeoutMs));
  for (const QString& line : server_->Requests())
    EXPECT_FALSE(line.startsWith(QLatin1String("/blocked"))) << line.toStdString();
}

// A page of the service that sends the view to plain http on its own host
// is stopped before it goes: the dialog stays on the page it had, says why
// in the log, and takes no credential.
TEST_F(SignInTest, APageCannotLeaveForPlainHttp) {
  auto dialog = MakeDialog();
  mode_ = QStringLiteral("away");
  const qsizetype before = test::QtMessages().size();
  QStringList completed;
  QObject::connect(dialog->Browser(), &BrowserView::NavigateComplete2,
                   [&](const QString& url) { completed << url; });
  dialog->open();
  const auto refused = [&] {
    for (qsizetype i = before; i < test::QtMessages().size(); ++i)
      if (test::QtMessages()[i].contains(QLatin1String("refused a navigation to http: localhost")))
        return true;
    return false;
  };
  ASSERT_TRUE(QTest::qWaitFor(refused, kLoadTimeoutMs))
      << test::QtMessages().join('\n').toStdString();
  QTest::qWait(kCloseDelayMs * 2);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->CloseTimerArmed());
  for (const QString& url : completed)
    EXPECT_FALSE(url.startsWith(QLatin1String("http:"))) << url.toStdString();
  dialog->close();
  EXPECT_TRUE(dialog->AccessToken().isEmpty());
}

// Refusing on the service's page, and Escape while the service's page has
// the keys, both end the sign-in with Cancel at once.
TEST_F(SignInTest, ARefusalOrEscapeEndsTheSignInAsCancel) {
  auto dialog = MakeDialog();
  mode_ = QStringLiteral("denied");
  SignIn(*dialog, true);
  EXPECT_FALSE(dialog->isVisible()) << "the refusal left the dialog open";
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_TRUE(dialog->AccessToken().isEmpty());

  // The redirect of another sign-in leaves it open: the browser has the
  // focus when the user presses Escape.
  mode_ = QStringLiteral("wrongstate");
  SignIn(*dialog, false);
  ASSERT_TRUE(dialog->isVisible());
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus != nullptr ? focus : dialog.get(), Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }, 5000));
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(OpenDialogList::Count(), 0u);
}

}  // namespace
}  // namespace velmora
