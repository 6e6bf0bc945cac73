// The Facebook sign-in's jobs without a window. The login dialog in the
// browser ends on Facebook's success page with an authorisation code;
// CaptureSuccessPage (the browser's handler) turns it into the request to the
// maker's token-exchange server. Job 2 (CodeExchangeJob) posts it and stores
// the access token; job 5 (FacebookProfileJob) reads the account's name and
// picture from the Graph API. Each job returns the value its window message
// carries (1 success, 0 failure).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/camera_settings.h"
#include "web/account_answer.h"
#include "web/http_client.h"

namespace velmora::web {

// The application id the program is built with.
std::u16string DefaultFacebookAppId();

struct FacebookSignIn {
  // The browser: the random state of the login dialog it opened, and the
  // token-exchange request built from the success page.
  std::u16string loginState;
  HttpRequestSpec exchange;
  // Job 2.
  std::u16string accessToken;
  // Job 5.
  std::u16string displayName;
  std::u16string pictureUrl;
  std::vector<std::uint8_t> picture;
  bool hasPicture = false;
  // What job 5's answer means for the account: Refused for 401 or the Graph
  // API's OAuth error for an invalid token; Unavailable for no answer, 5xx,
  // 429 and anything that is no profile.
  AccountAnswer profileAnswer = AccountAnswer::Unavailable;
};

// Whether a Graph API answer refuses the token: 401, or a 4xx whose error is
// an "OAuthException" with code 190 (invalid or expired access token) or 102
// (session invalid).
bool FacebookRefusal(const HttpAnswer& answer);

// The login dialog the browser opens first, with a fresh random state kept
// in `state.loginState` (an earlier exchange request is dropped). Empty when
// no random state could be made.
std::u16string FacebookLoginPage(const ServiceEndpoints& endpoints, const std::u16string& appId,
                                 FacebookSignIn& state);

// Browser handler: when `url` is the success page with a code and the state
// of the login dialog this sign-in opened, keeps the exchange request for it
// and returns true; any other page (the success page with an error, or one
// meant for another sign-in, included) changes nothing.
bool CaptureSuccessPage(const std::u16string& url, const ServiceEndpoints& endpoints,
                        const std::u16string& appId, FacebookSignIn& state);

// Job 2: posts the exchange request and reads "access_token=...&expires=".
// A token goes to the sign-in and, through its setter, to the model's
// facebookToken; a failed exchange leaves the model as it was. 1 when this
// exchange gave a token.
int CodeExchangeJob(HttpClient& client, CameraSettings& model, FacebookSignIn& state);

// Job 5: reads the first line of the Graph profile with the model's
// facebookToken, then downloads the picture. 1 when the sign-in holds an
// access token.
int FacebookProfileJob(HttpClient& client, const CameraSettings& model, FacebookSignIn& state);

}  // namespace velmora::web
