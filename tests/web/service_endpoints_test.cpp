/*
 * Writes small services files into a temporary folder, loads them with LoadServiceEndpoints, and
 * checks either the endpoints that come back or the error text. A load gives a value on success;
 * on refusal it gives none and puts the reason in the caller's string. Most tests share a fixture
 * that makes the folder with a stand-by ca.pem before the test and deletes it afterwards. Parsing
 * tests change only the file's text, while the permission tests change modes, owners, links and
 * sizes around nearly constant text. Table cases match a fragment of the error, so the wording
 * around it may change freely.
 */
#include "web/service_endpoints.h"

#include <gtest/gtest.h>
#include <velmora/build_settings.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/test_process.h"

namespace velmora::web {
namespace {

// The CA file's certificates are not parsed here.
constexpr char kPem[] = "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n";

// The folder is new for every test, so modes, owners and files left by one test cannot change the
// outcome of another.
class ServicesFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::MakeTempFolder();
    // The stream is a temporary that is destroyed at the end of the statement, which flushes and
    // closes the file. The other one-line writes here depend on the same thing: a load that
    // follows must see the whole text.
    std::ofstream(folder_ + "/ca.pem") << kPem;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Writes the text as services.txt and loads it at once. Opening the stream truncates the file,
  // so a loop can call this once per case without remains of the case before. The file lies beside
  // ca.pem, which is where a relative ca_file is looked for.
  std::optional<ServiceEndpoints> Load(const std::string& text, std::string& error) {
    const std::string path = folder_ + "/services.txt";
    std::ofstream(path) << text;
    return LoadServiceEndpoints(path, error);
  }

  std::string folder_;
};

TEST_F(ServicesFileTest, ReadsEveryKeyAndResolvesTheCaFileBesideTheFile) {
  std::string error;
  // The text also covers the layout rules: a comment line and an empty line are skipped, blanks
  // around the key, the equals sign and the value are dropped, and the equals sign may stand
  // without blanks.
  const auto endpoints = Load(
      "# local service\n\n"
      "ustream_web_host = web.example.test\n"
      "  ustream_api_host=api.example.test  \n"
      "ustream_client_id = 0123456789abcdef0123456789abcdef01234567\n"
      "twitter_api_host = twitter.example.test\n"
      "facebook_web_host = facebook.example.test\n"
      "facebook_graph_host = graph.example.test\n"
      "token_exchange_host = exchange.example.test\n"
      "ca_file = ca.pem\n"
      "connect_to = web.example.test:443:127.0.0.1:4431\n"
      "connect_to = api.example.test:443:127.0.0.1:4431\n",
      error);
  ASSERT_TRUE(endpoints) << error;
  EXPECT_EQ(endpoints->ustreamWebHost, "web.example.test");
  EXPECT_EQ(endpoints->ustreamApiHost, "api.example.test");
  EXPECT_EQ(endpoints->ustreamClientId, "0123456789abcdef0123456789abcdef01234567");
  EXPECT_EQ(endpoints->twitterApiHost, "twitter.example.test");
  EXPECT_EQ(endpoints->facebookWebHost, "facebook.example.test");
  EXPECT_EQ(endpoints->facebookGraphHost, "graph.example.test");
  EXPECT_EQ(endpoints->tokenExchangeHost, "exchange.example.test");
  // The relative name in the file comes back joined to the services file's folder, and caPem
  // carries the content of that CA file, so both the path and the bytes are checked.
  EXPECT_EQ(endpoints->caFile, folder_ + "/ca.pem");
  EXPECT_EQ(endpoints->caPem, kPem);
  // The comparison includes the order: the six hosts must come in this sequence. The client id,
  // the CA file and the connect_to entries add nothing to the list.
  EXPECT_EQ(NamedHosts(*endpoints),
            (std::vector<std::string>{"web.example.test", "api.example.test",
                                      "twitter.example.test", "facebook.example.test",
                                      "graph.example.test", "exchange.example.test"}));
  // connect_to is the one key given twice. Its entries add up in file order instead of the later
  // one replacing the earlier.
  EXPECT_EQ(endpoints->connectTo,
            (std::vector<std::string>{"web.example.test:443:127.0.0.1:4431",
                                      "api.example.test:443:127.0.0.1:4431"}));
}

TEST_F(ServicesFileTest, KeysNotGivenKeepTheBuildDefaults) {
  std::string error;
  // Only one key is given, so a loader that started from empty endpoints instead of the build's
  // values would fail the checks below.
  const auto endpoints = Load("ustream_api_host = api.example.test\n", error);
  ASSERT_TRUE(endpoints) << error;
  EXPECT_EQ(endpoints->ustreamWebHost, build::kUstreamWebHost);
  EXPECT_EQ(endpoints->ustreamClientId, build::kUstreamClientId);
  EXPECT_TRUE(endpoints->caFile.empty());
  EXPECT_TRUE(endpoints->caPem.empty());
  EXPECT_TRUE(endpoints->connectTo.empty());
  EXPECT_EQ(endpoints->twitterApiHost, build::kTwitterApiHost);
  EXPECT_EQ(endpoints->facebookWebHost, build::kFacebookWebHost);
  EXPECT_EQ(endpoints->facebookGraphHost, build::kFacebookGraphHost);
  EXPECT_EQ(endpoints->tokenExchangeHost, build::kTokenExchangeHost);
  // The API host was overridden above, so its default has to be checked on the untouched default
  // endpoints.
  EXPECT_EQ(DefaultServiceEndpoints().ustreamApiHost, build::kUstreamApiHost);
}

TEST_F(ServicesFileTest, RefusesMalformedFilesWithTheLineAtFault) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"ustream_web_host web.example.test\n", ":1: expected key = value"},
      {"# ok\nmystery = 1\n", ":2: unknown key mystery"},
      {"ustream_web_host = web example\n", "not a host name"},
      {"ustream_api_host = \n", "not a host name"},
      {"ustream_web_host = evil.test/path\n", "not a host name"},
      {"twitter_api_host = api.twitter.example/oauth\n", "not a host name"},
      {"facebook_web_host = \n", "not a host name"},
      {"facebook_graph_host = graph host\n", "not a host name"},
      {"token_exchange_host = -exchange.test\n", "not a host name"},
      {"ustream_client_id = 0123\n", "40 lower-case"},
      {"ustream_client_id = 0123456789ABCDEF0123456789abcdef01234567\n", "40 lower-case"},
      {"ca_file = missing.pem\n", "cannot read the CA file"},
      {"connect_to = web.example.test:443:127.0.0.1\n", "expected HOST:PORT"},
      {"connect_to = web.example.test:443:127.0.0.1:0\n", "expected HOST:PORT"},
      {"connect_to = web.example.test:443:127.0.0.1:4431:\n", "expected HOST:PORT"},
      {"connect_to = web.example.test:https:127.0.0.1:4431\n", "expected HOST:PORT"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Load(c.text, error)) << c.text;
    // The message found is printed with the text, because several cases share a reason and the
    // fragment alone would not tell which one failed.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
  }
}

// Whoever may change either file could send the sign-ins elsewhere.
TEST_F(ServicesFileTest, RefusesFilesThatOthersMayChange) {
  // The cases that use this id run only as root, whose id is 0, so it is sure to differ from the
  // user running the test.
  constexpr uid_t kNobody = 65534;
  struct Case {
    const char* what;
    mode_t servicesMode;
    mode_t caMode;
    bool caOfAnotherUser;
    const char* reason;  // nullptr: accepted
  };
  // The write bits decide: 0664 contains 0020 (group) and 0646 contains 0002 (others), and either
  // one is enough for a refusal. 0644 has neither, so being readable by everyone does no harm.
  // Services file and CA file are varied separately to show that both are checked.
  const Case cases[] = {
      {"private files", 0600, 0600, false, nullptr},
      {"readable by all", 0644, 0644, false, nullptr},
      {"services file writable by the group", 0664, 0644, false, "may be changed by other users"},
      {"services file writable by all", 0646, 0644, false, "may be changed by other users"},
      {"CA file writable by all", 0644, 0666, false, "may be changed by other users"},
      {"CA file writable by the group", 0644, 0620, false, "may be changed by other users"},
      {"CA file of another user", 0644, 0644, true, "belongs to another user"},
  };
  const std::string services = folder_ + "/services.txt";
  const std::string ca = folder_ + "/ca.pem";
  std::ofstream(services) << "ca_file = ca.pem\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.caOfAnotherUser && ::geteuid() != 0) {
      std::printf("skipped \"%s\": only root can give a file away\n", c.what);
      continue;
    }
    // Owner and modes are set anew in every round, since the files are shared by all cases and
    // would otherwise keep the state of the case before. Giving a file to its present owner works
    // without root.
    ASSERT_EQ(::chown(ca.c_str(), c.caOfAnotherUser ? kNobody : ::geteuid(), ::getegid()), 0);
    ASSERT_EQ(::chmod(services.c_str(), c.servicesMode), 0);
    ASSERT_EQ(::chmod(ca.c_str(), c.caMode), 0);
    std::string error;
    // Loads directly and not through Load, which would write the services file again.
    const auto endpoints = LoadServiceEndpoints(services, error);
    if (c.reason == nullptr) {
      EXPECT_TRUE(endpoints) << error;
    } else {
      EXPECT_FALSE(endpoints);
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
  }
}

// Files far larger than a few lines, and files in folders where others
// could put something else in their place, are refused before they are read.
TEST_F(ServicesFileTest, RefusesOversizedAndBadlyPlacedFiles) {
  namespace fs = std::filesystem;
  constexpr uid_t kNobody = 65534;
  // A single line of '#' characters is one long comment, so a file of exactly the limit is valid
  // and only its size is tested. Adding one newline makes it one byte too large.
  const std::string limit(kMaxTrustedFileSize, '#');
  struct Case {
    const char* what;
    std::string folder;      // under the test's folder, made with `mode`
    mode_t mode;             // of that folder
    bool foreignFolder;      // the folder belongs to another user (needs root)
    std::string servicesAt;  // where the services file is written, under the folder
    std::string linkAt;      // when not empty: a link to it, which is what is loaded
    std::string text;        // of the services file
    std::string caText;      // of sub/ca.pem, when not empty
    mode_t caFolderMode;     // of sub/
    const char* reason;      // nullptr: accepted
  };
  // Whoever may write to a folder can swap the files in it, so the folders count as well as the
  // files, including one further up as in "above". The sticky bit stops users from replacing each
  // other's entries but does not bind the folder's owner, so 01777 passes for the user's own
  // folder and fails for a foreign one. With links, both the folder holding the link and the
  // folder holding its target are checked.
  const Case cases[] = {
      {"a file of exactly the limit", "ok", 0700, false, "services.txt", "", limit, "", 0700,
       nullptr},
      {"a file one byte over the limit", "big", 0700, false, "services.txt", "", limit + "\n", "",
       0700, "larger than 64 KiB"},
      {"a CA file over the limit", "bigca", 0700, false, "services.txt", "",
       "ca_file = sub/ca.pem\n", std::string(kPem) + limit, 0700, "larger than 64 KiB"},
      {"a folder writable by the group", "group", 0770, false, "services.txt", "", "\n", "", 0700,
       "may be changed by other users"},
      {"a folder writable by all", "all", 0757, false, "services.txt", "", "\n", "", 0700,
       "may be changed by other users"},
      {"a folder writable by all above the file's", "above", 0777, false, "in/services.txt", "",
       "\n", "", 0700, "may be changed by other users"},
      {"a sticky folder of the user", "sticky", 01777, false, "services.txt", "", "\n", "", 0700,
       nullptr},
      {"a link in a shared folder to a safe file", "linkfolder", 0777, false,
       "../linked/services.txt", "services.txt", "\n", "", 0700, "may be changed by other users"},
      {"a safe link to a file in a shared folder", "target", 0777, false, "services.txt",
       "../safe-link.txt", "\n", "", 0700, "may be changed by other users"},
      {"a CA file in a shared folder", "shared-ca", 0700, false, "services.txt", "",
       "ca_file = sub/ca.pem\n", kPem, 0777, "may be changed by other users"},
      {"a folder of another user", "foreign", 0755, true, "services.txt", "", "\n", "", 0700,
       "belongs to another user"},
      {"a sticky folder of another user", "foreign-sticky", 01777, true, "services.txt", "", "\n",
       "", 0700, "belongs to another user"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.foreignFolder && ::geteuid() != 0) {
      std::printf("skipped \"%s\": only root can give a folder away\n", c.what);
      continue;
    }
    const fs::path folder = fs::path(folder_) / c.folder;
    const fs::path services = folder / c.servicesAt;
    // With servicesAt "../linked/services.txt" the file lies outside the case's folder, so the
    // folder is created by a call of its own below.
    fs::create_directories(services.parent_path());
    fs::create_directories(folder);
    std::ofstream(services) << c.text;
    if (!c.caText.empty()) {
      fs::create_directories(folder / "sub");
      std::ofstream(folder / "sub/ca.pem") << c.caText;
      // chmod is needed because the process's umask may take bits away from the mode a new folder
      // gets; 0777 could otherwise end up as 0755 and the case would test nothing.
      ASSERT_EQ(::chmod((folder / "sub").c_str(), c.caFolderMode), 0);
    }
    fs::path loaded = services;
    if (!c.linkAt.empty()) {
      loaded = folder / c.linkAt;
      // The target is absolute because a relative one would be resolved from the link's own
      // folder, which is not where the path was built.
      fs::create_symlink(fs::absolute(services), loaded);
    }
    // Mode first and owner last, once all files and links are in place, so that preparing the case
    // does not depend on the rights being tested.
    ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
    if (c.foreignFolder) {
      ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    }
    std::string error;
    const auto endpoints = LoadServiceEndpoints(loaded.string(), error);
    if (c.reason == nullptr) {
      EXPECT_TRUE(endpoints) << error;
    } else {
      EXPECT_FALSE(endpoints);
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // Put back, so that the folder can be removed.
    ::chown(folder.c_str(), ::geteuid(), ::getegid());
    ::chmod(folder.c_str(), 0700);
  }
}

// Both names exist, so neither case can fail as a missing file: one opens but has no certificate
// in it, the other is a directory.
TEST_F(ServicesFileTest, RefusesACaFileWithoutCertificatesOrNotAFile) {
  std::filesystem::create_directory(folder_ + "/folder.pem");
  std::ofstream(folder_ + "/empty.pem") << "";
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"ca_file = empty.pem\n", "holds no certificate"},
      {"ca_file = folder.pem\n", "not a regular file"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Load(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
  }
}

// Uses plain TEST because no folder is needed. The suite name differs from the fixture's, as
// GoogleTest does not let TEST and TEST_F share one suite.
TEST(ServicesFile, AMissingFileIsAnError) {
  std::string error;
  EXPECT_FALSE(LoadServiceEndpoints("/nonexistent/velmora/services.txt", error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace velmora::web
