// Recording and replaying a camera session at the ports.
//
// Recording wraps the catalog, the identification library and the
// pass-through that MakeCameraPorts assembled: every answer goes on to the
// program unchanged and into the recording (camera/recording.h). Replaying
// puts ports in their place that answer from a recording instead: the
// catalog and identification from the state recorded so far, the
// pass-through exchange by exchange, comparing each command (and the bytes
// of each write) with the recorded one. A command that differs stops the
// replay: it and everything after it fail, and the problem names the
// exchange. Nothing is ever answered by guessing.
//
// One process keeps one recording or one replay per file for its whole life,
// so that the window, which makes new ports for each connection, records
// into and replays from one continuous session.
#pragma once

#include <functional>
#include <string>

#include "ports/camera_ports.h"

namespace velmora {

// Opens the recording (options.recordFile) or reads the replay
// (options.replayFile) ahead of MakeCameraPorts, so that a front end can
// refuse a file it cannot use before anything else happens. False with one
// line in `error` naming the file and the problem (for a replay, the line or
// exchange that is wrong). Does nothing for options without either file.
bool PrepareRecordingOrReplay(const CameraPortOptions& options, std::string& error);

// Wraps `ports` so that they record into options.recordFile (prepared on
// first use; the ports stay unwrapped when the file cannot be created).
CameraPorts RecordCameraPorts(CameraPorts ports, const CameraPortOptions& options);
// Ports that answer from options.replayFile. When it cannot be read, the
// catalog is empty and every open fails.
CameraPorts MakeReplayPorts(const CameraPortOptions& options);

// Why the replay of `replayFile` stopped ("" while it matches so far), for
// example "exchange 7: expected the command phase of operation 6 (write the
// Wi-Fi record) on /dev/sdb, got the command phase of operation 4 (...)".
std::string ReplayProblem(const std::string& replayFile);
// "" when every recorded exchange was replayed; otherwise which ones were
// not ("exchanges 9 to 12 of the recording were never asked for, from the
// command phase of ...").
std::string ReplayLeftover(const std::string& replayFile);
// Why the recording into `recordFile` stopped early ("" when it did not).
std::string RecordingProblem(const std::string& recordFile);

// Called once, on the thread that made the mismatching call, when a replay
// stops; the front end reports the problem and ends. Replaces any earlier
// handler; an empty function removes it.
void SetReplayStopHandler(std::function<void(const std::string& problem)> handler);

}  // namespace velmora
