/*
 * Checks how sign-in URLs are built and how the answers of Twitter and Facebook are read, with
 * literal strings standing in for the answers. The JSON tests come first: one function cuts a
 * value out still escaped, another decodes it, and the profile tests further down expect values
 * that are both cut out and decoded. The Twitter tests follow a sign-in from request token through
 * authorise page and callback to access token and profile. The Facebook tests go from login dialog
 * and success page through the code exchange to the profile. Tables hold the cases and a loop
 * hands each row to the function under test, so a new case is usually one more row.
 */
#include "core/sign_in_answers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/text.h"

namespace velmora {
namespace {

// Converts to UTF-8 because failure messages go to a narrow stream, which does not print char16_t
// strings as text.
std::string Narrow(const std::u16string& text) { return WideToUtf8(text); }

// ---- JSON values ----------------------------------------------------------------

TEST(JsonValues, ExtractJsonStringCutsOutTheFirstStringValueOfAKey) {
  // The key is searched for as literal text with both quotes and the colon. The opening quote
  // keeps "screen_name": from matching, and the colon directly after the closing quote is why a
  // space before it finds nothing, while white space after it is accepted.
  const std::u16string key = u"\"name\":";
  // An empty value stands both for "not found" and for a string that is really empty; the result
  // does not tell the two apart.
  const struct {
    std::u16string text, value;
  } cases[] = {
      {uR"({"name":"Bob"})", u"Bob"},
      {uR"({"name" :"Bob"})", u""},  // not the key text
      {uR"({"name":  "Bob"})", u"Bob"},
      {u"{\"name\":\n\t\"Bob\"}", u"Bob"},
      {uR"({"name":"first","name":"second"})", u"first"},
      {uR"({"name":"Bo\"b","x":"y"})", uR"(Bo\"b)"},  // an escaped quote does not end it
      {uR"({"name":"a\\","x":"y"})", uR"(a\\)"},      // an escaped backslash does
      {uR"({"name":"caf\u00e9"})", uR"(caf\u00e9)"},  // returned still escaped
      {uR"({"name":""})", u""},
      // Not a string value: nothing, rather than the next key's name.
      {uR"({"name":null,"screen_name":"bob"})", u""},
      {uR"({"name":42,"x":"y"})", u""},
      {uR"({"name":{"first":"a"}})", u""},
      // The key text inside another value does not count.
      {uR"({"description":"say \"name\":\"evil\"","name":"real"})", u"real"},
      {uR"({"description":"a \\\"name\":\"x\"","name":"real"})", u"real"},
      {uR"({"description":"a\\","name":"real"})", u"real"},  // "\\" before the closing quote
      {uR"({"screen_name":"bob"})", u""},
      // Broken answers.
      {uR"({"name":"never closed)", u""},
      {uR"({"name":)", u""},
      {uR"({"name":"a\)", u""},
      {u"", u""},
      {u"<html>name: Bob</html>", u""},
  };
  // The whole answer is printed on failure, since the rows have no names.
  for (const auto& c : cases) EXPECT_EQ(ExtractJsonString(c.text, key), c.value) << Narrow(c.text);
  // An empty key would match at the start of any text in a plain substring search, so it has its
  // own check: it must find nothing.
  EXPECT_EQ(ExtractJsonString(uR"({"a":"b"})", u""), u"");
}

// Decoding has to go from left to right and use up both characters of an escape at once. In \\n
// the two backslashes become one and the n is then plain text; replacing \n first would turn the
// same input into a backslash and a line break. Unknown escapes and a lone backslash at the end
// are kept as they are.
TEST(JsonValues, DecodeJsonStringDecodesEveryEscape) {
  const struct {
    std::u16string escaped, text;
  } cases[] = {
      {uR"(plain)", u"plain"},
      {uR"(caf\u00e9)", u"caf\u00e9"},
      {uR"(caf\u00E9 \u00e9)", u"caf\u00e9 \u00e9"},
      {uR"(a\\b)", uR"(a\b)"},
      {uR"(\\start and end\\)", uR"(\start and end\)"},
      {uR"(Bob \"The\" Builder)", u"Bob \"The\" Builder"},
      {uR"(https:\/\/pbs.example.com\/a.jpg)", u"https://pbs.example.com/a.jpg"},
      {uR"(a\nb\tc\rd\be\ff)", u"a\nb\tc\rd\be\ff"},
      {uR"(\\n is not a line break)", uR"(\n is not a line break)"},
      {uR"(\\u0041 is not A)", uR"(\u0041 is not A)"},
      {uR"(\ud83d\ude00)", u"\U0001F600"},
      {uR"(x\u0026y)", u"x&y"},
      {uR"(unknown \x escape)", uR"(unknown \x escape)"},
      {uR"(trailing \)", uR"(trailing \)"},
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeJsonString(c.escaped), c.text) << Narrow(c.escaped);
}

// ---- Twitter ------------------------------------------------------------------------

constexpr char16_t kTwitter[] = u"https://api.twitter.com";

TEST(TwitterSignIn, Urls) {
  // The base has no trailing slash; the path is appended to it directly. The query and the
  // fragment are part of the expected text, so changing either one breaks this check.
  EXPECT_EQ(TwitterRequestTokenUrl(kTwitter),
            u"https://api.twitter.com/oauth/request_token"
            u"?some_other_parameter=hello&another_one=goodbye#meep");
  EXPECT_EQ(TwitterAccessTokenUrl(kTwitter), u"https://api.twitter.com/oauth/access_token");
  // A base with another host and a port is used just as given, so the service address can be
  // swapped without touching the paths.
  EXPECT_EQ(TwitterProfileUrl(u"https://127.0.0.1:8443"),
            u"https://127.0.0.1:8443/1.1/account/verify_credentials.json");

  // The token is percent-encoded as one value: & becomes %26, = becomes %3D and # becomes %23. An
  // empty token gives an empty URL instead of an authorise page without a token.
  const struct {
    std::u16string token, url;
  } cases[] = {
      {u"Z6pSnR2LEcj194HvgJ2xIhgIi931c4Fdem3ctoILlt",
       u"https://api.twitter.com/oauth/authorize?oauth_token="
       u"Z6pSnR2LEcj194HvgJ2xIhgIi931c4Fdem3ctoILlt"},
      // A token cannot bring parameters or a fragment of its own into the URL.
      {u"a&force_login=false#x",
       u"https://api.twitter.com/oauth/authorize?oauth_token="
       u"a%26force_login%3Dfalse%23x"},
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(TwitterAuthorizeUrl(kTwitter, c.token), c.url);
}

// Values are decoded after the answer is split at & and =. With c%2Bd%3D the order matters:
// decoded first, it would read c+d= and the extra equals sign would make the piece invalid, as in
// the row with two of them. Fields that are not found come back empty, so a partial answer is
// recognised by looking at both fields.
TEST(TwitterSignIn, RequestTokenAnswers) {
  const struct {
    // Streamed into the failure message, because the answers themselves are long and look alike.
    const char* name;
    std::u16string answer, token, secret;
  } cases[] = {
      {"complete",
       u"oauth_token=Z6pSnR2LEcj194HvgJ2xIhgIi931c4Fdem3ctoILlt&oauth_token_secret="
       u"Kd75W4OQfb2oJTV0vzGzeXftVAwgMnEK9MumzYcM&oauth_callback_confirmed=true",
       u"Z6pSnR2LEcj194HvgJ2xIhgIi931c4Fdem3ctoILlt", u"Kd75W4OQfb2oJTV0vzGzeXftVAwgMnEK9MumzYcM"},
      {"other order", u"oauth_token_secret=s&oauth_token=t", u"t", u"s"},
      {"no secret", u"oauth_token=t", u"t", u""},
      {"duplicated: the last counts", u"oauth_token=t1&oauth_token_secret=s&oauth_token=t2", u"t2",
       u"s"},
      {"encoded values", u"oauth_token=a%2Db&oauth_token_secret=c%2Bd%3D", u"a-b", u"c+d="},
      {"a piece with two =", u"oauth_token=a=b&oauth_token_secret=s", u"", u"s"},
      {"error text", u"Failed to validate oauth signature and token", u"", u""},
      {"html", u"<html><body>oauth_token</body></html>", u"", u""},
      {"empty", u"", u"", u""},
  };
  for (const auto& c : cases) {
    const RequestTokenAnswer read = ReadRequestToken(c.answer);
    // EXPECT rather than ASSERT, so a wrong token does not hide what happened to the secret or to
    // the remaining rows.
    EXPECT_EQ(read.requestToken, c.token) << c.name;
    EXPECT_EQ(read.requestTokenSecret, c.secret) << c.name;
  }
}

// The same form rules apply as for the request token: order is free, missing fields are empty, and
// the last of several equal keys counts, so screen_name=a&screen_name=b gives b. The XML error
// also contains an equals sign, but none of the four field names, and therefore yields four empty
// fields.
TEST(TwitterSignIn, AccessTokenAnswers) {
  const struct {
    const char* name;
    std::u16string answer;
    // Filled by position: token, secret, user id, screen name. The rows give four similar string
    // literals, so reordering the members would still compile and silently shift the expectations.
    AccessTokenAnswer expected;
  } cases[] = {
      {"complete",
       u"oauth_token=6240909-qDozMyjHnQehpW1iitjeIAzTQ2IkrtmSwoCWKbtK&oauth_token_secret="
       u"2EEfA6BG3ly3sR3RjE0IBSnlQu4ZrUzPiYKmrkVU&user_id=6253282&screen_name=twitterapi",
       {u"6240909-qDozMyjHnQehpW1iitjeIAzTQ2IkrtmSwoCWKbtK",
        u"2EEfA6BG3ly3sR3RjE0IBSnlQu4ZrUzPiYKmrkVU", u"6253282", u"twitterapi"}},
      {"no account fields", u"oauth_token=t&oauth_token_secret=s", {u"t", u"s", u"", u""}},
      {"duplicated screen name",
       u"oauth_token=t&screen_name=a&screen_name=b",
       {u"t", u"", u"", u"b"}},
      {"denied",
       u"<?xml version=\"1.0\"?><hash><error>Invalid oauth_verifier</error></hash>",
       {u"", u"", u"", u""}},
      {"empty", u"", {u"", u"", u"", u""}},
  };
  for (const auto& c : cases) {
    const AccessTokenAnswer read = ReadAccessToken(c.answer);
    EXPECT_EQ(read.accessToken, c.expected.accessToken) << c.name;
    EXPECT_EQ(read.accessTokenSecret, c.expected.accessTokenSecret) << c.name;
    EXPECT_EQ(read.userId, c.expected.userId) << c.name;
    EXPECT_EQ(read.screenName, c.expected.screenName) << c.name;
  }
}

// A URL counts as the callback when its query holds the current request token and a verifier that
// is not empty. The function is given no callback address, so the parameters alone decide. Unlike
// the answer readers above, it does not let the last duplicate count: a repeated token or verifier
// rejects the URL. Names in the path or the fragment do not count either.
TEST(TwitterSignIn, CaptureCallbackTakesOnlyThisSignInsCallback) {
  // Shared by all rows of the table. The comparison is made after decoding and covers the whole
  // value: RT%342 decodes to RT42, as %34 is the digit 4, and matches, while RT4 does not.
  const std::u16string requestToken = u"RT42";
  const struct {
    const char* name;
    std::u16string url;
    // nullopt marks a URL that must be passed over. The authorise page is such a URL: it carries
    // the right token but no verifier yet.
    std::optional<std::u16string> verifier;
  } cases[] = {
      {"callback", u"https://cb.example.com/done?oauth_token=RT42&oauth_verifier=V9", u"V9"},
      {"verifier first", u"https://cb.example.com/?oauth_verifier=V9&oauth_token=RT42", u"V9"},
      {"with a fragment", u"https://cb.example.com/?oauth_token=RT42&oauth_verifier=V9#_", u"V9"},
      {"encoded", u"https://cb.example.com/?oauth_token=RT%342&oauth_verifier=V%2B9", u"V+9"},
      {"other parameters", u"https://cb.example.com/?a=1&oauth_token=RT42&b&oauth_verifier=V9",
       u"V9"},
      // Not (yet) a callback.
      {"token only", u"https://cb.example.com/?oauth_token=RT42", std::nullopt},
      {"verifier only", u"https://cb.example.com/?oauth_verifier=V9", std::nullopt},
      {"empty verifier", u"https://cb.example.com/?oauth_token=RT42&oauth_verifier=", std::nullopt},
      {"authorise page", u"https://api.twitter.com/oauth/authorize?oauth_token=RT42", std::nullopt},
      {"denied", u"https://cb.example.com/?denied=RT42", std::nullopt},
      {"names in the path", u"https://cb.example.com/oauth_token/oauth_verifier", std::nullopt},
      {"names in the fragment", u"https://cb.example.com/#oauth_token=RT42&oauth_verifier=V9",
       std::nullopt},
      // Someone else's sign-in.
      {"another request token", u"https://cb.example.com/?oauth_token=RT41&oauth_verifier=V9",
       std::nullopt},
      {"token as a prefix", u"https://cb.example.com/?oauth_token=RT4&oauth_verifier=V9",
       std::nullopt},
      {"duplicated token",
       u"https://cb.example.com/?oauth_token=RT42&oauth_token=X&oauth_verifier=V9", std::nullopt},
      {"duplicated verifier",
       u"https://cb.example.com/?oauth_token=RT42&oauth_verifier=V9&oauth_verifier=W",
       std::nullopt},
  };
  for (const auto& c : cases) {
    const auto callback = CaptureCallback(c.url, requestToken);
    // Stops the test if just one side has a value, because the lines below dereference both.
    ASSERT_EQ(callback.has_value(), c.verifier.has_value()) << c.name;
    if (!callback) continue;
    EXPECT_EQ(callback->verifier, *c.verifier) << c.name;
    // The token comes back decoded, which the row with RT%342 shows.
    EXPECT_EQ(callback->token, requestToken) << c.name;
    // The URL, in contrast, comes back unchanged, with its percent-encoding and its fragment.
    EXPECT_EQ(callback->url, c.url) << c.name;
  }
  // Without a sign-in under way nothing is a callback.
  EXPECT_FALSE(CaptureCallback(u"https://cb.example.com/?oauth_token=&oauth_verifier=V9", u""));
}

// A profile is returned as soon as there is a name or a screen name; the other fields may be
// empty. Neither of them, as in the error answer, gives nullopt. For repeated keys the first one
// counts, the opposite of the form answers above. That also picks the account's own name in the
// complete answer, where the name inside "status" comes later.
TEST(TwitterSignIn, ProfileAnswers) {
  const struct {
    const char* name;
    std::u16string answer;
    std::optional<TwitterProfile> expected;
  } cases[] = {
      {"complete",
       uR"({"id":6253282,"id_str":"6253282","name":"Caf\u00e9 \"Bob\"","screen_name":"bob_1",)"
       uR"("location":"","profile_image_url":"http:\/\/pbs.example.com\/p\/a_normal.jpg",)"
       uR"("status":{"text":"hi","user":{"name":"not this"}}})",
       TwitterProfile{u"Caf\u00e9 \"Bob\"", u"bob_1", u"http://pbs.example.com/p/a_normal.jpg"}},
      {"no screen name and no picture", uR"({"name":"Ann"})", TwitterProfile{u"Ann", u"", u""}},
      {"picture null", uR"({"name":"Ann","screen_name":"ann","profile_image_url":null})",
       TwitterProfile{u"Ann", u"ann", u""}},
      {"name null", uR"({"name":null,"screen_name":"ann"})", TwitterProfile{u"", u"ann", u""}},
      {"duplicated keys", uR"({"name":"A","screen_name":"a","name":"B","screen_name":"b"})",
       TwitterProfile{u"A", u"a", u""}},
      {"escaped backslash at the end", uR"({"name":"back\\","screen_name":"x"})",
       TwitterProfile{uR"(back\)", u"x", u""}},
      {"key only inside a value", uR"({"description":"\"name\":\"x\""})", std::nullopt},
      {"error", uR"({"errors":[{"code":89,"message":"Invalid or expired token."}]})", std::nullopt},
      {"empty", u"", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto profile = ReadTwitterProfile(c.answer);
    // Both sides have to agree on presence before either is dereferenced; rows where both are
    // empty end at the next line.
    ASSERT_EQ(profile.has_value(), c.expected.has_value()) << c.name;
    if (!profile) continue;
    EXPECT_EQ(profile->displayName, c.expected->displayName) << c.name;
    EXPECT_EQ(profile->screenName, c.expected->screenName) << c.name;
    EXPECT_EQ(profile->pictureUrl, c.expected->pictureUrl) << c.name;
  }
}

// ---- Facebook ---------------------------------------------------------------------

constexpr char16_t kFacebook[] = u"https://www.facebook.com";

// The same encoded redirect_uri is expected in the login dialog and in the exchange request. OAuth
// 2.0 demands that the two match, so a change to the success page has to reach both.
TEST(FacebookSignIn, LoginDialogAndExchangeRequest) {
  EXPECT_EQ(FacebookSuccessPage(kFacebook), u"https://www.facebook.com/connect/login_success.html");
  // The redirect address is percent-encoded as a value, while the commas between the scopes stay
  // as they are. The state goes out here and is what CodeOfSuccessPage later compares with the
  // returned one.
  EXPECT_EQ(FacebookLoginUrl(kFacebook, u"123456789012345", u"St4te"),
            u"https://www.facebook.com/dialog/oauth?client_id=123456789012345"
            u"&redirect_uri=https%3A%2F%2Fwww.facebook.com%2Fconnect%2Flogin_success.html"
            u"&scope=user_about_me,publish_stream,status_update&response_type=code&state=St4te");

  // The exchange goes to a base of its own, separate from the Facebook base, which is needed here
  // just to form redirect_uri. URL and form text are kept apart, so the code is in the form and
  // not in the URL.
  const FacebookExchange exchange = FacebookExchangeRequest(
      u"https://token.example.com", u"123456789012345", kFacebook, u"AQD_code-1");
  EXPECT_EQ(exchange.url, u"https://token.example.com/uiic/facebook_2/token");
  EXPECT_EQ(exchange.formText,
            u"client_id=123456789012345"
            u"&redirect_uri=https%3A%2F%2Fwww.facebook.com%2Fconnect%2Flogin_success.html"
            u"&code=AQD_code-1");
  // A code is one value of the form, whatever it holds.
  EXPECT_EQ(
      FacebookExchangeRequest(u"https://t.example", u"1", kFacebook, u"C&client_id=999 +").formText,
      u"client_id=1"
      u"&redirect_uri=https%3A%2F%2Fwww.facebook.com%2Fconnect%2Flogin_success.html"
      u"&code=C%26client_id%3D999%20%2B");

  EXPECT_EQ(FacebookProfileUrl(u"https://graph.facebook.com", u"EAAB123"),
            u"https://graph.facebook.com/me?access_token=EAAB123&fields=name,picture");
  // Encoding keeps the token a single value: a&fields=email becomes a%26fields%3Demail, and the
  // fixed fields parameter at the end remains the only one.
  EXPECT_EQ(FacebookProfileUrl(u"https://graph.facebook.com", u"a&fields=email"),
            u"https://graph.facebook.com/me?access_token=a%26fields%3Demail&fields=name,picture");
}

// The code is returned when the URL is exactly the success page followed by a query, with one code
// that is not empty and one state equal to the expected S1. The fragment has to be cut off before
// the query is split: otherwise state=S1#_=_ would no longer equal S1. Decoding comes after
// splitting, so C%26client_id%3D9 stays one code.
TEST(FacebookSignIn, SuccessPageDetection) {
  // Written out in full rather than taken from FacebookSuccessPage, so a mistake there cannot make
  // both sides agree.
  const std::u16string page = u"https://www.facebook.com/connect/login_success.html";
  const struct {
    const char* name;
    std::u16string url;
    std::optional<std::u16string> code;
  } cases[] = {
      {"code", page + u"?code=AQD_x-1&state=S1", u"AQD_x-1"},
      {"state first", page + u"?state=S1&code=AQD", u"AQD"},
      {"fragment is not part of the code", page + u"?code=AQD&state=S1#_=_", u"AQD"},
      {"code decoded", page + u"?code=A%2FB%3D%3D&state=S1", u"A/B=="},
      {"extra parameters are not part of the code",
       page + u"?code=C&client_id=999&redirect_uri=x&state=S1", u"C"},
      {"encoded ampersand stays in the code", page + u"?code=C%26client_id%3D9&state=S1",
       u"C&client_id=9"},
      {"code given twice", page + u"?code=A&code=B&state=S1", std::nullopt},
      {"no state", page + u"?code=AQD", std::nullopt},
      {"wrong state", page + u"?code=AQD&state=S2", std::nullopt},
      {"state given twice", page + u"?code=AQD&state=S1&state=S2", std::nullopt},
      {"state only in the fragment", page + u"?code=AQD#state=S1", std::nullopt},
      {"error", page + u"?error=access_denied&error_code=200&error_reason=user_denied&state=S1",
       std::nullopt},
      {"empty code", page + u"?code=&state=S1", std::nullopt},
      {"no query", page, std::nullopt},
      {"login dialog", u"https://www.facebook.com/dialog/oauth?client_id=1&code=A&state=S1",
       std::nullopt},
      {"other host",
       u"https://www.facebook.com.evil.example/connect/login_success.html?code=A&state=S1",
       std::nullopt},
      {"other page", page + u".x?code=A&state=S1", std::nullopt},
      {"plain http", u"http://www.facebook.com/connect/login_success.html?code=A&state=S1",
       std::nullopt},
      {"empty", u"", std::nullopt},
  };
  // Compares the optionals as a whole: a missing code and an empty code are different results, and
  // the row with the empty code must give the former.
  for (const auto& c : cases)
    EXPECT_EQ(CodeOfSuccessPage(c.url, kFacebook, u"S1"), c.code) << c.name;
  // With an empty expected state, the empty state in this URL would compare equal. The call still
  // has to give nothing.
  EXPECT_EQ(CodeOfSuccessPage(page + u"?code=A&state=", kFacebook, u""), std::nullopt)
      << "no sign-in under way";
}

// The token is the text between access_token= and the next &expires= after it. Without that end
// marker the result is empty, and &expires_in= does not serve as one. The search for the marker
// starts behind the token: in &expires=1&access_token=EAAB&expires=2 the first marker is skipped
// and EAAB is returned.
TEST(FacebookSignIn, TokenExchangeAnswers) {
  const struct {
    const char* name;
    std::u16string answer, token;
  } cases[] = {
      {"token and expiry", u"access_token=EAAB123xyz&expires=5183999", u"EAAB123xyz"},
      {"after other fields", u"ok=1&access_token=EAAB&expires=1&x=2", u"EAAB"},
      {"no expiry", u"access_token=EAAB123xyz", u""},
      {"other field after the token", u"access_token=EAAB&expires_in=5", u""},
      {"no token", u"expires=5183999", u""},
      {"expiry before the token", u"&expires=1&access_token=EAAB", u""},
      {"expiry before and after", u"&expires=1&access_token=EAAB&expires=2", u"EAAB"},
      {"empty token", u"access_token=&expires=1", u""},
      {"duplicated: the first counts", u"access_token=A&expires=1&access_token=B&expires=2", u"A"},
      {"json error", uR"({"error":{"message":"Invalid verification code format."}})", u""},
      {"empty", u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadFacebookToken(c.answer), c.token) << c.name;
}

// Just the first line of the body is read, and the picture depends on the name: a picture without
// a name leaves both fields empty, while a name without a picture is kept. The url sits two
// objects deep and is still found.
TEST(FacebookSignIn, ProfileAnswers) {
  const struct {
    const char* name;
    std::u16string body, displayName, pictureUrl;
  } cases[] = {
      {"name and picture",
       uR"({"name":"Jos\u00e9 \"Pepe\"","picture":{"data":{"is_silhouette":false,)"
       uR"("url":"https:\/\/scontent.example.net\/v\/p50x50.jpg?oh=1\u0026oe=2"}},"id":"1"})",
       u"Jos\u00e9 \"Pepe\"", u"https://scontent.example.net/v/p50x50.jpg?oh=1&oe=2"},
      {"line break ends the line", u"{\"name\":\"Ann\"}\r\n{\"url\":\"https://x/\"}", u"Ann", u""},
      {"only the first line counts", u"{\"id\":\"1\"}\n{\"name\":\"Ann\",\"url\":\"https://x/\"}",
       u"", u""},
      {"name without picture", uR"({"name":"Ann","id":"1"})", u"Ann", u""},
      {"picture without name", uR"({"id":"1","picture":{"data":{"url":"https:\/\/x\/"}}})", u"",
       u""},
      {"url null", uR"({"name":"Ann","picture":{"data":{"url":null}}})", u"Ann", u""},
      {"error", uR"({"error":{"message":"Error validating access token","code":190}})", u"", u""},
      {"empty", u"", u"", u""},
  };
  for (const auto& c : cases) {
    // There is no optional here, unlike ReadTwitterProfile: an error answer shows as two empty
    // fields.
    const FacebookProfile profile = ReadFacebookProfile(c.body);
    EXPECT_EQ(profile.displayName, c.displayName) << c.name;
    EXPECT_EQ(profile.pictureUrl, c.pictureUrl) << c.name;
  }
}

}  // namespace
}  // namespace velmora
