// SettingsPage: what the settings window asks of each of its pages, so that
// it treats the three alike: the model to edit, being shown, the window's
// busy state and a camera that went away. A page's status line is not part
// of it: the window derives every status from the model.
#pragma once

class QWidget;

namespace velmora {

class CameraSettings;
class PageHost;

class SettingsPage {
 public:
  virtual ~SettingsPage() = default;

  virtual QWidget* PageWidget() = 0;
  // Edits `settings` (not owned) from now on, on behalf of `host`; a null
  // model does nothing.
  virtual void AttachModel(CameraSettings* settings, PageHost* host) = 0;
  // Forgets the model (it is about to be deleted); running work is abandoned.
  virtual void DetachModel() = 0;
  // The window shows this page.
  virtual void OnShown() = 0;
  // The window is busy (false) or free again (true) while this page is shown.
  virtual void SetControlsEnabled(bool enabled) = 0;
  // The camera went away: running work is abandoned and what showed the old
  // camera's accounts is cleared.
  virtual void ForgetCamera() = 0;
};

}  // namespace velmora
