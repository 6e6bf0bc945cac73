// The Twitter and Facebook sign-in jobs against the local service, which
// checks every Twitter request's OAuth 1.0a signature and plays Facebook's
// login dialog, the token-exchange server and the Graph profile.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>

#include "collecting_log.h"
#include "core/sign_in_answers.h"
#include "core/text.h"
#include "support/local_service.h"
#include "web/facebook_service.h"
#include "web/twitter_service.h"
#include "web/web_log.h"

namespace velmora::web {
namespace {

using testing::CollectingLog;
using testing::Hits;
using testing::LocalService;

// Stands in for the owner of the settings and counts the notifications, so a test can tell that a
// stored token was announced exactly once and a failed exchange not at all.
class CountingOwner : public SettingsOwner {
 public:
  void RefreshStatus() override { ++refreshed; }
  int refreshed = 0;
};

// The link of a page the local service shows after a redirect: the address
// the browser ended on (its href, with "&amp;" written back as "&").
std::u16string LinkOfPage(const std::u16string& page, const std::u16string& id) {
  // The href must follow the id directly, separated by one blank, as in id="done" href="...". A
  // page without that id gives an empty link, which the capture functions then have to turn down.
  const std::u16string start = u"id=\"" + id + u"\" href=\"";
  const auto from = page.find(start);
  if (from == std::u16string::npos) return {};
  const auto begin = from + start.size();
  std::u16string link = page.substr(begin, page.find(u'"', begin) - begin);
  // The search goes on one place after the '&' just written, so each escape is undone once:
  // "&amp;amp;" becomes "&amp;" and not "&".
  for (auto at = link.find(u"&amp;"); at != std::u16string::npos;
       at = link.find(u"&amp;", at + 1)) {
    link.replace(at, 5, u"&");
  }
  return link;
}

// Checks the first four bytes of the eight-byte PNG signature and asks for more than eight bytes,
// so a bare signature does not count as a picture. The size comes first, which keeps the indexing
// valid for empty and short blocks.
bool IsPng(const std::vector<std::uint8_t>& block) {
  return block.size() > 8 && block[0] == 0x89 && block[1] == 'P' && block[2] == 'N' &&
         block[3] == 'G';
}

// Holds what the sign-in jobs need: the local service, an application whose key and secret that
// service accepts, and a proxy source. Tests that want a refusal change a copy of the application
// or build their own, and leave this one alone.
class SocialSignInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    service_ = LocalService::Get();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use a
    // null service.
    ASSERT_NE(service_, nullptr) << "the local HTTPS service did not start";
    app_.consumerSecret = testing::kConsumerSecret;
    app_.sources.consumerKey = testing::kConsumerKey;
  }
  HttpClient Client() {
    return HttpClient(service_->Endpoints(), noProxy_, std::chrono::seconds(20));
  }

  // Jobs 0 and the browser: a request token and the captured callback.
  void Authorise(HttpClient& client, TwitterSignIn& state) {
    // The ASSERT macros return from the function they stand in, which is why this helper returns
    // void. The three steps build on each other: the job fills in the authorisation address,
    // reading it yields the page the browser would end on, and that page's link carries the
    // verifier.
    ASSERT_EQ(RequestTokenJob(client, app_, state), 1);
    const auto page = client.ReadUrl(state.authorizationUrl, {});
    ASSERT_TRUE(page);
    ASSERT_TRUE(CaptureTwitterCallback(LinkOfPage(*page, u"callback"), state)) << WideToUtf8(*page);
  }

  LocalService* service_ = nullptr;
  FixedProxySource noProxy_{{}};
  TwitterApplication app_;
};

// ---- Twitter ------------------------------------------------------------------

TEST_F(SocialSignInTest, TwitterChainFromRequestTokenToPicture) {
  CollectingLog log;
  SetWebLogSink(&log);
  HttpClient client = Client();
  TwitterSignIn state;
  Authorise(client, state);
  EXPECT_EQ(
      WideToUtf8(state.authorizationUrl),
      "https://twitter.velmora.test/oauth/authorize?oauth_token=" + WideToUtf8(state.requestToken));
  EXPECT_FALSE(state.requestTokenSecret.empty());
  // Pages that are not this sign-in's callback change nothing.
  const std::u16string callback = state.callbackUrl;
  // The first address has the right token but no verifier, the second a verifier but another
  // token. Both parts must fit before a callback is taken.
  EXPECT_FALSE(CaptureTwitterCallback(
      u"https://twitter.velmora.test/oauth/callback?oauth_token=" + state.requestToken, state));
  EXPECT_FALSE(CaptureTwitterCallback(
      u"https://twitter.velmora.test/oauth/callback?oauth_token=other&oauth_verifier=v1", state));
  EXPECT_EQ(state.callbackUrl, callback);

  ASSERT_EQ(AccessTokenJob(client, app_, state), 1);
  EXPECT_FALSE(state.accessTokenSecret.empty());
  EXPECT_EQ(state.screenName, u"velmora_demo");

  CameraSettings model;
  // ProfileJob signs with the token and secret in the model, not those in the sign-in state, so
  // they are carried over by hand here.
  model.SetTwitterToken(state.accessToken);
  model.twitterTokenSecret = state.accessTokenSecret;
  // The service keeps counting across requests, so only the difference from this value says how
  // often the picture was fetched.
  const int pictures = Hits("/pictures/twitter.png");
  ASSERT_EQ(ProfileJob(client, app_, model, state), 1);
  // The name holds an accented letter and double quotes, so it comes out right only if the escapes
  // are decoded and an inner quote does not end the string.
  EXPECT_EQ(state.displayName, u"Ren\u00e9e \"Rae\" Demo");
  EXPECT_EQ(state.screenName, u"velmora_demo");
  EXPECT_EQ(state.pictureUrl, u"https://twitter.velmora.test/pictures/twitter.png");
  EXPECT_TRUE(state.hasPicture);
  EXPECT_TRUE(IsPng(state.picture));
  EXPECT_FALSE(state.profileRefused);
  EXPECT_EQ(Hits("/pictures/twitter.png"), pictures + 1);

  // The request token was good for one exchange.
  TwitterSignIn replay = state;
  // The copy still has its old access token when the job starts; after the refusal it must be
  // empty, so a failed exchange cannot pass off an earlier token as new.
  EXPECT_EQ(AccessTokenJob(client, app_, replay), 0);
  EXPECT_TRUE(replay.accessToken.empty());
  SetWebLogSink(nullptr);

  const std::string text = log.Text();
  // Shows that the log really received text. Without this, the searches for secrets below would
  // also succeed on an empty log.
  EXPECT_NE(text.find("twitter: access token received"), std::string::npos) << text;
  const std::u16string secrets[] = {state.requestToken,
                                    state.requestTokenSecret,
                                    state.accessToken,
                                    state.accessTokenSecret,
                                    testing::kConsumerSecret,
                                    testing::kConsumerKey,
                                    CaptureCallback(callback, state.requestToken)->verifier};
  for (const auto& secret : secrets) {
    // An empty string is found at position 0 of any text, so an empty secret would look like a
    // leak below; this check names the real cause.
    ASSERT_FALSE(secret.empty());
    EXPECT_EQ(text.find(WideToUtf8(secret)), std::string::npos) << text;
  }
}

TEST_F(SocialSignInTest, TwitterRefusesBadSignaturesAndTheJobsReportFailure) {
  HttpClient client = Client();
  struct Case {
    const char* name;
    std::u16string consumerKey;
    std::u16string consumerSecret;
  };
  // Each case spoils one half of the credentials and keeps the other valid, so a refusal can be
  // traced to that half.
  const Case cases[] = {
      {"wrong consumer secret", testing::kConsumerKey, u"WrongConsumerSecret00000000000000000042"},
      {"unknown consumer key", u"SomeoneElsesKey000042", testing::kConsumerSecret},
      {"no consumer secret", testing::kConsumerKey, u""},
  };
  for (const Case& c : cases) {
    TwitterApplication app;
    app.sources.consumerKey = c.consumerKey;
    app.consumerSecret = c.consumerSecret;
    TwitterSignIn state;
    // Starts with the address of an earlier sign-in. The failed job must clear it, or the browser
    // could be sent to a page for an old token.
    state.authorizationUrl = u"https://twitter.velmora.test/oauth/authorize?oauth_token=old";
    EXPECT_EQ(RequestTokenJob(client, app, state), 0) << c.name;
    EXPECT_TRUE(state.requestToken.empty()) << c.name;
    EXPECT_TRUE(state.authorizationUrl.empty()) << c.name;
  }

  // A request sent again with the same nonce and timestamp is a replay.
  TwitterApplication replaying = app_;
  const std::u16string nonce = MakeNonce();
  const std::u16string timestamp = MakeTimestamp();
  // Replaces the sources of nonce and timestamp with fixed values, captured by copy, so two
  // requests are signed alike. The first must succeed: that shows the fixed values are acceptable
  // in themselves and only their second use is refused.
  replaying.sources.nonce = [nonce] { return nonce; };
  replaying.sources.timestamp = [timestamp] { return timestamp; };
  TwitterSignIn first, second;
  EXPECT_EQ(RequestTokenJob(client, replaying, first), 1);
  EXPECT_EQ(RequestTokenJob(client, replaying, second), 0);

  // Token credentials signed with another request-token secret.
  TwitterSignIn state;
  Authorise(client, state);
  // In OAuth 1.0a the token secret is part of the signing key, so one extra character gives a
  // different signature although the token and verifier are still right.
  state.requestTokenSecret += u"x";
  EXPECT_EQ(AccessTokenJob(client, app_, state), 0);
  EXPECT_TRUE(state.accessToken.empty());
  EXPECT_TRUE(state.screenName.empty());
}

TEST_F(SocialSignInTest, TwitterAccessTokenNeedsThisSignInsCallback) {
  HttpClient client = Client();
  TwitterSignIn state;
  ASSERT_EQ(RequestTokenJob(client, app_, state), 1);
  // Taken before both attempts, so the last check covers them together and shows that they failed
  // without a request being sent.
  const int before = Hits("/oauth/access_token");
  EXPECT_EQ(AccessTokenJob(client, app_, state), 0) << "no callback captured";
  // A callback of an earlier sign-in does not carry over to a new one.
  TwitterSignIn earlier;
  Authorise(client, earlier);
  // Runs the first job again on a state that already has a captured callback. The new request
  // token must reset callbackSeen, because the old verifier belongs to the old token.
  ASSERT_EQ(RequestTokenJob(client, app_, earlier), 1);
  EXPECT_FALSE(earlier.callbackSeen);
  EXPECT_EQ(AccessTokenJob(client, app_, earlier), 0);
  EXPECT_EQ(Hits("/oauth/access_token"), before) << "nothing is sent without a verifier";
}

TEST_F(SocialSignInTest, TwitterMalformedRequestTokenAnswersGiveNoAuthorisationPage) {
  HttpClient client = Client();
  // Only the consumer key differs from the working application, so it is what makes the service
  // send these answers. Signing in must stop here, since an authorisation address without a token
  // leads nowhere.
  for (const char16_t* key : {u"BROKENNOTOKEN00000000", u"BROKENHTMLPAGE0000000"}) {
    TwitterApplication app = app_;
    app.sources.consumerKey = key;
    TwitterSignIn state;
    EXPECT_EQ(RequestTokenJob(client, app, state), 0) << WideToUtf8(key);
    EXPECT_TRUE(state.requestToken.empty());
    EXPECT_TRUE(state.authorizationUrl.empty());
  }
}

TEST_F(SocialSignInTest, TwitterProfileAnswers) {
  HttpClient client = Client();
  struct Case {
    const char* name;
    std::u16string token;
    std::u16string secret;
    int result;
    std::u16string displayName;
    std::u16string screenName;  // after job 1 gave "from_job_1"
    bool picture;
    bool refused;
  };
  // A result of 0 goes with a refused token. An answer that merely lacks something, or breaks off
  // inside the name, still gives 1: the account stays and only the parts that could be read are
  // filled in.
  const Case cases[] = {
      {"token the server does not know", u"at-revoked", u"as-revoked", 0, u"", u"from_job_1", false,
       true},
      {"right token, wrong secret", u"tw-no-picture", u"wrong-secret", 0, u"", u"from_job_1", false,
       true},
      {"answer without a name keeps the account", u"tw-no-name", u"tw-no-name-secret", 1, u"",
       u"from_job_1", false, false},
      {"no screen name keeps job 1's", u"tw-no-screen-name", u"tw-no-screen-name-secret", 1,
       u"Ren\u00e9e \"Rae\" Demo", u"from_job_1", true, false},
      {"no picture", u"tw-no-picture", u"tw-no-picture-secret", 1, u"Ren\u00e9e \"Rae\" Demo",
       u"velmora_demo", false, false},
      {"answer cut off inside the name", u"tw-not-closed", u"tw-not-closed-secret", 1, u"",
       u"from_job_1", false, false},
  };
  for (const Case& c : cases) {
    CameraSettings model;
    model.twitterToken = c.token;
    model.twitterTokenSecret = c.secret;
    TwitterSignIn state;
    // The state starts with leftovers to show what the job clears. The display name and picture
    // must be replaced or emptied in every case, while the screen name from job 1 stays unless the
    // answer brings its own.
    state.screenName = u"from_job_1";
    state.displayName = u"stale";
    state.picture = {1, 2, 3};
    state.hasPicture = true;
    EXPECT_EQ(ProfileJob(client, app_, model, state), c.result) << c.name;
    EXPECT_EQ(state.displayName, c.displayName) << c.name;
    EXPECT_EQ(state.screenName, c.screenName) << c.name;
    EXPECT_EQ(state.hasPicture, c.picture) << c.name;
    // The flag and the bytes must agree. The old three-byte block can never pass as a PNG, so a
    // true result means that a new picture was stored.
    EXPECT_EQ(IsPng(state.picture), c.picture) << c.name;
    EXPECT_EQ(state.profileRefused, c.refused) << c.name;
  }
}

// A profile answer is bounded in size, and reading one with a great many
// distinct escapes takes little time (a job kept busy for minutes would keep
// the window from closing).
TEST_F(SocialSignInTest, TwitterProfilesOfHostileSize) {
  HttpClient client = Client();
  struct Case {
    const char* name;
    const char16_t* token;
    std::size_t nameLength;  // 0: no profile taken
  };
  const Case cases[] = {
      {"150 000 escapes, under the size bound", u"tw-many-escapes", 150000},
      {"several megabytes", u"tw-oversized", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CameraSettings model;
    model.twitterToken = c.token;
    model.twitterTokenSecret = std::u16string(c.token) + u"-secret";
    TwitterSignIn state;
    state.screenName = u"from_job_1";
    const auto start = std::chrono::steady_clock::now();
    // The result is 1 for the oversized answer too: it is treated as a profile that could not be
    // read, not as a refused token, so the account is kept.
    EXPECT_EQ(ProfileJob(client, app_, model, state), 1);
    // The steady clock is used because a change of the system time during the download cannot
    // distort the measured span.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_FALSE(state.profileRefused) << "an answer too large is no refusal";
    // This has to be fatal, as the lines below index up to 35000 and need a name of the full
    // length.
    ASSERT_EQ(state.displayName.size(), c.nameLength);
    if (c.nameLength > 0) {
      // The name runs through 35000 different characters from U+4E00 and then starts over. Index
      // 34999 is 19968 + 34999 = 54967, or U+D6B7, still below the surrogates at U+D800, so every
      // character takes one UTF-16 unit and the size equals the number of escapes. So many
      // distinct values defeat a decoder that handles each different escape with a pass over the
      // whole text.
      EXPECT_EQ(state.displayName[0], u'\u4e00');
      EXPECT_EQ(state.displayName[34999], u'\u4e00' + 34999);
      EXPECT_EQ(state.displayName[35000], u'\u4e00');
      EXPECT_EQ(state.screenName, u"velmora_demo");
    } else {
      EXPECT_EQ(state.screenName, u"from_job_1");
    }
  }
}

TEST_F(SocialSignInTest, TwitterProfileWithoutConnectionKeepsTheScreenName) {
  ServiceEndpoints endpoints = service_->Endpoints();
  // Sends the Twitter host to port 1 of the local machine, where no service is expected, so the
  // connection fails. The endpoints are a copy, which leaves the shared service's own settings as
  // they were.
  endpoints.connectTo = {"twitter.velmora.test:443:127.0.0.1:1"};
  HttpClient client(endpoints, noProxy_, std::chrono::seconds(5));
  CameraSettings model;
  model.twitterToken = u"tw-no-picture";
  model.twitterTokenSecret = u"tw-no-picture-secret";
  TwitterSignIn state;
  state.screenName = u"from_job_1";
  // A failed connection says nothing about the token, so the job reports 1 and does not mark the
  // profile as refused, unlike the answer to a revoked token.
  EXPECT_EQ(ProfileJob(client, app_, model, state), 1);
  EXPECT_EQ(state.screenName, u"from_job_1");
  EXPECT_FALSE(state.profileRefused);
  EXPECT_FALSE(state.hasPicture);
}

// ---- Facebook ----------------------------------------------------------------

TEST_F(SocialSignInTest, FacebookCodeExchangeAndProfile) {
  CollectingLog log;
  SetWebLogSink(&log);
  HttpClient client = Client();
  FacebookSignIn state;
  // Building the login address also stores a new loginState in the sign-in. The success page has
  // to bring that value back, which ties the page to this one attempt.
  const std::u16string login =
      FacebookLoginPage(service_->Endpoints(), testing::kFacebookAppId, state);
  ASSERT_EQ(state.loginState.size(), 17u);
  const auto page = client.ReadUrl(login, {});
  ASSERT_TRUE(page);
  const std::u16string success = LinkOfPage(*page, u"done");
  // A second sign-in has its own loginState, so the page of the first must not fit it. It is tried
  // before the real capture, which shows that the page is refused for its state and not because it
  // was used already.
  FacebookSignIn other;
  FacebookLoginPage(service_->Endpoints(), testing::kFacebookAppId, other);
  EXPECT_FALSE(CaptureSuccessPage(success, service_->Endpoints(), testing::kFacebookAppId, other))
      << "the page of another sign-in is not taken";
  ASSERT_TRUE(CaptureSuccessPage(success, service_->Endpoints(), testing::kFacebookAppId, state))
      << WideToUtf8(*page);
  EXPECT_EQ(WideToUtf8(state.exchange.url), "https://exchange.velmora.test/uiic/facebook_2/token");

  CameraSettings model;
  CountingOwner owner;
  model.owner = &owner;
  // One run fills in both the sign-in state and the model, and tells the owner once; the checks
  // below cover all three.
  ASSERT_EQ(CodeExchangeJob(client, model, state), 1);
  EXPECT_FALSE(state.accessToken.empty());
  EXPECT_EQ(model.facebookToken, state.accessToken);
  EXPECT_EQ(owner.refreshed, 1);

  const int pictures = Hits("/pictures/facebook.png");
  ASSERT_EQ(FacebookProfileJob(client, model, state), 1);
  EXPECT_EQ(state.displayName, u"Zo\u00eb \"Zed\" Demo");
  EXPECT_EQ(state.pictureUrl, u"https://graph.velmora.test/pictures/facebook.png");
  EXPECT_TRUE(state.hasPicture);
  EXPECT_TRUE(IsPng(state.picture));
  EXPECT_EQ(Hits("/pictures/facebook.png"), pictures + 1);

  // The code was used up: a second run sends nothing and reports failure,
  // and the model keeps the token it has.
  const std::u16string token = state.accessToken;
  // Compared with the copy of the token taken above, since a failed exchange empties the token in
  // the sign-in state while the model must keep its own.
  EXPECT_EQ(CodeExchangeJob(client, model, state), 0);
  EXPECT_EQ(model.facebookToken, token);
  SetWebLogSink(nullptr);

  const std::string text = log.Text();
  EXPECT_NE(text.find("facebook: profile read"), std::string::npos) << text;
  // Takes the code out of the success page again, because the form that carried it is gone after
  // the exchange. The page was accepted earlier with the same state, so a code is there to
  // dereference.
  const std::u16string code =
      *CodeOfSuccessPage(success, u"https://facebook.velmora.test", state.loginState);
  EXPECT_EQ(text.find(WideToUtf8(token)), std::string::npos) << text;
  EXPECT_EQ(text.find(WideToUtf8(code)), std::string::npos) << text;
}

TEST_F(SocialSignInTest, FacebookSuccessPageOnlyWithACodeAndThisSignInsState) {
  // Nothing is sent in this test; the addresses are only taken apart, so no client is needed.
  const ServiceEndpoints& endpoints = service_->Endpoints();
  const std::u16string success = u"https://facebook.velmora.test/connect/login_success.html";
  FacebookSignIn signIn;
  FacebookLoginPage(endpoints, testing::kFacebookAppId, signIn);
  const std::u16string state = u"&state=" + signIn.loginState;
  struct Case {
    std::u16string url;
    const char* code;  // as it goes into the exchange body; nullptr: not taken
  };
  // The state must match as a whole: an added "x" is refused, and so is the right value when a
  // different one stands before it. Host and path must both be those of the success page. A
  // fragment such as "#_=_" does not become part of the state, and foreign client_id or
  // redirect_uri values in the address do not reach the exchange body.
  const Case cases[] = {
      {success + u"?code=abc" + state, "abc"},
      {success + u"?code=abc" + state + u"#_=_", "abc"},
      {success + u"?code=C&client_id=999&redirect_uri=x" + state, "C"},
      {success + u"?code=a%2Bb%26c%3D" + state, "a%2Bb%26c%3D"},
      {success + u"?code=abc", nullptr},
      {success + u"?code=abc&state=" + signIn.loginState + u"x", nullptr},
      {success + u"?code=abc&state=S&state=" + signIn.loginState, nullptr},
      {success + u"?error_reason=user_denied&error=access_denied" + state, nullptr},
      {success + u"?code=" + state, nullptr},
      {success, nullptr},
      {u"https://evil.velmora.test/connect/login_success.html?code=abc" + state, nullptr},
      {u"https://facebook.velmora.test/dialog/oauth?code=abc" + state, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.url));
    FacebookSignIn attempt;
    // Each address gets a fresh sign-in with the same loginState, so a capture that succeeded
    // cannot influence the next case.
    attempt.loginState = signIn.loginState;
    EXPECT_EQ(CaptureSuccessPage(c.url, endpoints, u"123", attempt), c.code != nullptr);
    if (c.code == nullptr) {
      EXPECT_TRUE(attempt.exchange.form.empty());
    } else {
      // The code goes into the body as it was escaped in the address. Decoded, "a%2Bb%26c%3D"
      // would be "a+b&c=", whose '&' would start a new form field; escaped again, its '%' signs
      // would turn into "%25".
      EXPECT_EQ(WideToUtf8(attempt.exchange.form),
                "client_id=123&redirect_uri=https%3A%2F%2Ffacebook.velmora.test%2Fconnect%2F"
                "login_success.html&code=" +
                    std::string(c.code));
    }
  }
}

TEST_F(SocialSignInTest, FacebookFailedExchangesLeaveTheModelAlone) {
  HttpClient client = Client();
  const char16_t* codes[] = {u"code-no-expires", u"code-no-token", u"code-empty",
                             u"code-never-issued"};
  for (const char16_t* code : codes) {
    FacebookSignIn state;
    state.accessToken = u"from-an-earlier-sign-in";
    // Set by hand so that the success address below can name a matching state without a login page
    // being built first.
    state.loginState = u"S1";
    ASSERT_TRUE(
        CaptureSuccessPage(u"https://facebook.velmora.test/connect/login_success.html?code=" +
                               std::u16string(code) + u"&state=S1",
                           service_->Endpoints(), testing::kFacebookAppId, state));
    CameraSettings model;
    // Model and sign-in state start with different tokens, since a failure treats them
    // differently: the state's token is emptied, while the model keeps the one that may still work
    // and its owner is not told of any change.
    model.facebookToken = u"earlier-token";
    CountingOwner owner;
    model.owner = &owner;
    EXPECT_EQ(CodeExchangeJob(client, model, state), 0) << WideToUtf8(code);
    EXPECT_TRUE(state.accessToken.empty()) << WideToUtf8(code);
    EXPECT_EQ(model.facebookToken, u"earlier-token") << WideToUtf8(code);
    EXPECT_EQ(owner.refreshed, 0) << WideToUtf8(code);
  }
}

TEST_F(SocialSignInTest, FacebookProfileWithARefusedTokenStaysEmpty) {
  HttpClient client = Client();
  CameraSettings model;
  model.facebookToken = u"fb-revoked";
  FacebookSignIn state;
  state.displayName = u"stale";
  // A picture address left from before. The job must drop it along with the name; the unchanged
  // hit count shows that it was not fetched after the refusal.
  state.pictureUrl = u"https://graph.velmora.test/pictures/stale.png";
  const int before = Hits("/pictures/stale.png");
  EXPECT_EQ(FacebookProfileJob(client, model, state), 0);
  EXPECT_TRUE(state.displayName.empty());
  EXPECT_TRUE(state.pictureUrl.empty());
  EXPECT_FALSE(state.hasPicture);
  EXPECT_EQ(Hits("/pictures/stale.png"), before);
}

}  // namespace
}  // namespace velmora::web
