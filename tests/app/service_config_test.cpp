// The web layer's log in the program: the "velmora.web" logging category,
// silent unless enabled.
#include <QLoggingCategory>
#include <QStringList>

#include <gtest/gtest.h>

#include "ui/service_config.h"
#include "web/web_log.h"

namespace velmora {
namespace {

// Qt's message handler is a plain function with no user data, so the test's list reaches it
// through this pointer; null discards messages.
QStringList* captured = nullptr;

void Capture(QtMsgType, const QMessageLogContext& context, const QString& text) {
  if (captured != nullptr && QLatin1String(context.category) == QLatin1String("velmora.web")) {
    captured->append(text);
  }
}

TEST(WebLogCategory, SilentUnlessEnabled) {
  QStringList lines;
  captured = &lines;
  const QtMessageHandler previous = qInstallMessageHandler(Capture);
  InstallQtWebLog();

  web::WebLog("GET https web.example /path: 200");
  EXPECT_TRUE(lines.isEmpty()) << "off by default";

  // The new rule applies without a second InstallQtWebLog call, and only the message logged after
  // it arrives.
  QLoggingCategory::setFilterRules(QStringLiteral("velmora.web.debug=true"));
  web::WebLog("GET https web.example /path: 200");
  EXPECT_EQ(lines, QStringList{QStringLiteral("GET https web.example /path: 200")});

  // Rules, sink and handler are process-wide and would outlast this test; captured must not keep
  // pointing at the local list.
  QLoggingCategory::setFilterRules(QString());
  web::SetWebLogSink(nullptr);
  qInstallMessageHandler(previous);
  captured = nullptr;
}

}  // namespace
}  // namespace velmora
