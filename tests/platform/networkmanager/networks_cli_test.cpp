// velmora-cli networks, run as a program against the NetworkManager mock.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "platform/linux/program_folder/library_path.h"
#include "support/nm_mock.h"

namespace velmora {
namespace {

using test::NetworkManagerMock;
using test::PrivateBus;

struct CliRun {
  int exitCode = -1;
  QString out;
  QString err;
};

CliRun RunCli(const QString& busAddress, const QStringList& arguments,
              const QString& program = QStringLiteral(VELMORA_CLI)) {
  QProcess cli;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), busAddress);
  environment.remove(QStringLiteral("QT_LOGGING_RULES"));
  cli.setProcessEnvironment(environment);
  cli.start(program, arguments);
  CliRun run;
  if (!cli.waitForFinished(300000)) return run;
  run.exitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
  run.out = QString::fromUtf8(cli.readAllStandardOutput());
  run.err = QString::fromUtf8(cli.readAllStandardError());
  return run;
}

class NetworksCommand : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(bus_.Address().isEmpty()) << bus_.Problem().toStdString(); }
  PrivateBus bus_;
};

TEST_F(NetworksCommand, PrintsSecurityAndNameSortedAndEscaped) {
  NetworkManagerMock nm(bus_.Address());
  ASSERT_TRUE(nm.Ready()) << nm.Problem().toStdString();
  const QString dev = nm.AddWiFiDevice("wlan0", "wlan0");
  nm.AddAccessPoint(dev, "ap1", "beta", 2, 0x188);
  nm.AddAccessPoint(dev, "ap2", " Alpha ", 2, 0);
  nm.AddAccessPoint(dev, "ap3", "", 2, 0x188);
  const QString odd = nm.AddAccessPoint(dev, "ap4", "odd", 2, 0);
  nm.SetAccessPointProperty(odd, "Ssid", QByteArray("Tab\there\\\x1b[31m"));
  ASSERT_TRUE(nm.CallProblem().isEmpty()) << nm.CallProblem().toStdString();

  const CliRun run = RunCli(bus_.Address(), {"networks"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out.toStdString(),
            "None\tAlpha\n"
            "WPA\tbeta\n"
            "None\tTab\\x09here\\\\\\x1b[31m\n");
}

TEST_F(NetworksCommand, NothingInRangeIsNoError) {
  NetworkManagerMock nm(bus_.Address());
  ASSERT_TRUE(nm.Ready()) << nm.Problem().toStdString();
  nm.AddWiFiDevice("wlan0", "wlan0");
  const CliRun run = RunCli(bus_.Address(), {"networks"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
  EXPECT_EQ(run.err.toStdString(), "No networks found.\n");
}

TEST_F(NetworksCommand, NoScanIsExitStatusFour) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  const struct {
    const char* name;
    QString address;
    const char* message;
  } cases[] = {
      {"no NetworkManager", bus_.Address(), "NetworkManager is not running"},
      {"no system bus", "unix:path=" + empty.filePath("none"), "cannot reach the system D-Bus"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = RunCli(c.address, {"networks"});
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.startsWith("velmora-cli: no Wi-Fi scan possible: "))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
  }
}

// The scanner is a module in the program's private library folder (beside
// the program's folder); a copy of the tool without that folder says so.
TEST_F(NetworksCommand, MissingScanModuleIsExitStatusFour) {
  NetworkManagerMock nm(bus_.Address());
  ASSERT_TRUE(nm.Ready()) << nm.Problem().toStdString();
  nm.AddAccessPoint(nm.AddWiFiDevice("wlan0", "wlan0"), "ap1", "beta", 2, 0x188);
  QTemporaryDir install;
  ASSERT_TRUE(install.isValid());
  ASSERT_TRUE(QDir(install.path()).mkpath("bin"));
  const QString copy = install.filePath("bin/velmora-cli");
  ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_CLI), copy));

  const CliRun run = RunCli(bus_.Address(), {"networks"}, copy);
  EXPECT_EQ(run.exitCode, 4) << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
  EXPECT_TRUE(
      run.err.startsWith("velmora-cli: no Wi-Fi scan possible: cannot load the Wi-Fi "
                         "scan module: "))
      << run.err.toStdString();
  EXPECT_TRUE(
      run.err.contains(install.filePath(QStringLiteral("bin/%1/libvelmora_networks.so")
                                            .arg(QString::fromUtf8(PrivateLibraryFolder())))))
      << run.err.toStdString();
}

TEST_F(NetworksCommand, IsInTheHelpAndTakesNoArguments) {
  const CliRun help = RunCli(bus_.Address(), {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.contains("\n  networks ")) << help.out.toStdString();
  EXPECT_TRUE(help.out.contains("4 no Wi-Fi scan possible")) << help.out.toStdString();

  const CliRun extra = RunCli(bus_.Address(), {"networks", "wlan0"});
  EXPECT_EQ(extra.exitCode, 2);
}

}  // namespace
}  // namespace velmora
