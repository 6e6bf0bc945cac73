// The social-media page end to end: both accounts connected through the
// real sign-in dialogs (Qt WebEngine) against the local web service, then
// removed and saved. One browser start serves the whole flow.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "app/summary_dialog.h"
#include "browser/browser_view.h"
#include "browser/facebook_sign_in_dialog.h"
#include "browser/twitter_sign_in_dialog.h"
#include "controls/picture_label.h"
#include "core/text.h"
#include "sns_test_support.h"
#include "support/modal_helpers.h"
#include "ui/dialogs/remove_account_dialog.h"
#include "ui/dialogs/transfer_result_dialog.h"

namespace velmora {
namespace {

using testing::Named;
using testing::OnModal;
using testing::SnsWindow;
using testing::WaitFor;

TEST_F(SnsWindow, ConnectsBothAccountsThroughTheBrowserThenRemovesAndSaves) {
  page_->SetCookieCleaner([this](const QString& host) {
    clearedCookies_.push_back(host);
    return BrowserView::ClearServiceCookies(host);
  });
  CameraSettings& model = Model();
  window_->SelectPage(2);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(page_->TwitterButton()->text(), "Connect");

  // Twitter: request token, the authorisation page (the local service
  // allows at once and redirects to the callback), access token, profile.
  QTimer::singleShot(0, page_->TwitterButton(), &QPushButton::click);
  ASSERT_TRUE(WaitFor([&] { return !model.twitterScreenName.empty(); }, 90000))
      << page_->Twitter()->Browser()->ErrorText().toStdString();
  ASSERT_TRUE(WaitIdle());
  EXPECT_FALSE(page_->Twitter()->isVisible());
  EXPECT_FALSE(model.twitterToken.empty());
  EXPECT_FALSE(model.twitterTokenSecret.empty());
  EXPECT_TRUE(model.twitterOn);
  EXPECT_EQ(model.twitterScreenName, u"velmora_demo");
  EXPECT_EQ(page_->TwitterAccount()->text(), Named(QString::fromUtf8("Ren\xC3\xA9"
                                                                     "e \"Rae\" Demo")) +
                                                 " @" + Named("velmora_demo") + " (Twitter)");
  EXPECT_TRUE(page_->TwitterSlot()->Picture()->isVisible());
  EXPECT_TRUE(page_->TwitterSlot()->Picture()->HasImage());
  EXPECT_EQ(page_->TwitterButton()->text(), "Remove");
  EXPECT_EQ(window_->StatusText(2), "ON (Optional)");

  // Facebook: the login dialog redirects to the success page with a code,
  // which the exchange server trades for a token.
  QTimer::singleShot(0, page_->FacebookButton(), &QPushButton::click);
  ASSERT_TRUE(WaitFor([&] { return !model.facebookUserName.empty(); }, 90000));
  ASSERT_TRUE(WaitIdle());
  EXPECT_FALSE(page_->Facebook()->isVisible());
  EXPECT_FALSE(model.facebookToken.empty());
  EXPECT_TRUE(model.facebookOn);
  EXPECT_EQ(page_->FacebookAccount()->text(),
            Named(QString::fromUtf8("Zo\xC3\xAB \"Zed\" Demo")) + " (Facebook)");
  EXPECT_TRUE(page_->FacebookSlot()->Picture()->HasImage());
  EXPECT_TRUE(page_->MessageEdit()->isEnabled());
  EXPECT_TRUE(page_->IsPostingOn());

  // Save with both accounts and a message.
  page_->MessageEdit()->setPlainText("On air");
  OnModal<SummaryDialog>([](SummaryDialog* summary) { summary->OkButton()->click(); });
  OnModal<TransferResultDialog>([](TransferResultDialog* report) { report->accept(); });
  window_->SaveButton()->click();
  const std::vector<std::uint8_t> record = CameraSns();
  ASSERT_EQ(record.size(), sns_record::kSize);
  EXPECT_EQ(record[sns_record::kTwitterOn], 1);
  EXPECT_EQ(Field(record, sns_record::kTwitterToken), WideToUtf8(model.twitterToken));
  EXPECT_EQ(Field(record, sns_record::kTwitterTokenSecret), WideToUtf8(model.twitterTokenSecret));
  EXPECT_EQ(record[sns_record::kFacebookOn], 1);
  EXPECT_EQ(Field(record, sns_record::kFacebookToken), WideToUtf8(model.facebookToken));
  EXPECT_EQ(Field(record, sns_record::kMessage1), "On air");

  // Remove Twitter: the message and Facebook stay, the browser's Twitter
  // cookies go.
  OnModal<RemoveAccountDialog>([](RemoveAccountDialog* confirm) { confirm->accept(); });
  page_->TwitterButton()->click();
  EXPECT_TRUE(model.twitterToken.empty());
  EXPECT_FALSE(model.twitterOn);
  EXPECT_EQ(model.postMessage, u"On air");
  EXPECT_FALSE(model.facebookToken.empty());
  EXPECT_EQ(page_->TwitterAccount()->text(), "Twitter");
  ASSERT_EQ(clearedCookies_.size(), 1U);
  EXPECT_EQ(clearedCookies_[0], QString(web::testing::kTwitterHost));
}

}  // namespace
}  // namespace velmora
