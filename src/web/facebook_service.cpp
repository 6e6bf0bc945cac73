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

int FacebookProfileJob(HttpClient& client, const CameraSettings& model, FacebookSignIn& state) {
  state.displayName.clear();
  state.pictureUrl.clear();
  state.picture.clear();
  state.hasPicture = false;
  state.profileAnswered = false;
  if (!model.facebookToken.empty()) {
    const auto body = client.ReadUrl(
        FacebookProfileUrl(HttpsOrigin(client.Endpoints().facebookGraphHost), model.facebookToken),
        {}, kMaxProfileAnswer);
    if (body) {
      state.profileAnswered = true;
      const FacebookProfile profile = ReadFacebookProfile(*body);
      state.displayName = profile.displayName;
      state.pictureUrl = profile.pictureUrl;
      WebLog(profile.displayName.empty() ? "facebook: the answer held no profile"
                                         : "facebook: profile read");
    } else {
      WebLog("facebook: no profile answer");
    }
  }
  if (!state.pictureUrl.empty()) {
    state.hasPicture = client.DownloadToMemory(state.pictureUrl, state.picture);
  }
  return state.accessToken.empty() ? 0 : 1;
}

}  // namespace velmora::web
