#include "pages/dlg_wifi_list.h"

namespace velmora {

DLGWifiList::DLGWifiList(QWidget* parent) : QDialog(parent) {}

DLGWifiList::~DLGWifiList() = default;

}  // namespace velmora
