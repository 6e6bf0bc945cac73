// The program's command-line options.
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace velmora {
namespace {

using Action = AppOptions::Action;

// Runs each argument list through ParseCommandLine and compares the action, the camera files and
// both kinds of fault specification. The checks in the loop are EXPECTs, so one bad row does not
// hide the rows after it.
TEST(CommandLine, Options) {
  using Files = std::vector<std::string>;
  using CameraFaults = std::vector<std::pair<std::size_t, std::string>>;
  struct Case {
    std::vector<std::string> args;
    Action action;
    // One entry for each --virtual-camera, in the order given. The bare option still adds an
    // entry, so a list with one empty name means one camera and an empty list means none.
    Files files;
    const char* fault;
    // Pairs a zero-based camera index with its specification, while the command line counts from
    // 1. "2:fail@op:7" becomes {1, "fail@op:7"}: just the first colon ends the camera number, and
    // later ones belong to the specification.
    CameraFaults cameraFaults;
  };
  // Several rows fix how parsing proceeds. --fault may come before --virtual-camera, so whether
  // its camera exists can be decided only once all arguments are read. --help followed by an
  // unknown option is an error, so help does not end the parsing early.
  const Case cases[] = {
      {{}, Action::Run, {}, "", {}},
      {{"--virtual-camera"}, Action::Run, {""}, "", {}},
      {{"--virtual-camera=/tmp/vc.state"}, Action::Run, {"/tmp/vc.state"}, "", {}},
      {{"--virtual-camera", "--fault", "busy=3"}, Action::Run, {""}, "busy=3", {}},
      {{"--fault=lasterror=1", "--virtual-camera=a b"}, Action::Run, {"a b"}, "lasterror=1", {}},
      {{"--help"}, Action::Help, {}, "", {}},
      {{"-h"}, Action::Help, {}, "", {}},
      {{"--version"}, Action::Version, {}, "", {}},
      {{"--virtual-camera", "--version"}, Action::Version, {""}, "", {}},
      // Several cameras, each its own state file, faults for one of them.
      {{"--virtual-camera=a", "--virtual-camera=b", "--virtual-camera"},
       Action::Run,
       {"a", "b", ""},
       "",
       {}},
      {{"--virtual-camera=a", "--virtual-camera=b", "--fault", "2:fail@op:7", "--fault=busy=1"},
       Action::Run,
       {"a", "b"},
       "busy=1",
       {{1, "fail@op:7"}}},
      {{"--bogus"}, Action::Error, {}, "", {}},
      {{"-platform", "offscreen"}, Action::Error, {}, "", {}},
      {{"stray"}, Action::Error, {}, "", {}},
      {{"--virtual-camera="}, Action::Error, {}, "", {}},
      {{"--virtual-camera", "--fault"}, Action::Error, {}, "", {}},
      {{"--fault", "busy=1"}, Action::Error, {}, "", {}},  // no virtual camera
      {{"--virtual-camera", "--fault", "nonsense=1"}, Action::Error, {}, "", {}},
      {{"--help", "--bogus"}, Action::Error, {}, "", {}},
      {{"--virtual-camera=a", "--virtual-camera=a"}, Action::Error, {}, "", {}},  // same file
      {{"--virtual-camera", "--virtual-camera"}, Action::Error, {}, "", {}},
      {{"--virtual-camera=a", "--fault", "2:busy=1"}, Action::Error, {}, "", {}},  // no camera 2
      {{"--virtual-camera=a", "--fault", "0:busy=1"}, Action::Error, {}, "", {}},
      {{"--virtual-camera=a", "--fault", "1:nonsense"}, Action::Error, {}, "", {}},
  };
  for (const Case& c : cases) {
    // The arguments joined by spaces identify the failing row in the test output.
    std::string joined;
    for (const auto& a : c.args) joined += a + ' ';
    const AppOptions options = ParseCommandLine(c.args);
    EXPECT_EQ(options.action, c.action) << joined;
    // Branches on the parsed action, not the expected one. A row rejected by mistake reports the
    // mismatch above and skips the field checks, and the remaining fields of an Error row are
    // placeholders that are not compared.
    if (options.action == Action::Error) {
      EXPECT_FALSE(options.error.empty()) << joined;
      continue;
    }
    EXPECT_EQ(options.virtualCameraFiles, c.files) << joined;
    EXPECT_EQ(options.faultSpec, c.fault) << joined;
    EXPECT_EQ(options.cameraFaultSpecs, c.cameraFaults) << joined;
  }
}

// The file name may follow as the next argument or after "=", and must not be missing or empty.
// When the option is repeated the last one wins: "a" then "b" gives "b".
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
    // The file is compared for accepted rows only, so the parser is free to leave anything in it
    // after an error.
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
    // A part of the expected message, which also selects the branch taken in the loop. For a
    // rejected row the record, secrets and replay columns are not checked.
    const char* error;  // "" when the options are accepted
  };
  // The rejected rows cover missing file names as well as combinations: secrets without a
  // recording, recording together with replay, and replay together with a virtual camera.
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
    // Labels failures with the first argument, so every row needs at least one: front() on an
    // empty vector is undefined.
    SCOPED_TRACE(c.args.front());
    if (*c.error != '\0') {
      EXPECT_EQ(options.action, Action::Error);
      // Searching for a fragment leaves the rest of the wording free to change.
      EXPECT_NE(options.error.find(c.error), std::string::npos) << options.error;
      continue;
    }
    EXPECT_EQ(options.action, Action::Run) << options.error;
    EXPECT_EQ(options.recordFile, c.record);
    EXPECT_EQ(options.recordSecrets, c.secrets);
    EXPECT_EQ(options.replayFile, c.replay);
  }
}

// The valid option in front shows that the message must name the argument that was not recognised,
// wherever it stands.
TEST(CommandLine, UnknownOptionIsNamed) {
  const AppOptions options = ParseCommandLine({"--virtual-camera", "--frobnicate"});
  EXPECT_NE(options.error.find("--frobnicate"), std::string::npos);
}

TEST(CommandLine, HelpAndVersionTexts) {
  // An exact comparison, including the final newline, so a change of version has to be made here
  // too.
  EXPECT_EQ(VersionLine(), "Velmora 1.0.05300\n");
  const std::string usage = UsageText("velmora");
  // Looks for fragments, so the layout of the help text can change freely. A new option is covered
  // only once it is added to this list.
  for (const char* option :
       {"--virtual-camera", "--fault", "--services FILE", "--record FILE", "--record-secrets",
        "--replay FILE", "--help", "--version", "busy=N"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace velmora
