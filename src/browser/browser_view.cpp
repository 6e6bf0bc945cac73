#include "browser/browser_view.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QTimer>

#include "browser/browser_engine.h"
#include "browser/browser_loader.h"

namespace velmora {

BrowserView::BrowserView(QWidget* parent) : QWidget(parent) {}

namespace {

// Browser views alive in the process.
int openFrames = 0;

// How long after the last view goes its page's teardown (in the engine's
// own threads and processes) is left to end before memory is given back.
constexpr int kReleaseDelayMs = 2000;

}  // namespace

BrowserView::~BrowserView() {
  if (!frame_) return;
  frame_.reset();
  if (--openFrames == 0 && QCoreApplication::instance() != nullptr) {
    QTimer::singleShot(kReleaseDelayMs, QCoreApplication::instance(), [] {
      if (openFrames == 0) ReleaseBrowserMemory();
    });
  }
}

bool BrowserView::Create() {
  if (frame_) return true;
  BrowserEngine* engine = LoadBrowserEngine(&error_, &refusedAsRoot_);
  if (engine == nullptr) return false;
  frame_ = engine->CreateFrame(this);
  if (!frame_) {
    error_ = QStringLiteral("the browser view could not be created");
    return false;
  }
  ++openFrames;
  BrowserEvents events;
  // The events arrive on the window thread while this control exists (the
  // view is its child and goes with it).
  events.beforeNavigate = [this](const QString& url) {
    bool cancel = false;
    emit BeforeNavigate2(url, &cancel);
    return !cancel;
  };
  events.navigateComplete = [this](const QString& url) { emit NavigateComplete2(url); };
  events.documentComplete = [this](const QString& url) { emit DocumentComplete(url); };
  frame_->SetEvents(std::move(events));
  frame_->SetSilent(silent_);
  frame_->Widget()->setGeometry(rect());
  frame_->Widget()->show();
  error_.clear();
  return true;
}

void BrowserView::Navigate2(const QString& url) {
  if (frame_) frame_->Navigate(url);
}

void BrowserView::SetSilent(bool silent) {
  silent_ = silent;
  if (frame_) frame_->SetSilent(silent);
}

bool BrowserView::ClearServiceCookies(const QString& host) {
  // Without a sign-in in this session the engine stays unloaded: its cookie
  // jar on disk is edited directly.
  if (!BrowserEngineLoaded())
    return BrowserEngine::ClearStoredCookies(BrowserStorageFolder(), host);
  LoadBrowserEngine()->ClearServiceCookies(host);
  return true;
}

void BrowserView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (frame_) frame_->Widget()->setGeometry(rect());
}

}  // namespace velmora
