#include "pages/network_list.h"

#include <QCheckBox>
#include <QCollator>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "controls/metrics.h"
#include "core/settings_limits.h"
#include "core/text.h"
#include "ui/app_strings.h"
#include "ui/dialogs/dialog_support.h"
#include "ui/ui_fonts.h"

namespace velmora {
namespace {

Q_LOGGING_CATEGORY(lcWifiList, "velmora.wifi", QtWarningMsg)

constexpr QSize kClientSize{852, 523};

}  // namespace

NetworkList::NetworkList(QWidget* parent) : TrackedDialog(parent) {
  const AppStrings& strings = AppStrings::Get();
  //% "Velmora"
  PrepareDialog(*this, qtTrId("app-name"), kClientSize, true);

  using namespace metrics;
  //% "Select SSID"
  title_ = MakeText(*this, QStringLiteral("title"), qtTrId("select-ssid-title"), UiFont16(),
                    kPageTitleHeight);
  //% "Select the SSID that your camera will connect to."
  description_ = MakeText(*this, QStringLiteral("description"), qtTrId("select-ssid-subtitle"),
                          UiFont12(), kMessageTextHeight);

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("list"));
  list_->setFont(UiFont12());
  list_->setFixedSize(kNetworkListSize);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSortingEnabled(false);  // filled in collation order by OnScanFinished
  // The mark of a saved network, no taller than a line of text.
  list_->setIconSize(QSize(14, 14));
  // Screen readers name the list after the dialog's title.
  //% "Select SSID"
  list_->setAccessibleName(qtTrId("select-ssid-title"));
  connect(list_, &QListWidget::itemSelectionChanged, this, &NetworkList::OnSelectionChanged);
  connect(list_, &QListWidget::itemDoubleClicked, this, &NetworkList::OnSelect);

  //% "Searching for Networks…"
  state_ = MakeText(*this, QStringLiteral("state"), qtTrId("searching-networks"), UiFont12(),
                    kMessageTextHeight);
  // Shown or not, the state keeps its place below the list.
  QSizePolicy keepPlace = state_->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  state_->setSizePolicy(keepPlace);
  state_->hide();

  //% "Use the saved password"
  useSaved_ = new QCheckBox(qtTrId("use-saved-password"), this);
  useSaved_->setObjectName(QStringLiteral("useSaved"));
  useSaved_->setFont(UiFont12());
  useSaved_->setEnabled(false);
  savedState_ =
      MakeText(*this, QStringLiteral("savedState"), QString(), UiFont12(), kMessageTextHeight);
  // Shown or not, the line keeps its place, so that nothing moves when it
  // says why a saved password could not be used.
  QSizePolicy keepSavedPlace = savedState_->sizePolicy();
  keepSavedPlace.setRetainSizeWhenHidden(true);
  savedState_->setSizePolicy(keepSavedPlace);
  savedState_->hide();

  select_ = MakeButton(*this, DialogButton::Other, strings.Ok(), QStringLiteral("select"));
  select_->setDefault(true);
  select_->setAutoDefault(true);
  connect(select_, &QPushButton::clicked, this, &NetworkList::OnSelect);
  //% "Cancel"
  cancel_ = MakeButton(*this, DialogButton::Cancel, qtTrId("cancel"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kListDialogMargins);
  layout->setSpacing(0);
  layout->addWidget(title_);
  layout->addSpacing(kListTitleSpacing);
  layout->addWidget(description_);
  layout->addSpacing(kListSpacing);
  layout->addWidget(list_, 0, Qt::AlignLeft);
  layout->addSpacing(kListStateSpacing);
  layout->addWidget(state_);
  layout->addSpacing(kListSavedSpacing);
  layout->addWidget(useSaved_);
  layout->addSpacing(kListSavedStateSpacing);
  layout->addWidget(savedState_);
  layout->addStretch(1);
  layout->addLayout(MakeButtonRow({select_, cancel_}));
  FitDialog(*this, kClientSize);

  select_->setEnabled(false);
}

NetworkList::~NetworkList() {
  // The scan uses the scanner, which is not ours: it ends (it looks at its
  // stop flag while it waits) before the dialog goes.
  job_.Stop();
  // The password request looks at its stop flag while the system decides.
  secretJob_.Stop();
}

void NetworkList::done(int result) {
  // Going away while the system decides: its late answer is dropped.
  if (secretJob_.IsRunning()) secretJob_.Abandon();
  ForgetPassword();
  TrackedDialog::done(result);
}

void NetworkList::ForgetPassword() {
  chosenPassword.fill(QChar(0));
  chosenPassword.clear();
  passwordFromSaved = false;
}

void NetworkList::showEvent(QShowEvent* event) {
  TrackedDialog::showEvent(event);
  // A spontaneous show is a minimised window coming back, not an opening.
  if (!event->spontaneous()) OnOpening();
}

void NetworkList::OnOpening() {
  chosenSsid.clear();
  savedProblem_ = SavedWifiProblem::None;
  savedState_->clear();
  savedState_->hide();
  useSaved_->setChecked(false);
  if (job_.IsRunning()) {
    // The scan of an earlier opening still runs; its result fills this list.
    ShowSearching();
    return;
  }
  networkNames.clear();
  networkSecurity.clear();
  networkSaved.clear();
  networkInRange.clear();
  list_->clear();
  list_->setEnabled(true);
  OnSelectionChanged();

  ShowSearching();
  const bool started = job_.Start(
      [scanner = scanner_](const StopFlag& stop) { return CollectNetworks(scanner, stop); },
      [this](ScanDone done) { OnScanFinished(done); });
  if (!started) {
    // No worker could be started: say so at once instead of searching forever.
    qCWarning(lcWifiList) << "the network scan could not be started";
    OnScanFinished(ScanDone{});
  }
}

void NetworkList::ShowSearching() {
  //% "Searching for Networks…"
  state_->setText(qtTrId("searching-networks"));
  state_->show();
  busy_ = true;
  setCursor(Qt::WaitCursor);
}

NetworkList::ScanDone NetworkList::CollectNetworks(WlanScanner* scanner, const StopFlag& stop) {
  ScanDone done;
  if (scanner == nullptr) {
    qCInfo(lcWifiList) << "no scanner";
    done.problem = WlanScanProblem::Failed;
    return done;
  }
  WlanScanResult result = scanner->ScanUnlessStopped([stop] { return StopRequested(stop); });
  if (!result.ok) {
    qCInfo(lcWifiList) << "no scan:" << QString::fromStdString(result.problem);
    done.problem = result.kind == WlanScanProblem::None ? WlanScanProblem::Failed : result.kind;
  }
  done.scanned = result.ok;
  if (StopRequested(stop)) return done;
  // The saved networks are listed whether or not a scan was possible.
  const SavedWifiList saved = scanner->SavedNetworks();
  if (!saved.ok) {
    qCInfo(lcWifiList) << "no saved networks:" << QString::fromStdString(saved.problem);
  }
  // The scanner already keeps one entry per name; the same rules hold here
  // for any scanner: trimmed names, none empty, the first of a name wins.
  for (const WlanNetwork& network :
       MergeSavedNetworks(std::move(result.networks), saved.networks)) {
    // A name that is not UTF-8, or longer than the camera's record holds,
    // cannot be chosen exactly: it is not offered.
    if (network.ssid.size() > limits::kSsidBytes || !IsValidUtf8(network.ssid) ||
        network.ssid.find('\0') != std::string::npos) {
      continue;
    }
    const QString name = QString::fromStdString(network.ssid).trimmed();
    if (name.isEmpty()) continue;
    if (std::find(done.names.begin(), done.names.end(), name) != done.names.end()) continue;
    done.names.push_back(name);
    done.security.push_back(network.security);
    done.saved.push_back(network.saved);
    done.inRange.push_back(result.ok && network.inRange);
  }
  qCDebug(lcWifiList) << "scan kept" << done.names.size() << "networks";
  return done;
}

QString NetworkList::ScanProblem() const {
  if (busy_ || scanned_) return {};
  switch (problem_) {
    case WlanScanProblem::NoSystemBus:
      //% "No scan is possible: the system message bus (D-Bus) cannot be reached."
      return qtTrId("wifi-scan-no-bus");
    case WlanScanProblem::NoNetworkManager:
      //% "No scan is possible: NetworkManager is not running."
      return qtTrId("wifi-scan-no-networkmanager");
    case WlanScanProblem::NoWlanService:
      //% "No scan is possible: the Windows WLAN service is not running."
      return qtTrId("wifi-scan-no-wlan-service");
    case WlanScanProblem::NoWifiDevice:
      //% "No scan is possible: this computer has no Wi-Fi device."
      return qtTrId("wifi-scan-no-device");
    case WlanScanProblem::None:
    case WlanScanProblem::Failed:
      break;
  }
  //% "No scan is possible: NetworkManager gave no list of networks."
  return qtTrId("wifi-scan-failed");
}

void NetworkList::OnScanFinished(const ScanDone& result) {
  networkNames = result.names;
  networkSecurity = result.security;
  networkSaved = result.saved;
  networkInRange = result.inRange;
  scanned_ = result.scanned;
  problem_ = result.problem;

  const QSignalBlocker quiet(list_);
  list_->clear();
  if (!scanned_ && networkNames.empty()) {
    // Nothing was looked for, so nothing is said to be missing: the line
    // below the list says why (the SSID can still be typed on the page).
    list_->setEnabled(false);
  } else if (networkNames.empty()) {
    //% "No networks found."
    auto* none = new QListWidgetItem(qtTrId("no-networks"));
    none->setFlags(Qt::ItemIsEnabled);
    list_->addItem(none);
    list_->setEnabled(false);
  } else {
    // Alphabetical, as people read lists: by the language's collation and
    // without regard to case; equal names under that order keep a fixed order.
    std::vector<QString> sorted = networkNames;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(sorted.begin(), sorted.end(), [&collator](const QString& a, const QString& b) {
      const int order = collator.compare(a, b);
      return order != 0 ? order < 0 : a < b;
    });
    // Every row has room for the mark, so that the names line up.
    const QIcon savedIcon = style()->standardIcon(QStyle::SP_DialogSaveButton);
    QPixmap blank(list_->iconSize());
    blank.fill(Qt::transparent);
    const QIcon noMark(blank);
    for (const QString& name : sorted) {
      auto* item = new QListWidgetItem(noMark, name);
      const int index = IndexOf(name);
      if (index >= 0 && networkSaved[static_cast<std::size_t>(index)]) {
        const bool inRange = networkInRange[static_cast<std::size_t>(index)];
        // Marked by an icon, and for screen readers and on hover in words;
        // a saved network the scan did not see is drawn greyed.
        item->setIcon(savedIcon);
        if (!inRange && scanned_) {
          //% "%1, saved on this computer, not in range"
          item->setData(Qt::AccessibleTextRole,
                        ReplaceMarkers(qtTrId("network-saved-away"), {name}));
          //% "Saved on this computer; not in range"
          item->setToolTip(qtTrId("network-saved-away-tip"));
          item->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
        } else {
          //% "%1, saved on this computer"
          item->setData(Qt::AccessibleTextRole, ReplaceMarkers(qtTrId("network-saved"), {name}));
          //% "Saved on this computer"
          item->setToolTip(qtTrId("network-saved-tip"));
        }
      }
      list_->addItem(item);
    }
    list_->setEnabled(true);
  }

  busy_ = false;
  state_->setText(ScanProblem());
  state_->setVisible(!scanned_);
  unsetCursor();

  if (list_->isEnabled()) {
    for (int row = 0; row < list_->count(); ++row) {
      if (list_->item(row)->text() == preselectSsid) {
        list_->setCurrentRow(row);
        list_->scrollToItem(list_->item(row));
        break;
      }
    }
  }
  select_->setEnabled(!list_->selectedItems().isEmpty());
  UpdateUseSaved();
}

void NetworkList::OnSelectionChanged() {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  select_->setEnabled(!selected.isEmpty() && list_->isEnabled() && !AskingForPassword());
  if (!selected.isEmpty() && list_->isEnabled()) preselectSsid = selected.constFirst()->text();
  // A refusal was about the network chosen before.
  savedProblem_ = SavedWifiProblem::None;
  savedState_->hide();
  UpdateUseSaved();
}

int NetworkList::IndexOf(const QString& ssid) const {
  const auto at = std::find(networkNames.begin(), networkNames.end(), ssid);
  return at == networkNames.end() ? -1 : static_cast<int>(at - networkNames.begin());
}

void NetworkList::UpdateUseSaved() {
  // Offered for a chosen saved network that has a password at all.
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  bool offered = false;
  if (!selected.isEmpty() && list_->isEnabled() && !AskingForPassword()) {
    const int index = IndexOf(selected.constFirst()->text());
    offered = index >= 0 && networkSaved[static_cast<std::size_t>(index)] &&
              networkSecurity[static_cast<std::size_t>(index)] != kWlanSecurityNone;
  }
  useSaved_->setEnabled(offered);
}

void NetworkList::OnSelect() {
  if (AskingForPassword()) return;
  ForgetPassword();
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  if (!selected.isEmpty() && list_->isEnabled()) {
    const QString ssid = selected.constFirst()->text();
    if (useSaved_->isEnabled() && useSaved_->isChecked()) {
      AskForSavedPassword(ssid);
      return;
    }
    chosenSsid = ssid;
    const int index = IndexOf(chosenSsid);
    if (index >= 0) chosenSecurity = networkSecurity[static_cast<std::size_t>(index)];
  }
  accept();
}

void NetworkList::AskForSavedPassword(const QString& ssid) {
  qCInfo(lcWifiList) << "asking for the saved password of" << ssid;
  savedProblem_ = SavedWifiProblem::None;
  //% "Asking this computer for the saved password…"
  savedState_->setText(qtTrId("saved-password-asking"));
  savedState_->show();
  const bool started = secretJob_.Start(
      [scanner = scanner_, name = ssid.toStdString()](const StopFlag& stop) {
        if (scanner == nullptr) {
          SavedWifiSecret none;
          none.kind = SavedWifiProblem::NotAvailable;
          return none;
        }
        return scanner->SavedPassword(name, [stop] { return StopRequested(stop); });
      },
      [this, ssid](SavedWifiSecret secret) { OnSavedPassword(ssid, std::move(secret)); });
  if (!started) {
    SavedWifiSecret failed;
    failed.kind = SavedWifiProblem::Failed;
    OnSavedPassword(ssid, std::move(failed));
    return;
  }
  setCursor(Qt::BusyCursor);
  list_->setEnabled(false);
  select_->setEnabled(false);
  useSaved_->setEnabled(false);
}

void NetworkList::OnSavedPassword(const QString& ssid, SavedWifiSecret secret) {
  unsetCursor();
  list_->setEnabled(true);
  if (secret.ok) {
    chosenSsid = ssid;
    chosenSecurity = secret.security;
    chosenPassword = QString::fromStdString(secret.password);
    std::fill(secret.password.begin(), secret.password.end(), '\0');
    passwordFromSaved = true;
    savedState_->hide();
    // accept() must not forget what was just taken.
    TrackedDialog::done(QDialog::Accepted);
    return;
  }
  // Nothing changes; the line says why, and the dialog stays for another
  // choice.
  savedProblem_ = secret.kind == SavedWifiProblem::None ? SavedWifiProblem::Failed : secret.kind;
  savedState_->setText(SavedPasswordProblem());
  savedState_->show();
  select_->setEnabled(!list_->selectedItems().isEmpty());
  UpdateUseSaved();
}

QString NetworkList::SavedPasswordProblem() const {
  return savedProblem_ == SavedWifiProblem::None ? QString()
                                                 : SavedPasswordProblemText(savedProblem_);
}

QString NetworkList::SavedPasswordProblemText(SavedWifiProblem kind) {
  switch (kind) {
    case SavedWifiProblem::None:
      return {};
    case SavedWifiProblem::NotAvailable:
      //% "Saved password not used: this system offers no saved networks."
      return qtTrId("saved-password-not-available");
    case SavedWifiProblem::NoSystemBus:
      //% "Saved password not used: the system message bus (D-Bus) cannot be reached."
      return qtTrId("saved-password-no-bus");
    case SavedWifiProblem::NoNetworkManager:
      //% "Saved password not used: NetworkManager is not running."
      return qtTrId("saved-password-no-networkmanager");
    case SavedWifiProblem::NotSaved:
      //% "Saved password not used: this computer no longer has the network saved."
      return qtTrId("saved-password-not-saved");
    case SavedWifiProblem::PermissionDenied:
      //% "Saved password not used: the system did not allow reading it."
      return qtTrId("saved-password-refused");
    case SavedWifiProblem::AgentOwned:
      //% "Saved password not used: it is kept in your keyring, not by the system."
      return qtTrId("saved-password-agent-owned");
    case SavedWifiProblem::AskEveryTime:
      //% "Saved password not used: the network asks for its password every time."
      return qtTrId("saved-password-ask-every-time");
    case SavedWifiProblem::NoSecret:
      //% "Saved password not used: the network has no saved password."
      return qtTrId("saved-password-none");
    case SavedWifiProblem::Enterprise:
      //% "Saved password not used: the network uses 802.1X (enterprise) sign-in."
      return qtTrId("saved-password-enterprise");
    case SavedWifiProblem::SaeOnly:
      //% "Saved password not used: the network uses WPA3 only, which the camera lacks."
      return qtTrId("saved-password-sae-only");
    case SavedWifiProblem::Unsupported:
      //% "Saved password not used: the camera lacks the network's security method."
      return qtTrId("saved-password-unsupported");
    case SavedWifiProblem::UnusableWepKey:
      //% "Saved password not used: a WEP key must be 5 or 13 characters or 10 or 26 hex digits."
      return qtTrId("saved-password-wep-key");
    case SavedWifiProblem::DoesNotFit:
      //% "Saved password not used: it does not fit the camera's settings."
      return qtTrId("saved-password-too-long");
    case SavedWifiProblem::Failed:
      break;
  }
  //% "Saved password not used: NetworkManager did not give it."
  return qtTrId("saved-password-failed");
}

}  // namespace velmora
