// The Twitter sign-in's jobs without a window: temporary credentials and the
// authorisation URL (job 0), token credentials with the user's verifier
// (job 1) and the account profile with its picture (job 4). Each job is a
// plain function over the HTTP client that fills a TwitterSignIn and returns
// the value its window message carries (1 success, 0 failure). Every request
// is signed with OAuth 1.0a (HMAC-SHA1).
//
// The sign-in dialog owns one TwitterSignIn: job 0 fills the request token
// and the authorisation URL the browser opens; the browser hands every page
// it completes to CaptureTwitterCallback, which keeps the page that carries
// this sign-in's verifier; job 1 turns it into the access token and secret,
// which the page stores in the settings model before it starts job 4.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/camera_settings.h"
#include "core/oauth1.h"
#include "web/account_answer.h"
#include "web/http_client.h"

namespace velmora::web {

// The application's credentials and the sources of nonce and timestamp. The
// defaults are the build's consumer key and secret and fresh values per
// request; tests give their own.
struct TwitterApplication {
  std::u16string consumerSecret = DefaultConsumerSecret();
  OAuthSources sources;
};

struct TwitterSignIn {
  // Job 0.
  std::u16string requestToken;
  std::u16string requestTokenSecret;
  std::u16string authorizationUrl;
  // Browser: the page that carried the verifier, and whether it was seen.
  std::u16string callbackUrl;
  bool callbackSeen = false;
  // Job 1 (the screen name also from job 4).
  std::u16string accessToken;
  std::u16string accessTokenSecret;
  std::u16string screenName;
  // Job 4.
  std::u16string displayName;
  std::u16string pictureUrl;
  std::vector<std::uint8_t> picture;
  bool hasPicture = false;
  // What job 4's answer means for the account. Refused (401, or Twitter's
  // own error for an invalid or expired token) means the account must be
  // connected again; Unavailable (no answer, 5xx, 429, a page or body that
  // is no profile) keeps it.
  AccountAnswer profileAnswer = AccountAnswer::Unavailable;
  bool profileRefused = false;  // profileAnswer == Refused
};

// Whether an answer to a signed Twitter request refuses the token: 401, or
// a 400/403 whose errors name code 89 (invalid or expired token).
bool TwitterRefusal(const HttpAnswer& answer);

// "https://" + the Twitter API host of the client's endpoints.
std::u16string TwitterOrigin(const HttpClient& client);

// Job 0: clears the previous sign-in, asks for temporary credentials and
// builds the authorisation URL. 1 when a request token came back.
int RequestTokenJob(HttpClient& client, const TwitterApplication& app, TwitterSignIn& state);

// Browser handler: when `url` is this sign-in's callback (oauth_token equal
// to the request token, one oauth_verifier), keeps it and sets callbackSeen.
// Returns whether it did; any other page changes nothing.
bool CaptureTwitterCallback(const std::u16string& url, TwitterSignIn& state);

// Job 1: exchanges the request token and the callback's verifier for the
// token credentials and the screen name. 1 when an access token came back;
// nothing is sent without a captured callback of this sign-in.
int AccessTokenJob(HttpClient& client, const TwitterApplication& app, TwitterSignIn& state);

// Job 4: reads the profile with the model's twitterToken and
// twitterTokenSecret, then downloads the picture. The screen name from job 1
// stays unless a profile with one came. 1 when a screen name is known and the
// server did not refuse the token.
int ProfileJob(HttpClient& client, const TwitterApplication& app, const CameraSettings& model,
               TwitterSignIn& state);

}  // namespace velmora::web
