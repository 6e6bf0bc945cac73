#include "web/streaming_service.h"


#include <chrono>
#include <cstdio>
#include <pugixml.hpp>

#include "core/text.h"
#include "web/web_log.h"
#include "web/xml_reader.h"

namespace velmora::web {

namespace {

std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The value after the first occurrence of `key` up to the next "&"; nullopt
// when the key is absent or no "&" follows the value.
std::optional<std::u16string> CutValue(const std::u16string& url, const std::u16string& key) {
  const auto start = url.find(key);
  if (start == std::u16string::npos) return std::nullopt;
  const auto from = start + key.size();
  const auto end = url.find(u'&', from);
  if (end == std::u16string::npos) return std::nullopt;
  return url.substr(from, end - from);
}

// Unsigned decimal: leading blanks skipped, digits read up to the first other
// character; no digit gives 0, a value beyond 64 bits the largest one.
std::uint64_t ParseUnsigned64(const std::u16string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  std::uint64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    const std::uint64_t digit = text[i] - u'0';
    if (value > (UINT64_MAX - digit) / 10) return UINT64_MAX;
    value = value * 10 + digit;
  }
  return value;
}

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
  return i == text.size();
}

std::u16string RemoveLineEnds(const std::u16string& text) {
  std::u16string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n') continue;
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    result.push_back(text[i]);
  }
  return result;
}

}  // namespace

std::u16string RedirectPageUrl(const ServiceEndpoints& endpoints) {
  return u"https://" + Ascii(endpoints.ustreamWebHost) + u"/oauth2/redirect";
}

std::u16string MakeSignInState() { return MakeNonce(); }

std::u16string BuildAuthorizeUrl(const ServiceEndpoints& endpoints, const std::u16string& state) {
  return u"https://" + Ascii(endpoints.ustreamWebHost) +
         u"/oauth2/authorize?response_type=token&token_type=mac&client_id=" +
         Ascii(endpoints.ustreamClientId) + u"&redirect_uri=" + RedirectPageUrl(endpoints) +
         u"&device_name=My%20Device&scope=offline%20broadcaster&display=touch&state=" + state;
}

std::optional<MacCredentials> CaptureMacToken(const std::u16string& url,
                                              const ServiceEndpoints& endpoints,
                                              const std::u16string& state,
                                              const MacCredentials& previous) {
  const std::u16string prefix = RedirectPageUrl(endpoints) + u"?";
  if (url.size() < prefix.size() || url.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  if (url.find(u"access_token=") == std::u16string::npos) return std::nullopt;
  if (state.empty()) return std::nullopt;
  const ParamMap query = ParseQuery(QueryOfUrl(url));
  const auto received = query.find(u"state");
  if (received == query.end() || received->second != state) return std::nullopt;

  MacCredentials credentials = previous;
  if (auto value = CutValue(url, u"access_token=")) credentials.accessToken = *value;
  if (auto value = CutValue(url, u"mac_key=")) credentials.macKey = *value;
  if (auto value = CutValue(url, u"created_at=")) credentials.createdAt = ParseUnsigned64(*value);
  if (credentials.accessToken.empty()) return std::nullopt;
  return credentials;
}

std::u16string MacNonce(std::uint64_t createdAt, std::int64_t now, std::uint32_t random) {
  // A time not before now (or beyond any clock) gives age 0.
  const std::uint64_t age = now > 0 && createdAt < static_cast<std::uint64_t>(now)
                                ? static_cast<std::uint64_t>(now) - createdAt
                                : 0;
  char text[64];
  std::snprintf(text, sizeof text, "%llu:%08ud", static_cast<unsigned long long>(age),
                static_cast<unsigned>(random));
  return Ascii(text);
}

std::string MacNormalizedString(const std::u16string& nonce, const std::string& apiHost) {
  return WideToUtf8(nonce) + "\nGET\n" + kChannelListPath + "\n" + apiHost + "\n443\n\n\n";
}

std::u16string MacAuthorizationHeader(const MacCredentials& credentials, const std::string& apiHost,
                                      std::int64_t now, std::uint32_t random) {
  const std::u16string nonce = MacNonce(credentials.createdAt, now, random);
  const std::string key = WideToUtf8(PercentEncode(credentials.macKey));
  const std::u16string mac = EncodeDigest(HmacSha1(key, MacNormalizedString(nonce, apiHost)));
  return u"Authorization: MAC id=\"" + credentials.accessToken + u"\",nonce=\"" + nonce +
         u"\", mac=\"" + mac + u"\"";
}

std::optional<std::u16string> SendMacRequest(HttpClient& client,
                                             const MacCredentials& credentials) {
  std::uint32_t random = 0;
  if (!SecureRandomBytes(&random, sizeof random)) {
    WebLog("channel list: no random value for the nonce");
    return std::nullopt;
  }
  const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  const std::string& apiHost = client.Endpoints().ustreamApiHost;
  const std::u16string header = MacAuthorizationHeader(credentials, apiHost, now, random);
  const std::u16string url = u"https://" + Ascii(apiHost) + Ascii(kChannelListPath);
  std::optional<std::u16string> body = client.ReadUrl(url, {header}, kMaxChannelAnswer);
  if (!body) return std::nullopt;
  return RemoveLineEnds(*body);
}

std::vector<ChannelInfo> ParseChannelXml(const std::u16string& text) {
  std::vector<ChannelInfo> channels;
  const auto document = LoadXmlDocument(text);
  if (!document) return channels;
  const pugi::xml_node list = SelectNode(SelectNode(*document, "xml"), "channels");
  if (!list) return channels;
  for (const pugi::xml_node array : list.children("array")) {
    if (array.type() != pugi::node_element) continue;
    if (channels.size() == kMaxChannels) break;
    ChannelInfo channel;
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

std::int32_t ReadChannelList(HttpClient& client, CameraSettings& model, ChannelOwner& owner) {
  const MacCredentials credentials{model.ustreamAccessToken, model.ustreamMacKey,
                                   model.ustreamTokenCreatedAt};
  owner.answered = false;
  if (const std::optional<std::u16string> body = SendMacRequest(client, credentials)) {
    owner.answered = true;
    std::vector<ChannelInfo> channels = ParseChannelXml(*body);
    WebLog("channel list: " + std::to_string(channels.size()) + " channels");
    if (!channels.empty()) owner.name = channels.front().ownerName;
    model.channels = std::move(channels);
  } else {
    WebLog("channel list: no answer; the list keeps its content");
  }
  owner.picture.clear();
  owner.hasPicture = false;
  if (!model.channels.empty() && !model.channels.front().ownerPicture.empty()) {
    owner.hasPicture = client.DownloadToMemory(model.channels.front().ownerPicture, owner.picture);
  }
  return static_cast<std::int32_t>(model.channels.size());
}

}  // namespace velmora::web
