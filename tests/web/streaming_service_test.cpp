// The streaming service's pure parts: the authorisation URL, reading the
// redirect, the MAC header and the channel XML.
#include "web/streaming_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "core/text.h"

namespace velmora::web {
namespace {

// Pins down the streaming sign-in and channel-list helpers by calling them with fixed inputs and
// comparing whole results, with no network or browser involved. The tests follow the order of a
// sign-in: the authorisation URL carries a state, the redirect must bring that state back along
// with a token and key, those sign a request through the MAC header, and the XML answer becomes a
// channel list. Clock and serial number are passed in as arguments, so nonces and signatures are
// exact. TestEndpoints supplies hosts and client id to the URL and redirect tests; tests share no
// other state and can run in any order.
ServiceEndpoints TestEndpoints() {
  ServiceEndpoints endpoints;
  // The two hosts differ on purpose of comparison: the expected URL names only the web host, so
  // using the API host by mistake would fail the test.
  endpoints.ustreamWebHost = "web.example.test";
  endpoints.ustreamApiHost = "api.example.test";
  endpoints.ustreamClientId = "0123456789abcdef0123456789abcdef01234567";
  return endpoints;
}

TEST(AuthorizeUrl, CarriesTheFixedQueryInOrderAndTheGivenState) {
  // The whole string is compared, so parameter order and escaping count: blanks become %20, while
  // the redirect address keeps its colon and slashes as they are.
  EXPECT_EQ(WideToUtf8(BuildAuthorizeUrl(TestEndpoints(), u"Zq81")),
            "https://web.example.test/oauth2/authorize?response_type=token&token_type=mac"
            "&client_id=0123456789abcdef0123456789abcdef01234567"
            "&redirect_uri=https://web.example.test/oauth2/redirect"
            "&device_name=My%20Device&scope=offline%20broadcaster&display=touch&state=Zq81");
}

TEST(AuthorizeUrl, EachSignInGetsAFreshUnguessableState) {
  const std::u16string first = MakeSignInState();
  const std::u16string second = MakeSignInState();
  // Fixed length in UTF-16 units; a change to how the state is made must keep it or update this
  // number.
  EXPECT_EQ(first.size(), 17u);
  EXPECT_NE(first, second);
  // Holds only if every character is one that percent-encoding leaves alone. The state that comes
  // back can then be compared without decoding.
  EXPECT_EQ(PercentEncode(first), first) << "the state must go into the URL as it stands";
}

TEST(CaptureMacToken, TakesTokenAndKeyFromTheSameRedirectOrNothing) {
  struct Case {
    const char* name;
    std::u16string url;
    // nullopt means nothing is captured at all; a token without its key, or the reverse, is never
    // handed out.
    std::optional<MacCredentials> expected;
  };
  const std::u16string redirect = u"https://web.example.test/oauth2/redirect?";
  // Token and key must be present and non-empty, in whichever order they come. Values are taken
  // undecoded up to the next & or #, so K/1+= keeps its trailing equals sign. The issue time is
  // optional: missing or unreadable gives 0, and one beyond 64 bits is held at UINT64_MAX.
  const Case cases[] = {
      {"all three values",
       redirect + u"access_token=T1&mac_key=K/1+=&created_at=1700000000&state=S",
       MacCredentials{u"T1", u"K/1+=", 1700000000}},
      {"created_at last", redirect + u"state=S&access_token=T1&mac_key=K1&created_at=1700000000",
       MacCredentials{u"T1", u"K1", 1700000000}},
      {"mac_key last", redirect + u"state=S&access_token=T1&mac_key=K1",
       MacCredentials{u"T1", u"K1", 0}},
      {"access token last", redirect + u"state=S&mac_key=K1&access_token=T1",
       MacCredentials{u"T1", u"K1", 0}},
      {"fragment is not part of the last value", redirect + u"state=S&mac_key=K1&access_token=T1#x",
       MacCredentials{u"T1", u"K1", 0}},
      {"no created_at", redirect + u"access_token=T1&mac_key=K1&state=S",
       MacCredentials{u"T1", u"K1", 0}},
      {"issue time not a number", redirect + u"access_token=T1&mac_key=K1&created_at=soon&state=S",
       MacCredentials{u"T1", u"K1", 0}},
      {"issue time beyond 64 bits",
       redirect + u"access_token=T1&mac_key=K1&created_at=99999999999999999999999&state=S",
       MacCredentials{u"T1", u"K1", UINT64_MAX}},
      {"mac_key missing: no half sign-in", redirect + u"access_token=T1&state=S", std::nullopt},
      {"empty mac_key", redirect + u"access_token=T1&mac_key=&state=S", std::nullopt},
      {"empty access token", redirect + u"access_token=&mac_key=K1&state=S", std::nullopt},
      {"key name only inside another name", redirect + u"access_token=T1&xmac_key=K1&state=S",
       std::nullopt},
      {"key only in the fragment", redirect + u"access_token=T1&state=S#&mac_key=K1", std::nullopt},
      {"no access token (refused)", redirect + u"error=access_denied&state=S", std::nullopt},
      {"another sign-in's state", redirect + u"access_token=T1&mac_key=K1&state=abc", std::nullopt},
      {"no state", redirect + u"access_token=T1&mac_key=K1&", std::nullopt},
      {"state only as a prefix", redirect + u"access_token=T1&mac_key=K1&state=SS", std::nullopt},
      {"another page",
       u"https://web.example.test/oauth2/authorize?access_token=T1&mac_key=K1&state=S",
       std::nullopt},
      {"redirect page named inside another URL",
       u"https://evil.test/?next=https://web.example.test/oauth2/"
       u"redirect?access_token=T1&mac_key=K1&state=S",
       std::nullopt},
      {"another host",
       u"https://web.example.test.evil/oauth2/redirect?access_token=T1&mac_key=K1&state=S",
       std::nullopt},
      {"plain http", u"http://web.example.test/oauth2/redirect?access_token=T1&mac_key=K1&state=S",
       std::nullopt},
      {"no query", u"https://web.example.test/oauth2/redirect", std::nullopt},
  };
  for (const Case& c : cases) {
    // Every case waits for the state S, compared as a whole value: both abc and SS are refused.
    const auto got = CaptureMacToken(c.url, TestEndpoints(), u"S");
    EXPECT_EQ(got, c.expected) << c.name;
  }
  // Without a state of its own a sign-in accepts nothing.
  EXPECT_FALSE(
      CaptureMacToken(redirect + u"access_token=T1&mac_key=K1&state=", TestEndpoints(), u""));
}

// The age is the current time minus the issue time, here 1100 - 1000 = 100, and stops at 0 instead
// of wrapping round when the issue time lies ahead.
TEST(MacHeader, NonceIsAgeColonEightDigitsAndD) {
  EXPECT_EQ(MacNonce(1000, 1100, 5), u"100:00000005d");
  EXPECT_EQ(MacNonce(2000, 1100, 5), u"0:00000005d") << "issue time in the future";
  // Eight digits is a minimum width: 5 is padded with zeros, while the largest 32-bit serial keeps
  // all ten of its digits.
  EXPECT_EQ(MacNonce(1100, 1100, 4294967295u), u"0:4294967295d");
  // UINT64_MAX is also what CaptureMacToken stores for an overflowing created_at, so such a token
  // still gets a usable nonce.
  EXPECT_EQ(MacNonce(UINT64_MAX, 1100, 0), u"0:00000000d") << "huge issue time";
}

TEST(MacHeader, NormalisedStringHasSevenLines) {
  // Each line ends with a newline, the last two being empty; after 443 that makes three newlines
  // in a row. Dropping one would change the signature.
  EXPECT_EQ(MacNormalizedString(u"100:00000005d", "api.example.test"),
            "100:00000005d\nGET\n/users/self/channels.xml\napi.example.test\n443\n\n\n");
}

TEST(MacHeader, HeaderLineIsSignedWithThePercentEncodedKey) {
  // Expected MAC computed independently: Base64(HMAC-SHA1("mk%2FSecret%2BKey%3D1",
  // "100:00000005d\nGET\n/users/self/channels.xml\napi.velmora.test\n443\n\n\n")).
  const MacCredentials credentials{u"tok-normal", u"mk/Secret+Key=1", 1000};
  // Issue time 1000, current time 1100 and serial 5 give the nonce 100:00000005d, which must be
  // identical in the header and in the signed text. The key mk/Secret+Key=1 is percent-encoded
  // before it is used for the HMAC.
  EXPECT_EQ(WideToUtf8(MacAuthorizationHeader(credentials, "api.velmora.test", 1100, 5)),
            "Authorization: MAC id=\"tok-normal\",nonce=\"100:00000005d\", "
            "mac=\"7khPGgYYRL0096wrOK00SnfPwBo=\"");
}

struct XmlCase {
  const char* name;
  const char16_t* text;
  // Braced values follow the field order: id, title, short URL, owner name, owner picture, default
  // flag. An empty list stands both for a document without channels and for a rejected one.
  std::vector<ChannelInfo> expected;
};

TEST(ParseChannelXml, ReadsEachArrayElementInOrder) {
  // A bad field costs only that field: an id of abc or 4294967296, one more than 32 bits hold,
  // becomes 0 and the channel stays. A bad document costs everything: malformed text or any of
  // these DOCTYPE forms yields no channels, not the ones read so far. For the default flag, True
  // and true count, yes does not.
  const XmlCase cases[] = {
      {"two channels",
       u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><xml><channels>"
       u"<array><id>4711</id><title>Garden \u00fc\u65e5</title><tiny_url>http://t/a</tiny_url>"
       u"<owner><username>ann</username><picture>https://p/a.png</picture></owner>"
       u"<default>True</default></array>"
       u"<array><id> 12</id><title>A &amp; B</title><default>yes</default></array>"
       u"</channels></xml>",
       {{4711, u"Garden \u00fc\u65e5", u"http://t/a", u"ann", u"https://p/a.png", true},
        {12, u"A & B", u"", u"", u"", false}}},
      {"no array elements", u"<xml><channels/></xml>", {}},
      {"missing fields and no owner", u"<xml><channels><array/></channels></xml>", {ChannelInfo{}}},
      {"owner without its children",
       u"<xml><channels><array><id>3</id><owner/></array></channels></xml>",
       {{3, u"", u"", u"", u"", false}}},
      {"id that is no number or too large",
       u"<xml><channels><array><id>abc</id></array><array><id>4294967296</id></array>"
       u"</channels></xml>",
       {ChannelInfo{}, ChannelInfo{}}},
      {"text of nested elements and CDATA",
       u"<xml><channels><array><title>a<b>b</b><![CDATA[<c>]]></title></array></channels></xml>",
       {{0, u"ab<c>", u"", u"", u"", false}}},
      {"other elements around arrays are skipped",
       u"<xml><channels><other/><array><id>1</id></array><!-- x --></channels></xml>",
       {{1, u"", u"", u"", u"", false}}},
      {"arrays not under xml/channels", u"<xml><array><id>1</id></array></xml>", {}},
      {"another root element", u"<root><channels><array/></channels></root>", {}},
      {"malformed", u"<xml><channels><array><id>1</id></channels>", {}},
      {"empty text", u"", {}},
      {"not XML", u"<error>invalid MAC", {}},
      {"DOCTYPE with internal entities",
       u"<?xml version=\"1.0\"?><!DOCTYPE xml [<!ENTITY a \"expanded\">]>"
       u"<xml><channels><array><title>&a;</title></array></channels></xml>",
       {}},
      {"DOCTYPE with an external entity",
       u"<!DOCTYPE xml [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
       u"<xml><channels><array><title>&e;</title></array></channels></xml>",
       {}},
      {"DOCTYPE naming an external DTD",
       u"<!DOCTYPE xml SYSTEM "
       u"\"http://127.0.0.1:9/x.dtd\"><xml><channels><array/></channels></xml>",
       {}},
      {"texts trimmed at both ends, inner blanks kept",
       u"<xml><channels><array><id>\n 7 \n</id><title>\t Garden  cam \r\n</title>"
       u"<tiny_url> http://t/a </tiny_url><owner><username> ann </username></owner>"
       u"<default> true </default></array></channels></xml>",
       {{7, u"Garden  cam", u"http://t/a", u"ann", u"", true}}},
      {"undeclared entity stays unexpanded",
       u"<xml><channels><array><title>&lol;</title></array></channels></xml>",
       {{0, u"&lol;", u"", u"", u"", false}}},
  };
  for (const XmlCase& c : cases) {
    // Comparing vectors checks number and order of channels as well as their fields.
    EXPECT_EQ(ParseChannelXml(c.text), c.expected) << c.name;
  }
  // A channel-list document, even an empty one, is a readable answer; a page
  // of something else is not.
  EXPECT_TRUE(ReadChannelDocument(u"<xml><channels/></xml>"));
  // This page is well-formed, so it is the root element that rules it out; the next line has the
  // right root but no channels element.
  EXPECT_FALSE(ReadChannelDocument(u"<html><body>Welcome</body></html>"));
  EXPECT_FALSE(ReadChannelDocument(u"<xml><other/></xml>"));
  // ParseChannelXml gives an empty list for this text as well as for an empty channel list; this
  // function is what tells the two apart.
  EXPECT_FALSE(ReadChannelDocument(u"<xml><channels><array><id>1</id></channels>"));
}

}  // namespace
}  // namespace velmora::web
