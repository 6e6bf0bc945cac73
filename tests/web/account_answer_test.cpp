// Which answers to an account read sign the account out: the three services'
// reads (channel list, Twitter profile, Facebook profile) against the local
// service answering 401, the service's OAuth error for a revoked token, 500,
// 503, 429, an HTML page with 200, a cut-off body and silence. Only the first
// two are refusals; everything else keeps the account.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/text.h"
#include "support/local_service.h"
#include "web/facebook_service.h"
#include "web/streaming_service.h"
#include "web/twitter_service.h"

namespace velmora::web {
namespace {

using testing::LocalService;

// Gives the enumerator as a word for the failure message at the end of OnlyARefusalSignsOut. The
// switch has no default, so the "?" after it is reached only by a value that is none of the three.
const char* Name(AccountAnswer answer) {
  switch (answer) {
    case AccountAnswer::Accepted:
      return "accepted";
    case AccountAnswer::Refused:
      return "refused";
    case AccountAnswer::Unavailable:
      return "unavailable";
  }
  return "?";
}

// The account read of one service with the local service's token for `mode`.
AccountAnswer ReadAccount(const std::string& service, const std::string& mode, HttpClient& client) {
  // The mode travels inside the token: "tok-answer-" plus "401" is what selects the server's
  // behaviour. The MAC key and the creation time 0 are fillers, since these answers do not hang on
  // a valid signature.
  if (service == "streaming") {
    return ReadChannels(client, MacCredentials{Utf8ToWide("tok-answer-" + mode), u"any-key", 0})
        .answer;
  }
  if (service == "twitter") {
    TwitterApplication app;
    app.consumerSecret = testing::kConsumerSecret;
    // The consumer key and secret are the ones the local service shares with the tests.
    app.sources.consumerKey = testing::kConsumerKey;
    CameraSettings model;
    model.twitterToken = Utf8ToWide("tw-answer-" + mode);
    model.twitterTokenSecret = u"any-secret";
    TwitterSignIn state;
    state.screenName = u"kept";
    ProfileJob(client, app, model, state);
    // The job reports a refusal twice, as a flag and as an answer. Both must agree in every mode,
    // or a caller reading one of them would sign out while the other says keep.
    EXPECT_EQ(state.profileRefused, state.profileAnswer == AccountAnswer::Refused);
    return state.profileAnswer;
  }
  // Every name other than the two above ends here, so a misspelt service would silently be read as
  // Facebook.
  CameraSettings model;
  model.facebookToken = Utf8ToWide("fb-answer-" + mode);
  FacebookSignIn state;
  FacebookProfileJob(client, model, state);
  return state.profileAnswer;
}

TEST(AccountAnswers, OnlyARefusalSignsOut) {
  LocalService* service = LocalService::Get();
  ASSERT_NE(service, nullptr);
  FixedProxySource noProxy({});
  // Two seconds for the silent server.
  HttpClient client(service->Endpoints(), noProxy, std::chrono::seconds(2));
  struct Case {
    const char* mode;
    AccountAnswer expected;
  };
  const Case cases[] = {
      {"401", AccountAnswer::Refused},     {"oauth", AccountAnswer::Refused},
      {"500", AccountAnswer::Unavailable}, {"503", AccountAnswer::Unavailable},
      {"429", AccountAnswer::Unavailable}, {"html", AccountAnswer::Unavailable},
      {"cut", AccountAnswer::Unavailable}, {"silent", AccountAnswer::Unavailable},
  };
  // Three services times eight modes makes 24 reads, all through one client, so a cut-off or
  // silent answer must not spoil the read that follows it.
  for (const char* svc : {"streaming", "twitter", "facebook"}) {
    for (const Case& c : cases) {
      const AccountAnswer got = ReadAccount(svc, c.mode, client);
      EXPECT_EQ(got, c.expected) << svc << " answering " << c.mode << ": " << Name(got);
    }
  }
}

// Calls the three refusal predicates directly on hand-made answers, without a server, to pin which
// error body belongs to which service.
TEST(AccountAnswers, RefusalNeedsTheServicesOwnError) {
  struct Case {
    const char* what;
    HttpAnswer answer;
    bool streaming, twitter, facebook;
  };
  // Neighbouring rows differ in one detail: Twitter code 89 refuses while 88 does not, and Graph
  // code 190 refuses while 4 does not, although both carry the type OAuthException. The 500 and
  // 429 rows hold bodies that resemble refusals, so the status has to be weighed before the body.
  const Case cases[] = {
      {"401", {true, true, 401, u"whatever"}, true, true, true},
      {"nothing", {false, false, 0, u""}, false, false, false},
      {"400 without an OAuth error", {true, true, 400, u"<html>bad</html>"}, false, false, false},
      {"403 invalid_token",
       {true, true, 403, u"{\"error\":\"invalid_token\"}"},
       true,
       false,
       false},
      {"400 Twitter code 89",
       {true, true, 400, u"{\"errors\":[{\"code\":89}]}"},
       false,
       true,
       false},
      {"400 Twitter rate limit code 88",
       {true, true, 400, u"{\"errors\":[{\"code\":88}]}"},
       false,
       false,
       false},
      {"400 Graph OAuthException 190",
       {true, true, 400, u"{\"error\":{\"type\":\"OAuthException\",\"code\":190}}"},
       false,
       false,
       true},
      {"Graph OAuthException 4 (rate limit)",
       {true, true, 400, u"{\"error\":{\"type\":\"OAuthException\",\"code\":4}}"},
       false,
       false,
       false},
      {"500 with an OAuth-looking body",
       {true, true, 500, u"{\"error\":\"invalid_token\",\"type\":\"OAuthException\",\"code\":190}"},
       false,
       false,
       false},
      {"429", {true, true, 429, u"{\"errors\":[{\"code\":89}]}"}, false, false, false},
  };
  // Each answer goes to all three predicates, which also proves that one service's error is not
  // taken for another's.
  for (const Case& c : cases) {
    EXPECT_EQ(StreamingRefusal(c.answer), c.streaming) << c.what;
    EXPECT_EQ(TwitterRefusal(c.answer), c.twitter) << c.what;
    EXPECT_EQ(FacebookRefusal(c.answer), c.facebook) << c.what;
  }
}

}  // namespace
}  // namespace velmora::web
