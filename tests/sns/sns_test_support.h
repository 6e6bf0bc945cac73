// The social-media page in the main window, on the virtual camera, with its
// sign-ins pointed at the local web service (tests/support/services/service_server.py).
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/connection_dialog.h"
#include "app/settings_window.h"
#include "browser/facebook_sign_in_dialog.h"
#include "core/camera_settings.h"
#include "core/records.h"
#include "pages/social_media_page.h"
#include "ports/camera_ports.h"
#include "sim/virtual_camera.h"
#include "support/local_service.h"
#include "support/modal_helpers.h"
#include "ui/app_strings.h"
#include "ui/open_dialog_list.h"
#include "ui/ui_fonts.h"

namespace velmora::testing {

// Waits (running the event loop) until `done` holds or `ms` have passed.
inline bool WaitFor(const std::function<bool()>& done, int ms = 30000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QTest::qWait(20);
  }
  return true;
}

// A name from a service as the page shows it: in a first-strong isolate.
inline QString Named(const QString& name) { return QChar(0x2068) + name + QChar(0x2069); }

// Accepts a dialog from its own event loop once it has been shown, then
// goes.
class AcceptWhenShown : public QObject {
 public:
  explicit AcceptWhenShown(QDialog* dialog) : QObject(dialog), dialog_(dialog) {
    dialog->installEventFilter(this);
  }
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      dialog_->removeEventFilter(this);
      QTimer::singleShot(0, dialog_, &QDialog::accept);
      deleteLater();
    }
    return false;
  }

 private:
  QDialog* dialog_;
};

class SnsWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadAppStrings(1033);
    CreateUiFonts(96);
  }
  void SetUp() override {
    service_ = web::testing::LocalService::Get();
    ASSERT_NE(service_, nullptr) << "the local HTTPS service did not start";
    ASSERT_TRUE(dir_.isValid());
    state_ = (dir_.path() + QStringLiteral("/camera.state")).toStdString();
    window_ = std::make_unique<SettingsWindow>([this] {
      return std::make_unique<CameraSession>(MakeVirtualCameraPorts({state_}, {}), false);
    });
    ASSERT_TRUE(window_->Initialize());
    window_->show();
    page_ = window_->SocialMediaSettingsPage();
    ASSERT_NE(page_, nullptr);
    page_->SetServiceEndpoints(service_->Endpoints());
    web::TwitterApplication app;
    app.consumerSecret = web::testing::kConsumerSecret;
    app.sources.consumerKey = web::testing::kConsumerKey;
    page_->SetSignInApplications(app, web::testing::kFacebookAppId);
    page_->SetCookieCleaner([this](const QString& host) {
      clearedCookies_.push_back(host);
      return true;
    });
  }
  void TearDown() override {
    window_.reset();
    EXPECT_EQ(OpenDialogList::Count(), 0U);
  }

  CameraSettings& Model() { return *window_->Settings(); }
  // Waits until the page's flow has ended (the window is no longer busy and
  // neither sign-in worker runs).
  bool WaitIdle(int ms = 30000) {
    return WaitFor(
        [this] {
          return !window_->IsBusy() && !page_->Twitter()->IsJobRunning() &&
                 !page_->Facebook()->IsJobRunning();
        },
        ms);
  }

  // Clicks Facebook's sign-in, closes its dialog with `result` and waits until
  // the window is no longer busy. Returns the browser error the dialog
  // showed, empty when it showed none.
  QString SignInToFacebook(QDialog::DialogCode result) {
    QString shown;
    OnModal<FacebookSignInDialog>([&shown, result](FacebookSignInDialog* dialog) {
      if (auto* error = dialog->findChild<QLabel*>(QStringLiteral("browserError"));
          error != nullptr && error->isVisible()) {
        shown = error->text();
      }
      if (result == QDialog::Accepted)
        dialog->accept();
      else
        dialog->reject();
    });
    page_->FacebookButton()->click();
    EXPECT_TRUE(WaitFor([this] { return !window_->IsBusy(); }, 30000));
    return shown;
  }

  // Clicks Facebook's Connect and closes its dialog with OK as soon as it is
  // shown, as the browser does once it has taken a code (CaptureCode) from
  // the success page; the exchange and the account read follow.
  void AcceptFacebookSignIn() {
    new AcceptWhenShown(page_->Facebook());
    page_->FacebookButton()->click();
  }

  // The social-media record the virtual camera holds now.
  std::vector<std::uint8_t> CameraSns() {
    VirtualCamera::State state;
    std::string problem;
    int error = 0;
    EXPECT_EQ(LoadCameraState(state_, state, problem, error), StateLoad::Loaded) << problem;
    return state.sns;
  }
  static std::string Field(const std::vector<std::uint8_t>& record, std::size_t at) {
    if (record.size() <= at) return {};
    return std::string(reinterpret_cast<const char*>(record.data() + at));
  }

  web::testing::LocalService* service_ = nullptr;
  QTemporaryDir dir_;
  std::string state_;
  std::unique_ptr<SettingsWindow> window_;
  SocialMediaPage* page_ = nullptr;
  std::vector<QString> clearedCookies_;
};

}  // namespace velmora::testing
