// Runs the browser tests inside one QApplication on the offscreen platform,
// created as the program creates its own (OpenGL contexts shared, so the
// engine loaded later as a module has what it needs). The per-user folders
// point into a temporary folder. Every message Qt prints is kept, so that a
// test can check that loading the engine late raised no warning.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include "browser_test_support.h"
#include "ui/app_strings.h"
#include "ui/resources.h"

namespace {
QtMessageHandler previousHandler = nullptr;

void KeepMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  velmora::test::QtMessages().append(text);
  if (previousHandler) previousHandler(type, context, text);
}
}  // namespace

QStringList& velmora::test::QtMessages() {
  static QStringList messages;
  return messages;
}

int main(int argc, char** argv) {
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  const QByteArray base = home.path().toUtf8();
  // A run that continues with the browser profile of an earlier run names
  // the folder that holds it.
  const char* keptConfig = std::getenv("VELMORA_TEST_CONFIG_HOME");
  ::setenv("XDG_CONFIG_HOME", keptConfig ? keptConfig : (base + "/config").constData(), 1);
  ::setenv("XDG_STATE_HOME", (base + "/state").constData(), 1);
  ::setenv("XDG_DATA_HOME", (base + "/data").constData(), 1);
  ::setenv("XDG_CACHE_HOME", (base + "/cache").constData(), 1);
  ::setenv("XDG_RUNTIME_DIR", base.constData(), 1);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

  previousHandler = qInstallMessageHandler(KeepMessage);
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  velmora::InitAppResources();
  velmora::LoadAppStrings(1033, QStringLiteral(VELMORA_STRINGS_DIR));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
