// The program's command line, run as a real process.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace velmora {
namespace {

TEST(Program, CommandLineOutcomes) {
  struct Case {
    QStringList args;
    bool withoutHome;
    int exitCode;
    const char* out;  // expected start of standard output
    const char* err;  // text expected in standard error ("" = none at all)
  };
  const Case cases[] = {
      {{"--version"}, false, 0, "Velmora 1.0.05300\n", ""},
      {{"--help"}, false, 0, "Usage: ", ""},
      {{"--bogus"}, false, 2, "", "unknown option \"--bogus\""},
      {{"extra"}, false, 2, "", "unexpected argument \"extra\""},
      {{"--fault", "busy=2"}, false, 2, "", "--virtual-camera"},
      {{"--virtual-camera", "--fault", "busy"}, false, 2, "", "--fault"},
      {{"--virtual-camera"}, true, 2, "", "set HOME or give --virtual-camera=FILE"},
      {{"--services"}, false, 2, "", "--services needs"},
      {{"--virtual-camera", "--services", "@DIR@/missing.txt"},
       false,
       2,
       "",
       "cannot use the services file"},
      {{"--virtual-camera", "--services=@DIR@/bad.txt"},
       false,
       2,
       "",
       "cannot use the services file"},
      {{"--record-secrets"}, false, 2, "", "--record-secrets applies to a recording"},
      {{"--replay", "@DIR@/missing.jsonl"}, false, 2, "", "missing.jsonl: cannot open"},
      {{"--replay=@DIR@/bad.txt"}, false, 2, "", "bad.txt: line 1: not a JSON object"},
      {{"--virtual-camera", "--record", "@DIR@/no/folder/x.jsonl"},
       false,
       2,
       "",
       "cannot create the recording"},
      {{"--virtual-camera", "--services=@DIR@/open.txt"},
       false,
       2,
       "",
       "may be changed by other users"},
      {{"--virtual-camera", "--services=@DIR@/big.txt"}, false, 2, "", "larger than 64 KiB"},
      {{"--virtual-camera", "--services=@DIR@/shared/services.txt"},
       false,
       2,
       "",
       "may be changed by other users"},
  };
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  {
    QFile bad(runtime.filePath("bad.txt"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("no_such_key = 1\n");
  }
  {
    // A good file that anyone may change decides nothing.
    QFile open(runtime.filePath("open.txt"));
    ASSERT_TRUE(open.open(QIODevice::WriteOnly));
    open.write("ustream_api_host = api.example.test\n");
    open.close();
    ASSERT_TRUE(open.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                    QFile::WriteOther));
  }
  {
    // Far more than a few lines.
    QFile big(runtime.filePath("big.txt"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(65 * 1024, '#'));
  }
  {
    // A private file in a folder where anyone may put another in its place.
    ASSERT_TRUE(QDir(runtime.path()).mkdir("shared"));
    QFile shared(runtime.filePath("shared/services.txt"));
    ASSERT_TRUE(shared.open(QIODevice::WriteOnly));
    shared.write("ustream_api_host = api.example.test\n");
    ASSERT_TRUE(QFile::setPermissions(runtime.filePath("shared"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
  }
  for (const Case& c : cases) {
    QStringList args = c.args;
    args.replaceInStrings("@DIR@", runtime.path());
    const QString what = args.join(' ');
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (c.withoutHome) {
      env.remove("HOME");
      env.remove("XDG_STATE_HOME");
    }
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VELMORA_PROGRAM), args);
    const bool ended = program.waitForFinished(60000);
    if (!ended) program.kill();
    ASSERT_TRUE(ended) << what.toStdString();
    EXPECT_EQ(program.exitCode(), c.exitCode) << what.toStdString();
    const std::string out = program.readAllStandardOutput().toStdString();
    const std::string err = program.readAllStandardError().toStdString();
    EXPECT_EQ(out.rfind(c.out, 0), 0u) << what.toStdString() << ": " << out;
    if (*c.err == '\0') {
      EXPECT_EQ(err, "") << what.toStdString();
    } else {
      EXPECT_NE(err.find(c.err), std::string::npos) << what.toStdString() << ": " << err;
    }
  }
}

// With one camera and the welcome step switched off the program opens the
// settings window straight away; --exit-when-ready ends it once it is shown.
// With the welcome step on, the connection dialog comes first and the
// program keeps running.
TEST(Program, StartsIntoTheSettingsWindow) {
  struct Case {
    const char* welcome;  // the value in Config.ini
    bool endsByItself;
  };
  for (const Case& c : {Case{"0", true}, Case{"1", false}}) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.path() + "/config/Quorvan Corporation/Trellisa";
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile config(folder + "/Config.ini");
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QByteArray("[Config]\nIsNeedShowWelcomDialog=") + c.welcome + "\n");
    config.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.insert("XDG_STATE_HOME", home.path() + "/state");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VELMORA_PROGRAM),
                  {"--virtual-camera=" + home.path() + "/camera.state", "--exit-when-ready"});
    const bool ended = program.waitForFinished(c.endsByItself ? 60000 : 3000);
    EXPECT_EQ(ended, c.endsByItself) << "welcome " << c.welcome;
    if (!ended) {
      program.kill();
      program.waitForFinished();
      continue;
    }
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(program.readAllStandardError().toStdString(), "");
    // The virtual camera's records were read: its state file exists now.
    EXPECT_TRUE(QFile::exists(home.path() + "/camera.state"));
  }
}

// The program's start recorded with --record replays with --replay: the same
// window, with no camera at all; so does the recording kept with the
// sources. A recording whose command was changed ends the program with
// status 2 and the exchange named.
TEST(Program, ReplaysARecordedStart) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString folder = home.path() + "/config/Quorvan Corporation/Trellisa";
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile config(folder + "/Config.ini");
  ASSERT_TRUE(config.open(QIODevice::WriteOnly));
  config.write("[Config]\nIsNeedShowWelcomDialog=0\n");
  config.close();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_RUNTIME_DIR", home.path());
  env.insert("XDG_CONFIG_HOME", home.path() + "/config");
  env.insert("XDG_STATE_HOME", home.path() + "/state");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  auto run = [&env](const QStringList& args) {
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VELMORA_PROGRAM), args + QStringList{"--exit-when-ready"});
    if (!program.waitForFinished(60000)) {
      program.kill();
      program.waitForFinished();
      ADD_FAILURE() << "the program did not end: " << args.join(' ').toStdString();
    }
    return std::make_pair(program.exitCode(), program.readAllStandardError().toStdString());
  };
  const QString recording = home.path() + "/start.jsonl";
  const QString state = home.path() + "/camera.state";
  auto [recorded, recordedErr] = run({"--virtual-camera=" + state, "--record", recording});
  ASSERT_EQ(recorded, 0) << recordedErr;
  ASSERT_TRUE(QFile::remove(state));
  auto [replayed, replayedErr] = run({"--replay", recording});
  EXPECT_EQ(replayed, 0) << replayedErr;
  EXPECT_EQ(replayedErr, "");
  EXPECT_FALSE(QFile::exists(state));

  auto [kept, keptErr] =
      run({"--replay", QStringLiteral(VELMORA_RECORDINGS_DIR) + "/window-start.jsonl"});
  EXPECT_EQ(kept, 0) << keptErr;

  QFile file(recording);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray text = file.readAll();
  file.close();
  // The command-list query becomes a read of the Wi-Fi record.
  const QByteArray from = "\"direction\":\"to-device\",\"operation\":1,";
  ASSERT_TRUE(text.contains(from));
  text.replace(text.indexOf(from), from.size(), "\"direction\":\"to-device\",\"operation\":7,");
  QFile changed(home.path() + "/changed.jsonl");
  ASSERT_TRUE(changed.open(QIODevice::WriteOnly));
  changed.write(text);
  changed.close();
  auto [stopped, stoppedErr] = run({"--replay", changed.fileName()});
  EXPECT_EQ(stopped, 2);
  EXPECT_NE(stoppedErr.find("replay stopped: exchange 2 (line "), std::string::npos) << stoppedErr;
  EXPECT_NE(stoppedErr.find("expected the command phase of operation 7 (read the Wi-Fi record)"),
            std::string::npos)
      << stoppedErr;
}

}  // namespace
// The program starts without the libraries only the web services and the
// sign-in need (they come with modules loaded on first use), or that a
// handful of functions would pull in at every start.
TEST(Program, StartsWithoutTheWebLibraries) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LD_TRACE_LOADED_OBJECTS", "1");  // the dynamic loader lists them and stops
  QProcess program;
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(VELMORA_PROGRAM), {});
  ASSERT_TRUE(program.waitForFinished(30000));
  const QString loaded = QString::fromLocal8Bit(program.readAllStandardOutput());
  ASSERT_TRUE(loaded.contains("libQt6Widgets")) << loaded.toStdString();
  for (const char* library : {"libcurl", "libproxy", "libssl", "libcrypto", "libsqlite3",
                              "libpugixml", "libQt6WebEngine"}) {
    EXPECT_FALSE(loaded.contains(library)) << library;
  }
}

}  // namespace velmora
