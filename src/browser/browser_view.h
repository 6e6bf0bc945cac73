// BrowserView: the browser control of the sign-in dialogs. The engine behind
// it is loaded, and the browser view created, only when Create is first
// called, so a program that never shows a sign-in page never starts it.
#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace velmora {

class BrowserFrame;

class BrowserView : public QWidget {
  Q_OBJECT
 public:
  explicit BrowserView(QWidget* parent = nullptr);
  ~BrowserView() override;

  // Loads the engine when needed and creates the view filling this control.
  // True when the view exists; otherwise ErrorText says why.
  bool Create();
  bool IsCreated() const { return frame_ != nullptr; }
  QString ErrorText() const { return error_; }

  // Starts loading `url`. Does nothing before Create.
  void Navigate2(const QString& url);
  // Keeps the page's scripts from opening message boxes.
  void SetSilent(bool silent);

  // Deletes the cookies of the service at `host` from the browser's profile,
  // so that its next sign-in asks for the account again. When no sign-in
  // has loaded the engine in this session, the cookie jar on disk is edited
  // instead, and the engine stays unloaded. False when that fails.
  static bool ClearServiceCookies(const QString& host);

 signals:
  // A navigation is about to start; setting `*cancel` stops it.
  void BeforeNavigate2(const QString& url, bool* cancel);
  void NavigateComplete2(const QString& url);
  void DocumentComplete(const QString& url);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::unique_ptr<BrowserFrame> frame_;
  bool silent_ = false;
  QString error_;
};

}  // namespace velmora
