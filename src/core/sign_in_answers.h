// What the Twitter and Facebook sign-ins read from servers and browser pages,
// and the URLs they build, as plain functions over text. The HTTP and browser
// code only moves these texts around.
//
// An "origin" below is "https://" + host (with ":port" when not 443), e.g.
// "https://api.twitter.com"; it comes from the endpoints in use.
#pragma once

#include <optional>
#include <string>

namespace velmora {

// ---- JSON values ------------------------------------------------------------

// The string value that follows the first occurrence of `key` (a key text
// such as "\"name\":") outside any string value. The value must be a string
// literal right after the key (white space allowed); it ends at the first
// quote that is not escaped and is returned still escaped. Empty when the key
// is missing, the value is not a string (null, a number, an object) or the
// string is not closed.
std::u16string ExtractJsonString(const std::u16string& text, const std::u16string& key);

// Decodes an escaped JSON string value: "\\", "\uXXXX" (through UnescapeJson)
// and the short escapes "\"", "\/", "\b", "\f", "\n", "\r", "\t". Anything
// else stays as it stands.
std::u16string DecodeJsonString(const std::u16string& escaped);

// ---- Twitter ------------------------------------------------------------------

// The temporary-credentials URL; its query is sent and signed, its fragment
// is neither.
std::u16string TwitterRequestTokenUrl(const std::u16string& origin);
std::u16string TwitterAccessTokenUrl(const std::u16string& origin);
std::u16string TwitterProfileUrl(const std::u16string& origin);

// The page the user authorises the application on; empty without a token.
std::u16string TwitterAuthorizeUrl(const std::u16string& origin,
                                   const std::u16string& requestToken);

// The temporary credentials from the request-token answer (form-encoded).
// Missing names give empty texts; of a duplicated name the last counts.
struct RequestTokenAnswer {
  std::u16string requestToken;
  std::u16string requestTokenSecret;
};
RequestTokenAnswer ReadRequestToken(const std::u16string& answer);

// The token credentials and the account from the access-token answer.
struct AccessTokenAnswer {
  std::u16string accessToken;
  std::u16string accessTokenSecret;
  std::u16string userId;
  std::u16string screenName;
};
AccessTokenAnswer ReadAccessToken(const std::u16string& answer);

// The browser came back to the application with the user's consent: the page
// URL carries oauth_token and oauth_verifier in its query. The callback counts
// only when its oauth_token is the request token of this sign-in; any other
// page, or a callback meant for another sign-in, gives nothing.
struct TwitterCallback {
  std::u16string url;  // the whole page URL
  std::u16string token;
  std::u16string verifier;
};
std::optional<TwitterCallback> CaptureCallback(const std::u16string& url,
                                               const std::u16string& requestToken);

// The account profile (verify_credentials). Nothing when the answer carries no
// "name"; a missing screen name or picture URL is empty. The display name is
// decoded, the screen name taken as sent, the picture URL decoded (escaped
// slashes become plain ones).
struct TwitterProfile {
  std::u16string displayName;
  std::u16string screenName;
  std::u16string pictureUrl;
};
std::optional<TwitterProfile> ReadTwitterProfile(const std::u16string& answer);

// ---- Facebook ----------------------------------------------------------------

// The standard success page the login dialog redirects to.
std::u16string FacebookSuccessPage(const std::u16string& webOrigin);

// The login dialog: client_id, redirect_uri (the success page, encoded),
// scope, response_type and state (a random text of this sign-in, which the
// success page must carry back), in that order.
std::u16string FacebookLoginUrl(const std::u16string& webOrigin, const std::u16string& appId,
                                const std::u16string& state);

// The authorisation code of a completed page: the decoded value of the one
// "code" parameter of the success page's query, when that query also
// carries the one "state" parameter equal to `state`. Nothing for any other
// page, for the success page with an error instead of a code, for an empty
// code, for a parameter given twice, or for a missing or different state (a
// page meant for another sign-in).
std::optional<std::u16string> CodeOfSuccessPage(const std::u16string& url,
                                                const std::u16string& webOrigin,
                                                const std::u16string& state);

// The code exchange through the maker's token server: a POST of `formText`
// (client_id, redirect_uri, code; the code percent-encoded) to `url`.
struct FacebookExchange {
  std::u16string url;
  std::u16string formText;
};
FacebookExchange FacebookExchangeRequest(const std::u16string& exchangeOrigin,
                                         const std::u16string& appId,
                                         const std::u16string& webOrigin,
                                         const std::u16string& code);

// The access token of the exchange answer: the text between "access_token="
// and the "&expires=" that follows it; empty unless both are there.
std::u16string ReadFacebookToken(const std::u16string& answer);

// The Graph API profile URL with the token and the fields name and picture.
std::u16string FacebookProfileUrl(const std::u16string& graphOrigin, const std::u16string& token);

// Name and picture URL from the first line of the profile answer; both empty
// when that line has no "name", the picture URL empty when it has no "url".
struct FacebookProfile {
  std::u16string displayName;
  std::u16string pictureUrl;
};
FacebookProfile ReadFacebookProfile(const std::u16string& body);

}  // namespace velmora
