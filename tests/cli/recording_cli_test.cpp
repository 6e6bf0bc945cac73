// velmora-cli --record and --replay as a user runs them: the real executable
// records a session with the virtual camera, then replays it with no camera
// at all; the recordings kept in tests/data/recordings replay the same way.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Run passes this to posix_spawn so that the tool gets the test's own environment unchanged; POSIX
// leaves the declaration to the program.
extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
  // Stays -1 when the program could not be started. Exit codes run from 0 to 255 and a signal
  // gives 128 plus its number, so a finished run cannot produce it.
  int status = -1;
  std::string out;
  std::string err;
};

// Binary mode keeps the bytes as they are for exact comparison. A file that cannot be opened gives
// an empty string and no error, so a caller that needs content has to check for it.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& text) {
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before a tool started next can read it.
  std::ofstream(path, std::ios::binary) << text;
}

// Changes the first match only, and returns the text as it came when `from` does not occur.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Gives each test a temporary folder of its own that holds the camera's state, the recordings and
// the captured output, so no test sees what another left behind.
class CliRecording : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/velmora-rec-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    camera_ = "--virtual-camera=" + (dir_ / "camera.state").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the tool to its end and collects what it printed. The output goes to files and not pipes,
  // so a long log cannot fill a pipe and block the tool while the test waits for it. Both files
  // are truncated at each run, so an Outcome holds the output of one run.
  Outcome Run(std::vector<std::string> args) {
    const fs::path outPath = dir_ / "stdout";
    const fs::path errPath = dir_ / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // The program path has to go in before the pointers below are taken: they point into the
    // strings of `args`, and a later insert would move them.
    args.insert(args.begin(), VELMORA_CLI_PATH);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Outcome outcome;
    pid_t pid = 0;
    // posix_spawn returns the error number itself instead of setting errno, which is why strerror
    // gets `spawned` below. The program path is used as given, with no search through PATH.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(spawned);
      return outcome;
    }
    int status = 0;
    // A wait that a signal interrupts returns -1 and is started again.
    while (::waitpid(pid, &status, 0) < 0) {
    }
    // A tool killed by a signal gets 128 plus the signal number, as in a shell: signal 11 gives
    // 139, which cannot be mistaken for the statuses 2 or 3 that the tests expect.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.out = ReadFile(outPath);
    outcome.err = ReadFile(errPath);
    return outcome;
  }

  std::string File(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
  std::string camera_;
};

// Recording then replaying gives the same output, byte for byte, and the
// same exit status, also where the camera was busy, asked for repeats,
// refused a read or failed with sense data.
TEST_F(CliRecording, ReplayingARecordedSessionGivesTheSameOutput) {
  WriteFile(File("settings.json"), R"({"wifi": {"ssid": "Replayed", "password": "new-pass-1"}})");
  // An empty `fault` means that no --fault option is passed. The faults cover retries, refused
  // reads, sense data and a timeout.
  struct Case {
    const char* fault;
    std::vector<std::string> command;
  };
  const Case cases[] = {
      {"", {"read"}},
      {"", {"commands"}},
      {"", {"list"}},
      {"", {"write", File("settings.json")}},
      {"lasterror=3", {"last-error"}},
      {"busy=3,repeat=2@op:5", {"read"}},
      {"status=0x0101@op:7", {"read"}},
      {"fail@op:3", {"read"}},
      {"descriptor,illegal@op:6", {"write", File("settings.json")}},
      {"timeout@op:1", {"commands"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "session" + std::to_string(++n) + ".jsonl";
    SCOPED_TRACE(name + " " + c.fault + " " + c.command[0]);
    // Drops the state left by the case before, so that a write in one case cannot change what the
    // next one reads.
    fs::remove(dir_ / "camera.state");
    std::vector<std::string> record{camera_, "--record", File(name), "--verbose"};
    if (*c.fault != '\0') record.insert(record.end(), {"--fault", c.fault});
    record.insert(record.end(), c.command.begin(), c.command.end());
    const Outcome recorded = Run(record);

    fs::remove(dir_ / "camera.state");  // no camera at all now
    // The replay gets neither the camera nor the fault option, so busy answers and failures can
    // come from the recording alone. --verbose has to match the recorded run, because stderr is
    // compared too.
    std::vector<std::string> replay{"--replay=" + File(name), "--verbose"};
    replay.insert(replay.end(), c.command.begin(), c.command.end());
    const Outcome replayed = Run(replay);
    // Compared with the recorded status and not with 0, since a session that failed has to fail
    // again in the same way.
    EXPECT_EQ(replayed.status, recorded.status) << replayed.err;
    EXPECT_EQ(replayed.out, recorded.out);
    // The transfer log, waits and retries included, is the same too.
    EXPECT_EQ(replayed.err, recorded.err);
    EXPECT_FALSE(fs::exists(dir_ / "camera.state"));
  }
}

// Packs three bytes at a time into a 24-bit group and cuts it into four 6-bit characters. A short
// last group is filled with zero bits and padded with '='. For "x" (0x78) the group is 0x780000,
// the indexes are 30 and 0, and the result is "eA==".
std::string Base64(const std::string& bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    unsigned group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      // The cast keeps a byte of 0x80 or above from being sign-extended over the bytes already in
      // the group.
      group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      // `n` real bytes need n + 1 characters, hence `<=`; the shifts are 18, 12, 6 and 0.
      text += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  return text;
}

// Every form in which a secret could be read back out of a file.
std::vector<std::string> FormsOf(const std::string& secret) {
  std::vector<std::string> forms{secret};
  std::string utf16;
  // For ASCII this is UTF-16 with the low byte first: each character followed by a zero byte.
  for (char c : secret) utf16 += std::string{c, '\0'};
  forms.push_back(utf16);
  std::string hex;
  // An unsigned byte keeps `c >> 4` between 0 and 15, inside the digit table.
  for (unsigned char c : secret) {
    static constexpr char kDigits[] = "0123456789abcdef";
    hex += kDigits[c >> 4];
    hex += kDigits[c & 0x0F];
  }
  forms.push_back(hex);
  // Base64 at each of the three alignments, without the characters that
  // depend on the bytes around the secret.
  for (int shift = 0; shift < 3; ++shift) {
    const std::string encoded = Base64(std::string(static_cast<std::size_t>(shift), 'x') + secret);
    const std::size_t from = shift == 0 ? 0 : 4;
    // With a shift of 1 or 2 the first four characters mix in the filler and are skipped; the last
    // four are dropped at every shift. "tidewater-42" shifted by 1 is 13 bytes and 20 characters,
    // of which 12 remain. A secret needs at least six bytes: with five, shift 1 leaves an empty
    // form, which is found in any text.
    forms.push_back(encoded.substr(from, encoded.size() - from - 4));
  }
  return forms;
}

TEST_F(CliRecording, ADefaultRecordingHoldsNoSecret) {
  const std::vector<std::string> secrets{"tidewater-42",     "wifi-pass-2026",    "tw-token-8c1f9a",
                                         "tw-secret-77d0b2", "fb-token-3e5a11c9", "us-token-a9b8c7",
                                         "us-mac-key-01f2e3"};
  // The sample camera's password, then a write of new secrets: both the
  // records read and the records written pass through the recording.
  WriteFile(File("secrets.json"), R"({
    "wifi": {"password": "wifi-pass-2026"},
    "socialMedia": {"twitterToken": "tw-token-8c1f9a", "twitterTokenSecret": "tw-secret-77d0b2",
                    "facebookToken": "fb-token-3e5a11c9"},
    "streaming": {"accessToken": "us-token-a9b8c7", "macKey": "us-mac-key-01f2e3"}})");
  const Outcome wrote =
      Run({camera_, "--record", File("default.jsonl"), "write", File("secrets.json")});
  ASSERT_EQ(wrote.status, 0) << wrote.err;
  // The camera now holds the secrets just written, so this second recording carries them in the
  // records read.
  ASSERT_EQ(Run({camera_, "--record", File("read.jsonl"), "read"}).status, 0);
  for (const char* name : {"default.jsonl", "read.jsonl"}) {
    const std::string recording = ReadFile(File(name));
    // Also guards the searches below: a missing or empty recording would contain no secret either
    // and would pass them.
    ASSERT_NE(recording.find("\"secrets\":\"placeholders\""), std::string::npos);
    for (const std::string& secret : secrets) {
      for (const std::string& form : FormsOf(secret)) {
        EXPECT_EQ(recording.find(form), std::string::npos) << name << ": " << secret;
      }
    }
  }
  // The replay of a default recording still reads as valid records.
  const Outcome replayed = Run({"--replay", File("read.jsonl"), "read"});
  EXPECT_EQ(replayed.status, 0) << replayed.err;

  // Asked for, the secrets stay, with a warning.
  const Outcome kept = Run({camera_, "--record", File("kept.jsonl"), "--record-secrets", "read"});
  EXPECT_EQ(kept.status, 0);
  EXPECT_NE(kept.err.find("warning: " + File("kept.jsonl") + " keeps the camera's passwords"),
            std::string::npos)
      << kept.err;
  // Index 2 is the hex form. Finding it here also shows that the search above looks for a form
  // that recordings really use.
  EXPECT_NE(ReadFile(File("kept.jsonl")).find(FormsOf("us-mac-key-01f2e3")[2]), std::string::npos);
}

// A recording that cannot be read, or a session that goes another way, ends
// with status 2 and a line naming the line or exchange.
TEST_F(CliRecording, BadRecordingsAndDifferentCommandsEndWithStatusTwo) {
  ASSERT_EQ(Run({camera_, "--record", File("good.jsonl"), "read"}).status, 0);
  const std::string good = ReadFile(File("good.jsonl"));
  const std::string firstLine = good.substr(0, good.find('\n') + 1);
  struct Case {
    const char* what;
    std::string text;                // the recording ("" = the good one)
    std::vector<std::string> words;  // after --replay FILE
    const char* error;
  };
  // "cut off" expects just "line ", because the line number depends on the length of the
  // recording. If the text to edit no longer occurred, Replaced would return the good recording
  // and "edited command" would fail on its status instead of passing unnoticed.
  const Case cases[] = {
      {"cut off", good.substr(0, good.size() - 100), {"read"}, "line "},
      {"foreign", "{\"hello\": 1}\n", {"read"}, ": line 1: not a Velmora camera recording"},
      {"empty", "", {"read"}, ": line 1: empty file"},
      {"header only", firstLine, {"read"}, "replay stopped: exchange 1: the recording ends"},
      {"edited command",
       Replaced(good, "\"direction\":\"to-device\",\"operation\":7",
                "\"direction\":\"to-device\",\"operation\":5"),
       {"read"},
       "replay stopped: exchange 2 (line "},
      {"another command",
       "",
       {"commands"},
       "but the program asked for the command phase of "
       "operation 1 (read the command list)"},
      {"fewer commands", "", {"last-error"}, "replay stopped: exchange 2"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = File("bad" + std::to_string(++n) + ".jsonl");
    // An empty text stands for the good recording except in the case named "empty", which needs a
    // file of zero bytes. The name therefore decides what is tested.
    WriteFile(file, c.text.empty() && std::string(c.what) != "empty" ? good : c.text);
    std::vector<std::string> args{"--replay", file};
    args.insert(args.end(), c.words.begin(), c.words.end());
    const Outcome o = Run(args);
    EXPECT_EQ(o.status, 2) << o.err;
    EXPECT_NE(o.err.find(c.error), std::string::npos) << o.err;
  }
}

TEST_F(CliRecording, OptionsThatDoNotGoTogetherAreRefused) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // In the fourth case --record takes "read" as its file name, which leaves no command. The last
  // case names a folder that does not exist, and the tool has to report that rather than create
  // it.
  const Case cases[] = {
      {{"--record", "a", "--replay", "b", "read"}, "give either --record or --replay"},
      {{"--record-secrets", "read"}, "--record-secrets works only with --record"},
      {{camera_, "--replay", "b", "read"}, "--replay answers from the recording alone"},
      {{"--record", "read"}, "no command given"},
      {{"--replay=", "read"}, "--replay needs a value"},
      {{camera_, "--record", File("no/folder/x.jsonl"), "read"}, "cannot create the recording"},
  };
  for (const Case& c : cases) {
    const Outcome o = Run(c.args);
    EXPECT_EQ(o.status, 2) << c.error;
    EXPECT_NE(o.err.find(c.error), std::string::npos) << o.err;
  }
}

// The recordings kept with the sources replay through the real CLI with the
// output they were made with.
TEST_F(CliRecording, KeptRecordingsReplay) {
  const fs::path data = VELMORA_RECORDINGS_DIR;
  struct Case {
    const char* name;
    std::vector<std::string> command;
    int status;
  };
  // Status 3 belongs to the sessions that were recorded with a failure: replaying them has to fail
  // as the camera did.
  const Case cases[] = {
      {"read-and-save", {"write", (data / "settings.json").string()}, 0},
      {"busy-with-retries", {"read"}, 0},
      {"failed-read", {"read"}, 3},
      {"sense-failure", {"read"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args{"--replay", (data / (std::string(c.name) + ".jsonl")).string()};
    args.insert(args.end(), c.command.begin(), c.command.end());
    const Outcome o = Run(args);
    EXPECT_EQ(o.status, c.status) << o.err;
    // The expected output lies beside each recording, so a change to the tool's wording needs
    // these files changed too. A missing file reads as empty and so expects no output.
    EXPECT_EQ(o.out, ReadFile(data / (std::string(c.name) + ".stdout")));
    EXPECT_EQ(o.err, ReadFile(data / (std::string(c.name) + ".stderr")));
  }
}

}  // namespace
