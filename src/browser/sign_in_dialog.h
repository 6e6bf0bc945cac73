// The frame common to the sign-in dialogs: a modal window of 1092 x 652
// pixels filled by the browser control (control 1077), with the About entry
// and a place on the open-dialog list while it is shown. A dialog that has
// captured its credential closes itself with OK 500 ms later, through its
// close timer (400, 401 or 402, one per dialog).
//
// The browser is created, and the engine loaded, when the dialog is first
// shown; until then the dialog costs no more than an empty window.
#pragma once

#include <QString>

#include "ui/open_dialog_list.h"

class QLabel;
class QTimer;

namespace velmora {

class BrowserView;

inline constexpr int kBrowserControlId = 1077;
inline constexpr int kSignInWidth = 1092;
inline constexpr int kSignInHeight = 652;
inline constexpr int kCloseDelayMs = 500;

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

 protected:
  // Called each time the dialog is shown, once the browser exists: the
  // dialog navigates to its start page here.
  virtual void OnInitBrowser() = 0;
  virtual void OnBeforeNavigate2(const QString& url, bool* cancel);
  virtual void OnNavigateComplete2(const QString& url);
  virtual void OnDocumentComplete(const QString& url);

  // Ends the dialog with OK after the close delay. Further calls while the
  // timer runs change nothing.
  void ArmCloseTimer();

  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  const int closeTimerId_;
  BrowserView* browser_;
  QLabel* errorText_;
  QTimer* closeTimer_;
};

}  // namespace velmora
