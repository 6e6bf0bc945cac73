/*
 * Checks OAuth 1 request signing, first step by step and then as a whole. The query is decoded
 * into parameters, joined with the oauth_ ones, encoded and sorted, and put with the method and
 * the normalised URL into a base string; its HMAC-SHA1 signature goes into an Authorization line.
 * A signature depends on nonce and time, so FixedSources supplies constant ones, which makes exact
 * comparison with published examples possible. SignedRequest gets a lambda as its sender, so no
 * network is needed.
 */
#include "core/oauth1.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

// Failure messages go to a char stream, so UTF-16 text is turned into UTF-8 first.
std::string Narrow(const std::u16string& text) { return WideToUtf8(text); }

OAuthSources FixedSources(std::u16string key, std::u16string nonce, std::u16string timestamp) {
  OAuthSources sources;
  sources.consumerKey = std::move(key);
  // The lambdas own copies of the text, so the sources stay valid after this function returns and
  // give the same value on each call.
  sources.nonce = [nonce] { return nonce; };
  sources.timestamp = [timestamp] { return timestamp; };
  return sources;
}

// ---- Reading request parameters ---------------------------------------------

TEST(OAuthParameters, PercentDecodeReadsFormEncoding) {
  // Escapes are decoded to bytes and the bytes are then read as UTF-8: %C3%A9 is one character,
  // and %C3 alone becomes U+FFFD. An incomplete or non-hexadecimal escape stays as written.
  const struct {
    std::u16string in, out;
  } cases[] = {
      {u"", u""},
      {u"a+b", u"a b"},
      {u"%41%7e", u"A~"},
      {u"caf%C3%A9", u"caf\u00e9"},
      {u"%2B%26%3D", u"+&="},
      {u"100%", u"100%"},      // "%" at the end
      {u"%4", u"%4"},          // one digit only
      {u"%zz%4g", u"%zz%4g"},  // not hexadecimal
      {u"a%00b", u"a%00b"},    // a zero byte stays escaped
      {u"%C3", u"\uFFFD"},     // a cut multi-byte character
      {u"\u00e9%20", u"\u00e9 "},
  };
  for (const auto& c : cases) EXPECT_EQ(PercentDecode(c.in), c.out) << Narrow(c.in);
}

TEST(OAuthParameters, QueryKeepsEveryPieceInOrder) {
  // Only the empty pieces between & signs are dropped. A name without = gets an empty value, the
  // first = ends the name, so d=x=y gives the value x=y, and the repeated a keeps both entries,
  // which a map keyed by name could not hold.
  const ParamList expected = {{u"a", u"1"},   {u"b", u""},  {u"c", u""},
                              {u"d", u"x=y"}, {u"a", u"2"}, {u"s p", u"\u00e9"}};
  EXPECT_EQ(ParametersOfQuery(u"a=1&&b=&c&d=x=y&a=2&s+p=%C3%A9&"), expected);
  EXPECT_TRUE(ParametersOfQuery(u"").empty());
  EXPECT_TRUE(ParametersOfQuery(u"&&").empty());
}

TEST(OAuthParameters, ProtocolParametersOfEachKindOfRequest) {
  // Empty text means absent: an empty token or verifier adds no entry at all rather than an empty
  // one. Comparing whole maps also catches an unexpected extra parameter.
  const struct {
    const char* name;
    std::u16string token, verifier, verifier2;
    ParamMap expected;
  } cases[] = {
      {"no token, no verifier",
       u"",
       u"",
       u"",
       {{u"oauth_consumer_key", u"ck"},
        {u"oauth_nonce", u"n"},
        {u"oauth_signature_method", u"HMAC-SHA1"},
        {u"oauth_timestamp", u"7"},
        {u"oauth_version", u"1.0"}}},
      {"token",
       u"tok",
       u"",
       u"",
       {{u"oauth_consumer_key", u"ck"},
        {u"oauth_nonce", u"n"},
        {u"oauth_signature_method", u"HMAC-SHA1"},
        {u"oauth_timestamp", u"7"},
        {u"oauth_token", u"tok"},
        {u"oauth_version", u"1.0"}}},
      {"second verifier wins",
       u"tok",
       u"v1",
       u"v2",
       {{u"oauth_consumer_key", u"ck"},
        {u"oauth_nonce", u"n"},
        {u"oauth_signature_method", u"HMAC-SHA1"},
        {u"oauth_timestamp", u"7"},
        {u"oauth_token", u"tok"},
        {u"oauth_verifier", u"v2"},
        {u"oauth_version", u"1.0"}}},
      {"first verifier alone",
       u"",
       u"v1",
       u"",
       {{u"oauth_consumer_key", u"ck"},
        {u"oauth_nonce", u"n"},
        {u"oauth_signature_method", u"HMAC-SHA1"},
        {u"oauth_timestamp", u"7"},
        {u"oauth_verifier", u"v1"},
        {u"oauth_version", u"1.0"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BuildOAuthParameters(u"ck", c.token, c.verifier, c.verifier2, u"n", u"7"), c.expected)
        << c.name;
  }
}

// ---- Normalisation (the OAuth test-case examples and a few of ours) ----------

TEST(OAuthNormalize, Url) {
  // Scheme and host go to lower case while the path keeps its case; user data, query and fragment
  // are cut off, and an empty path becomes /. A port is dropped only if it is the default of its
  // own scheme, so https keeps 80, and it is compared as a number, so 0443 counts as 443. Empty
  // output means that the text is not a usable URL.
  const struct {
    std::u16string in, out;
  } cases[] = {
      {u"http://example.com/resource", u"http://example.com/resource"},
      {u"HTTP://Example.com:80/resource?id=123", u"http://example.com/resource"},
      {u"http://example.com:8080/resource#frag", u"http://example.com:8080/resource"},
      {u"https://www.example.net:8080/?q=1", u"https://www.example.net:8080/"},
      {u"https://example.com:443/", u"https://example.com/"},
      {u"http://example.com:443/", u"http://example.com:443/"},
      {u"https://example.com:80/", u"https://example.com:80/"},
      {u"https://example.com:0443/a", u"https://example.com/a"},
      {u"ftp://example.com:21/pub", u"ftp://example.com/pub"},  // no port for other schemes
      {u"https://api.example.com", u"https://api.example.com/"},
      {u"https://api.example.com?x=1", u"https://api.example.com/"},
      {u"https://api.example.com#x/y", u"https://api.example.com/"},
      {u"https://user:pw@Example.com:8443/p/Q?x#y", u"https://example.com:8443/p/Q"},
      {u"https://[::1]:8443/a", u"https://[::1]:8443/a"},
      {u"https://[::1]/a", u"https://[::1]/a"},
      {u"https://127.0.0.1:8443/oauth/request_token?a=b#meep",
       u"https://127.0.0.1:8443/oauth/request_token"},
      // Not a URL the request can be signed for.
      {u"", u""},
      {u"example.com/path", u""},
      {u"://example.com/", u""},
      {u"h#ttps://example.com/", u""},
      {u"a?b://example.com/", u""},
      {u"1http://example.com/", u""},
      {u"https:///path", u""},
      {u"https://example.com:x1/", u""},
      {u"https://user@/", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeUrl(c.in), c.out) << Narrow(c.in);
}

TEST(OAuthNormalize, Parameters) {
  // Names and values are percent-encoded and ordered by name and, for equal names, by value: x y
  // comes before x!y because a space sorts below an exclamation mark. The order has to be fixed,
  // since signer and server must build the same text to get the same signature.
  const struct {
    ParamList in;
    std::u16string out;
  } cases[] = {
      {{{u"name", u""}}, u"name="},
      {{{u"a", u"b"}}, u"a=b"},
      {{{u"a", u"b"}, {u"c", u"d"}}, u"a=b&c=d"},
      {{{u"a", u"x!y"}, {u"a", u"x y"}}, u"a=x%20y&a=x%21y"},
      {{{u"x!y", u"a"}, {u"x", u"a"}}, u"x=a&x%21y=a"},
      // Sorting by name first: a bare text sort would put "a1=" before "a=".
      {{{u"a1", u"z"}, {u"a", u"z"}}, u"a=z&a1=z"},
      // Code units, upper case before "_" before lower case.
      {{{u"b", u"1"}, {u"_", u"2"}, {u"B", u"3"}}, u"B=3&_=2&b=1"},
      {{{u"\u00e9", u"\u3001"}}, u"%C3%A9=%E3%80%81"},
      {{}, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeParameters(c.in), c.out) << Narrow(c.out);

  const ParamMap map = {{u"z", u"p"}, {u"a", u"1"}, {u"c", u"hi there"}};
  EXPECT_EQ(NormalizeParameters(map), u"a=1&c=hi%20there&z=p");
}

TEST(OAuthNormalize, BaseStringConcatenatesTheEncodedParts) {
  // Each part is encoded once more before joining, so the only bare & signs are the two between
  // the three parts. The = of n=v becomes %3D.
  EXPECT_EQ(SignatureBaseString(u"GET", u"http://example.com/", u"n=v"),
            u"GET&http%3A%2F%2Fexample.com%2F&n%3Dv");
  EXPECT_EQ(SignatureBaseString(u"POST", u"https://photos.example.net/request_token",
                                u"oauth_consumer_key=dpf43f3p2l4k3l03&oauth_nonce=hsu94j3884jdopsl"
                                u"&oauth_signature_method=PLAINTEXT&oauth_timestamp=1191242090"
                                u"&oauth_version=1.0"),
            u"POST&https%3A%2F%2Fphotos.example.net%2Frequest_token&oauth_consumer_key%"
            u"3Ddpf43f3p2l4k3l03%26oauth_nonce%3Dhsu94j3884jdopsl%26oauth_signature_method%"
            u"3DPLAINTEXT%26oauth_timestamp%3D1191242090%26oauth_version%3D1.0");
}

// ---- Signatures ---------------------------------------------------------------

constexpr char16_t kPhotosBase[] =
    u"GET&http%3A%2F%2Fphotos.example.net%2Fphotos&file%3Dvacation.jpg"
    u"%26oauth_consumer_key%3Ddpf43f3p2l4k3l03%26oauth_nonce%3Dkllo9940pd9333jh"
    u"%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D1191242096"
    u"%26oauth_token%3Dnnpp935s01sl7vtp%26oauth_version%3D1.0%26size%3Doriginal";

TEST(OAuthSignature, PublishedHmacSha1Vectors) {
  // The key is both secrets joined by &, which stays even if the token secret is empty, as in cs&.
  // The signature is the 20-byte digest in Base64, hence 28 characters ending in one =.
  const struct {
    std::u16string consumerSecret, tokenSecret, key, base, signature;
  } cases[] = {
      {u"cs", u"", u"cs&", u"bs", u"egQqG5AJep5sJ7anhXju1unge2I="},
      {u"cs", u"ts", u"cs&ts", u"bs", u"VZVjXceV7JgPq/dOTnNmEfO0Fv8="},
      {u"kd94hf93k423kf44", u"pfkkdhi9sl3r4s00", u"kd94hf93k423kf44&pfkkdhi9sl3r4s00", kPhotosBase,
       u"tR3+Ty81lMeYAr/Fid0kMTYa/WM="},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SigningKey(c.consumerSecret, c.tokenSecret), c.key);
    EXPECT_EQ(HmacSha1Signature(c.key, c.base), c.signature) << Narrow(c.key);
  }
  // Secrets are percent-encoded into the key.
  EXPECT_EQ(SigningKey(u"a&b c", u"\u00e9"), u"a%26b%20c&%C3%A9");
}

TEST(OAuthSignature, PhotosExample) {
  const auto request =
      SignRequest(FixedSources(u"dpf43f3p2l4k3l03", u"kllo9940pd9333jh", u"1191242096"),
                  u"kd94hf93k423kf44", u"nnpp935s01sl7vtp", u"pfkkdhi9sl3r4s00", u"", u"", u"GET",
                  u"http://photos.example.net/photos?file=vacation.jpg&size=original");
  // The result is read below, so the test stops here if signing failed.
  ASSERT_TRUE(request);
  EXPECT_EQ(request->baseString, kPhotosBase);
  // The map holds the signature as plain Base64; the header line below holds it percent-encoded,
  // with + as %2B, / as %2F and = as %3D.
  EXPECT_EQ(request->oauthParameters.at(u"oauth_signature"), u"tR3+Ty81lMeYAr/Fid0kMTYa/WM=");
  EXPECT_EQ(request->url, u"http://photos.example.net/photos?file=vacation.jpg&size=original");
  EXPECT_EQ(request->method, u"GET");
  // Only oauth_ parameters go into the header; file and size are signed too but stay in the URL.
  EXPECT_EQ(request->headerLine,
            u"Authorization: OAuth oauth_consumer_key=\"dpf43f3p2l4k3l03\","
            u"oauth_nonce=\"kllo9940pd9333jh\","
            u"oauth_signature=\"tR3%2BTy81lMeYAr%2FFid0kMTYa%2FWM%3D\","
            u"oauth_signature_method=\"HMAC-SHA1\",oauth_timestamp=\"1191242096\","
            u"oauth_token=\"nnpp935s01sl7vtp\",oauth_version=\"1.0\"\r\n");
}

TEST(OAuthSignature, TwitterCreatingASignatureExample) {
  // The status text is passed as a parameter outside the URL and has to be signed along with
  // include_entities from the query.
  const auto request =
      SignRequest(FixedSources(u"xvz1evFS4wEEPTGEFPHBog",
                               u"kYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg", u"1318622958"),
                  u"kAcSOqF21Fu85e7zjz7ZN2U4ZRhfV3WpwPAoE3Z7kBw",
                  u"370773112-GmHxMAgYyLbNEtIKZeRNFsMKPR9EyMZeS9weJAEb",
                  u"LswwdoUaIvS8ltyTt5jkRh4J50vUPVVHtR2YPi5kE", u"", u"", u"POST",
                  u"https://api.twitter.com/1.1/statuses/update.json?include_entities=true",
                  {{u"status", u"Hello Ladies + Gentlemen, a signed OAuth request!"}});
  ASSERT_TRUE(request);
  // Values are encoded twice, once as parameters and once as part of the base string: a space
  // becomes %20 and then %2520, the + becomes %2B and then %252B.
  EXPECT_EQ(request->baseString,
            u"POST&https%3A%2F%2Fapi.twitter.com%2F1.1%2Fstatuses%2Fupdate.json&include_entities%"
            u"3Dtrue%26oauth_consumer_key%3Dxvz1evFS4wEEPTGEFPHBog%26oauth_nonce%"
            u"3DkYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg%26oauth_signature_method%3DHMAC-SHA1%"
            u"26oauth_timestamp%3D1318622958%26oauth_token%3D370773112-"
            u"GmHxMAgYyLbNEtIKZeRNFsMKPR9EyMZeS9weJAEb%26oauth_version%3D1.0%26status%3DHello%"
            u"2520Ladies%2520%252B%2520Gentlemen%252C%2520a%2520signed%2520OAuth%2520request%"
            u"2521");
  EXPECT_EQ(request->oauthParameters.at(u"oauth_signature"), u"hCtSmYh+iHYCEqBWrE7C7hYmtUk=");
}

TEST(OAuthSignature, EncodedQueryValuesAreSignedInTheirNormalForm) {
  // The same parameter written three ways signs the same.
  const auto sign = [](const std::u16string& url) {
    const auto request =
        SignRequest(FixedSources(u"ck", u"n", u"1"), u"cs", u"", u"", u"", u"", u"GET", url);
    // A failure is turned into empty text. The plain result is therefore checked for its content
    // first; otherwise failed calls would compare equal.
    return request ? request->baseString : std::u16string();
  };
  const std::u16string plain = sign(u"https://h/p?q=a%20b%2Bc");
  EXPECT_NE(plain.find(u"q%3Da%2520b%252Bc"), std::u16string::npos) << Narrow(plain);
  // In a query + reads as a space and %2b as a plus sign, so the value is a b+c as in the plain
  // URL.
  EXPECT_EQ(sign(u"https://h/p?q=a+b%2bc"), plain);
  EXPECT_EQ(sign(u"https://h/p?q=a%20b%2bc#frag"), plain);
}

TEST(OAuthSignature, TemporaryCredentialsRequestSignsItsQueryButNotItsFragment) {
  const auto request =
      SignRequest(FixedSources(u"ck", u"nonce", u"1700000000"), u"cs", u"", u"", u"", u"", u"GET",
                  u"https://api.example.com/oauth/request_token"
                  u"?some_other_parameter=hello&another_one=goodbye#meep");
  ASSERT_TRUE(request);
  // The fragment is cut from the URL that is sent, while the query keeps its original order; only
  // the signed text sorts the parameters.
  EXPECT_EQ(request->url,
            u"https://api.example.com/oauth/request_token"
            u"?some_other_parameter=hello&another_one=goodbye");
  EXPECT_EQ(request->baseString,
            u"GET&https%3A%2F%2Fapi.example.com%2Foauth%2Frequest_token&another_one%3Dgoodbye%"
            u"26oauth_consumer_key%3Dck%26oauth_nonce%3Dnonce%26oauth_signature_method%3DHMAC-"
            u"SHA1%26oauth_timestamp%3D1700000000%26oauth_version%3D1.0%26some_other_parameter%"
            u"3Dhello");
  // Six protocol parameters in name order, no token and no verifier.
  const std::u16string& line = request->headerLine;
  // The trailing = keeps oauth_signature= from matching oauth_signature_method=.
  const char16_t* names[] = {u"oauth_consumer_key=",     u"oauth_nonce=",     u"oauth_signature=",
                             u"oauth_signature_method=", u"oauth_timestamp=", u"oauth_version="};
  std::size_t at = 0;
  for (const char16_t* name : names) {
    const std::size_t found = line.find(name, at);
    ASSERT_NE(found, std::u16string::npos) << Narrow(name);
    // Searching on from the last hit is what checks the order: a name standing earlier in the line
    // would not be found.
    at = found;
  }
  EXPECT_EQ(line.find(u"oauth_token"), std::u16string::npos);
  EXPECT_EQ(line.find(u"oauth_verifier"), std::u16string::npos);
  // The search starts after the prefix, which has spaces of its own, and shows that the entries
  // are joined by a comma alone.
  EXPECT_EQ(line.find(u' ', std::u16string(u"Authorization: OAuth ").size()), std::u16string::npos);
  EXPECT_TRUE(line.ends_with(u"\"\r\n"));
}

TEST(OAuthSignature, HeaderValuesAreQuotedAndEncoded) {
  // A bare quote, comma or space could end a value or split the line, so they become %22, %2C and
  // %20. The token comes out first although it is listed second, since the map orders its names.
  const ParamMap oauth = {{u"oauth_verifier", u"a\"b,c d"}, {u"oauth_token", u"t"}};
  EXPECT_EQ(OAuthHeaderLine(oauth),
            u"Authorization: OAuth oauth_token=\"t\",oauth_verifier=\"a%22b%2Cc%20d\"\r\n");
}

TEST(OAuthSignature, NothingIsSignedWithoutNonceTimestampOrUrl) {
  // Each row has one unusable input. A null source is an empty std::function, which would throw
  // when called, so it has to be tested before use.
  const struct {
    const char* name;
    OAuthSources sources;
    std::u16string url;
  } cases[] = {
      {"empty nonce", FixedSources(u"ck", u"", u"1"), u"https://h/"},
      {"empty timestamp", FixedSources(u"ck", u"n", u""), u"https://h/"},
      {"no nonce source", {u"ck", nullptr, [] { return std::u16string(u"1"); }}, u"https://h/"},
      {"not a URL", FixedSources(u"ck", u"n", u"1"), u"h/path"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(SignRequest(c.sources, u"cs", u"", u"", u"", u"", u"GET", c.url)) << c.name;
    bool sent = false;
    // This sender would return text, so an empty answer shows that the request was given up before
    // sending.
    const std::u16string answer = SignedRequest(
        [&](const std::u16string&, const std::u16string&, const std::u16string&) {
          sent = true;
          return std::u16string(u"oauth_token=x");
        },
        u"cs", u"", u"", u"", u"", u"GET", c.url, c.sources);
    EXPECT_FALSE(sent) << c.name;
    EXPECT_TRUE(answer.empty()) << c.name;
  }
}

TEST(OAuthSignature, SignedRequestSendsTheSignedHeaderAndReturnsTheAnswer) {
  std::u16string header, method, url;
  const std::u16string answer = SignedRequest(
      [&](const std::u16string& h, const std::u16string& m, const std::u16string& u) {
        header = h;
        method = m;
        url = u;
        return std::u16string(u"oauth_token=abc&oauth_token_secret=def");
      },
      u"cs", u"tok", u"ts", u"", u"ver", u"GET", u"https://h/oauth/access_token#x",
      FixedSources(u"ck", u"n", u"1"));
  EXPECT_EQ(answer, u"oauth_token=abc&oauth_token_secret=def");
  EXPECT_EQ(method, u"GET");
  EXPECT_EQ(url, u"https://h/oauth/access_token");
  // With equal sources signing gives the same result each time, so a separate SignRequest call
  // yields the expected header. Its URL has no fragment, which shows that the fragment does not
  // affect the signature.
  const auto expected = SignRequest(FixedSources(u"ck", u"n", u"1"), u"cs", u"tok", u"ts", u"",
                                    u"ver", u"GET", u"https://h/oauth/access_token");
  ASSERT_TRUE(expected);
  EXPECT_EQ(header, expected->headerLine);
  EXPECT_NE(header.find(u"oauth_token=\"tok\""), std::u16string::npos);
  EXPECT_NE(header.find(u"oauth_verifier=\"ver\""), std::u16string::npos);
}

TEST(OAuthSignature, DefaultSourcesGiveAFreshNonceAndTheCurrentTime) {
  const OAuthSources sources;
  EXPECT_EQ(sources.consumerKey, OAuthSources::DefaultConsumerKey());
  const auto first =
      SignRequest(sources, DefaultConsumerSecret(), u"", u"", u"", u"", u"GET", u"https://h/");
  const auto second =
      SignRequest(sources, DefaultConsumerSecret(), u"", u"", u"", u"", u"GET", u"https://h/");
  ASSERT_TRUE(first && second);
  const std::u16string& nonce = first->oauthParameters.at(u"oauth_nonce");
  EXPECT_EQ(nonce.size(), 17u);
  // Both requests can fall in the same second, so the nonce has to tell them apart.
  EXPECT_NE(nonce, second->oauthParameters.at(u"oauth_nonce"));
  const std::u16string& timestamp = first->oauthParameters.at(u"oauth_timestamp");
  // The bound is a past time in seconds since the Unix epoch, so a zero or unset clock value
  // fails.
  EXPECT_GT(std::stoll(Narrow(timestamp)), 1700000000LL);
}

}  // namespace
}  // namespace velmora
