#include "browser/streaming_sign_in_dialog.h"

#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>

#include <array>
#include <utility>

#include "browser/browser_view.h"
#include "ui/app_strings.h"

namespace velmora {

QString NewSignInState() {
  std::array<quint32, 4> words{};
  QRandomGenerator::system()->fillRange(words.data(), words.size());
  static constexpr char kHex[] = "0123456789abcdef";
  QString state;
  state.reserve(32);
  for (quint32 word : words)
    for (int shift = 28; shift >= 0; shift -= 4) state += QLatin1Char(kHex[(word >> shift) & 0xF]);
  return state;
}

bool UrlHasState(const QString& url, const QString& state) {
  if (state.isEmpty()) return false;
  const QUrl parsed(url);
  for (const QString& part :
       {parsed.query(QUrl::FullyEncoded), parsed.fragment(QUrl::FullyEncoded)}) {
    const QUrlQuery query(part);
    // A repeated key counts only when every copy agrees.
    const QStringList values =
        query.allQueryItemValues(QStringLiteral("state"), QUrl::FullyDecoded);
    if (!values.isEmpty() && values.count(state) == values.size()) return true;
  }
  return false;
}

StreamingSignInDialog::StreamingSignInDialog(AuthorizeUrlBuilder authorizeUrl,
                                             MacRedirectReader readRedirect, QWidget* parent)
    //% "Connect"
    : SignInDialog(kUStreamCloseTimerId, qtTrId("sign-in"), parent),
      authorizeUrl_(std::move(authorizeUrl)),
      readRedirect_(std::move(readRedirect)) {
  // No script-error or other message boxes from the service's pages.
  Browser()->SetSilent(true);
}

StreamingSignInDialog::~StreamingSignInDialog() = default;

void StreamingSignInDialog::OnInitBrowser() {
  state_ = NewSignInState();
  pending_.reset();
  if (authorizeUrl_) Browser()->Navigate2(authorizeUrl_(state_));
}

void StreamingSignInDialog::OnNavigateComplete2(const QString& url) { CaptureMacToken(url); }

void StreamingSignInDialog::CaptureMacToken(const QString& url) {
  if (pending_ || !readRedirect_ || !UrlHasState(url, state_)) return;
  std::optional<MacCapture> capture = readRedirect_(url, state_);
  if (!capture || capture->accessToken.isEmpty() || capture->macKey.isEmpty()) return;
  pending_ = std::move(capture);
  ArmCloseTimer();
}

void StreamingSignInDialog::ForgetCredentials() {
  accessToken_.clear();
  macKey_.clear();
  createdAt_ = 0;
}

void StreamingSignInDialog::accept() {
  // All three from this sign-in's redirect, or none.
  ForgetCredentials();
  if (pending_) {
    accessToken_ = pending_->accessToken;
    macKey_ = pending_->macKey;
    createdAt_ = pending_->createdAt;
    pending_.reset();
  }
  SignInDialog::accept();
}

}  // namespace velmora
