// The sign-in browser with the web services of a services file: it reaches
// the local service's hosts through the file's mappings and trusts the
// service's certificate only when the named CA signed it. Then the
// streaming page end to end: the local streaming service plays the
// service, the page signs in, reads
// the channels, Save writes the account and the channel into the virtual
// camera, and removing the account empties it again.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/connection_dialog.h"
#include "app/settings_window.h"
#include "app/summary_dialog.h"
#include "browser/browser_engine.h"
#include "browser/browser_loader.h"
#include "browser/streaming_sign_in_dialog.h"
#include "core/records.h"
#include "pages/streaming_page.h"
#include "sim/virtual_camera.h"
#include "support/local_service.h"
#include "support/modal_helpers.h"
#include "ui/dialogs/remove_account_dialog.h"
#include "ui/dialogs/transfer_result_dialog.h"
#include "ui/open_dialog_list.h"
#include "ui/service_config.h"
#include "ui/ui_fonts.h"

namespace velmora {
namespace {

using testing::OnModal;
using web::testing::LocalService;

std::string Field(const std::vector<std::uint8_t>& record, std::size_t at) {
  return std::string(reinterpret_cast<const char*>(record.data() + at));
}

TEST(BrowserHostMapping, ConnectToEntriesBecomeResolverRules) {
  struct Case {
    std::vector<std::string> connectTo;
    std::string rules;
  };
  const Case cases[] = {
      {{}, ""},
      {{"web.velmora.test:443:127.0.0.1:8443"}, "MAP web.velmora.test 127.0.0.1:8443"},
      {{"A.example:443:127.0.0.1:1", "b.example:443::2"},
       "MAP a.example 127.0.0.1:1, MAP b.example b.example:2"},
      {{"v6.example:443:[::1]:9"}, "MAP v6.example [::1]:9"},
      // The first entry for a host wins.
      {{"a.example:443:127.0.0.1:1", "a.example:80:127.0.0.1:2"}, "MAP a.example 127.0.0.1:1"},
      // Anything that could end the value or add a flag is left out.
      {{"a.example:443:127.0.0.1:1\" --ignore-certificate-errors", "b c:443:127.0.0.1:1",
        "a,b:443:127.0.0.1:1", "x:44x:127.0.0.1:1", "malformed"},
       ""},
  };
  for (const Case& c : cases) EXPECT_EQ(BrowserHostResolverRules(c.connectTo), c.rules);
}

TEST(BrowserSandbox, RefusedOnlyAsRootWithTheSandboxOn) {
  struct Case {
    bool root;
    const char* flags;
    bool disabled;
    bool refused;
  };
  const Case cases[] = {
      {false, nullptr, false, false},
      {false, "--disable-gpu", false, false},
      {true, nullptr, false, true},
      {true, "", false, true},
      {true, "--disable-gpu \"--host-resolver-rules=MAP a b:1\"", false, true},
      {true, "--disable-gpu --no-sandbox", false, false},
      {true, "-no-sandbox", false, false},
      {true, "--no-sandbox=1", false, false},
      {true, "\"--no-sandbox\"", false, false},
      // Look-alikes leave the sandbox on, as does the switch inside another
      // switch's quoted value.
      {true, "--no-sandboxes --sandbox --x=--no-sandbox no-sandbox", false, true},
      {true, "\"--host-resolver-rules=MAP a b:1 --no-sandbox\"", false, true},
      {true, nullptr, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SandboxRefusesUser(c.root, c.flags, c.disabled), c.refused)
        << "root " << c.root << ", flags " << (c.flags ? c.flags : "(unset)") << ", disabled "
        << c.disabled;
  }
}

// Runs before the sign-in below: the browser keeps a certificate it accepted
// for a host for the rest of the session.
TEST(UStreamPageBrowser, OnlyTheNamedCaIsTrusted) {
  LocalService* service = LocalService::Get();
  ASSERT_NE(service, nullptr) << "the local HTTPS service did not start";
  UseServiceEndpoints(service->Endpoints());
  QString error;
  BrowserEngine* engine = LoadBrowserEngine(&error);
  ASSERT_NE(engine, nullptr) << error.toStdString();
  const QByteArray pem = QByteArray::fromStdString(service->Endpoints().caPem);
  QStringList named;
  for (const std::string& host : web::NamedHosts(service->Endpoints()))
    named.push_back(QString::fromStdString(host));
  struct Case {
    const char* what;
    QByteArray pem;
    QStringList hosts;
    QString origin;
    const char* path;
    int hits;
  };
  const QString twitter = QStringLiteral("https://") + web::testing::kTwitterHost;
  const Case cases[] = {
      {"another CA", QByteArray::fromStdString(web::testing::ReadWholeFile(service->OtherCaFile())),
       named, twitter, "/ca-other", 0},
      {"no CA named", {}, {}, twitter, "/ca-none", 0},
      // The server's certificate is also good for "localhost", which no
      // services file names.
      {"the service's CA for a host not named", pem, named,
       QStringLiteral("https://localhost:%1").arg(service->Port()), "/ca-unnamed-host", 0},
      {"the service's CA", pem, named, twitter, "/ca-named", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine->SetTrustedCertificates(c.pem, c.hosts);
    QWidget parent;
    std::unique_ptr<BrowserFrame> frame = engine->CreateFrame(&parent);
    bool loaded = false;
    BrowserEvents events;
    events.documentComplete = [&loaded](const QString&) { loaded = true; };
    frame->SetEvents(std::move(events));
    frame->Navigate(c.origin + QString::fromUtf8(c.path));
    EXPECT_TRUE(QTest::qWaitFor([&] { return loaded; }, 60000));
    // The program's web client refuses to block the window thread.
    EXPECT_EQ(std::async(std::launch::async, [&c] { return web::testing::Hits(c.path); }).get(),
              c.hits);
  }
  engine->SetTrustedCertificates(pem, named);
  UseServiceEndpoints(web::DefaultServiceEndpoints());
}

TEST(UStreamPageBrowser, SignInChannelsSaveAndRemove) {
  LocalService* service = LocalService::Get();
  ASSERT_NE(service, nullptr) << "the local HTTPS service did not start";
  UseServiceEndpoints(service->Endpoints());
  CreateUiFonts(96);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string state = (dir.path() + QStringLiteral("/camera.state")).toStdString();
  {
    // A signed-out camera.
    VirtualCamera::State sample = VirtualCamera::SampleState();
    std::fill_n(sample.ustream.begin() + ustream_record::kAccessToken,
                ustream_record::kAccessTokenWidth, 0);
    ASSERT_EQ(SaveCameraState(state, sample), 0);
  }
  auto read = [&state] {
    VirtualCamera::State now;
    std::string problem;
    int error = 0;
    EXPECT_EQ(LoadCameraState(state, now, problem, error), StateLoad::Loaded) << problem;
    return now.ustream;
  };

  auto window = std::make_unique<SettingsWindow>([&state] {
    return std::make_unique<CameraSession>(
        MakeVirtualCameraPorts(std::vector<std::string>{state}, std::string()), false);
  });
  ASSERT_TRUE(window->Initialize());
  window->show();
  ASSERT_TRUE(window->isEnabled());
  window->SelectPage(1);
  StreamingPage* page = window->StreamingSettingsPage();
  ASSERT_NE(page, nullptr);

  // The service answers the authorisation page with the redirect at once;
  // the dialog takes the token from it and closes itself.
  // A sign-in that does not end by itself is closed, so that the test fails
  // instead of waiting for ever.
  QPointer<QDialog> signIn = &page->SignInDialog();
  QTimer::singleShot(90000, [signIn] {
    if (signIn && signIn->isVisible()) {
      ADD_FAILURE() << "the sign-in did not end by itself";
      signIn->reject();
    }
  });
  page->SignInButton()->click();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return !window->IsBusy() && !window->Session()->StoredAccountReading() &&
               !window->StreamingSettingsPage()->FetchRunning();
      },
      120000));
  const CameraSettings& model = *window->Settings();
  EXPECT_EQ(model.ustreamAccessToken, u"tok-normal");
  EXPECT_EQ(model.ustreamMacKey, u"mk/Secret+Key=1");
  EXPECT_NE(model.ustreamTokenCreatedAt, 0u);
  ASSERT_EQ(model.channels.size(), 2u);
  EXPECT_EQ(model.channelId, u"4711");
  EXPECT_EQ(page->ChannelCombo()->count(), 2);
  EXPECT_EQ(page->UserName()->text(),
            QChar(0x2068) + QString("demo user") + QChar(0x2069) + " (Ustream)");
  EXPECT_EQ(page->SignInButton()->text(), "Remove");

  OnModal<SummaryDialog>([](SummaryDialog* summary) { summary->OkButton()->click(); });
  OnModal<TransferResultDialog>([](TransferResultDialog* report) { report->accept(); });
  window->SaveButton()->click();
  std::vector<std::uint8_t> record = read();
  EXPECT_EQ(Field(record, ustream_record::kAccessToken), "tok-normal");
  EXPECT_EQ(Field(record, ustream_record::kMacKey), "mk/Secret+Key=1");
  EXPECT_EQ(Field(record, ustream_record::kChannelUrl), "http://ustre.am/abc");

  // Remove: the account goes from the model (and the browser's cookies of
  // the service); Save takes that to the camera.
  OnModal<RemoveAccountDialog>([](RemoveAccountDialog* dialog) { dialog->accept(); },
                               "remove question");
  page->SignInButton()->click();
  EXPECT_TRUE(model.ustreamAccessToken.empty());
  EXPECT_EQ(page->SignInButton()->text(), "Connect");
  OnModal<SummaryDialog>([](SummaryDialog* summary) { summary->OkButton()->click(); });
  OnModal<TransferResultDialog>([](TransferResultDialog* report) { report->accept(); });
  window->SaveButton()->click();
  record = read();
  EXPECT_EQ(Field(record, ustream_record::kAccessToken), "");

  window.reset();
  EXPECT_EQ(OpenDialogList::Count(), 0U);
  UseServiceEndpoints(web::DefaultServiceEndpoints());
}

}  // namespace
}  // namespace velmora
