// The streaming service's flows against the local service: sign-in through
// the authorisation page and redirect, the MAC-signed channel list and the
// channel-list job.
#include <gtest/gtest.h>

#include "core/text.h"
#include "support/local_service.h"
#include "web/streaming_service.h"

namespace velmora::web {
namespace {

using testing::LocalService;

// Accounts the local service knows: access token -> MAC key.
constexpr char16_t kToken[] = u"tok-normal";
constexpr char16_t kKey[] = u"mk/Secret+Key=1";

std::uint64_t Now() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count());
}

class ChannelListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    service_ = LocalService::Get();
    ASSERT_NE(service_, nullptr) << "the local HTTPS service did not start";
  }
  HttpClient Client(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    return HttpClient(service_->Endpoints(), noProxy_, timeout);
  }
  LocalService* service_ = nullptr;
  FixedProxySource noProxy_{{}};
};

TEST_F(ChannelListTest, SignedRequestIsAcceptedAndItsAnswerRead) {
  HttpClient client = Client();
  for (std::uint64_t createdAt : {Now() - 3600, Now() + 3600}) {  // also a clock running behind
    const auto body = SendMacRequest(client, MacCredentials{kToken, kKey, createdAt});
    ASSERT_TRUE(body);
    EXPECT_EQ(body->rfind(u"<?xml", 0), 0u) << WideToUtf8(*body);
    EXPECT_EQ(body->find(u'\n'), std::u16string::npos) << "line ends are dropped";
    EXPECT_EQ(ParseChannelXml(*body).size(), 2u);
  }
}

TEST_F(ChannelListTest, JobReadsTheListAndFetchesTheOwnerPicture) {
  HttpClient client = Client();
  const ChannelListRead read = ReadChannels(client, MacCredentials{kToken, kKey, Now() - 60});
  EXPECT_EQ(read.answer, AccountAnswer::Accepted);
  ASSERT_EQ(read.channels.size(), 2u);
  EXPECT_EQ(read.channels[0],
            (ChannelInfo{4711, u"Garden cam \u00fc\u65e5\u672c", u"http://ustre.am/abc",
                         u"demo user", u"https://web.velmora.test/pictures/owner.png", true}));
  EXPECT_EQ(read.channels[1].title, u"Second & last");
  EXPECT_FALSE(read.channels[1].isDefault);
  EXPECT_EQ(read.ownerName, u"demo user");
  ASSERT_TRUE(read.hasPicture);
  EXPECT_EQ(std::string(read.picture.begin(), read.picture.begin() + 4), "\x89PNG");
}

TEST_F(ChannelListTest, WhatEachAnswerMeansForTheAccount) {
  struct Case {
    const char* name;
    const char16_t* token;
    const char16_t* key;
    AccountAnswer answer;
    bool trusted = true;
  };
  const Case cases[] = {
      {"401: the MAC does not match", kToken, u"wrong key", AccountAnswer::Refused},
      {"401: no such token", u"tok-unknown", kKey, AccountAnswer::Refused},
      {"a list without channels", u"tok-empty", u"mk-empty", AccountAnswer::Accepted},
      {"document type declaration refused", u"tok-doctype", u"mk-doctype",
       AccountAnswer::Unavailable},
      {"malformed document", u"tok-malformed", u"mk-malformed", AccountAnswer::Unavailable},
      {"answer breaks off", u"tok-truncated", u"mk-truncated", AccountAnswer::Unavailable},
      {"never answers", u"tok-slow", u"mk-slow", AccountAnswer::Unavailable},
      {"untrusted server", kToken, kKey, AccountAnswer::Unavailable, false},
  };
  for (const Case& c : cases) {
    ServiceEndpoints endpoints = service_->Endpoints();
    if (!c.trusted) endpoints.caPem = testing::ReadWholeFile(service_->OtherCaFile());
    HttpClient client(endpoints, noProxy_, std::chrono::seconds(2));
    const ChannelListRead read = ReadChannels(client, MacCredentials{c.token, c.key, Now()});
    EXPECT_EQ(read.answer, c.answer) << c.name;
    EXPECT_TRUE(read.channels.empty()) << c.name;
    EXPECT_TRUE(read.ownerName.empty()) << c.name;
    EXPECT_FALSE(read.hasPicture) << c.name;
  }
}

// Far more channels than anyone has: the first kMaxChannels are taken.
TEST_F(ChannelListTest, AHugeListIsCutToTheFirstChannels) {
  HttpClient client = Client();
  const ChannelListRead read = ReadChannels(client, MacCredentials{u"tok-many", u"mk-many", Now()});
  EXPECT_EQ(read.answer, AccountAnswer::Accepted);
  ASSERT_EQ(read.channels.size(), kMaxChannels);
  EXPECT_EQ(read.channels.front().id, 1u);
  EXPECT_EQ(read.channels.back().id, kMaxChannels);
}

// The access token comes from the camera's record and goes into a header:
// a line break in it must not add a header of its own, and a request not
// sent is no refusal (the account is kept).
TEST_F(ChannelListTest, ATokenWithALineBreakIsNotSent) {
  HttpClient client = Client();
  const int before = testing::Hits(kChannelListPath);
  for (const char16_t* token :
       {u"tok-normal\r\nX-Injected: 1", u"tok-normal\nX: 1", u"tok-normal\r"}) {
    const ChannelListRead read = ReadChannels(client, MacCredentials{token, kKey, Now()});
    EXPECT_EQ(read.answer, AccountAnswer::Unavailable);
    EXPECT_TRUE(read.channels.empty());
  }
  EXPECT_EQ(testing::Hits(kChannelListPath), before);
}

TEST_F(ChannelListTest, SignInThroughTheAuthorisationPageEndsWithTheChannels) {
  HttpClient client = Client();
  const ServiceEndpoints& endpoints = service_->Endpoints();
  const std::u16string state = MakeSignInState();
  // The authorisation page redirects to the redirect page, which shows the
  // URL it was reached with, the way the sign-in browser would see it.
  const auto page = client.ReadUrl(BuildAuthorizeUrl(endpoints, state), {});
  ASSERT_TRUE(page);
  const auto start = page->find(RedirectPageUrl(endpoints));
  ASSERT_NE(start, std::u16string::npos) << WideToUtf8(*page);
  const std::u16string redirect = page->substr(start, page->find(u"</body>") - start);

  EXPECT_FALSE(CaptureMacToken(redirect, endpoints, MakeSignInState()))
      << "another sign-in's redirect is not taken";
  const auto credentials = CaptureMacToken(redirect, endpoints, state);
  ASSERT_TRUE(credentials) << WideToUtf8(redirect);
  EXPECT_EQ(credentials->accessToken, kToken);
  EXPECT_EQ(credentials->macKey, kKey);
  EXPECT_NEAR(static_cast<double>(credentials->createdAt), static_cast<double>(Now() - 60), 30.0);

  const ChannelListRead read = ReadChannels(client, *credentials);
  EXPECT_EQ(read.answer, AccountAnswer::Accepted);
  EXPECT_EQ(read.channels.size(), 2u);
}

}  // namespace
}  // namespace velmora::web
