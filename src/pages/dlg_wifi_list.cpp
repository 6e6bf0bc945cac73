#include "pages/dlg_wifi_list.h"

#include <QCollator>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>
#include <utility>

#include "app/app_strings.h"
#include "app/dialogs/dialog_support.h"
#include "app/ui_fonts.h"
#include "core/settings_limits.h"
#include "core/text.h"

namespace velmora {
namespace {

Q_LOGGING_CATEGORY(lcWifiList, "velmora.wifi", QtWarningMsg)

constexpr QSize kClientSize{852, 523};
constexpr QSize kButtonSize{90, 21};

}  // namespace

// The end of a scan, posted by the worker: the kept networks and the serial
// number of the scan they belong to.
class DLGWifiList::ScanDone : public QEvent {
 public:
  ScanDone(int scanSerial, std::vector<QString> scannedNames, std::vector<int> scannedSecurity)
      : QEvent(JobEventType(kScanDoneEvent)),
        serial(scanSerial),
        names(std::move(scannedNames)),
        security(std::move(scannedSecurity)) {}

  const int serial;
  std::vector<QString> names;
  std::vector<int> security;
};

DLGWifiList::DLGWifiList(QWidget* parent) : TrackedDialog(parent) {
  const AppStrings& strings = AppStrings::Get();
  PrepareDialog(*this, strings.Text(102), kClientSize, true);

  title_ = AddText(*this, kTitleId, strings.Text(158), QRect(22, 22, 808, 21), UiFont16());
  description_ =
      AddText(*this, kDescriptionId, strings.Text(159), QRect(22, 58, 808, 16), UiFont12());

  list_ = new QListWidget(this);
  list_->setObjectName(ControlName(kListId));
  list_->setFont(UiFont12());
  list_->setGeometry(22, 116, 232, 84);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSortingEnabled(false);  // filled in collation order by OnScanFinished
  connect(list_, &QListWidget::itemSelectionChanged, this, &DLGWifiList::OnListSelChange);
  connect(list_, &QListWidget::itemDoubleClicked, this, &DLGWifiList::OnSelect);

  state_ = AddText(*this, kStateId, strings.Text(160), QRect(22, 215, 808, 16), UiFont12());
  state_->hide();

  select_ = AddButton(*this, kSelectId, strings.Ok(), FromBottomRight(*this, 211, 31, kButtonSize));
  select_->setDefault(true);
  select_->setAutoDefault(true);
  connect(select_, &QPushButton::clicked, this, &DLGWifiList::OnSelect);
  cancel_ =
      AddButton(*this, kCancelId, strings.Text(200), FromBottomRight(*this, 112, 31, kButtonSize));
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  select_->setEnabled(false);
}

DLGWifiList::~DLGWifiList() {
  // The worker calls into this object; it must end before anything goes.
  job_.Stop();
}

void DLGWifiList::showEvent(QShowEvent* event) {
  TrackedDialog::showEvent(event);
  // A spontaneous show is a minimised window coming back, not an opening.
  if (!event->spontaneous()) OnOpening();
}

void DLGWifiList::OnOpening() {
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

  jobScanner_ = scanner_;
  ++jobSerial_;
  jobEntered_ = false;
  ShowSearching();
  StartJob(job_, kScanJob);
  // The worker sets jobEntered_ before it clears the running flag, so both
  // false means that no worker was started.
  if (!job_.IsRunning() && !jobEntered_.load()) {
    // No worker could be started: say so at once instead of searching forever.
    qCWarning(lcWifiList) << "the network scan could not be started";
    OnScanFinished(ScanDone(jobSerial_.load(), {}, {}));
  }
}

void DLGWifiList::ShowSearching() {
  state_->setText(AppStrings::Get().Text(160));
  state_->show();
  busy_ = true;
  setCursor(Qt::WaitCursor);
}

void DLGWifiList::OnJobStarting() {
  // Worker thread: the window is changed on its own thread.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (job_.IsRunning()) ShowSearching();
      },
      Qt::QueuedConnection);
}

void DLGWifiList::RunJob(int job) {
  jobEntered_ = true;
  if (job == kScanJob) CollectNetworks();
}

int DLGWifiList::ScanAvailableNetworks(std::vector<WlanNetwork>& list) {
  if (jobScanner_ == nullptr) {
    qCInfo(lcWifiList) << "no scanner";
    return 1;
  }
  WlanScanResult result = jobScanner_->ScanUnlessStopped([this] { return job_.StopRequested(); });
  if (!result.ok) {
    qCInfo(lcWifiList) << "no scan:" << QString::fromStdString(result.problem);
    return 1;
  }
  list = std::move(result.networks);
  return 0;
}

void DLGWifiList::CollectNetworks() {
  const int serial = jobSerial_.load();
  std::vector<WlanNetwork> scanned;
  ScanAvailableNetworks(scanned);

  // The scanner already keeps one entry per name; the same rules hold here
  // for any scanner: trimmed names, none empty, the first of a name wins.
  std::vector<QString> names;
  std::vector<int> security;
  for (const WlanNetwork& network : scanned) {
    // A name that is not UTF-8, or longer than the camera's record holds,
    // cannot be chosen exactly: it is not offered.
    if (network.ssid.size() > limits::kSsidBytes || !IsValidUtf8(network.ssid) ||
        network.ssid.find('\0') != std::string::npos) {
      continue;
    }
    const QString name = QString::fromStdString(network.ssid).trimmed();
    if (name.isEmpty()) continue;
    if (std::find(names.begin(), names.end(), name) != names.end()) continue;
    names.push_back(name);
    security.push_back(network.security);
  }
  qCDebug(lcWifiList) << "scan" << serial << "kept" << names.size() << "networks";
  QCoreApplication::postEvent(this, new ScanDone(serial, std::move(names), std::move(security)));
}

bool DLGWifiList::event(QEvent* event) {
  if (event->type() == JobEventType(kScanDoneEvent)) {
    if (const auto* done = dynamic_cast<const ScanDone*>(event)) OnScanFinished(*done);
    return true;
  }
  return TrackedDialog::event(event);
}

void DLGWifiList::OnScanFinished(const ScanDone& result) {
  // The result of a scan that an earlier opening started, which ended after
  // this opening had started its own: the newer scan's result follows.
  if (result.serial != jobSerial_.load()) return;

  networkNames = result.names;
  networkSecurity = result.security;

  const QSignalBlocker quiet(list_);
  list_->clear();
  if (networkNames.empty()) {
    auto* none = new QListWidgetItem(AppStrings::Get().Text(161));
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

  state_->hide();
  busy_ = false;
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

void DLGWifiList::OnListSelChange() {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  select_->setEnabled(!selected.isEmpty() && list_->isEnabled());
  if (!selected.isEmpty() && list_->isEnabled()) preselectSsid = selected.constFirst()->text();
}

void DLGWifiList::OnSelect() {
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
