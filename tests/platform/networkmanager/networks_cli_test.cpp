// velmora-cli networks and write --wifi-from-saved, run as a program against
// the NetworkManager mock.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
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
using test::SavedWifiCase;

// Starts the command-line tool as a separate process on a private D-Bus and checks its exit status
// and both output streams. The fixture owns the bus, a test puts a NetworkManager mock on it when
// one is needed, and the tool finds the bus through its environment. The write tests also keep a
// virtual camera in a state file, so that one run can write settings and a later run can read them
// back. The mock must be ready and filled before the tool starts. Status 0 means success, 2 a
// request the tool refuses and 4 that the system could not deliver.
struct CliRun {
  int exitCode = -1;
  QString out;
  QString err;
};

// Runs the tool to its end and collects what it printed. If it cannot be started, or is still
// running after 300000 ms (five minutes), the result keeps exitCode -1 and empty streams; a crash
// also gives -1, but with the output. No test expects -1, so these cases fail the status check.
CliRun RunCli(const QString& busAddress, const QStringList& arguments,
              const QString& program = QStringLiteral(VELMORA_CLI),
              const QString& loggingRules = {}) {
  QProcess cli;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), busAddress);
  // Rules inherited from the caller's environment could add log lines to stderr, which some tests
  // compare exactly.
  environment.remove(QStringLiteral("QT_LOGGING_RULES"));
  if (!loggingRules.isEmpty()) environment.insert(QStringLiteral("QT_LOGGING_RULES"), loggingRules);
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
  // Without a bus address no test body runs, and the bus's own problem text becomes the failure
  // message.
  void SetUp() override { ASSERT_FALSE(bus_.Address().isEmpty()) << bus_.Problem().toStdString(); }
  PrivateBus bus_;
};

// Rows are ordered by name without regard to case, as "beta" comes before "Tab", although security
// is printed first. The blanks around " Alpha " are trimmed and the access point with an empty
// name is left out.
TEST_F(NetworksCommand, PrintsSecurityAndNameSortedAndEscaped) {
  NetworkManagerMock nm(bus_.Address());
  ASSERT_TRUE(nm.Ready()) << nm.Problem().toStdString();
  const QString dev = nm.AddWiFiDevice("wlan0", "wlan0");
  nm.AddAccessPoint(dev, "ap1", "beta", 2, 0x188);
  nm.AddAccessPoint(dev, "ap2", " Alpha ", 2, 0);
  nm.AddAccessPoint(dev, "ap3", "", 2, 0x188);
  const QString odd = nm.AddAccessPoint(dev, "ap4", "odd", 2, 0);
  // Replaces the name with raw bytes: a tab, a backslash and an escape character. They must come
  // out as \x09, a doubled backslash and \x1b, so the only real tab in a row is the column
  // separator and no control sequence reaches the terminal.
  nm.SetAccessPointProperty(odd, "Ssid", QByteArray("Tab\there\\\x1b[31m"));
  ASSERT_TRUE(nm.CallProblem().isEmpty()) << nm.CallProblem().toStdString();

  const CliRun run = RunCli(bus_.Address(), {"networks"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out.toStdString(),
            "None\tAlpha\n"
            "WPA\tbeta\n"
            "None\tTab\\x09here\\\\\\x1b[31m\n");
}

// The notice goes to stderr, so a script reading stdout sees an empty list and status 0.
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
  // In the first case the bus works but nobody plays NetworkManager on it. In the second the
  // address names a socket that does not exist in an empty folder, so the connection itself fails.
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
  // A network is in range and the mock is ready, so the absent module is the only reason left for
  // the failure.
  nm.AddAccessPoint(nm.AddWiFiDevice("wlan0", "wlan0"), "ap1", "beta", 2, 0x188);
  QTemporaryDir install;
  ASSERT_TRUE(install.isValid());
  // QFile::copy does not create folders, so bin has to exist first. The copy keeps the file's
  // permissions and can therefore be executed.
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
  // The message must name the path next to the copy, which shows that the module is looked up
  // relative to the running program and not to the build folder.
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

  // No mock is running here, so an attempted scan would end with 4; status 2 shows that the extra
  // argument was refused instead.
  const CliRun extra = RunCli(bus_.Address(), {"networks", "wlan0"});
  EXPECT_EQ(extra.exitCode, 2);
}

TEST_F(NetworksCommand, MarksSavedNetworksInRangeOrNot) {
  NetworkManagerMock nm(bus_.Address());
  ASSERT_TRUE(nm.Ready()) << nm.Problem().toStdString();
  test::AddSavedWifiTable(nm);
  // Adds a network that is in range but not saved, the one row expected without a third column.
  nm.AddAccessPoint(nm.AddWiFiDevice("wlan1", "wlan1"), "neighbour", "Neighbour", 2, 0x188);
  ASSERT_TRUE(nm.CallProblem().isEmpty()) << nm.CallProblem().toStdString();

  const CliRun run = RunCli(bus_.Address(), {"networks"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
  // Saved and scanned networks are merged into one list sorted by name. A saved network in range
  // appears once, marked "saved", and one that the scan did not find is still printed, with "not
  // in range" added.
  EXPECT_EQ(run.out.toStdString(),
            "WPA\tAsk\tsaved, not in range\n"
            "WPA\tCampus\tsaved, not in range\n"
            "WPA\tHome\tsaved\n"
            "WPA\tKeyring\tsaved, not in range\n"
            "WEP\tLegacy\tsaved, not in range\n"
            "WPA\tMixed\tsaved\n"
            "WPA\tModern\tsaved\n"
            "WPA\tNeighbour\n"
            "WPA\tNothing\tsaved, not in range\n"
            "None\tOpen Cafe\tsaved\n"
            "WEP\tWep10\tsaved, not in range\n"
            "WEP\tWep13\tsaved, not in range\n"
            "WEP\tWep26\tsaved, not in range\n"
            "WEP\tWep5\tsaved\n"
            "WEP\tWep7\tsaved, not in range\n");
}

// Without a Wi-Fi device the saved networks are printed all the same, and
// the status still says that no scan was possible.
TEST_F(NetworksCommand, PrintsSavedNetworksWhenNoScanIsPossible) {
  NetworkManagerMock nm(bus_.Address());
  ASSERT_TRUE(nm.Ready()) << nm.Problem().toStdString();
  // With only an Ethernet device NetworkManager answers, yet there is nothing to scan with.
  nm.AddEthernetDevice("eth0", "eth0");
  QMap<QString, QVariantMap> settings;
  settings["connection"] = {{"id", "Home"}, {"type", "802-11-wireless"}};
  settings["802-11-wireless"] = {{"ssid", QByteArray("Home")}};
  settings["802-11-wireless-security"] = {{"key-mgmt", "wpa-psk"}};
  nm.AddConnection(settings);
  ASSERT_TRUE(nm.CallProblem().isEmpty()) << nm.CallProblem().toStdString();

  const CliRun run = RunCli(bus_.Address(), {"networks"});
  EXPECT_EQ(run.exitCode, 4);
  // The row says "saved" without "not in range", because no scan took place that could tell.
  EXPECT_EQ(run.out.toStdString(), "WPA\tHome\tsaved\n");
  EXPECT_TRUE(run.err.contains("no Wi-Fi scan possible: no Wi-Fi device")) << run.err.toStdString();
}

// Adds a virtual camera to the bus fixture. Its state file lives in a temporary folder of the
// test, so the settings survive from one run of the tool to the next but not into another test.
class WriteFromSaved : public NetworksCommand {
 protected:
  void SetUp() override {
    NetworksCommand::SetUp();
    ASSERT_TRUE(dir_.isValid());
    camera_ = "--virtual-camera=" + dir_.filePath("camera.state");
  }

  // The camera's Wi-Fi settings, secrets shown.
  QJsonObject CameraWifi() {
    const CliRun read = RunCli(bus_.Address(), {camera_, "--show-secrets", "read"});
    EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
    return QJsonDocument::fromJson(read.out.toUtf8()).object().value("wifi").toObject();
  }

  QTemporaryDir dir_;
  QString camera_;
};

// Each kind of saved connection, written with every logging category on and
// --verbose: the password reaches the camera, or the line says why and the
// camera keeps its settings; the password never shows on either stream.
TEST_F(WriteFromSaved, WritesTheSavedNetworkOrSaysWhyNot) {
  NetworkManagerMock nm(bus_.Address());
  ASSERT_TRUE(nm.Ready()) << nm.Problem().toStdString();
  const std::vector<SavedWifiCase> table = test::AddSavedWifiTable(nm);
  ASSERT_TRUE(nm.CallProblem().isEmpty()) << nm.CallProblem().toStdString();
  const QJsonObject before = CameraWifi();
  // Two failed reads would give equal empty objects, so the later "unchanged" comparisons mean
  // something only if this first read returned settings.
  ASSERT_FALSE(before.isEmpty());

  for (const SavedWifiCase& c : table) {
    SCOPED_TRACE(c.kind);
    // Read again for each case, because an earlier case that succeeded has changed the camera.
    const QJsonObject was = CameraWifi();
    const CliRun run =
        RunCli(bus_.Address(), {camera_, "--verbose", "write", "--wifi-from-saved", c.ssid},
               QStringLiteral(VELMORA_CLI), QStringLiteral("*=true"));
    // Looks for the passwords of the whole table, not only the one being written, so a log line
    // that dumps another connection is caught too.
    for (const SavedWifiCase& any : table) {
      // Every string contains the empty string, so a case without a password would always fail the
      // checks below.
      if (any.password.isEmpty()) continue;
      EXPECT_FALSE(run.out.contains(any.password)) << run.out.toStdString();
      EXPECT_FALSE(run.err.contains(any.password)) << run.err.toStdString();
    }
    const QJsonObject wifi = CameraWifi();
    if (c.filled) {
      EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
      // c.security is an index into the list of names, so 0 is read back as "None" and 2 as "WPA".
      EXPECT_EQ(wifi.value("ssid").toString(), c.ssid);
      EXPECT_EQ(wifi.value("security").toString(),
                QStringList({"None", "WEP", "WPA"}).at(c.security));
      EXPECT_EQ(wifi.value("password").toString(), c.password);
    } else {
      EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
      EXPECT_TRUE(
          run.err.contains("velmora-cli: cannot use the saved network \"" + c.ssid + "\": "))
          << run.err.toStdString();
      EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
      EXPECT_TRUE(run.err.contains("nothing was written")) << run.err.toStdString();
      EXPECT_EQ(wifi, was);
    }
  }
}

TEST_F(WriteFromSaved, RefusalsOfTheSystemAndOfTheCommandLine) {
  // The two files differ in whether they collide with the saved network: title.json sets only the
  // stream title, while clash.json sets the Wi-Fi password that --wifi-from-saved also provides.
  QFile file(dir_.filePath("title.json"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({"streaming": {"title": "Stage left"}})");
  file.close();
  QFile clash(dir_.filePath("clash.json"));
  ASSERT_TRUE(clash.open(QIODevice::WriteOnly));
  clash.write(R"({"wifi": {"password": "typed"}})");
  clash.close();

  const struct {
    const char* what;
    bool withMock;
    const char* answer;  // GetSecrets raises this error; empty: answers the password
    QStringList arguments;
    int status;
    const char* says;
  } cases[] = {
      {"the system refuses",
       true,
       "org.freedesktop.NetworkManager.PermissionDenied",
       {"write", "--wifi-from-saved", "Home"},
       4,
       "the system did not allow reading"},
      {"NetworkManager is not running",
       false,
       "",
       {"write", "--wifi-from-saved", "Home"},
       4,
       "NetworkManager is not running"},
      {"no saved connection of that name",
       true,
       "",
       {"write", "--wifi-from-saved", "Elsewhere"},
       2,
       "no saved connection of that name"},
      {"the file sets the password too",
       true,
       "",
       {"write", "--wifi-from-saved", "Home", clash.fileName()},
       2,
       "wifi.password is given by --wifi-from-saved"},
      {"neither a file nor a saved network", true, "", {"write"}, 2, "write needs FILE.json"},
      {"another command",
       true,
       "",
       {"read", "--wifi-from-saved", "Home"},
       2,
       "works only with the write command"},
      {"with a settings file",
       true,
       "",
       {"write", "--wifi-from-saved", "Home", file.fileName()},
       0,
       ""},
  };
  // Status 4 is expected when the system withholds the password or is not there, 2 when the
  // request itself cannot be met. The successful case comes last, so the refusals before it all
  // compare against settings that no case has changed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The mock lives for one iteration only, so the one from the first case is gone when the
    // second expects no NetworkManager on the bus.
    std::unique_ptr<NetworkManagerMock> nm;
    if (c.withMock) {
      nm = std::make_unique<NetworkManagerMock>(bus_.Address());
      ASSERT_TRUE(nm->Ready()) << nm->Problem().toStdString();
      QMap<QString, QVariantMap> settings;
      settings["connection"] = {{"id", "Home"}, {"type", "802-11-wireless"}};
      settings["802-11-wireless"] = {{"ssid", QByteArray("Home")}};
      settings["802-11-wireless-security"] = {{"key-mgmt", "wpa-psk"}};
      nm->AnswerSecrets(nm->AddConnection(settings), "{'psk': 'only-for-home'}", c.answer);
      ASSERT_TRUE(nm->CallProblem().isEmpty()) << nm->CallProblem().toStdString();
    }
    const QJsonObject was = CameraWifi();
    const CliRun run = RunCli(bus_.Address(), QStringList{camera_} + c.arguments);
    EXPECT_EQ(run.exitCode, c.status) << run.err.toStdString();
    // An empty text is contained in any output, so the successful case makes no demand on stderr
    // here.
    EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains("only-for-home"));
    EXPECT_FALSE(run.err.contains("only-for-home"));
    // A refusal must leave the Wi-Fi settings exactly as they were. On success both sources must
    // have arrived: the password from the saved connection and the title from the file.
    if (c.status != 0) {
      EXPECT_EQ(CameraWifi(), was);
    } else {
      EXPECT_EQ(CameraWifi().value("password").toString(), "only-for-home");
      const CliRun read = RunCli(bus_.Address(), {camera_, "read"});
      EXPECT_TRUE(read.out.contains("Stage left")) << read.out.toStdString();
    }
  }
}

}  // namespace
}  // namespace velmora
