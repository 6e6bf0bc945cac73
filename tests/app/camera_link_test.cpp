// The program's transfer log: the "velmora.camera" logging category, silent
// by default, and never a byte of a record in it.
#include "app/camera_link.h"

#include <QLoggingCategory>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Capture is a plain function that Qt calls with fixed arguments, so the place to store lines
// reaches it through this pointer. While it is null, messages are dropped. It points at a local of
// the test and has to be cleared before that local goes away.
QStringList* captured = nullptr;

// Keeps only messages of the one category, since the handler receives the output of every Qt
// category in the process.
void Capture(QtMsgType, const QMessageLogContext& context, const QString& message) {
  if (captured && context.category && QString(context.category) == "velmora.camera") {
    captured->append(message);
  }
}

TEST(CameraLinkLog, SilentByDefaultAndFreeOfSecretsWhenEnabled) {
  EXPECT_FALSE(lcVelmoraCamera().isDebugEnabled()) << "off unless QT_LOGGING_RULES enables it";
  EXPECT_STREQ(lcVelmoraCamera().categoryName(), "velmora.camera");

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string state = dir.filePath("camera.state").toStdString();
  CameraLink link(MakeVirtualCameraPorts({state}));

  QStringList lines;
  captured = &lines;
  const QtMessageHandler previous = qInstallMessageHandler(Capture);
  ASSERT_EQ(link.ScanForCameras(), 1u);
  EXPECT_TRUE(lines.isEmpty()) << "nothing is logged while the category is off";

  // The link already exists here, so this also shows that logging can be switched on after
  // construction.
  QLoggingCategory::setFilterRules(QStringLiteral("velmora.camera.debug=true"));
  link.Connection().Settings().wifiSecurity = 2;
  link.Connection().Settings().SetWifiPassword(u"Lantern-Key-5521");
  ASSERT_TRUE(link.Connection().SaveWifiApInfo());
  link.ReadRecords();
  QLoggingCategory::setFilterRules(QString());
  qInstallMessageHandler(previous);
  captured = nullptr;

  ASSERT_FALSE(lines.isEmpty());
  const QString text = lines.join(QLatin1Char('\n'));
  // These two matches prove that the save and the read were logged. Without them the absence
  // checks below would pass on unrelated text.
  EXPECT_TRUE(text.contains("WriteWifiApInfo")) << text.toStdString();
  EXPECT_TRUE(text.contains("ReadUstreamData: result 0x0000")) << text.toStdString();
  // The password is searched for in two pieces, so a line holding just one of them still fails.
  EXPECT_FALSE(text.contains("Lantern")) << text.toStdString();
  EXPECT_FALSE(text.contains("5521")) << text.toStdString();
  EXPECT_FALSE(text.contains("tidewater")) << text.toStdString();
}

}  // namespace
}  // namespace velmora
