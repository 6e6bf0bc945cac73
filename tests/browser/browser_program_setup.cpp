// The sign-in dialogs' browser tests start as the program does: the browser
// enabled after the application object exists, so that the loader sets up
// the shared OpenGL contexts on the first sign-in, with the program's
// pictures and English texts. Every message Qt prints is kept, so that a
// test can check that loading the engine late raised no warning.
#include <QStringList>
#include <QtGlobal>

#include "browser/browser_loader.h"
#include "browser_test_support.h"
#include "support/qt_test_main.h"
#include "ui/app_strings.h"
#include "ui/resources.h"

namespace {
QtMessageHandler previousHandler = nullptr;

void KeepMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  velmora::test::QtMessages().append(text);
  if (previousHandler) previousHandler(type, context, text);
}

bool KeepQtMessages() {
  previousHandler = qInstallMessageHandler(KeepMessage);
  return true;
}

void StartAsTheProgram() {
  velmora::EnableBrowserEngine();
  velmora::InitAppResources();
  velmora::LoadAppStrings(1033);
}

[[maybe_unused]] const bool kSetUp = velmora::test::UseProgramSetup(
    {.beforeApplication = KeepQtMessages, .afterApplication = StartAsTheProgram});
}  // namespace

QStringList& velmora::test::QtMessages() {
  static QStringList messages;
  return messages;
}
