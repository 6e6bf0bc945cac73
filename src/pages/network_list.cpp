#include "pages/network_list.h"

#include <QCollator>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QShowEvent>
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
  // Screen readers name the list after the dialog's title.
  //% "Select SSID"
  list_->setAccessibleName(qtTrId("select-ssid-title"));
  connect(list_, &QListWidget::itemSelectionChanged, this, &NetworkList::OnListSelChange);
  connect(list_, &QListWidget::itemDoubleClicked, this, &NetworkList::OnSelect);

  //% "Searching for Networks…"
  state_ = MakeText(*this, QStringLiteral("state"), qtTrId("searching-networks"), UiFont12(),
                    kMessageTextHeight);
  // Shown or not, the state keeps its place below the list.
  QSizePolicy keepPlace = state_->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  state_->setSizePolicy(keepPlace);
  state_->hide();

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
  layout->addStretch(1);
  layout->addLayout(MakeButtonRow({select_, cancel_}));
  FitDialog(*this, kClientSize);

  select_->setEnabled(false);
}

NetworkList::~NetworkList() {
  // The scan uses the scanner, which is not ours: it ends (it looks at its
  // stop flag while it waits) before the dialog goes.
  job_.Stop();
}

void NetworkList::showEvent(QShowEvent* event) {
  TrackedDialog::showEvent(event);
  // A spontaneous show is a minimised window coming back, not an opening.
  if (!event->spontaneous()) OnOpening();
}

void NetworkList::OnOpening() {
  chosenSsid.clear();
  if (job_.IsRunning()) {
    // The scan of an earlier opening still runs; its result fills this list.
    ShowSearching();
    return;
  }
  networkNames.clear();
  networkSecurity.clear();
  list_->clear();
  list_->setEnabled(true);
  OnListSelChange();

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
    return done;
  }
  done.scanned = true;
  // The scanner already keeps one entry per name; the same rules hold here
  // for any scanner: trimmed names, none empty, the first of a name wins.
  for (const WlanNetwork& network : result.networks) {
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
  scanned_ = result.scanned;
  problem_ = result.problem;

  const QSignalBlocker quiet(list_);
  list_->clear();
  if (!scanned_) {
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
    for (const QString& name : sorted) list_->addItem(name);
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
}

void NetworkList::OnListSelChange() {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  select_->setEnabled(!selected.isEmpty() && list_->isEnabled());
  if (!selected.isEmpty() && list_->isEnabled()) preselectSsid = selected.constFirst()->text();
}

void NetworkList::OnSelect() {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  if (!selected.isEmpty() && list_->isEnabled()) {
    chosenSsid = selected.constFirst()->text();
    const auto at = std::find(networkNames.begin(), networkNames.end(), chosenSsid);
    if (at != networkNames.end()) {
      chosenSecurity = networkSecurity[static_cast<std::size_t>(at - networkNames.begin())];
    }
  }
  accept();
}

}  // namespace velmora
