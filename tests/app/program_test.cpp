// The program's command line, run as a real process.
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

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
  };
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  for (const Case& c : cases) {
    const QString what = c.args.join(' ');
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (c.withoutHome) {
      env.remove("HOME");
      env.remove("XDG_STATE_HOME");
    }
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VELMORA_PROGRAM), c.args);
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

}  // namespace
}  // namespace velmora
