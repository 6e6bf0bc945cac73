#include "app/summary_content.h"

#include <QCoreApplication>

#include "controls/service_text.h"
#include "core/readiness.h"
#include "ui/app_strings.h"

namespace velmora {
namespace {

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }
// A name a web service chose, kept apart from the text around it.
QString Named(const std::u16string& text) { return IsolatedServiceText(Q(text)); }

// A value the camera holds that its service could not confirm.
QString NotChecked(const QString& value) {
  //% "%1 (not checked)"
  return ReplaceMarkers(qtTrId("not-checked"), {value});
}

}  // namespace

SummaryContent FormatSummary(const CameraSettings& m) {
  SummaryContent content;
  //% "Setup required"
  const QString missing = qtTrId("setup-required");
  auto set = [&](SummaryRow row, bool shown, bool present, const QString& value) {
    SummaryLine& line = content.lines[static_cast<int>(row) - 1];
    line.shown = shown;
    line.set = shown && present;
    line.value = !shown ? QString() : present ? value : missing;
  };

  set(SummaryRow::Ssid, true, !m.wifiSsid.empty(), Q(m.wifiSsid));
  // The password as one star per character; under None an empty password is fine.
  const bool passwordSet = !m.wifiPassword.empty() || m.wifiSecurity == 0;
  const auto characters = QString::fromStdU16String(m.wifiPassword).toUcs4().size();
  set(SummaryRow::Password, true, passwordSet,
      QString(static_cast<qsizetype>(characters), QLatin1Char('*')));

  // The account's name and the channel's title come from the service; the
  // camera keeps only the account and the channel's number when the service
  // could not be asked.
  const bool signedIn = !m.ustreamAccessToken.empty();
  //% "Ustream"
  const QString service = qtTrId("service-streaming");
  set(SummaryRow::Account, true, signedIn,
      m.ustreamUserName.empty() ? NotChecked(service)
                                : FormatUstreamAccount(Named(m.ustreamUserName)));
  if (signedIn) {
    set(SummaryRow::Channel, true, !m.channelId.empty(),
        m.channelTitle.empty() ? NotChecked(Q(m.channelId)) : Named(m.channelTitle));
    QString sizeLabel;
    const std::uint32_t code = LeadingUnsigned(m.videoSize);
    for (const VideoSizeChoice& choice : m.videoSizeChoices) {
      if (choice.code == code) {
        sizeLabel = Q(choice.label);
        break;
      }
    }
    set(SummaryRow::VideoSize, true, !m.videoSize.empty(), sizeLabel);
    set(SummaryRow::Recording, true, true, m.recordOn ? qtTrId("save") : qtTrId("dont-save"));
    set(SummaryRow::Title, m.recordOn, !m.title.empty(), Q(m.title));
    set(SummaryRow::Description, m.recordOn, !m.description.empty(), Q(m.description));
  } else {
    for (SummaryRow row : {SummaryRow::Channel, SummaryRow::VideoSize, SummaryRow::Recording,
                           SummaryRow::Title, SummaryRow::Description}) {
      set(row, false, false, {});
    }
  }

  if (!m.twitterOn && !m.facebookOn) {
    set(SummaryRow::PostTo, false, false, {});
    set(SummaryRow::Message, false, false, {});
  } else {
    const bool twitter = m.twitterOn && !m.twitterToken.empty();
    const bool facebook = m.facebookOn && !m.facebookToken.empty();
    // An account whose name was not read goes by its service's name.
    bool unchecked = false;
    QStringList names;
    if (twitter) {
      unchecked = unchecked || m.twitterScreenName.empty();
      //% "Twitter"
      names << (m.twitterScreenName.empty() ? qtTrId("service-twitter")
                                            : Named(m.twitterScreenName));
    }
    if (facebook) {
      unchecked = unchecked || m.facebookUserName.empty();
      //% "Facebook"
      names << (m.facebookUserName.empty()
                    ? qtTrId("service-facebook")

                    : Named(m.facebookUserName) + QStringLiteral("(Facebook)"));
    }
    QString destination;
    // Only accounts switched on and signed in, and only when none is
    // switched on without an account (posting is then off).
    if (IsPostingOn(m)) {
      destination = names.join(QLatin1Char('/'));
      if (unchecked) destination = NotChecked(destination);
    }
    // Posting is optional: nothing here counts as missing.
    set(SummaryRow::PostTo, true, true, destination);
    set(SummaryRow::Message, true, true, Q(m.postMessage));
  }

  const bool wifi = IsSetupComplete(m);
  const bool delivery = IsDeliveryReady(m);
  if (wifi && delivery && (IsRecordingReady(m) || !m.recordOn)) {
    content.warning = SummaryContent::Warning::None;
  } else if (!wifi || !delivery) {
    content.warning = SummaryContent::Warning::DeliveryIncomplete;
  } else {
    content.warning = SummaryContent::Warning::RecordingIncomplete;
  }
  return content;
}

}  // namespace velmora
