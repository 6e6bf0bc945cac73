// StreamingSignInDialog: the streaming service's sign-in dialog. It shows the
// service's authorisation page and, when the browser arrives at the redirect
// page with an access token, keeps the credentials and closes with OK; a
// redirect of this sign-in with an error (the user refused) ends it with
// Cancel. Its view stays on the service's sign-in host.
//
// Every sign-in asks with a fresh random `state` and accepts only a redirect
// that returns that same value, so a redirect page planted by someone else
// (with a token of their account) is ignored.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "browser/sign_in_dialog.h"

namespace velmora {

// What one redirect URL carried: the token and its key always together.
struct MacCapture {
  QString accessToken;
  QString macKey;
  std::uint64_t createdAt = 0;
};

// Reads the service's redirect URL: the capture when `url` is the redirect
// page with an access token and the given `state`, else nullopt.
using MacRedirectReader =
    std::function<std::optional<MacCapture>(const QString& url, const QString& state)>;
// The authorisation page's full URL for one sign-in with `state`.
using AuthorizeUrlBuilder = std::function<QString(const QString& state)>;

inline constexpr int kUStreamCloseTimerId = 402;

class StreamingSignInDialog : public SignInDialog {
  Q_OBJECT
 public:
  StreamingSignInDialog(AuthorizeUrlBuilder authorizeUrl, MacRedirectReader readRedirect,
                        QWidget* parent = nullptr);
  ~StreamingSignInDialog() override;

  // The credentials of the last sign-in that ended with OK with a capture
  // (empty / 0 before one, after ForgetCredentials, and after an OK without
  // a capture); a sign-in that ends with Cancel leaves them as they were.
  const QString& AccessToken() const { return accessToken_; }
  const QString& MacKey() const { return macKey_; }
  std::uint64_t CreatedAt() const { return createdAt_; }
  // Forgets the last credentials (the account was removed, or a new
  // sign-in starts).
  void ForgetCredentials();

  // The `state` of the sign-in in progress (empty before the first one).
  const QString& State() const { return state_; }

  QStringList SignInHosts() const override;

  // The NavigateComplete2 handler: takes the credentials from the redirect
  // page's URL and arms the close timer. Does nothing for any other URL, for
  // a redirect with another `state`, without an access token or without a
  // MAC key, and once a credential has been taken in this sign-in. A
  // redirect with this sign-in's `state` and an error ends it with Cancel.
  void CaptureMacToken(const QString& url);

 public slots:
  void accept() override;

 protected:
  void OnInitBrowser() override;
  void OnNavigateComplete(const QString& url) override;

 private:
  AuthorizeUrlBuilder authorizeUrl_;
  MacRedirectReader readRedirect_;
  QString state_;
  std::optional<MacCapture> pending_;  // taken in this sign-in, kept on OK
  QString accessToken_;
  QString macKey_;
  std::uint64_t createdAt_ = 0;
};

}  // namespace velmora
