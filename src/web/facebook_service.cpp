/*
 * Carries a Facebook sign-in from the login address to the profile, with FacebookSignIn holding
 * the state between steps. FacebookLoginPage makes the random login state, CaptureSuccessPage
 * checks the success page against it and prepares a request, and CodeExchangeJob posts that
 * request and puts the token in the model. FacebookProfileJob works from the model's token, so it
 * can also run without a preceding exchange.
 */
#include "web/facebook_service.h"

#include <velmora/build_settings.h>

#include "core/sign_in_answers.h"
#include "core/text.h"
#include "web/web_log.h"

namespace velmora::web {

std::u16string DefaultFacebookAppId() {
  return std::u16string(build::kFacebookAppId.begin(), build::kFacebookAppId.end());
}

std::u16string FacebookLoginPage(const ServiceEndpoints& endpoints, const std::u16string& appId,
                                 FacebookSignIn& state) {
  state.exchange = HttpRequestSpec{};
  state.loginState = MakeNonce();
  if (state.loginState.empty()) {
    WebLog("facebook: no random value for the login state");
    return {};
  }
  return FacebookLoginUrl(HttpsOrigin(endpoints.facebookWebHost), appId, state.loginState);
}

bool CaptureSuccessPage(const std::u16string& url, const ServiceEndpoints& endpoints,
                        const std::u16string& appId, FacebookSignIn& state) {
  const auto code =
      CodeOfSuccessPage(url, HttpsOrigin(endpoints.facebookWebHost), state.loginState);
  // Returning before the assignment keeps a request captured earlier.
  if (!code) return false;
  const FacebookExchange exchange =
      FacebookExchangeRequest(HttpsOrigin(endpoints.tokenExchangeHost), appId,
                              HttpsOrigin(endpoints.facebookWebHost), *code);
  state.exchange = HttpRequestSpec{exchange.formText, {}, exchange.url, {}};
  return true;
}

int CodeExchangeJob(HttpClient& client, CameraSettings& model, FacebookSignIn& state) {
  // The token of an earlier sign-in must not count as this exchange's result.
  state.accessToken.clear();
  // The form is empty until a success page is captured, and again after each exchange, so a
  // repeated call ends here without posting.
  if (state.exchange.form.empty()) {
    WebLog("facebook: no authorisation code to exchange");
    return 0;
  }
  std::u16string answer;
  client.HttpPostForm(state.exchange, answer);
  const std::u16string token = ReadFacebookToken(answer);
  // The code is good for one exchange only.
  state.exchange = HttpRequestSpec{};
  if (token.empty()) {
    WebLog("facebook: the exchange gave no access token");
    return 0;
  }
  state.accessToken = token;
  model.SetFacebookToken(token);
  WebLog("facebook: access token received");
  return 1;
}

// A status of 400 with "OAuthException" and code 190 in the body is a refusal; the same body with
// 429 or 500 is not. The code is looked for with and without a space after the colon, since the
// body is searched as plain text.
bool FacebookRefusal(const HttpAnswer& answer) {
  if (!answer.answered) return false;
  if (answer.status == 401) return true;
  if (answer.status < 400 || answer.status >= 500 || answer.status == 429) return false;
  const std::u16string& body = answer.body;
  if (body.find(u"OAuthException") == std::u16string::npos) return false;
  for (const char16_t* code :
       {u"\"code\":190", u"\"code\": 190", u"\"code\":102", u"\"code\": 102"}) {
    if (body.find(code) != std::u16string::npos) return true;
  }
  return false;
}

int FacebookProfileJob(HttpClient& client, const CameraSettings& model, FacebookSignIn& state) {
  state.displayName.clear();
  state.pictureUrl.clear();
  state.picture.clear();
  state.hasPicture = false;
  // Stays Unavailable when the model has no token, as no request is made then.
  state.profileAnswer = AccountAnswer::Unavailable;
  if (!model.facebookToken.empty()) {
    const HttpAnswer answer = client.ReadUrlAnswer(
        FacebookProfileUrl(HttpsOrigin(client.Endpoints().facebookGraphHost), model.facebookToken),
        {}, kMaxProfileAnswer);
    // A partial or non-200 answer becomes an empty profile, whose missing name rules out the
    // Accepted branch below.
    const FacebookProfile profile = answer.complete && answer.status == 200
                                        ? ReadFacebookProfile(answer.body)
                                        : FacebookProfile{};
    // Tested on the raw answer, so a 401 counts even if its body is incomplete.
    if (FacebookRefusal(answer)) {
      state.profileAnswer = AccountAnswer::Refused;
      WebLog("facebook: the profile was refused (HTTP " + std::to_string(answer.status) + ")");
    } else if (!profile.displayName.empty()) {
      state.profileAnswer = AccountAnswer::Accepted;
      state.displayName = profile.displayName;
      state.pictureUrl = profile.pictureUrl;
      WebLog("facebook: profile read");
    } else {
      WebLog(answer.answered ? "facebook: HTTP " + std::to_string(answer.status) +
                                   ", no readable profile; the account is kept"
                             : std::string("facebook: no profile answer; the account is kept"));
    }
  }
  // The address is set only for an accepted profile; the download's outcome does not change
  // profileAnswer.
  if (!state.pictureUrl.empty()) {
    state.hasPicture = client.DownloadToMemory(state.pictureUrl, state.picture);
  }
  // Reports whether this sign-in holds a token, not whether the profile was read: with only the
  // model's token it is 0 even after Accepted. The outcome of the read is in profileAnswer.
  return state.accessToken.empty() ? 0 : 1;
}

}  // namespace velmora::web
