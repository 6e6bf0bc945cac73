/*
 * Carries a sign-in from the authorisation address to a usable channel list. The token and MAC key
 * cut out of the redirect URL sign a GET request, and the XML answer becomes channel records,
 * which are then merged into the camera's settings. The signing helpers are pure functions of
 * their arguments; the clock and the random source are read only where the request is sent.
 * ReadChannels separates a refusal of the credentials from an answer that merely could not be
 * read. Functions that change the settings keep the channel's id, index, URL and title in step.
 */
#include "web/streaming_service.h"

#include <chrono>
#include <cstdio>
#include <pugixml.hpp>

#include "core/text.h"
#include "web/proxy_source.h"
#include "web/web_log.h"
#include "web/xml_reader.h"

namespace velmora::web {

namespace {

// Widens char by char without decoding UTF-8, so it suits only ASCII text such as host names,
// paths and digits.
std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The value of the query parameter `name` ("name=" at the start of `query`
// or after "&"), up to the next "&", "#" or the end; nullopt when absent.
std::optional<std::u16string> ParameterValue(const std::u16string& query,
                                             const std::u16string& name) {
  // The "=" belongs to the key and matching starts only at a parameter's beginning, so "mac_key"
  // is not found inside "xmac_key=1". The first match wins, and its value is returned as written,
  // without percent-decoding.
  const std::u16string key = name + u"=";
  std::size_t at = 0;
  // After a trailing "&", `at` equals the size; compare still accepts that position, while one
  // further would throw.
  while (at <= query.size()) {
    if (query.compare(at, key.size(), key) == 0) {
      const auto from = at + key.size();
      auto end = query.find_first_of(u"&#", from);
      if (end == std::u16string::npos) end = query.size();
      return query.substr(from, end - from);
    }
    const auto next = query.find(u'&', at);
    if (next == std::u16string::npos) break;
    at = next + 1;
  }
  return std::nullopt;
}

// Unsigned decimal: leading blanks skipped, digits read up to the first other
// character; no digit gives 0, a value beyond 64 bits the largest one.
std::uint64_t ParseUnsigned64(const std::u16string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  std::uint64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    const std::uint64_t digit = text[i] - u'0';
    // Tests before multiplying, because the product itself could wrap. With value
    // 1844674407370955161, a digit 5 still fits and gives exactly UINT64_MAX, while a digit 6
    // lowers the limit to 1844674407370955160 and returns the maximum.
    if (value > (UINT64_MAX - digit) / 10) return UINT64_MAX;
    value = value * 10 + digit;
  }
  return value;
}

// An id too large for 32 bits becomes 0 instead of being cut down to some other channel's id:
// 4294967297 gives 0, not 1.
std::uint32_t ParseChannelId(const std::u16string& text) {
  const std::uint64_t value = ParseUnsigned64(text);
  return value > UINT32_MAX ? 0 : static_cast<std::uint32_t>(value);
}

bool EqualsIgnoringAsciiCase(const std::u16string& text, const char* word) {
  std::size_t i = 0;
  for (; word[i]; ++i) {
    if (i >= text.size()) return false;
    char16_t c = text[i];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    char16_t w = static_cast<char16_t>(word[i]);
    if (w >= u'a' && w <= u'z') w = static_cast<char16_t>(w - u'a' + u'A');
    if (c != w) return false;
  }
  // The word has ended here, so the text must end too: "true" equals "TRUE", but "true " does not.
  return i == text.size();
}

std::u16string RemoveLineEnds(const std::u16string& text) {
  std::u16string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n') continue;
    // Drops a carriage return only as part of a CR LF pair; the line feed goes on the next turn. A
    // lone one stays, so "a\r\nb\rc" becomes "ab\rc".
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    result.push_back(text[i]);
  }
  return result;
}

}  // namespace

// Both the authorisation request and the check of the returning page use this one string, so a
// change here alters what is sent and what is recognised together.
std::u16string RedirectPageUrl(const ServiceEndpoints& endpoints) {
  return u"https://" + Ascii(endpoints.ustreamWebHost) + u"/oauth2/redirect";
}

std::u16string MakeSignInState() { return MakeNonce(); }

std::u16string BuildAuthorizeUrl(const ServiceEndpoints& endpoints, const std::u16string& state) {
  // The state is appended without encoding, so it must consist of characters that may stand in a
  // query as they are.
  return u"https://" + Ascii(endpoints.ustreamWebHost) +
         u"/oauth2/authorize?response_type=token&token_type=mac&client_id=" +
         Ascii(endpoints.ustreamClientId) + u"&redirect_uri=" + RedirectPageUrl(endpoints) +
         u"&device_name=My%20Device&scope=offline%20broadcaster&display=touch&state=" + state;
}

std::optional<MacCredentials> CaptureMacToken(const std::u16string& url,
                                              const ServiceEndpoints& endpoints,
                                              const std::u16string& state) {
  const std::u16string prefix = RedirectPageUrl(endpoints) + u"?";
  if (url.size() < prefix.size() || url.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  // An empty state is what a failed random generator leaves behind; without this test a URL with
  // an empty state parameter could pass the comparison below.
  if (state.empty()) return std::nullopt;
  const ParamMap query = ParseQuery(QueryOfUrl(url));
  const auto received = query.find(u"state");
  if (received == query.end() || received->second != state) return std::nullopt;

  // The query as the browser reached it, without a fragment.
  std::u16string rawQuery = url.substr(prefix.size());
  // Without a "#", find gives npos and substr keeps the whole query.
  rawQuery = rawQuery.substr(0, rawQuery.find(u'#'));
  const auto token = ParameterValue(rawQuery, u"access_token");
  const auto key = ParameterValue(rawQuery, u"mac_key");
  if (!token || !key || token->empty() || key->empty()) return std::nullopt;
  MacCredentials credentials{*token, *key, 0};
  if (auto value = ParameterValue(rawQuery, u"created_at")) {
    credentials.createdAt = ParseUnsigned64(*value);
  }
  return credentials;
}

std::u16string MacNonce(std::uint64_t createdAt, std::int64_t now, std::uint32_t random) {
  // A time not before now (or beyond any clock) gives age 0.
  const std::uint64_t age = now > 0 && createdAt < static_cast<std::uint64_t>(now)
                                ? static_cast<std::uint64_t>(now) - createdAt
                                : 0;
  char text[64];
  // With createdAt 1000, now 1060 and random 42 the text is "60:00000042d". The longest possible
  // result, 20 digits, a colon, 10 digits and the letter, fits the buffer easily.
  std::snprintf(text, sizeof text, "%llu:%08ud", static_cast<unsigned long long>(age),
                static_cast<unsigned>(random));
  return Ascii(text);
}

std::string MacNormalizedString(const std::u16string& nonce, const std::string& apiHost) {
  // The method, path, host and port signed here must agree with the request SendMacRequestAnswer
  // makes: a GET over https, whose default port is 443.
  return WideToUtf8(nonce) + "\nGET\n" + kChannelListPath + "\n" + apiHost + "\n443\n\n\n";
}

std::u16string MacAuthorizationHeader(const MacCredentials& credentials, const std::string& apiHost,
                                      std::int64_t now, std::uint32_t random) {
  // Computed once and used both in the signed text and in the header; two different nonces would
  // make the signature fail to match.
  const std::u16string nonce = MacNonce(credentials.createdAt, now, random);
  const std::string key = WideToUtf8(PercentEncode(credentials.macKey));
  const std::u16string mac = EncodeDigest(HmacSha1(key, MacNormalizedString(nonce, apiHost)));
  return u"Authorization: MAC id=\"" + credentials.accessToken + u"\",nonce=\"" + nonce +
         u"\", mac=\"" + mac + u"\"";
}

HttpAnswer SendMacRequestAnswer(HttpClient& client, const MacCredentials& credentials) {
  std::uint32_t random = 0;
  // Without a random value no request goes out at all, rather than one with a predictable nonce.
  if (!SecureRandomBytes(&random, sizeof random)) {
    WebLog("channel list: no random value for the nonce");
    return {};
  }
  const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  const std::string& apiHost = client.Endpoints().ustreamApiHost;
  const std::u16string header = MacAuthorizationHeader(credentials, apiHost, now, random);
  const std::u16string url = u"https://" + Ascii(apiHost) + Ascii(kChannelListPath);
  return client.ReadUrlAnswer(url, {header}, kMaxChannelAnswer);
}

std::optional<std::u16string> SendMacRequest(HttpClient& client,
                                             const MacCredentials& credentials) {
  const HttpAnswer answer = SendMacRequestAnswer(client, credentials);
  // Only completeness counts here; the status is not looked at, so the body of an error page can
  // be returned too.
  if (!answer.complete) return std::nullopt;
  return RemoveLineEnds(answer.body);
}

std::optional<std::vector<ChannelInfo>> ReadChannelDocument(const std::u16string& text) {
  const auto document = LoadXmlDocument(text);
  if (!document) return std::nullopt;
  const pugi::xml_node list = SelectNode(SelectNode(*document, "xml"), "channels");
  if (!list) return std::nullopt;
  std::vector<ChannelInfo> channels;
  for (const pugi::xml_node array : list.children("array")) {
    // A processing instruction can also bear the name "array"; only real elements become channels.
    if (array.type() != pugi::node_element) continue;
    if (channels.size() == kMaxChannels) break;
    ChannelInfo channel;
    // Each field is optional: a missing child leaves the record's default, and the channel is
    // still added.
    if (const auto id = array.child("id")) channel.id = ParseChannelId(ElementText(id));
    if (const auto title = array.child("title")) channel.title = ElementText(title);
    if (const auto tiny = array.child("tiny_url")) channel.tinyUrl = ElementText(tiny);
    if (const auto owner = array.child("owner")) {
      if (const auto name = owner.child("username")) channel.ownerName = ElementText(name);
      if (const auto picture = owner.child("picture")) channel.ownerPicture = ElementText(picture);
    }
    if (const auto flag = array.child("default")) {
      channel.isDefault = EqualsIgnoringAsciiCase(ElementText(flag), "TRUE");
    }
    channels.push_back(std::move(channel));
  }
  return channels;
}

// Folds an unreadable document into an empty list; a caller that must tell the two apart needs
// ReadChannelDocument.
std::vector<ChannelInfo> ParseChannelXml(const std::u16string& text) {
  std::optional<std::vector<ChannelInfo>> channels = ReadChannelDocument(text);
  return channels ? std::move(*channels) : std::vector<ChannelInfo>{};
}

bool StreamingRefusal(const HttpAnswer& answer) {
  if (!answer.answered) return false;
  if (answer.status == 401) return true;
  // A plain 403 or 400 is not enough on its own, and a 500 is never a refusal, whatever its body
  // says.
  if (answer.status != 400 && answer.status != 403) return false;
  // The OAuth error of a revoked or unknown token, as JSON or as a form value.
  const std::u16string& body = answer.body;
  return body.find(u"\"error\":\"invalid_token\"") != std::u16string::npos ||
         body.find(u"\"error\": \"invalid_token\"") != std::u16string::npos ||
         body.find(u"error=invalid_token") != std::u16string::npos;
}

ChannelListRead ReadChannels(HttpClient& client, const MacCredentials& credentials) {
  ChannelListRead read;
  const HttpAnswer answer = SendMacRequestAnswer(client, credentials);
  // Checked before completeness, so a 401 counts as a refusal even when its body was cut off.
  if (StreamingRefusal(answer)) {
    WebLog("channel list: the service refused the credentials (HTTP " +
           std::to_string(answer.status) + ")");
    read.answer = AccountAnswer::Refused;
    return read;
  }
  std::optional<std::vector<ChannelInfo>> channels;
  if (answer.complete && answer.status == 200)
    channels = ReadChannelDocument(RemoveLineEnds(answer.body));
  if (!channels) {
    WebLog(answer.answered ? "channel list: HTTP " + std::to_string(answer.status) +
                                 ", no readable channel list; the account is kept"
                           : std::string("channel list: no answer; the account is kept"));
    read.answer = AccountAnswer::Unavailable;
    return read;
  }
  read.answer = AccountAnswer::Accepted;
  read.channels = std::move(*channels);
  WebLog("channel list: " + std::to_string(read.channels.size()) + " channels");
  if (!read.channels.empty()) {
    read.ownerName = read.channels.front().ownerName;
    if (!read.channels.front().ownerPicture.empty()) {
      // A failed download only leaves hasPicture false; the list stays Accepted.
      read.hasPicture = client.DownloadToMemory(read.channels.front().ownerPicture, read.picture);
    }
  }
  return read;
}

ChannelListRead ReadChannelsThroughDesktop(const ServiceEndpoints& endpoints,
                                           const MacCredentials& credentials,
                                           const StopFlag& stop) {
  // Declared before the client, so it is destroyed after it.
  DesktopProxySource proxies;
  HttpClient client(endpoints, proxies);
  client.SetStopFlag(stop);
  return ReadChannels(client, credentials);
}

// The index must be below the size of settings.channels, as it is not checked here. All four
// channel fields are written together so that they describe the same entry.
void ChooseChannel(CameraSettings& settings, std::size_t index) {
  const ChannelInfo& channel = settings.channels[index];
  settings.channelId = DecimalText(channel.id);
  settings.channelIndex = static_cast<std::int32_t>(index);
  settings.channelUrl = channel.tinyUrl;
  settings.channelTitle = channel.title;
}

void TakeChannelList(CameraSettings& settings, const ChannelListRead& read) {
  settings.channels = read.channels;
  if (!read.ownerName.empty()) settings.ustreamUserName = read.ownerName;
  const std::vector<ChannelInfo>& channels = settings.channels;
  bool matched = false;
  for (std::size_t i = 0; i < channels.size(); ++i) {
    // Compares in the decimal form ChooseChannel stores. Choosing the matched channel again
    // refreshes its index, URL and title, which may have changed since the last read. The loop
    // runs on, so of several entries with the same id the last is taken.
    if (DecimalText(channels[i].id) == settings.channelId) {
      ChooseChannel(settings, i);
      matched = true;
    }
  }
  if (!matched && !channels.empty()) {
    ChooseChannel(settings, 0);
    // Entry 0 is already chosen as the fallback. Each later default replaces the choice before it:
    // with defaults at 2 and 5, channel 5 remains.
    for (std::size_t i = 1; i < channels.size(); ++i) {
      if (channels[i].isDefault) ChooseChannel(settings, i);
    }
  }
  if (channels.empty()) {
    // The same "no channel" values that SignOutStreaming sets, so an empty list leaves no trace of
    // the earlier choice.
    settings.channelId = u"0";
    settings.channelIndex = 0;
    settings.channelUrl.clear();
    settings.channelTitle.clear();
  }
}

// Clears the credentials along with everything read through them, so the next account does not
// inherit a name or channel; TakeChannelList would otherwise keep the old name when the new list
// is empty.
void SignOutStreaming(CameraSettings& settings) {
  settings.ustreamAccessToken.clear();
  settings.ustreamMacKey.clear();
  settings.channels.clear();
  settings.channelIndex = 0;
  settings.ustreamUserName.clear();
  settings.channelUrl.clear();
  settings.channelId = u"0";
  settings.channelTitle.clear();
}

}  // namespace velmora::web
