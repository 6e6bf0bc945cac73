// The streaming service's flows against the local service: sign-in through
// the authorisation page and redirect, the MAC-signed channel list and the
// channel-list job.
#include <gtest/gtest.h>

#include "core/text.h"
#include "local_service.h"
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
  // A model signed in with the given account and holding an earlier list.
  static CameraSettings Model(const std::u16string& token, const std::u16string& key,
                              std::uint64_t createdAt) {
    CameraSettings model;
    model.ustreamAccessToken = token;
    model.ustreamMacKey = key;
    model.ustreamTokenCreatedAt = createdAt;
    model.channels = {ChannelInfo{1, u"earlier", u"", u"", u"", false}};
    return model;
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

TEST_F(ChannelListTest, JobFillsTheModelAndFetchesTheOwnerPicture) {
  HttpClient client = Client();
  CameraSettings model = Model(kToken, kKey, Now() - 60);
  ChannelOwner owner;
  EXPECT_EQ(ReadChannelList(client, model, owner), 2);
  ASSERT_EQ(model.channels.size(), 2u);
  EXPECT_EQ(model.channels[0],
            (ChannelInfo{4711, u"Garden cam \u00fc\u65e5\u672c", u"http://ustre.am/abc",
                         u"demo user", u"https://web.velmora.test/pictures/owner.png", true}));
  EXPECT_EQ(model.channels[1].title, u"Second & last");
  EXPECT_FALSE(model.channels[1].isDefault);
  EXPECT_EQ(owner.name, u"demo user");
  EXPECT_TRUE(owner.answered);
  ASSERT_TRUE(owner.hasPicture);
  EXPECT_EQ(std::string(owner.picture.begin(), owner.picture.begin() + 4), "\x89PNG");
}

TEST_F(ChannelListTest, AnswersWithoutChannelsEmptyTheList) {
  struct Case {
    const char16_t* token;
    const char16_t* key;
  };
  const Case cases[] = {
      {kToken, u"wrong key"},           // 401: the MAC does not match
      {u"tok-unknown", kKey},           // 401: no such token
      {u"tok-empty", u"mk-empty"},      // no array elements
      {u"tok-doctype", u"mk-doctype"},  // document type declaration refused
      {u"tok-malformed", u"mk-malformed"},
  };
  HttpClient client = Client();
  for (const Case& c : cases) {
    CameraSettings model = Model(c.token, c.key, Now());
    ChannelOwner owner{u"earlier owner", {1}, true};
    EXPECT_EQ(ReadChannelList(client, model, owner), 0) << WideToUtf8(c.token);
    EXPECT_TRUE(model.channels.empty());
    EXPECT_EQ(owner.name, u"earlier owner") << "kept when no channel came";
    EXPECT_TRUE(owner.answered) << WideToUtf8(c.token);
    EXPECT_FALSE(owner.hasPicture);
    EXPECT_TRUE(owner.picture.empty());
  }
}

TEST_F(ChannelListTest, NoCompleteAnswerKeepsTheEarlierList) {
  struct Case {
    const char* name;
    const char16_t* token;
    const char16_t* key;
    bool trusted;
  };
  const Case cases[] = {
      {"answer breaks off", u"tok-truncated", u"mk-truncated", true},
      {"never answers", u"tok-slow", u"mk-slow", true},
      {"untrusted server", kToken, kKey, false},
  };
  for (const Case& c : cases) {
    ServiceEndpoints endpoints = service_->Endpoints();
    if (!c.trusted) endpoints.caPem = testing::ReadWholeFile(service_->OtherCaFile());
    HttpClient client(endpoints, noProxy_, std::chrono::seconds(2));
    CameraSettings model = Model(c.token, c.key, Now());
    ChannelOwner owner;
    owner.answered = true;
    EXPECT_EQ(ReadChannelList(client, model, owner), 1) << c.name;
    EXPECT_FALSE(owner.answered) << c.name;
    ASSERT_EQ(model.channels.size(), 1u) << c.name;
    EXPECT_EQ(model.channels[0].title, u"earlier");
    EXPECT_FALSE(owner.hasPicture) << "the earlier channel has no picture URL";
  }
}

// Far more channels than anyone has: the first kMaxChannels are taken.
TEST_F(ChannelListTest, AHugeListIsCutToTheFirstChannels) {
  HttpClient client = Client();
  CameraSettings model = Model(u"tok-many", u"mk-many", Now());
  ChannelOwner owner;
  EXPECT_EQ(ReadChannelList(client, model, owner), static_cast<std::int32_t>(kMaxChannels));
  ASSERT_EQ(model.channels.size(), kMaxChannels);
  EXPECT_EQ(model.channels.front().id, 1u);
  EXPECT_EQ(model.channels.back().id, kMaxChannels);
  EXPECT_TRUE(owner.answered);
}

// The access token comes from the camera's record and goes into a header:
// a line break in it must not add a header of its own.
TEST_F(ChannelListTest, ATokenWithALineBreakIsNotSent) {
  HttpClient client = Client();
  const int before = testing::Hits(kChannelListPath);
  for (const char16_t* token :
       {u"tok-normal\r\nX-Injected: 1", u"tok-normal\nX: 1", u"tok-normal\r"}) {
    CameraSettings model = Model(token, kKey, Now());
    ChannelOwner owner;
    EXPECT_EQ(ReadChannelList(client, model, owner), 1) << "the earlier list stays";
    EXPECT_FALSE(owner.answered);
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

  EXPECT_FALSE(CaptureMacToken(redirect, endpoints, MakeSignInState(), {}))
      << "another sign-in's redirect is not taken";
  const auto credentials = CaptureMacToken(redirect, endpoints, state, {});
  ASSERT_TRUE(credentials) << WideToUtf8(redirect);
  EXPECT_EQ(credentials->accessToken, kToken);
  EXPECT_EQ(credentials->macKey, kKey);
  EXPECT_NEAR(static_cast<double>(credentials->createdAt), static_cast<double>(Now() - 60), 30.0);

  CameraSettings model =
      Model(credentials->accessToken, credentials->macKey, credentials->createdAt);
  ChannelOwner owner;
  EXPECT_EQ(ReadChannelList(client, model, owner), 2);
}

}  // namespace
}  // namespace velmora::web
