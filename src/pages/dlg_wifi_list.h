// DLGWifiList: the modal list of nearby wireless networks that the Wi-Fi page
// opens from "&Choose...". It scans on a worker thread through a WlanScanner
// and returns the chosen network name with its security code.
#pragma once

#include <QDialog>
#include <QString>

#include "core/wlan_scanner.h"

namespace velmora {

class DLGWifiList : public QDialog {
  Q_OBJECT

 public:
  explicit DLGWifiList(QWidget* parent = nullptr);
  ~DLGWifiList() override;

  // The scanner the list uses (not owned); without one the list is empty.
  void SetScanner(WlanScanner* scanner) { scanner_ = scanner; }

  // Set by the owner before the dialog runs (the current SSID).
  QString preselectSsid;
  // The result, valid after the dialog returned Accepted.
  QString chosenSsid;
  int chosenSecurity = kWlanSecurityNone;

 private:
  WlanScanner* scanner_ = nullptr;
};

}  // namespace velmora
