// Runs the velmora-cli executable against virtual cameras kept in a
// temporary folder.
#include <gtest/gtest.h>
#ifdef _WIN32
#include "platform/windows/run_program.h"
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/cli.h"
#include "sim/virtual_camera.h"

#ifndef _WIN32
// Run copies this list entry by entry to build the tool's environment.
extern char** environ;
#endif

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

struct Outcome {
  // Keeps -1 if the tool never ran; the Windows branch of Run also takes -1 from RunProgram as a
  // failed start.
  int status = -1;
  std::string out;
  std::string err;
};

// Reads the tool's output and also the camera's state file, whose bytes are compared before and
// after a run. A missing file gives an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Runs the real executable with all its files in one temporary folder. The camera's state file
// outlives a single run, so a test can write with one run and check with the next.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    std::string pattern = (fs::temp_directory_path() / "velmora-cli-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so it gets the string's own buffer and `pattern`
    // holds the final path afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
#else
    char pattern[] = "/tmp/velmora-cli-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
#endif
    // Just a path at this point; no file is made here. Tests that expect a refusal before the
    // camera is opened rely on the file still being absent afterwards.
    state_ = dir_ / "camera.state";
    camera_ = "--virtual-camera=" + state_.string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the tool with `args`; XDG_STATE_HOME (LOCALAPPDATA on Windows)
  // points into the temporary folder so that the default virtual camera
  // lives there too.
  Outcome Run(const std::vector<std::string>& args) {
    const fs::path outPath = dir_ / "stdout";
    const fs::path errPath = dir_ / "stderr";
#ifdef _WIN32
    Outcome outcome;
    const fs::path program = velmora::testing::ProgramFolder() / "velmora-cli.exe";
    std::string problem;
    outcome.status = velmora::testing::RunProgram(program, args,
                                                  {{ L"LOCALAPPDATA",
                                                     (dir_ / "local").wstring() }},
                                                  outPath, errPath, problem);
    // -1 is the mark for a program that did not start, and `problem` then says why.
    if (outcome.status == -1) {
      ADD_FAILURE() << "cannot start " << program.string() << ": " << problem;
    }
    outcome.out = ReadFile(outPath);
    outcome.err = ReadFile(errPath);
    return outcome;
#else
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);

    // A copy of the arguments, because posix_spawn takes pointers to writable characters. The list
    // has to be complete before the pointers are taken, since growing the vector moves its
    // strings.
    std::vector<std::string> argStore{VELMORA_CLI_PATH};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStore{"XDG_STATE_HOME=" + (dir_ / "xdg").string()};
    for (char** e = environ; *e != nullptr; ++e) {
      // Leaves out the inherited entry, so that the value set above is the only one the tool
      // finds. The 15 characters include the "=", so a variable whose name merely begins the same
      // way is kept.
      if (std::strncmp(*e, "XDG_STATE_HOME=", 15) != 0) envStore.emplace_back(*e);
    }
    // Appended without a look at the inherited entries, so a name used here should not already be
    // set in the test's environment.
    envStore.insert(envStore.end(), extraEnvironment_.begin(), extraEnvironment_.end());
    std::vector<char*> envp;
    for (std::string& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    Outcome outcome;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // `spawned` is an error number, not -1 with errno. The Outcome returned here still has status
    // -1, so the caller's status check fails as well.
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(spawned);
      return outcome;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    // A crash shows as 128 plus the signal number, for example 134 for signal 6, and so stays
    // apart from the tool's own exit statuses.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.out = ReadFile(outPath);
    outcome.err = ReadFile(errPath);
    return outcome;
#endif
  }

  Outcome Run(std::initializer_list<std::string> args) {
    // The explicit vector selects the other overload; passing `args` on as it is would call this
    // function again without end.
    return Run(std::vector<std::string>(args));
  }

  // Parses the whole of standard output, so any stray text printed beside the JSON makes the parse
  // throw and the test fail. The secrets read "***" unless `showSecrets` is set.
  Json ReadSettings(bool showSecrets = false) {
    std::vector<std::string> args{camera_, "read"};
    if (showSecrets) args.push_back("--show-secrets");
    const Outcome o = Run(args);
    EXPECT_EQ(o.status, 0) << o.err;
    return Json::parse(o.out);
  }

  // Writes `settings` to a file and runs "write" on it.
  Outcome Write(const std::string& settings, const std::vector<std::string>& extra = {}) {
    // The same file is overwritten at each call. The `extra` options go before the command word.
    const fs::path file = dir_ / "settings.json";
    WriteFile(file, settings);
    std::vector<std::string> args{camera_};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back("write");
    args.push_back(file.string());
    return Run(args);
  }

  fs::path dir_;
  fs::path state_;
  std::string camera_;
  // "NAME=value" entries added to the tool's environment (Linux).
  std::vector<std::string> extraEnvironment_;
};

TEST_F(CliTest, ReadEditWriteReadShowsTheChange) {
  Json settings = ReadSettings();
  EXPECT_EQ(settings["wifi"]["ssid"], "Harbour-Studio");
  EXPECT_EQ(settings["wifi"]["password"], "***");
  // One value in each of the three groups is changed, plus a character outside ASCII, so that all
  // three records have to be written and named in the output below.
  settings["wifi"]["ssid"] = "Studio \xC3\xA9";
  settings["streaming"]["title"] = "Tonight";
  settings["streaming"]["videoSize"] = 3;
  settings["socialMedia"]["message"] = "On air";

  // The edited JSON still holds "***" for the password, just as a user's saved file would.
  const Outcome w = Write(settings.dump(2));
  ASSERT_EQ(w.status, 0) << w.err;
  EXPECT_NE(w.out.find("Wrote the Wi-Fi, social-media and streaming records; each read back as "
                       "written."),
            std::string::npos);

  const Json back = ReadSettings(true);
  EXPECT_EQ(back["wifi"]["ssid"], "Studio \xC3\xA9");
  EXPECT_EQ(back["streaming"]["title"], "Tonight");
  EXPECT_EQ(back["streaming"]["videoSize"], 3);
  EXPECT_EQ(back["socialMedia"]["message"], "On air");
  // The masked password in the file kept the camera's password.
  EXPECT_EQ(back["wifi"]["password"], "tidewater-42");
}

TEST_F(CliTest, AbsentKeysKeepTheCameraValues) {
  // The file names one key of one group. The checks below look at another key of that group and at
  // a group the file does not mention.
  ASSERT_EQ(Write(R"({"streaming": {"recordOn": false}})").status, 0);
  const Json back = ReadSettings(true);
  EXPECT_EQ(back["streaming"]["recordOn"], false);
  EXPECT_EQ(back["wifi"]["ssid"], "Harbour-Studio");
  EXPECT_EQ(back["wifi"]["password"], "tidewater-42");
  EXPECT_EQ(back["streaming"]["title"], "Evening session at Harbour Studio");
}

TEST_F(CliTest, SecretsAreMaskedUnlessAsked) {
  const Outcome w = Write(R"({
    "wifi": {"password": "hunter22"},
    "socialMedia": {"twitterToken": "tw-t", "twitterTokenSecret": "tw-s", "facebookToken": "fb-t"},
    "streaming": {"accessToken": "us-t", "macKey": "us-k"}})");
  ASSERT_EQ(w.status, 0) << w.err;

  const Outcome masked = Run({camera_, "read"});
  ASSERT_EQ(masked.status, 0);
  // Searches the whole output and not just the secret fields, so a secret printed anywhere fails
  // the test. The six values differ, which lets the message name the one that leaked.
  for (const char* secret : {"hunter22", "tw-t", "tw-s", "fb-t", "us-t", "us-k"}) {
    EXPECT_EQ(masked.out.find(secret), std::string::npos) << secret;
  }
  const Json m = Json::parse(masked.out);
  EXPECT_EQ(m["wifi"]["password"], "***");
  EXPECT_EQ(m["socialMedia"]["twitterTokenSecret"], "***");
  EXPECT_EQ(m["streaming"]["macKey"], "***");

  const Json shown = ReadSettings(true);
  EXPECT_EQ(shown["wifi"]["password"], "hunter22");
  EXPECT_EQ(shown["socialMedia"]["twitterToken"], "tw-t");
  EXPECT_EQ(shown["streaming"]["accessToken"], "us-t");

  // Writing the masked read back changes no secret.
  ASSERT_EQ(Write(masked.out).status, 0);
  // Compares the complete settings with secrets shown: had one "***" been stored as a password or
  // token, the two would differ.
  EXPECT_EQ(ReadSettings(true), shown);
}

TEST_F(CliTest, BadJsonGivesLineAndColumnAndSendsNothing) {
  // The state file has to exist first, or `before` would be empty and the comparison at the end
  // would say little.
  ASSERT_EQ(Run({camera_, "read"}).status, 0);  // creates the camera
  const std::string before = ReadFile(state_);
  // The second comma on the third line is the mistake, which is the line the message has to name.
  const Outcome o = Write("{\n  \"wifi\": {\n    \"ssid\": \"x\",,\n  }\n}\n");
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("line 3, column"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("nothing was written"), std::string::npos) << o.err;
  EXPECT_EQ(ReadFile(state_), before);
}

TEST_F(CliTest, SettingsFileOfAtMostOneMebibyte) {
  // Valid settings padded with spaces to the limit, then one byte past it.
  const std::string settings = R"({"wifi": {"ssid": "Padded"}})";
  // 2^20 is 1,048,576 bytes. The padding is computed from the length of the JSON text, so the
  // first file is exactly that long.
  const std::size_t limit = 1 << 20;
  const Outcome atLimit = Write(settings + std::string(limit - settings.size(), ' '));
  EXPECT_EQ(atLimit.status, 0) << atLimit.err;
  EXPECT_EQ(ReadSettings()["wifi"]["ssid"], "Padded");

  // Here the padding alone fills the limit, so the file is longer by the 26 bytes of its JSON
  // text. Apart from its size it is valid, so nothing else can cause the refusal.
  const Outcome over = Write(R"({"wifi": {"ssid": "Over"}})" + std::string(limit, ' '));
  EXPECT_EQ(over.status, 2);
  EXPECT_NE(over.err.find("larger than 1 MiB"), std::string::npos) << over.err;
  // The name from the file at the limit is still there, so the refused file changed nothing.
  EXPECT_EQ(ReadSettings()["wifi"]["ssid"], "Padded");
}

TEST_F(CliTest, InvalidSettingsAreRejectedBeforeTheCameraIsTouched) {
  // 11 euro signs: 11 characters but 33 bytes, one more than the field holds.
  std::string euros;
  // Each euro sign takes three bytes in UTF-8. A check that counted characters would see 11 and
  // let the name through.
  for (int i = 0; i < 11; ++i) euros += "\xE2\x82\xAC";
  const struct {
    const char* name;
    std::string settings;
    const char* message;
  } cases[] = {
      {"SSID of 33 characters", R"({"wifi": {"ssid": ")" + std::string(33, 'n') + R"("}})",
       "wifi.ssid"},
      {"SSID of 11 three-byte characters", R"({"wifi": {"ssid": ")" + euros + R"("}})",
       "wifi.ssid"},
      {"unknown key", R"({"wifi": {"channel": 6}})", "wifi.channel: unknown setting"},
      {"unknown group", R"({"bluetooth": {}})", "bluetooth"},
      {"video size 4", R"({"streaming": {"videoSize": 4}})", "streaming.videoSize"},
      {"security WPA2", R"({"wifi": {"security": "WPA2"}})", "wifi.security"},
      {"flag as text", R"({"streaming": {"recordOn": "yes"}})", "streaming.recordOn"},
      {"title of 101 characters", R"({"streaming": {"title": ")" + std::string(101, 't') + R"("}})",
       "streaming.title"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No earlier run in this test opens the camera, so a state file found below could only come
    // from a refused write.
    const Outcome o = Write(c.settings);
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(state_));  // the camera was never opened
  }
}

// Files of many keys, close to the size limit, are refused at their first
// bad key; how long the tool takes does not grow with the keys that follow.
TEST_F(CliTest, ManyKeysAreRefusedAtTheFirstBadOne) {
  // Large enough to be slow if the work grew with the keys, yet small enough for the size limit:
  // an entry with its comma takes at most 11 bytes, so 80,000 of them stay near 880,000 bytes.
  constexpr int kKeys = 80000;
  // Joins kKeys entries with commas between `open` and `close`. With "{" and "}" and the group
  // entries the text begins {"g0":0,"g1":0.
  auto keys = [](const std::string& open, const std::string& close,
                 const std::function<std::string(int)>& entry) {
    std::string text = open;
    for (int i = 0; i < kKeys; ++i) text += (i > 0 ? "," : "") + entry(i);
    return text + close;
  };
  const struct {
    const char* name;
    std::string settings;
    const char* message;
  } cases[] = {
      {"unknown settings",
       keys(R"({"wifi": {)", "}}", [](int i) { return "\"k" + std::to_string(i) + "\":0"; }),
       "wifi.k0: unknown setting"},
      {"unknown groups", keys("{", "}", [](int i) { return "\"g" + std::to_string(i) + "\":0"; }),
       "g0: unknown group"},
      {"one setting again and again",
       keys(R"({"wifi": {)", "}}", [](int) { return std::string(R"("ssid":"a")"); }),
       "\"ssid\" is given twice"},
      {"keys inside a setting",
       keys(R"({"wifi": {"ssid": {)", "}}}",
            [](int i) { return "\"k" + std::to_string(i) + "\":0"; }),
       "wifi.ssid: must be a text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A file above the limit would be refused for its size, and the message about the key would
    // not be tested.
    ASSERT_LE(c.settings.size(), std::size_t{1} << 20);
    const Outcome o = Write(c.settings);
    EXPECT_EQ(o.status, 2);
    // The failure text is cut to 500 characters, so that an error output that repeats thousands of
    // keys does not flood the log.
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err.substr(0, 500);
    EXPECT_NE(o.err.find("nothing was written"), std::string::npos) << o.err.substr(0, 500);
    EXPECT_FALSE(fs::exists(state_));  // the camera was never opened
  }
}

TEST_F(CliTest, BusyCamera) {
  // Nineteen busy answers are waited out and twenty are not, which fixes the number of tries from
  // both sides. The second run also uses the --fault=VALUE spelling, where the value holds an "="
  // of its own.
  const Outcome patient = Run({camera_, "--fault", "busy=19", "read"});
  EXPECT_EQ(patient.status, 0) << patient.err;
  const Outcome tooBusy = Run({camera_, "--fault=busy=20", "read"});
  EXPECT_EQ(tooBusy.status, 3);
  EXPECT_NE(tooBusy.err.find("0x8000"), std::string::npos) << tooBusy.err;
  // Nothing is printed to standard output on failure, so a script cannot take half a result for a
  // whole one.
  EXPECT_EQ(tooBusy.out, "");
}

// --verbose shows each exchange, the busy answers and their waits on
// stderr, and never a secret.
TEST_F(CliTest, VerboseLogsEachExchangeButNoSecret) {
  // The same busy camera without --verbose: the retries succeed and leave no trace on stderr.
  const Outcome quiet = Run({camera_, "--fault", "busy=3", "read"});
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");

  const Outcome o = Run({"--verbose", camera_, "--fault", "busy=3", "read"});
  EXPECT_EQ(o.status, 0) << o.err;
  // Counts the places where `what` begins. Each search starts one character after the last match,
  // and npos ends the loop.
  auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (auto at = o.err.find(what); at != std::string::npos; at = o.err.find(what, at + 1)) ++n;
    return n;
  };
  // One wait for each of the three busy answers asked for with busy=3.
  EXPECT_EQ(count("camera busy, waiting 50 ms"), 3u) << o.err;
  EXPECT_EQ(count("(sense 9/81/81)"), 3u) << o.err;
  for (const char* op : {"ReadWifiApInfo", "ReadSnsInfo", "ReadUstreamData"}) {
    // Exactly one success for each of the three reads: the busy attempts before it must not be
    // logged as results.
    EXPECT_EQ(count(std::string(op) + ": result 0x0000 (success)"), 1u) << op << "\n" << o.err;
    EXPECT_EQ(count(std::string(op) + " response phase"), 1u) << op;
  }
  // The sample camera's Wi-Fi key is in the record that was read.
  EXPECT_EQ(o.err.find("tidewater"), std::string::npos) << o.err;
  // The first word of the camera's password is enough to search for, so a shortened password would
  // be caught as well.
  EXPECT_EQ(o.out.find("tidewater"), std::string::npos);

  // A write logs the lengths it sent, not the texts.
  const Outcome w =
      Write(R"({"wifi": {"ssid": "Pier-Nine", "password": "gull-secret-77"}})", {"--verbose"});
  EXPECT_EQ(w.status, 0) << w.err;
  // The log gives the block size and the payload length, which is enough to follow a transfer
  // without showing what was in it.
  EXPECT_NE(w.err.find("WriteWifiApInfo command phase, send 1, 8192-byte block, payload 104"),
            std::string::npos)
      << w.err;
  EXPECT_EQ(w.err.find("gull-secret"), std::string::npos) << w.err;
  EXPECT_EQ(w.err.find("Pier-Nine"), std::string::npos) << w.err;
}

TEST_F(CliTest, ErrorLinesNameTheSenseCodes) {
  // The fault hits operation 7, which is the read of the Wi-Fi record, as the expected message
  // says. The error line has to carry the result code, its name and the sense codes together.
  const Outcome o = Run({camera_, "--fault", "fail@op:7", "read"});
  EXPECT_EQ(o.status, 3);
  EXPECT_NE(o.err.find("cannot read the Wi-Fi record: 0x8000 (general failure) (sense 3/00/00)"),
            std::string::npos)
      << o.err;
}

// The records go out in the order Wi-Fi, social-media, streaming, and the fault hits the second.
// What was written before it stays written, and what comes after it is not sent. There is no
// rollback, so the messages have to tell the user where the transfer stopped.
TEST_F(CliTest, FailedSocialMediaWriteStopsTheTransfer) {
  const Json before = ReadSettings(true);
  const Outcome o = Write(R"({"wifi": {"ssid": "Changed"}, "socialMedia": {"message": "Changed"},
                              "streaming": {"title": "Changed"}})",
                          {"--fault", "fail@op:4"});
  EXPECT_EQ(o.status, 3);
  EXPECT_NE(o.err.find("the social-media record was not written: 0x8000"), std::string::npos)
      << o.err;
  EXPECT_NE(o.err.find("already written: Wi-Fi\n"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("not sent: streaming\n"), std::string::npos) << o.err;

  // This run has no --fault option, so it reads what the camera really holds now.
  const Json after = ReadSettings(true);
  EXPECT_EQ(after["wifi"]["ssid"], "Changed");
  EXPECT_EQ(after["socialMedia"], before["socialMedia"]);
  EXPECT_EQ(after["streaming"], before["streaming"]);
}

TEST_F(CliTest, FailedReadWritesNothing) {
  ASSERT_EQ(Run({camera_, "read"}).status, 0);
  const std::string before = ReadFile(state_);
  // The file changes just the Wi-Fi record, but the fault hits the read of the streaming record.
  // The tool reads the records before it writes, so a failed read has to leave the state file as
  // it was, byte for byte.
  const Outcome o = Write(R"({"wifi": {"ssid": "Changed"}})", {"--fault", "status=0x0100@op:3"});
  EXPECT_EQ(o.status, 3);
  EXPECT_NE(o.err.find("cannot read the streaming record: 0x8116"), std::string::npos) << o.err;
  EXPECT_EQ(ReadFile(state_), before);
}

TEST_F(CliTest, CommandList) {
  const Outcome ok = Run({camera_, "commands"});
  EXPECT_EQ(ok.status, 0);
  // rfind with position 0 can match at the very start and nowhere else, so a result of 0 means
  // that the output begins with this text.
  EXPECT_EQ(ok.out.rfind("Number of commands = 8\n    0001\n", 0), 0u) << ok.out;
  EXPECT_NE(ok.out.find("Accepted"), std::string::npos);
  const Outcome refused = Run({camera_, "--fault", "status=0x0100@op:1", "commands"});
  EXPECT_EQ(refused.status, 3);
  EXPECT_NE(refused.err.find("0x8116"), std::string::npos) << refused.err;
}

TEST_F(CliTest, LastError) {
  const Outcome none = Run({camera_, "last-error"});
  EXPECT_EQ(none.status, 0);
  EXPECT_NE(none.out.find("No error"), std::string::npos);
  // An error stored in the camera is an answer like any other, so the status is 0. Status 3 is for
  // the question itself failing, as in the last run.
  const Outcome error = Run({camera_, "--fault", "lasterror=1", "last-error"});
  EXPECT_EQ(error.status, 0);
  EXPECT_NE(error.out.find("regarding error a."), std::string::npos) << error.out;
  const Outcome failed = Run({camera_, "--fault", "illegal", "last-error"});
  EXPECT_EQ(failed.status, 3);
}

TEST_F(CliTest, DefaultVirtualCameraFile) {
  // No path is given, so the tool has to choose one. Run points XDG_STATE_HOME or LOCALAPPDATA
  // into the test's folder, which keeps the user's own default camera out of the test.
  const Outcome o = Run({"--virtual-camera", "read"});
  EXPECT_EQ(o.status, 0) << o.err;
#ifdef _WIN32
  EXPECT_TRUE(fs::exists(dir_ / "local" / "Velmora" / "virtual-camera.state"));
#else
  EXPECT_TRUE(fs::exists(dir_ / "xdg" / "velmora" / "virtual-camera.state"));
#endif
}

#ifndef _WIN32
// Something other than a file at the virtual camera's state path: every
// command ends at once with a clear error, and the camera's lock is free
// again afterwards.
TEST_F(CliTest, StatePathThatIsNoFileIsRefused) {
  const fs::path settings = dir_ / "settings.json";
  WriteFile(settings, R"({"wifi": {"ssid": "Studio"}})");
  // Opening a FIFO normally blocks until the other end is opened too, so the tool must not open
  // the path and wait. A test that hangs here points to that.
  const struct {
    const char* what;
    std::function<bool()> make;
  } places[] = {
      {"a FIFO", [&] { return ::mkfifo(state_.c_str(), 0600) == 0; }},
      {"a folder", [&] { return fs::create_directory(state_); }},
  };
  for (const auto& place : places) {
    // Clears what the previous place left, as neither mkfifo nor create_directory replaces
    // something already there.
    fs::remove_all(state_);
    ASSERT_TRUE(place.make()) << place.what;
    // `list` differs from the others: an unusable state path means no camera was found, which is a
    // valid answer with status 0.
    const struct {
      std::vector<std::string> args;
      int status;
      const char* message;  // in the error output, or the list for `list`
    } commands[] = {
        {{camera_, "read"}, 3, "cannot read the Wi-Fi record: 0x8119 (invalid file)"},
        {{camera_, "write", settings.string()}, 3, "0x8119 (invalid file)"},
        {{camera_, "commands"}, 3, "cannot get the command list: 0x8119 (invalid file)"},
        {{camera_, "list"}, 0, "No camera found."},
    };
    for (const auto& c : commands) {
      SCOPED_TRACE(std::string(place.what) + ": " + c.args.back());
      const Outcome o = Run(c.args);
      EXPECT_EQ(o.status, c.status) << o.err;
      // The message is on stderr for the failing commands and on standard output for `list`, so
      // both are searched together.
      EXPECT_NE((o.err + o.out).find(c.message), std::string::npos) << o.out << o.err;
    }
    // The lock was let go: another user of the camera gets it at once.
    const int lock = ::open((state_.string() + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    // The file is opened without O_CREAT, so this also fails if the tool never made a lock file.
    ASSERT_GE(lock, 0);
    // LOCK_NB makes flock fail at once if the lock is still held, where a plain lock would wait.
    EXPECT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    ::close(lock);
  }
}

// Only `networks` needs Qt (D-Bus, in a module it loads itself): the other
// commands start, run and end without any Qt library in the process. The
// dynamic loader's own log names every library it maps, at start and
// through dlopen alike.
TEST_F(CliTest, CommandsRunWithoutQt) {
  const fs::path settings = dir_ / "settings.json";
  WriteFile(settings, R"({"wifi": {"ssid": "Studio"}})");
  // Makes the glibc loader write its library searches to stderr, which Run captures along with the
  // tool's own messages.
  extraEnvironment_ = {"LD_DEBUG=libs"};
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{camera_, "read"}, 0},
      {{camera_, "write", settings.string()}, 0},
      {{camera_, "commands"}, 0},
      {{camera_, "last-error"}, 0},
      {{"list"}, -1},  // the outcome depends on the computer's drives
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Outcome o = Run(c.args);
    // -1 leaves the status unchecked for `list`, whose result depends on the drives present; the
    // libraries are checked all the same.
    if (c.status >= 0) {
      EXPECT_EQ(o.status, c.status) << o.err;
    }
    // Proves that the loader's log is there. Without it the two searches below would find nothing
    // and pass for the wrong reason.
    ASSERT_NE(o.err.find("libstdc++.so"), std::string::npos) << "no loader log: " << o.err;
    EXPECT_EQ(o.err.find("libQt"), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find("libicu"), std::string::npos) << o.err;
  }
}
#endif

#ifdef _WIN32
// Drive letters name real drives on Windows; these go through the Windows
// adapters' real calls (under Wine too).
TEST_F(CliTest, DriveLetters) {
  char absent = 0;
  // One bit for each drive letter in use, with A at bit 0; for E the loop tests bit 4.
  const DWORD drives = GetLogicalDrives();
  // Goes from Z down to D and stops at the first free letter. `absent` stays 0 when all of them
  // are in use, and then the test cannot go on.
  for (char letter = 'Z'; letter >= 'D' && absent == 0; --letter) {
    if ((drives & (1u << (letter - 'A'))) == 0) absent = letter;
  }
  ASSERT_NE(absent, 0);
  const Outcome gone = Run({"--device", std::string(1, absent) + ":", "read"});
  // The name has the right form but no drive behind it, so this is a device failure with status 3.
  // The malformed names below are usage errors with status 2.
  EXPECT_EQ(gone.status, 3);
  EXPECT_NE(gone.err.find("cannot read the Wi-Fi record: 0x8105 (file not found)"),
            std::string::npos)
      << gone.err;
  EXPECT_EQ(gone.out, "");
  for (const char* name : {"E:\\", "\\\\.\\E:", "/dev/sdb", "E"}) {
    SCOPED_TRACE(name);
    const Outcome o = Run({"--device", name, "read"});
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("is not a device node such as E:"), std::string::npos) << o.err;
  }
}

// `networks` asks the WLAN service through the real WLAN API. Wine's has no
// wireless interface, so there the scan is not possible and says why; on
// Windows the list has the Linux format.
TEST_F(CliTest, NetworksThroughTheWlanApi) {
  const Outcome o = Run({"networks"});
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  // Wine's ntdll exports this function and that of Windows does not. GetModuleHandleW adds no
  // reference to the module, so there is nothing to release.
  const bool underWine = ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
  if (underWine) {
    EXPECT_EQ(o.status, 4) << o.err;
    EXPECT_EQ(o.err,
              "velmora-cli: no Wi-Fi scan possible: no Wi-Fi device (the WLAN service "
              "lists no wireless interface)\n");
    EXPECT_EQ(o.out, "");
    return;
  }
  // A Windows computer may or may not have a wireless interface, so both results are accepted.
  // With status 4 the reason varies, and just the start of the line is checked.
  ASSERT_TRUE(o.status == 0 || o.status == 4) << o.err;
  if (o.status == 4) {
    EXPECT_EQ(o.err.rfind("velmora-cli: no Wi-Fi scan possible: ", 0), 0U) << o.err;
  }
  std::istringstream lines(o.out);
  // Every line has to begin with one of three security names and a tab. A scan that found no
  // networks prints no lines and passes.
  for (std::string line; std::getline(lines, line);) {
    const auto tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    EXPECT_TRUE(line.substr(0, tab) == "None" || line.substr(0, tab) == "WEP" ||
                line.substr(0, tab) == "WPA")
        << line;
  }
}
#endif

// Mistakes on the command line end with status 2, apart from the 3 of a failing camera. The plain
// "read" case expects that the computer running the tests has no camera attached. In the second
// case "fly" is taken as the command and not as the value of --virtual-camera.
TEST_F(CliTest, UsageErrors) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{}, "no command"},
      {{"--virtual-camera", "fly"}, "unknown command"},
      {{"--virtual-camera", "--colour", "read"}, "unknown option --colour"},
      {{"--device", "/dev/sdz", "--virtual-camera", "read"}, "not both"},
      {{"--fault", "busy=1", "read"}, "--fault works only with --virtual-camera"},
      {{"--virtual-camera", "--fault", "wobble", "read"}, "--fault"},
      {{"--virtual-camera", "write"}, "usage"},
      {{"--virtual-camera", "read", "extra"}, "usage"},
      {{"--device", "sdb", "read"}, "not a device node"},
      {{"--device", "/dev/disk/by-id/no-such-link", "read"}, "not a device node"},
      {{"--device", "/dev/../etc/passwd", "read"}, "not a device node"},
      {{"read"}, "no camera found"},
      {{"--virtual-camera", "write", "/nonexistent/settings.json"}, "cannot open"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const Outcome o = Run(c.args);
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
  // Asked for, the usage text is a normal result: standard output and status 0.
  const Outcome help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: velmora-cli", 0), 0u);
  EXPECT_NE(help.out.find("busy=N"), std::string::npos);
}

// ---- apply: several virtual cameras at once --------------------------------

// Three virtual cameras with serial numbers of their own in the test's
// folder, as --virtual-camera options.
class ApplyTest : public CliTest {
 protected:
  struct Camera {
    std::string serial;
    fs::path state;
  };

  void SetUp() override {
    // The base class has to run first, because MakeCameras puts the state files into dir_.
    CliTest::SetUp();
    MakeCameras();
  }

  // (Re)makes the three cameras holding the sample settings.
  void MakeCameras() {
    // Without this a second call would leave six entries, and CameraOptions would name each camera
    // twice.
    cameras_.clear();
    for (const char* serial : {"VCA0000001", "VCB0000002", "VCC0000003"}) {
      Camera camera{serial, dir_ / (std::string(serial) + ".state")};
      velmora::VirtualCamera::State state = velmora::VirtualCamera::SampleState();
      // The serial number is the one field in which the three states differ, so any other
      // difference after a run comes from the tool.
      state.serial = serial;
      // The files are written directly through the library, not by the tool. A failure here leaves
      // only MakeCameras, since ASSERT returns from the function it stands in.
      ASSERT_EQ(velmora::SaveCameraState(camera.state.string(), state), 0);
      cameras_.push_back(camera);
    }
  }

  // The order is that of cameras_, and it gives each camera its number: a fault such as
  // "2:fail@op:5" is meant for the second option, VCB0000002.
  std::vector<std::string> CameraOptions() const {
    std::vector<std::string> args;
    for (const Camera& c : cameras_) args.push_back("--virtual-camera=" + c.state.string());
    return args;
  }

  // Runs "apply" on `settings` with the three cameras and `extra` options.
  Outcome Apply(const std::string& settings, const std::vector<std::string>& extra) {
    const fs::path file = dir_ / "settings.json";
    WriteFile(file, settings);
    std::vector<std::string> args = CameraOptions();
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back("apply");
    args.push_back(file.string());
    return Run(args);
  }

  // Reads one camera through the tool with no fault and with the secrets masked, so a password
  // that is set shows as "***".
  Json ReadCamera(const Camera& camera) {
    const Outcome o = Run({"--virtual-camera=" + camera.state.string(), "read"});
    EXPECT_EQ(o.status, 0) << o.err;
    return Json::parse(o.out);
  }

  std::vector<Camera> cameras_;
};

// The file every case applies: one SSID for all, a title per camera.
constexpr const char* kProvisioning = R"({
  "wifi": {"ssid": "Rental-Net"},
  "streaming": {"title": "Common title"},
  "cameras": {
    "VCA0000001": {"streaming": {"title": "Stage left"}},
    "VCC0000003": {"streaming": {"title": "Stage right"}, "wifi": {"password": "***"}}
  }
})";

TEST_F(ApplyTest, EachCameraIsWrittenOrReportedOnItsOwn) {
  struct Case {
    const char* what;
    std::vector<std::string> faults;  // --fault options
    // Per camera: the result word, and a text its line must hold.
    std::array<const char*, 3> results;
    // An empty text is found in any line, so "" means that there is nothing more to check for that
    // camera.
    std::array<const char*, 3> details;
  };
  // A number and a colon before a fault choose one camera; a fault without them, such as busy=2,
  // applies to all three. Each case expects the trouble of one camera to leave the results of the
  // others as they would be without it.
  const Case cases[] = {
      {"all succeed", {}, {"ok", "ok", "ok"}, {"", "", ""}},
      {"the second camera's read fails",
       {"--fault", "2:fail@op:5"},
       {"ok", "read failed", "ok"},
       {"", "cannot read the social-media record: 0x8000", ""}},
      {"the third camera's write fails halfway",
       {"--fault=3:fail@op:4"},
       {"ok", "ok", "write failed"},
       {"", "", "the social-media record was not written: 0x8000"}},
      {"the first camera changes a byte of the SSID after the write",
       {"--fault", "1:alter=5@op:6"},
       {"differs", "ok", "ok"},
       {"the Wi-Fi record was written but read back different: wifi.ssid", "", ""}},
      {"every camera busy at first, the second one failing its reads",
       {"--fault", "busy=2", "--fault", "2:timeout@op:7"},
       {"ok", "read failed", "ok"},
       {"", "cannot read the Wi-Fi record: 0x8201", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // New files for every case, since the one before has already written the new settings into
    // some of the cameras.
    MakeCameras();
    std::vector<std::string> before;
    for (const Camera& camera : cameras_) before.push_back(ReadFile(camera.state));

    std::vector<std::string> options = c.faults;
    options.push_back("--all");
    const Outcome o = Apply(kProvisioning, options);
    const bool allOk = std::string(c.results[0]) == "ok" && std::string(c.results[1]) == "ok" &&
                       std::string(c.results[2]) == "ok";
    // One camera that is not "ok" is enough for status 3, even if the other two were written.
    EXPECT_EQ(o.status, allOk ? 0 : 3) << o.err;
    // Not a terminal: one line per camera and nothing else.
    EXPECT_EQ(o.err, "");
    std::vector<std::string> lines;
    std::istringstream out(o.out);
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << o.out;

    // The lines have to come in the order of the options, whichever camera was finished first, so
    // line i belongs to camera i.
    for (std::size_t i = 0; i < cameras_.size(); ++i) {
      const Camera& camera = cameras_[i];
      SCOPED_TRACE(camera.serial);
      // Serial number, drive and result word, with two spaces between them. The drive of a virtual
      // camera is "virtual:" and the path of its state file.
      const std::string head =
          camera.serial + "  virtual:" + camera.state.string() + "  " + c.results[i];
      EXPECT_EQ(lines[i].rfind(head, 0), 0u) << lines[i];
      EXPECT_NE(lines[i].find(c.details[i]), std::string::npos) << lines[i];
      const std::string result = c.results[i];
      if (result == "read failed") {
        // Compared as bytes, so even a rewrite that changed one unrelated field would show.
        EXPECT_EQ(ReadFile(camera.state), before[i]) << "a camera that was not read was written";
        EXPECT_NE(lines[i].find("nothing was written"), std::string::npos);
        continue;
      }
      const Json after = ReadCamera(camera);
      if (result == "ok") {
        EXPECT_EQ(after["wifi"]["ssid"], "Rental-Net");
        EXPECT_EQ(after["wifi"]["password"], "***");  // its own, kept
        // A title in the camera's own section wins over the common one. The second camera has no
        // section and gets "Common title".
        const char* title = i == 0 ? "Stage left" : i == 2 ? "Stage right" : "Common title";
        EXPECT_EQ(after["streaming"]["title"], title);
      } else if (result == "write failed") {
        EXPECT_EQ(after["wifi"]["ssid"], "Rental-Net");  // written before the failure
        // Streaming comes after the social-media record that failed, so it was not sent and the
        // sample title is still there.
        EXPECT_EQ(after["streaming"]["title"], "Evening session at Harbour Studio");
      } else if (result == "differs") {
        EXPECT_NE(after["wifi"]["ssid"], "Rental-Net");  // what the camera kept
        // A record that reads back different stops the transfer like a failed write does, so the
        // later streaming record keeps its sample title.
        EXPECT_EQ(after["streaming"]["title"], "Evening session at Harbour Studio");
      }
    }
  }
}

TEST_F(ApplyTest, JsonReportHasOneObjectPerCamera) {
  const Outcome o = Apply(kProvisioning, {"--json", "--all", "--fault", "2:alter=233@op:2"});
  EXPECT_EQ(o.status, 3) << o.err;
  // The whole of standard output has to be one JSON document, so no text lines may be mixed in
  // with --json.
  const Json report = Json::parse(o.out);
  ASSERT_TRUE(report.is_array());
  ASSERT_EQ(report.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(report[i]["serial"], cameras_[i].serial);
    EXPECT_EQ(report[i]["drive"], "virtual:" + cameras_[i].state.string());
  }
  EXPECT_EQ(report[0]["result"], "ok");
  EXPECT_EQ(report[0]["written"], Json::array({"Wi-Fi", "social-media", "streaming"}));
  EXPECT_EQ(report[0]["error"], "");
  EXPECT_EQ(report[1]["result"], "differs");
  EXPECT_EQ(report[1]["differing"], Json::array({"streaming.title"}));
  // The streaming record was sent but read back different, so it appears under "differing" by its
  // field and not under "written".
  EXPECT_EQ(report[1]["written"], Json::array({"Wi-Fi", "social-media"}));
  EXPECT_EQ(report[2]["result"], "ok");
}

TEST_F(ApplyTest, OnlyTheCamerasNamedBySerialNumber) {
  // Taken before the run, to show that a camera which is connected but not named is left alone
  // byte for byte.
  const std::string untouched = ReadFile(cameras_[0].state);
  // --serial can be given more than once, in both spellings.
  Outcome o = Apply(kProvisioning, {"--serial", "VCB0000002", "--serial=VCC0000003"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(ReadFile(cameras_[0].state), untouched);
  EXPECT_EQ(ReadCamera(cameras_[1])["wifi"]["ssid"], "Rental-Net");
  EXPECT_EQ(ReadCamera(cameras_[2])["streaming"]["title"], "Stage right");
  // The file's section for the camera left out is not used, and says so.
  EXPECT_NE(o.err.find("cameras.VCA0000001 names no camera being written"), std::string::npos)
      << o.err;

  // A serial number no camera has is a failure of its own.
  o = Apply(R"({"wifi": {"ssid": "Again"}})", {"--serial", "VCB0000002", "--serial", "NOPE"});
  EXPECT_EQ(o.status, 3);
  EXPECT_NE(o.out.find("VCB0000002  virtual:"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("NOPE  (none)  not found"), std::string::npos) << o.out;
  EXPECT_EQ(ReadCamera(cameras_[1])["wifi"]["ssid"], "Again");
}

TEST_F(ApplyTest, ABadFileOrCommandLineTouchesNoCamera) {
  std::vector<std::string> before;
  for (const Camera& camera : cameras_) before.push_back(ReadFile(camera.state));
  // The first five cases have a bad file and the last two a bad command line with a valid, empty
  // file, so each message has one possible cause.
  const struct {
    const char* settings;
    std::vector<std::string> options;
    const char* message;
  } cases[] = {
      {R"({"wifi": {"ssid": 5}})", {"--all"}, "wifi.ssid: must be a text"},
      {R"({"cameras": {"VCA0000001": {"streaming": {"title": 1}}}})",
       {"--all"},
       "cameras.VCA0000001.streaming.title: must be a text"},
      {R"({"cameras": []})", {"--all"}, "cameras: must be a JSON object"},
      {R"({"cameras": {"": {}}})", {"--all"}, "must not be empty"},
      {R"({"wifi": {)", {"--all"}, "line 1"},
      {"{}", {}, "apply needs --all"},
      {"{}", {"--all", "--serial", "VCA0000001"}, "not both"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const Outcome o = Apply(c.settings, c.options);
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    // No result line for any camera: the mistake was found before the work on the cameras began.
    EXPECT_EQ(o.out, "");
  }
  // Checked once after all the cases, so a write by any one of them would show here.
  for (std::size_t i = 0; i < cameras_.size(); ++i)
    EXPECT_EQ(ReadFile(cameras_[i].state), before[i]);
  // 'write' reads no per-camera section, and --all belongs to apply.
  EXPECT_NE(Write(R"({"cameras": {}})").err.find("only 'apply' reads settings per camera"),
            std::string::npos);
  EXPECT_NE(Run({camera_, "--all", "read"}).err.find("--all works only with the apply command"),
            std::string::npos);
  // Another command needs one camera: two virtual ones are refused by name.
  const Outcome two = Run({CameraOptions()[0], CameraOptions()[1], "read"});
  EXPECT_EQ(two.status, 2);
  EXPECT_NE(two.err.find("two or more cameras found"), std::string::npos) << two.err;
}

TEST_F(ApplyTest, EachStateFileIsACameraWithItsOwnSerialNumber) {
  // Files that name no serial number get one from their place, the same on
  // every run.
  const fs::path first = dir_ / "plain-1.state";
  // Neither file exists before the first run, and no serial number is given for them anywhere.
  const fs::path second = dir_ / "plain-2.state";
  const std::vector<std::string> args{"--virtual-camera=" + first.string(),
                                      "--virtual-camera=" + second.string(), "list"};
  const Outcome list = Run(args);
  EXPECT_EQ(list.status, 0) << list.err;
  std::vector<std::string> serials;
  for (std::size_t at = list.out.find("serial \""); at != std::string::npos;
       at = list.out.find("serial \"", at + 1)) {
    // `serial "` is eight characters long, so the number begins at at + 8 and ends before the next
    // quote.
    serials.push_back(list.out.substr(at + 8, list.out.find('"', at + 8) - at - 8));
  }
  ASSERT_EQ(serials.size(), 2u) << list.out;
  EXPECT_NE(serials[0], serials[1]);
  // The second run has to print the same text, serial numbers included. A number drawn at random
  // on each run would fail here.
  EXPECT_EQ(Run(args).out, list.out);
  EXPECT_NE(list.out.find("Two or more cameras found"), std::string::npos) << list.out;
}

#ifndef _WIN32
// On a terminal each camera's line comes as soon as it is done; the report
// follows on standard output. Runs in this process, through the tool's own
// entry, so that a thread checker sees the cameras' threads.
TEST_F(ApplyTest, ProgressLinesOnATerminal) {
  const fs::path file = dir_ / "settings.json";
  WriteFile(file, kProvisioning);
  std::vector<std::string> args = CameraOptions();
  for (const std::string& extra :
       {std::string("--verbose"), std::string("--fault"), std::string("2:fail@op:7"),
        std::string("apply"), file.string(), std::string("--all")}) {
    args.push_back(extra);
  }
  std::ostringstream out;
  std::ostringstream err;
  // The last argument says that the output goes to a terminal, which turns on the progress lines.
  // The result is 3 because the fault makes the second camera's read fail.
  EXPECT_EQ(velmora::cli::RunCli(args, out, err, true), 3);
  std::vector<std::string> progress;
  std::istringstream lines(err.str());
  for (std::string line; std::getline(lines, line);) {
    // --verbose puts the transfer log into the same stream, so the progress lines are picked out
    // by how they begin.
    if (line.rfind("velmora-cli: [", 0) == 0) progress.push_back(line);
  }
  ASSERT_EQ(progress.size(), 3u) << err.str();
  // The cameras finish in any order. After sorting, the line with [1/3] comes first whichever
  // camera it names, and the check below uses just the "VC" that all three serial numbers share.
  std::sort(progress.begin(), progress.end());
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(progress[i].rfind("velmora-cli: [" + std::to_string(i + 1) + "/3] VC", 0), 0u)
        << progress[i];
  }
  EXPECT_NE(err.str().find("VCB0000002  virtual:" + cameras_[1].state.string() + "  read failed"),
            std::string::npos);
  EXPECT_NE(out.str().find("VCC0000003  virtual:" + cameras_[2].state.string() + "  ok"),
            std::string::npos);
}
#endif

}  // namespace
