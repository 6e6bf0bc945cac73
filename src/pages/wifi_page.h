// WifiPage: the Wi-Fi page of the main window. It edits the access
// point the camera joins when it streams (network name, security method,
// password), writes every edit straight into the settings model, works out
// whether a WEP or WPA key was typed as hexadecimal digits, opens the network
// list to pick a nearby network and tells the main window whether the Wi-Fi
// setup is complete.
//
// The edits are limited by the room the Wi-Fi record has for each text in
// UTF-8 (32 bytes for the name, 64 for the password), so that whatever the
// user types reaches the camera whole; a paste keeps what fits and says so.
#pragma once

#include <QString>
#include <QWidget>

#include <cstddef>
#include <memory>

#include "core/wlan_scanner.h"
#include "pages/network_list.h"
#include "ui/settings_page.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

class CameraSettings;
class WrappingLabel;

class WifiPage : public QWidget, public SettingsPage {
  Q_OBJECT

 public:
  // SettingsPage.
  QWidget* PageWidget() override { return this; }
  void AttachModel(CameraSettings* settings, PageHost*) override { AttachSettings(settings); }
  void DetachModel() override { DetachSettings(); }
  void OnShown() override {}
  void SetControlsEnabled(bool) override {}
  void ForgetCamera() override { ClearControls(); }

  // Where the page sits in the main window's client area.
  static constexpr QRect kPageRect{223, 59, 840, 523};

  explicit WifiPage(QWidget* parent = nullptr);
  ~WifiPage() override;

  // Shows `settings` (not owned) and edits it from now on. Copying the model
  // into the controls writes nothing back. A null model does nothing.
  void AttachSettings(CameraSettings* settings);
  CameraSettings* Settings() const { return settings_; }

  // An SSID, and a password unless the security method is None.
  bool IsSetupComplete() const;

  // "&Choose...": the network list; a network other than the current one
  // replaces name and security method and empties the password. A saved
  // network whose password the user asked for replaces all three, the
  // password masked.
  void OnChooseNetwork();

  // Reads the three input controls into the model.
  void OnFieldChanged();

  // Empties the controls without touching the model (the camera went away
  // and its model is about to be dropped).
  void ClearControls();

  // The scanner the network list uses (not owned; may be null).
  void SetScanner(WlanScanner* scanner);
  // The network list, made on first use: most runs never open it.
  NetworkList& Networks();

  // Detaches the model (it is about to be deleted); the page edits nothing
  // until the next AttachSettings.
  void DetachSettings() { settings_ = nullptr; }

  QLineEdit* SsidEdit() const { return ssidEdit_; }
  QLineEdit* PasswordEdit() const { return passwordEdit_; }
  QComboBox* SecurityCombo() const { return securityCombo_; }
  QCheckBox* ShowPasswordBox() const { return showPassword_; }
  QPushButton* ChooseButton() const { return chooseButton_; }
  WrappingLabel* Warning() const { return warning_; }

 private:
  void BuildControls();
  void LayOut();
  void UpdatePasswordMask();

  CameraSettings* settings_ = nullptr;
  bool loading_ = false;
  std::unique_ptr<NetworkList> networkList_;
  WlanScanner* scanner_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* description_ = nullptr;
  QLabel* ssidLabel_ = nullptr;
  QLabel* securityLabel_ = nullptr;
  QLabel* passwordLabel_ = nullptr;
  QLabel* showPasswordCaption_ = nullptr;
  QLineEdit* ssidEdit_ = nullptr;
  QLineEdit* passwordEdit_ = nullptr;
  QComboBox* securityCombo_ = nullptr;
  QCheckBox* showPassword_ = nullptr;
  QPushButton* chooseButton_ = nullptr;
  WrappingLabel* warning_ = nullptr;
};

}  // namespace velmora
