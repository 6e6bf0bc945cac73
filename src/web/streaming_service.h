// The streaming service's sign-in (the parts without a window) and its
// channel list. Sign-in is an OAuth 2 implicit grant that returns a MAC-type
// access token in the redirect URL; the channel list is read from the API
// with a MAC Authorization header (HMAC-SHA1).
//
// The browser dialog calls BuildAuthorizeUrl with a fresh MakeSignInState()
// when it opens, and CaptureMacToken for every page the browser reaches;
// the channel-list job runs ReadChannels on its worker thread and hands the
// result back with its completion.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/camera_settings.h"
#include "core/stop_flag.h"
#include "web/account_answer.h"
#include "web/http_client.h"
#include "web/service_endpoints.h"

namespace velmora::web {

// What the sign-in hands over.
struct MacCredentials {
  std::u16string accessToken;
  std::u16string macKey;
  std::uint64_t createdAt = 0;  // seconds since 1970-01-01 UTC

  bool operator==(const MacCredentials&) const = default;
};

inline constexpr char kChannelListPath[] = "/users/self/channels.xml";
// Bounds of a channel-list answer: its size, and how many channels of it
// are taken (the first ones in document order).
inline constexpr std::size_t kMaxChannelAnswer = 16u * 1024u * 1024u;
inline constexpr std::size_t kMaxChannels = 1000;

// "https://WEB-HOST/oauth2/redirect"
std::u16string RedirectPageUrl(const ServiceEndpoints& endpoints);

// A fresh random value for the state parameter of one sign-in (17 letters
// and digits from the system's secure generator); empty if it fails.
std::u16string MakeSignInState();

// The authorisation page with its query: response_type, token_type,
// client_id, redirect_uri (written out unencoded), device_name, scope,
// display and the given state.
std::u16string BuildAuthorizeUrl(const ServiceEndpoints& endpoints, const std::u16string& state);

// Reads a page URL the sign-in browser reached. It is ours when it starts
// with the redirect page's URL followed by "?", and its query carries exactly
// this sign-in's state. The values of access_token, mac_key and created_at
// are taken from this URL alone: each from its parameter (a name at the start
// of the query or after "&") up to the next "&", "#" or the end. Returns the
// credentials only when both the access token and the MAC key are there and
// not empty (a missing created_at gives 0); else nullopt, so that a token is
// never paired with a key of another sign-in.
std::optional<MacCredentials> CaptureMacToken(const std::u16string& url,
                                              const ServiceEndpoints& endpoints,
                                              const std::u16string& state);

// "AGE:RANDOM" where AGE is now - createdAt in seconds (0 when that is not
// positive) and RANDOM is the 32-bit value as at least eight zero-padded
// digits followed by the letter "d".
std::u16string MacNonce(std::uint64_t createdAt, std::int64_t now, std::uint32_t random);

// The seven lines that are signed: nonce, "GET", the channel-list path, the
// API host, "443", an empty body hash and an empty extension, each ended by
// "\n".
std::string MacNormalizedString(const std::u16string& nonce, const std::string& apiHost);

// The header line "Authorization: MAC id=\"TOKEN\",nonce=\"NONCE\", mac=\"MAC\""
// with MAC = Base64(HMAC-SHA1(percent-encoded MAC key, normalised string)).
std::u16string MacAuthorizationHeader(const MacCredentials& credentials, const std::string& apiHost,
                                      std::int64_t now, std::uint32_t random);

// GETs the channel list with a fresh nonce (current time, secure random
// value). Returns the body with its line ends removed, or nullopt when no
// complete answer of at most kMaxChannelAnswer bytes could be read.
std::optional<std::u16string> SendMacRequest(HttpClient& client, const MacCredentials& credentials);
// The same request with the answer's status (the body as it arrived).
HttpAnswer SendMacRequestAnswer(HttpClient& client, const MacCredentials& credentials);

// The channels of a channel-list document: one record per element
// "xml/channels/array", in document order, at most kMaxChannels. Text that is not well-formed XML
// or carries a document type declaration gives an empty list.
std::vector<ChannelInfo> ParseChannelXml(const std::u16string& text);
// The same, but nullopt when the text is not a channel-list document at all
// (not well-formed, a document type declaration, no "xml/channels" element):
// an empty list is a readable answer, a page of something else is not.
std::optional<std::vector<ChannelInfo>> ReadChannelDocument(const std::u16string& text);

// Whether an answer to the channel request refuses the credentials: 401, or a
// 400/403 whose body names the OAuth error "invalid_token".
bool StreamingRefusal(const HttpAnswer& answer);

// The channel-list job's result.
struct ChannelListRead {
  AccountAnswer answer = AccountAnswer::Unavailable;
  std::vector<ChannelInfo> channels;  // Accepted: the account's list (may be empty)
  std::u16string ownerName;           // Accepted: the first channel's owner; empty without one
  std::vector<std::uint8_t> picture;  // that owner's picture, as downloaded
  bool hasPicture = false;            // the picture was downloaded completely
};

// The channel-list job: requests and reads the list with the credentials,
// then downloads the first channel's owner picture. A 200 answer with a
// channel-list document is Accepted; StreamingRefusal is Refused; anything
// else (no answer, 5xx, 429, an HTML page, a cut-off body, a refused
// document) is Unavailable.
ChannelListRead ReadChannels(HttpClient& client, const MacCredentials& credentials);
// The same on a client of its own for `endpoints`, through the desktop's
// proxies, ended early by `stop`: the job the windows run on a worker.
ChannelListRead ReadChannelsThroughDesktop(const ServiceEndpoints& endpoints,
                                           const MacCredentials& credentials, const StopFlag& stop);

// What an accepted channel read changes in the model: the channel list, the
// account's name (the first channel's owner; an account without channels
// keeps the name the camera holds) and the channel: the stored one when the
// list has it, else the first or the last after it that the service marks as
// the default, none when the list is empty.
void TakeChannelList(CameraSettings& settings, const ChannelListRead& read);
// Makes channel `index` of the model's list the chosen one.
void ChooseChannel(CameraSettings& settings, std::size_t index);
// Signs the streaming account out of the model (its credentials, name,
// channels and chosen channel).
void SignOutStreaming(CameraSettings& settings);

}  // namespace velmora::web
