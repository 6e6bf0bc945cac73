/*
 * Holds one process-wide set of service endpoints, filled with the defaults on first access and
 * replaced whole at start-up, and forwards the web layer's log lines to a Qt logging category.
 */
#include "ui/service_config.h"

#include <QLoggingCategory>
#include <QString>

#include <string_view>

#include "web/web_log.h"

Q_LOGGING_CATEGORY(lcVelmoraWeb, "velmora.web", QtWarningMsg)

namespace velmora {
namespace {

web::ServiceEndpoints& Endpoints() {
  static web::ServiceEndpoints endpoints = web::DefaultServiceEndpoints();
  return endpoints;
}

class QtWebLog : public web::WebLogSink {
 public:
  void WebLogLine(std::string_view line) override {
    // qCDebug is thread-safe; the category decides whether anything is written.
    qCDebug(lcVelmoraWeb).noquote()
        << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  }
};

}  // namespace

const web::ServiceEndpoints& ServiceEndpointsInUse() { return Endpoints(); }

// Overwrites the shared object in place, so references already handed out by ServiceEndpointsInUse
// show the new values.
void UseServiceEndpoints(web::ServiceEndpoints endpoints) { Endpoints() = std::move(endpoints); }

void InstallQtWebLog() {
  // Static, because only its address is handed over.
  static QtWebLog log;
  web::SetWebLogSink(&log);
}

}  // namespace velmora
