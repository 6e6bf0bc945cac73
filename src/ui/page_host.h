// PageHost: what a settings page may ask of the window it lives in. The
// pages know the window only through this, so they build and test without it.
#pragma once

class QWidget;

namespace velmora {

class PageHost {
 public:
  virtual ~PageHost() = default;

  // The window itself: parent of the page's dialogs, and what is enabled,
  // focused or checked for being enabled.
  virtual QWidget* HostWidget() = 0;
  // Marks the window busy (wait cursor, controls off) until the matching
  // LeaveBusy; calls nest.
  virtual void EnterBusy() = 0;
  virtual void LeaveBusy() = 0;
  virtual bool IsBusy() const = 0;
  // Save, as the window's own Save button does.
  virtual void OnSave() = 0;
  // Closes the window as its exit path does (asking about unsaved changes).
  virtual void OnExit() = 0;
};

}  // namespace velmora
