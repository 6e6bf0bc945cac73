// Recording a session with the virtual camera through MakeCameraPorts, and
// replaying it into the same discovery and connection code.
#include "ports/recording_ports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "camera/camera_connection.h"
#include "camera/discovery.h"
#include "camera/recording.h"
#include "ports/camera_ports.h"
#include "support/sim_test_support.h"

namespace velmora {
namespace {

using velmora::testing::TempDir;

// What a front end does: find the camera, read everything, change the SSID
// and write everything back. Returns the SSID read.
struct Session {
  // Stays empty if the scan or any part of the read fails, and holds the name from before the
  // change.
  std::u16string ssidRead;
  bool written = false;
};

// Recording and replay both run this function, so the same commands come in the same order, which
// a replay depends on. Each call builds new ports and a new connection; what carries over between
// calls is tied to the files named in the options.
Session FindReadAndWrite(const CameraPortOptions& options, const std::u16string& newSsid) {
  CameraPorts ports = MakeCameraPorts(options);
  // The empty function stands in for the connection's waiting, so the retries that "busy=2" causes
  // take no real time.
  CameraConnection connection(*ports.passThrough, [](std::chrono::milliseconds) {});
  CameraDiscovery discovery(*ports.catalog, std::move(ports.library),
                            MakeCommandListCheck(connection));
  discovery.BindIdentificationLibrary();
  Session session;
  if (discovery.ScanForCameras() != 1) return session;
  connection.SetDrive(discovery.DriveString());
  if (!connection.ReadAll().AllRead()) return session;
  session.ssidRead = connection.Settings().wifiSsid;
  // The new name has to be set after ReadAll, which fills the settings, and before TransferAll,
  // which writes them back.
  connection.Settings().wifiSsid = newSsid;
  // The check holds discovery by reference, so no transfer may run after discovery is gone; here
  // both last until the function returns.
  connection.SetIdentityCheck([&discovery] { return discovery.HoldsScannedCamera(); });
  session.written = connection.TransferAll().Completed();
  return session;
}

class RecordingPorts : public ::testing::Test {
 protected:
  // Records one complete session for each test, in a directory of its own. A failed ASSERT here
  // keeps the test body from running, so no test replays a broken recording.
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    record_.virtualCameraFiles = {dir_.File("camera.state")};
    record_.faultSpec = "busy=2";  // retries are recorded like any exchange
    record_.recordFile = dir_.File("session.jsonl");
    ASSERT_TRUE(PrepareRecordingOrReplay(record_, error_)) << error_;
    // This name becomes part of the recorded write. A replay passes only if it writes the same
    // one.
    const Session recorded = FindReadAndWrite(record_, u"Recorded");
    ASSERT_TRUE(recorded.written);
    ASSERT_EQ(recorded.ssidRead, u"Harbour-Studio");
    ASSERT_EQ(RecordingProblem(record_.recordFile), "");
  }

  // A replay of the recording under a name of its own: each file is one
  // session per process.
  CameraPortOptions Replay(const std::string& name) {
    // copy_file throws if the target exists, so a test must give each replay a new name.
    std::filesystem::copy_file(record_.recordFile, dir_.File(name));
    CameraPortOptions options;
    options.replayFile = dir_.File(name);
    return options;
  }

  TempDir dir_;
  CameraPortOptions record_;
  std::string error_;
};

TEST_F(RecordingPorts, TheReplayAnswersAsTheCameraDid) {
  // The camera's state file is gone: only the recording answers.
  std::filesystem::remove(record_.virtualCameraFiles.front());
  const CameraPortOptions replay = Replay("replay.jsonl");
  ASSERT_TRUE(PrepareRecordingOrReplay(replay, error_)) << error_;
  const Session replayed = FindReadAndWrite(replay, u"Recorded");
  EXPECT_EQ(replayed.ssidRead, u"Harbour-Studio");
  EXPECT_TRUE(replayed.written);
  EXPECT_EQ(ReplayProblem(replay.replayFile), "");
  // An empty problem alone does not prove a full replay, because a session that stops early has
  // none either. Only an empty leftover shows that every exchange was used.
  EXPECT_EQ(ReplayLeftover(replay.replayFile), "");
}

// A command that differs from the recorded one stops the replay: it and
// everything after it fail, and the problem names the exchange.
TEST_F(RecordingPorts, ADifferentCommandStopsTheReplayNamingTheExchange) {
  struct Case {
    const char* name;
    std::function<void(const CameraPortOptions&)> run;
    const char* problem;  // expected in the problem text
  };
  const Case cases[] = {
      {"another write", [](const CameraPortOptions& o) { FindReadAndWrite(o, u"Changed"); },
       "the bytes sent in the command phase of operation 6 (write the Wi-Fi record)"},
      {"another read first",
       [](const CameraPortOptions& o) {
         CameraPorts ports = MakeCameraPorts(o);
         CameraConnection connection(*ports.passThrough, [](std::chrono::milliseconds) {});
         const std::string drive = ports.catalog->ListRemovableDrives().back().node;
         // This makes the exchanges the recorded session began with, so the next one due is the
         // Wi-Fi read. LoadSnsInfo then differs from it in the command phase, not in opening the
         // drive.
         connection.CheckCommandIds(drive);
         connection.SetDrive(drive);
         connection.LoadSnsInfo();
       },
       "expected the command phase of operation 7 (read the Wi-Fi record) on virtual:"},
      {"more than was recorded",
       [](const CameraPortOptions& o) {
         FindReadAndWrite(o, u"Recorded");
         // New ports on the same file carry on where the last ones stopped. If they started over,
         // this open would match the recorded beginning and no problem would arise.
         CameraPorts ports = MakeCameraPorts(o);
         ResultCode error = rc::kSuccess;
         ports.passThrough->Open(ports.catalog->ListRemovableDrives().back().node, error);
       },
       "the recording ends after exchange"},
  };
  int stops = 0;
  std::string reported;
  // The handler outlasts this call and refers to local variables, so it is cleared before the test
  // ends.
  SetReplayStopHandler([&](const std::string& problem) {
    ++stops;
    reported = problem;
  });
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stops = 0;
    const CameraPortOptions replay = Replay("mismatch" + std::to_string(++n) + ".jsonl");
    c.run(replay);
    const std::string problem = ReplayProblem(replay.replayFile);
    // With a start position of 0, rfind can match only at the beginning, so this tests for a
    // prefix.
    EXPECT_EQ(problem.rfind("exchange ", 0), 0u) << problem;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(reported, problem);
    // Nothing more is answered, and the first problem stays.
    CameraPorts ports = MakeCameraPorts(replay);
    ResultCode error = rc::kSuccess;
    // The stop belongs to the replay file, not to the ports, so newly made ports are refused too.
    // The catalog still lists the drive, which the call to back() relies on.
    EXPECT_EQ(ports.passThrough->Open(ports.catalog->ListRemovableDrives().back().node, error),
              nullptr);
    EXPECT_EQ(ReplayProblem(replay.replayFile), problem);
    EXPECT_EQ(stops, 1);
  }
  SetReplayStopHandler({});
}

TEST_F(RecordingPorts, ExchangesNeverAskedForAreReported) {
  const CameraPortOptions replay = Replay("short.jsonl");
  CameraPorts ports = MakeCameraPorts(replay);
  CameraConnection connection(*ports.passThrough, [](std::chrono::milliseconds) {});
  EXPECT_TRUE(connection.CheckCommandIds(ports.catalog->ListRemovableDrives().back().node));
  EXPECT_EQ(ReplayProblem(replay.replayFile), "");
  const std::string leftover = ReplayLeftover(replay.replayFile);
  // The command check used up exchanges 1 to 5, so the rest begins at 6. The last number is left
  // open, as it depends on the length of the session.
  EXPECT_EQ(leftover.rfind("exchanges 6 to ", 0), 0u) << leftover;
  EXPECT_NE(leftover.find("opening virtual:"), std::string::npos) << leftover;
}

TEST_F(RecordingPorts, UnusableFilesAreRefusedBeforeAnyPortIsMade) {
  std::filesystem::create_directory(dir_.File("folder"));
  struct Case {
    CameraPortOptions options;
    const char* error;
  };
  CameraPortOptions missing;
  missing.replayFile = dir_.File("missing.jsonl");
  CameraPortOptions notMade;
  // "folder" exists but "none" does not, so creating the file fails: missing parent directories
  // are not made.
  notMade.recordFile = dir_.File("folder/none/x.jsonl");
  for (const Case& c : {Case{missing, "missing.jsonl: cannot open"},
                        Case{notMade, "cannot create the recording"}}) {
    std::string error;
    EXPECT_FALSE(PrepareRecordingOrReplay(c.options, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  // Ports made all the same answer nothing.
  CameraPorts ports = MakeCameraPorts(missing);
  EXPECT_TRUE(ports.catalog->ListRemovableDrives().empty());
}

}  // namespace
}  // namespace velmora
