// The program's command-line options.
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace velmora {
namespace {

using Action = AppOptions::Action;

TEST(CommandLine, Options) {
  struct Case {
    std::vector<std::string> args;
    Action action;
    bool virtualCamera;
    const char* file;
    const char* fault;
  };
  const Case cases[] = {
      {{}, Action::Run, false, "", ""},
      {{"--virtual-camera"}, Action::Run, true, "", ""},
      {{"--virtual-camera=/tmp/vc.state"}, Action::Run, true, "/tmp/vc.state", ""},
      {{"--virtual-camera", "--fault", "busy=3"}, Action::Run, true, "", "busy=3"},
      {{"--fault=lasterror=1", "--virtual-camera=a b"}, Action::Run, true, "a b", "lasterror=1"},
      {{"--help"}, Action::Help, false, "", ""},
      {{"-h"}, Action::Help, false, "", ""},
      {{"--version"}, Action::Version, false, "", ""},
      {{"--virtual-camera", "--version"}, Action::Version, true, "", ""},
      {{"--bogus"}, Action::Error, false, "", ""},
      {{"-platform", "offscreen"}, Action::Error, false, "", ""},
      {{"stray"}, Action::Error, false, "", ""},
      {{"--virtual-camera="}, Action::Error, true, "", ""},
      {{"--virtual-camera", "--fault"}, Action::Error, true, "", ""},
      {{"--fault", "busy=1"}, Action::Error, false, "", "busy=1"},  // no virtual camera
      {{"--virtual-camera", "--fault", "nonsense=1"}, Action::Error, true, "", "nonsense=1"},
      {{"--help", "--bogus"}, Action::Error, false, "", ""},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + ' ';
    const AppOptions options = ParseCommandLine(c.args);
    EXPECT_EQ(options.action, c.action) << joined;
    if (options.action == Action::Error) {
      EXPECT_FALSE(options.error.empty()) << joined;
      continue;
    }
    EXPECT_EQ(options.virtualCamera, c.virtualCamera) << joined;
    EXPECT_EQ(options.virtualCameraFile, c.file) << joined;
    EXPECT_EQ(options.faultSpec, c.fault) << joined;
  }
}

TEST(CommandLine, ServicesFile) {
  struct Case {
    std::vector<std::string> args;
    Action action;
    const char* file;
  };
  const Case cases[] = {
      {{}, Action::Run, ""},
      {{"--services", "/tmp/s.txt"}, Action::Run, "/tmp/s.txt"},
      {{"--services=/tmp/a b.txt", "--virtual-camera"}, Action::Run, "/tmp/a b.txt"},
      {{"--services", "a", "--services", "b"}, Action::Run, "b"},
      {{"--services"}, Action::Error, ""},
      {{"--services", ""}, Action::Error, ""},
      {{"--services="}, Action::Error, ""},
  };
  for (const Case& c : cases) {
    const AppOptions options = ParseCommandLine(c.args);
    EXPECT_EQ(options.action, c.action) << c.args.size();
    if (c.action == Action::Run) {
      EXPECT_EQ(options.servicesFile, c.file);
    }
  }
}

TEST(CommandLine, RecordAndReplay) {
  struct Case {
    std::vector<std::string> args;
    const char* record;
    bool secrets;
    const char* replay;
    const char* error;  // "" when the options are accepted
  };
  const Case cases[] = {
      {{"--record", "s.jsonl", "--virtual-camera"}, "s.jsonl", false, "", ""},
      {{"--record=s.jsonl", "--record-secrets"}, "s.jsonl", true, "", ""},
      {{"--replay", "r.jsonl"}, "", false, "r.jsonl", ""},
      {{"--replay=r.jsonl"}, "", false, "r.jsonl", ""},
      {{"--record"}, "", false, "", "--record needs the name of a recording file"},
      {{"--replay="}, "", false, "", "--replay= needs a file name"},
      {{"--record-secrets"}, "", true, "", "--record-secrets applies to a recording"},
      {{"--record", "a", "--replay", "b"}, "", false, "", "either --record or --replay"},
      {{"--replay", "b", "--virtual-camera"}, "", false, "", "leave out --virtual-camera"},
  };
  for (const Case& c : cases) {
    const AppOptions options = ParseCommandLine(c.args);
    SCOPED_TRACE(c.args.front());
    if (*c.error != '\0') {
      EXPECT_EQ(options.action, Action::Error);
      EXPECT_NE(options.error.find(c.error), std::string::npos) << options.error;
      continue;
    }
    EXPECT_EQ(options.action, Action::Run) << options.error;
    EXPECT_EQ(options.recordFile, c.record);
    EXPECT_EQ(options.recordSecrets, c.secrets);
    EXPECT_EQ(options.replayFile, c.replay);
  }
}

TEST(CommandLine, UnknownOptionIsNamed) {
  const AppOptions options = ParseCommandLine({"--virtual-camera", "--frobnicate"});
  EXPECT_NE(options.error.find("--frobnicate"), std::string::npos);
}

TEST(CommandLine, HelpAndVersionTexts) {
  EXPECT_EQ(VersionLine(), "Velmora 1.0.05300\n");
  const std::string usage = UsageText("velmora");
  for (const char* option :
       {"--virtual-camera", "--fault", "--services FILE", "--record FILE", "--record-secrets",
        "--replay FILE", "--help", "--version", "busy=N"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace velmora
