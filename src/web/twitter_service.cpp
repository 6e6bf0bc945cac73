/*
 * Runs the signed exchanges of the sign-in, each through SignedRequest with a sender that passes
 * the finished request to HttpClient. TwitterSignIn carries results between the steps: a callback
 * is matched against the stored request token, and AccessTokenJob sends nothing until such a
 * callback was captured. ProfileJob signs with the tokens in the settings model, not those in the
 * state, so they must be stored there before it runs.
 */
#include "web/twitter_service.h"

#include "core/sign_in_answers.h"
#include "web/web_log.h"

namespace velmora::web {

namespace {

// The sender holds a reference to the client, so it must not outlive it.
OAuthSender SenderOf(HttpClient& client, std::size_t maxBody = kMaxBody) {
  return [&client, maxBody](const std::u16string& headerLine, const std::u16string& method,
                            const std::u16string& url) {
    return client.SendOAuthRequest(headerLine, method, url, maxBody);
  };
}

// Sends like SenderOf and keeps the last answer's status.
OAuthSender RecordingSenderOf(HttpClient& client, HttpAnswer& last,
                              std::size_t maxBody = kMaxBody) {
  // Both the client and `last` are held by reference, and each send overwrites `last`.
  return [&client, &last, maxBody](const std::u16string& headerLine, const std::u16string& method,
                                   const std::u16string& url) {
    last = client.SendOAuthRequestAnswer(headerLine, method, url, maxBody);
    // A body cut off at its limit is no answer at all.
    return last.answered && !last.tooBig ? last.body : std::u16string();
  };
}

}  // namespace

// The status decides before the body is searched: a 429 or 503 is no refusal even if its text
// names code 89, while a 403 is one only with that code. The two searches cover JSON written with
// and without a space after the colon.
bool TwitterRefusal(const HttpAnswer& answer) {
  if (!answer.answered) return false;
  if (answer.status == 401) return true;
  if (answer.status != 400 && answer.status != 403) return false;
  return answer.body.find(u"\"code\":89") != std::u16string::npos ||
         answer.body.find(u"\"code\": 89") != std::u16string::npos;
}

std::u16string TwitterOrigin(const HttpClient& client) {
  return HttpsOrigin(client.Endpoints().twitterApiHost);
}

int RequestTokenJob(HttpClient& client, const TwitterApplication& app, TwitterSignIn& state) {
  // A new sign-in starts from nothing: no token, callback or account of the
  // previous one may leak into it.
  state = TwitterSignIn{};
  const std::u16string origin = TwitterOrigin(client);
  // The empty arguments include the places where AccessTokenJob passes the request token, its
  // secret and the verifier; none of them exists yet.
  const std::u16string answer = SignedRequest(SenderOf(client), app.consumerSecret, {}, {}, {}, {},
                                              u"GET", TwitterRequestTokenUrl(origin), app.sources);
  const RequestTokenAnswer credentials = ReadRequestToken(answer);
  if (credentials.requestToken.empty()) {
    WebLog("twitter: no request token");
    return 0;
  }
  state.requestToken = credentials.requestToken;
  state.requestTokenSecret = credentials.requestTokenSecret;
  state.authorizationUrl = TwitterAuthorizeUrl(origin, state.requestToken);
  WebLog("twitter: request token received");
  return 1;
}

// The state changes only after a match, and a later matching page replaces the stored one.
bool CaptureTwitterCallback(const std::u16string& url, TwitterSignIn& state) {
  if (!CaptureCallback(url, state.requestToken)) return false;
  state.callbackUrl = url;
  state.callbackSeen = true;
  return true;
}

int AccessTokenJob(HttpClient& client, const TwitterApplication& app, TwitterSignIn& state) {
  // Cleared before the callback check, so that even a run that sends nothing leaves no token from
  // an earlier one.
  state.accessToken.clear();
  state.accessTokenSecret.clear();
  state.screenName.clear();
  // Only the page's address was kept, so it is parsed again here to get the verifier.
  const auto callback =
      state.callbackSeen ? CaptureCallback(state.callbackUrl, state.requestToken) : std::nullopt;
  if (!callback) {
    WebLog("twitter: no callback with a verifier for this sign-in");
    return 0;
  }
  const std::u16string answer = SignedRequest(
      SenderOf(client), app.consumerSecret, state.requestToken, state.requestTokenSecret, {},
      callback->verifier, u"GET", TwitterAccessTokenUrl(TwitterOrigin(client)), app.sources);
  const AccessTokenAnswer credentials = ReadAccessToken(answer);
  if (credentials.accessToken.empty()) {
    WebLog("twitter: no access token");
    return 0;
  }
  state.accessToken = credentials.accessToken;
  state.accessTokenSecret = credentials.accessTokenSecret;
  state.screenName = credentials.screenName;
  WebLog("twitter: access token received");
  return 1;
}

int ProfileJob(HttpClient& client, const TwitterApplication& app, const CameraSettings& model,
               TwitterSignIn& state) {
  // The screen name is not cleared with the rest, since the result at the end depends on it.
  state.displayName.clear();
  state.pictureUrl.clear();
  state.picture.clear();
  state.hasPicture = false;
  state.profileRefused = false;
  state.profileAnswer = AccountAnswer::Unavailable;
  // SignedRequest returns only text, so the status and completeness of the answer are kept here
  // for the checks below.
  HttpAnswer last;
  const std::u16string answer =
      SignedRequest(RecordingSenderOf(client, last, kMaxProfileAnswer), app.consumerSecret,
                    model.twitterToken, model.twitterTokenSecret, {}, {}, u"GET",
                    TwitterProfileUrl(TwitterOrigin(client)), app.sources);
  // An error page or a body cut short is never parsed as a profile, even if its text would look
  // like one.
  const auto profile =
      last.complete && last.status == 200 ? ReadTwitterProfile(answer) : std::nullopt;
  if (TwitterRefusal(last)) {
    state.profileAnswer = AccountAnswer::Refused;
    state.profileRefused = true;
    WebLog("twitter: the profile was refused (HTTP " + std::to_string(last.status) + ")");
  } else if (profile) {
    state.profileAnswer = AccountAnswer::Accepted;
    state.displayName = profile->displayName;
    // A profile without a screen name keeps the one the access token came with.
    if (!profile->screenName.empty()) state.screenName = profile->screenName;
    state.pictureUrl = profile->pictureUrl;
    WebLog("twitter: profile read");
  } else {
    WebLog(last.answered ? "twitter: HTTP " + std::to_string(last.status) +
                               ", no readable profile; the account is kept"
                         : std::string("twitter: no profile answer; the account is kept"));
  }
  // The address is set only by an accepted profile. A failed download shows in hasPicture alone
  // and does not fail the job.
  if (!state.pictureUrl.empty()) {
    state.hasPicture = client.DownloadToMemory(state.pictureUrl, state.picture);
  }
  // With a screen name already known, a 503 still gives 1 and a 401 gives 0.
  return state.profileRefused || state.screenName.empty() ? 0 : 1;
}

}  // namespace velmora::web
