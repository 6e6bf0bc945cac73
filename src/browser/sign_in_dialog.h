// The frame common to the sign-in dialogs: a modal window of 1092 x 652
// pixels filled by the browser control (control 1077), with the About entry
// and a place on the open-dialog list while it is shown. A dialog that has
// captured its credential closes itself with OK 500 ms later, through its
// close timer (400, 401 or 402, one per dialog).
//
// The browser is created, and the engine loaded, when the dialog is first
// shown; until then the dialog costs no more than an empty window.
//
// The dialog has no address bar, so it alone decides where its view may go:
// only https pages on the hosts the services name for this sign-in
// (SignInHosts). Every other navigation, a page's own included, is cancelled
// before it starts and its host logged in the "velmora.web" category.
//
// Escape, and a service page that says the user refused, end the sign-in
// with Cancel.
//
// The dialogs of the accounts the page keeps (Twitter, Facebook) also run
// that account's web jobs on their own runner, one at a time, on copies of
// what the jobs need; the shared part of that is here too.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

#include "ui/jobs.h"
#include "ui/open_dialog_list.h"
#include "web/service_endpoints.h"

class QLabel;
class QTimer;

namespace velmora {

class BrowserView;
class CameraSettings;

inline constexpr int kBrowserControlId = 1077;
inline constexpr int kSignInWidth = 1092;
inline constexpr int kSignInHeight = 652;
inline constexpr int kCloseDelayMs = 500;

// Whether a sign-in view may go to `url`: https to one of `hosts` (compared
// without case, on any port), or the blank page. Everything else, plain
// http, other schemes and other hosts, is refused.
bool SignInNavigationAllowed(const QString& url, const QStringList& hosts);

// A fresh `state` value: 128 bits from the system's random source, as 32
// lower-case hexadecimal digits.
QString NewSignInState();

// Whether `url` carries `state=<state>` exactly, in its query or its
// fragment. An empty `state` never matches.
bool UrlHasState(const QString& url, const QString& state);

// Whether `url` carries the parameter `name` (with any value) in its query
// or its fragment.
bool UrlHasParameter(const QString& url, const QString& name);

class SignInDialog : public TrackedDialog {
  Q_OBJECT
 public:
  // `closeTimerId` names the dialog's close timer (400, 401 or 402).
  SignInDialog(int closeTimerId, const QString& caption, QWidget* parent = nullptr);
  ~SignInDialog() override;

  BrowserView* Browser() const { return browser_; }
  int CloseTimerId() const { return closeTimerId_; }
  // Whether the close timer is running (a credential was captured).
  bool CloseTimerArmed() const;

  // Where the sign-in and the jobs go: the program's services in use
  // (ServiceEndpointsInUse) until set.
  void SetServiceEndpoints(const web::ServiceEndpoints& endpoints);
  const web::ServiceEndpoints& Endpoints() const;
  // The hosts this sign-in's view may visit (over https only).
  virtual QStringList SignInHosts() const = 0;

  // The model whose credentials the jobs copy when they start (not owned;
  // null: none).
  void SetSettings(CameraSettings* settings) { settings_ = settings; }
  // From a job's start until its completion has been handed on.
  bool IsJobRunning() const { return jobs_.IsRunning(); }
  // Cancels a running job without waiting for it; its result is dropped.
  void AbandonJobs() { jobs_.Abandon(); }
  JobRunner& Jobs() { return jobs_; }

  // The account's picture as shown on the page, taken from the last account
  // read by TakeProfile, so that a read that runs meanwhile never changes
  // what is painted.
  bool HasPicture() const { return !picture_.isEmpty(); }
  const QByteArray& Picture() const { return picture_; }
  void ForgetPicture() { picture_.clear(); }
  // Shows an account picture without an account read (the dialog gallery).
  void SetPictureShown(const QByteArray& picture) { picture_ = picture; }

 protected:
  // Called each time the dialog is shown, once the browser exists: the
  // dialog navigates to its start page here.
  virtual void OnInitBrowser() = 0;
  // A navigation the sign-in hosts allow is about to start.
  virtual void OnBeforeNavigate(const QString& url, bool* cancel);
  virtual void OnNavigateComplete(const QString& url);
  virtual void OnDocumentComplete(const QString& url);

  // Ends the dialog with OK after the close delay. Further calls while the
  // timer runs change nothing.
  void ArmCloseTimer();
  // The service said the user refused: the sign-in ends with Cancel.
  void EndRefused();

  CameraSettings* Settings() const { return settings_; }
  void TakePicture(bool hasPicture, const std::vector<std::uint8_t>& picture);

  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void BeforeNavigate(const QString& url, bool* cancel);

  const int closeTimerId_;
  BrowserView* browser_;
  QLabel* errorText_;
  QTimer* closeTimer_;
  std::optional<web::ServiceEndpoints> endpoints_;
  CameraSettings* settings_ = nullptr;
  QByteArray picture_;
  JobRunner jobs_;
};

}  // namespace velmora
