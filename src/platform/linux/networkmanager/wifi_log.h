// The logging category of the Wi-Fi scan, "velmora.wifi". Its debug and
// info lines are off unless QT_LOGGING_RULES turns them on
// (QT_LOGGING_RULES="velmora.wifi=true"). It carries device names, SSIDs and
// security flags, never anything secret.
#pragma once

#include <QLoggingCategory>

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(lcWifi)

}  // namespace velmora
