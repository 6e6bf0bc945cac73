// The network list: its window, the scan on the worker and what it returns,
// with NetworkManager played by python-dbusmock on a private bus, and with a
// scanner the test holds back to see the list while a scan runs.
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "pages/network_list.h"
#include "platform/linux/networkmanager/nm_wlan_scanner.h"
#include "support/nm_mock.h"
#include "ui/dialogs/dialog_support.h"
#include "ui/open_dialog_list.h"

namespace velmora {
namespace {

using test::NetworkManagerMock;
using test::PrivateBus;

constexpr int kWaitMs = 120000;  // a scan of the mock on a loaded machine

template <typename T>
T* Control(QDialog& dialog, const char* name) {
  return dialog.findChild<T*>(QString::fromLatin1(name));
}

QStringList Items(QDialog& dialog) {
  QStringList items;
  auto* list = Control<QListWidget>(dialog, "list");
  for (int row = 0; row < list->count(); ++row) items << list->item(row)->text();
  return items;
}

// Waits, without running the event loop, until thread `tid` of this process
// has ended (or `tid` was never set within the limit).
bool ThreadEnds(const std::atomic<pid_t>& tid) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  while (std::chrono::steady_clock::now() < limit) {
    const pid_t id = tid.load();
    if (id != 0 && ::access(("/proc/self/task/" + std::to_string(id)).c_str(), F_OK) != 0)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

bool WaitUntilShown(NetworkList& dialog) {
  return QTest::qWaitFor([&dialog] { return !dialog.Busy() && !dialog.Scanning(); }, kWaitMs);
}

// A scanner that answers with a fixed list once the test lets it.
class HeldScanner : public WlanScanner {
 public:
  explicit HeldScanner(std::vector<WlanNetwork> networks) : networks_(std::move(networks)) {}

  WlanScanResult Scan() override { return ScanUnlessStopped({}); }
  WlanScanResult ScanUnlessStopped(const StopCheck& stop) override {
    ++calls;
    std::unique_lock lock(mutex_);
    while (!released_ && !(stop && stop())) {
      changed_.wait_for(lock, std::chrono::milliseconds(20));
    }
    if (!released_) {
      stopSeen = true;
      return {};
    }
    return {true, {}, networks_};
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

  std::atomic<int> calls{0};
  std::atomic<bool> stopSeen{false};  // the scan ended on its stop request

 private:
  std::vector<WlanNetwork> networks_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool released_ = false;
};

class NetworkListTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(OpenDialogList::Count(), 0U); }
};

TEST_F(NetworkListTest, WindowLayoutAndTexts) {
  NetworkList dialog;
  EXPECT_EQ(dialog.size(), QSize(852, 523));
  EXPECT_EQ(dialog.windowTitle(), "Velmora");
  const struct {
    const char* id;
    QRect geometry;
    QString text;
  } controls[] = {
      {"title", {22, 22, 808, 21}, "Select SSID"},
      {"description", {22, 58, 808, 16}, "Select the SSID that your camera will connect to."},
      {"state", {22, 215, 808, 16}, QString::fromUtf8("Searching for Networks…")},
      {"select", {852 - 211, 523 - 31, 90, 21}, "OK"},
      {"cancel", {852 - 112, 523 - 31, 90, 21}, "Cancel"},
  };
  for (const auto& c : controls) {
    QWidget* control = Control<QWidget>(dialog, c.id);
    ASSERT_NE(control, nullptr) << c.id;
    EXPECT_EQ(control->geometry().topLeft(), c.geometry.topLeft()) << c.id;
    EXPECT_EQ(control->width(), c.geometry.width()) << c.id;
    EXPECT_GE(control->height(), c.geometry.height()) << c.id;
    if (auto* label = qobject_cast<QLabel*>(control)) {
      EXPECT_EQ(label->text(), c.text) << c.id;
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
      EXPECT_EQ(button->text(), c.text) << c.id;
    }
  }
  EXPECT_EQ(Control<QListWidget>(dialog, "list")->geometry(), QRect(22, 116, 232, 84));
  EXPECT_TRUE(Control<QPushButton>(dialog, "select")->isDefault());
}

TEST_F(NetworkListTest, WithoutAnyNetworkSaysSoAndOffersOnlyCancel) {
  HeldScanner none({});
  none.Release();
  NetworkList dialog;
  dialog.SetScanner(&none);
  dialog.preselectSsid = "Home";
  dialog.show();
  ASSERT_TRUE(WaitUntilShown(dialog));
  EXPECT_EQ(Items(dialog), QStringList{"No networks found."});
  EXPECT_FALSE(Control<QListWidget>(dialog, "list")->isEnabled());
  EXPECT_FALSE(Control<QPushButton>(dialog, "select")->isEnabled());
  EXPECT_FALSE(Control<QLabel>(dialog, "state")->isVisible());
  EXPECT_EQ(dialog.ScanProblem(), "");
  Control<QPushButton>(dialog, "cancel")->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(dialog.chosenSsid.isEmpty());
  EXPECT_EQ(dialog.preselectSsid, "Home");
}

// When no scan can be made the list does not claim that no network is
// there: it stays empty, and the line below it says why, as
// `velmora-cli networks` does.
TEST_F(NetworkListTest, WhenNoScanIsPossibleSaysWhy) {
  PrivateBus bus;
  ASSERT_FALSE(bus.Address().isEmpty()) << bus.Problem().toStdString();
  QTemporaryDir nowhere;
  ASSERT_TRUE(nowhere.isValid());
  std::unique_ptr<NetworkManagerMock> nm;  // started by the case that needs it
  const auto scannerOn = [](const QString& address) {
    NetworkManagerScannerOptions options;
    options.systemBusAddress = address.toStdString();
    return MakeNetworkManagerScanner(options);
  };
  const struct {
    const char* what;
    std::function<std::unique_ptr<WlanScanner>()> scanner;
    QString says;
  } cases[] = {
      {"no system bus", [&] { return scannerOn("unix:path=" + nowhere.path() + "/no-bus"); },
       "No scan is possible: the system message bus (D-Bus) cannot be reached."},
      {"a bus without NetworkManager", [&] { return scannerOn(bus.Address()); },
       "No scan is possible: NetworkManager is not running."},
      {"NetworkManager without a Wi-Fi device",
       [&]() -> std::unique_ptr<WlanScanner> {
         nm = std::make_unique<NetworkManagerMock>(bus.Address());
         EXPECT_TRUE(nm->Ready()) << nm->Problem().toStdString();
         nm->AddEthernetDevice("eth0", "eth0");
         return scannerOn(bus.Address());
       },
       "No scan is possible: this computer has no Wi-Fi device."},
      {"no scanner at all", [] { return std::unique_ptr<WlanScanner>(); },
       "No scan is possible: NetworkManager gave no list of networks."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<WlanScanner> scanner = c.scanner();
    NetworkList dialog;
    dialog.SetScanner(scanner.get());
    dialog.show();
    ASSERT_TRUE(WaitUntilShown(dialog));
    EXPECT_EQ(Items(dialog), QStringList{});
    EXPECT_FALSE(Control<QListWidget>(dialog, "list")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(dialog, "select")->isEnabled());
    const auto* state = Control<QLabel>(dialog, "state");
    EXPECT_TRUE(state->isVisible());
    EXPECT_EQ(state->text(), c.says);
    EXPECT_EQ(dialog.ScanProblem(), c.says);
    dialog.reject();
  }
}

TEST_F(NetworkListTest, WhileScanningShowsSearchingAndAReopenedListTakesTheRunningScan) {
  HeldScanner scanner({{"beta", kWlanSecurityWpa}, {"Alpha", kWlanSecurityWep}});
  NetworkList dialog;
  dialog.SetScanner(&scanner);
  dialog.show();
  EXPECT_TRUE(dialog.Busy());
  EXPECT_EQ(dialog.cursor().shape(), Qt::WaitCursor);
  EXPECT_TRUE(Control<QLabel>(dialog, "state")->isVisible());
  EXPECT_FALSE(Control<QPushButton>(dialog, "select")->isEnabled());
  EXPECT_EQ(OpenDialogList::Count(), 1U);

  // Closed and opened again before the scan ends: no second scan starts.
  dialog.reject();
  EXPECT_EQ(OpenDialogList::Count(), 0U);
  dialog.show();
  EXPECT_TRUE(dialog.Busy());
  scanner.Release();
  ASSERT_TRUE(WaitUntilShown(dialog));
  EXPECT_EQ(scanner.calls.load(), 1);
  EXPECT_EQ(Items(dialog), (QStringList{"Alpha", "beta"}));
  EXPECT_EQ(dialog.cursor().shape(), Qt::ArrowCursor);
  EXPECT_FALSE(Control<QLabel>(dialog, "state")->isVisible());

  // Opened again after the scan: a new scan.
  dialog.reject();
  dialog.show();
  ASSERT_TRUE(WaitUntilShown(dialog));
  EXPECT_EQ(scanner.calls.load(), 2);
  dialog.reject();
}

TEST_F(NetworkListTest, AScanWhoseResultIsStillOnItsWayFillsTheReopenedList) {
  struct CountingScanner : WlanScanner {
    WlanScanResult Scan() override { return ScanUnlessStopped({}); }
    WlanScanResult ScanUnlessStopped(const StopCheck&) override {
      worker = static_cast<pid_t>(::syscall(SYS_gettid));
      ++calls;
      return {true, {}, {{"First", kWlanSecurityNone}}};
    }
    std::atomic<pid_t> worker{0};  // the thread the scan ran on
    std::atomic<int> calls{0};
  } scanner;

  NetworkList dialog;
  dialog.SetScanner(&scanner);
  dialog.show();
  // The scan's worker hands its result over and ends, but the result is not
  // delivered yet (no events are processed here): the scan still counts as
  // running. The worker's end is seen from outside, without the event loop.
  ASSERT_TRUE(ThreadEnds(scanner.worker)) << "the scan's worker never ended";
  EXPECT_TRUE(dialog.Scanning());
  dialog.reject();
  dialog.show();
  EXPECT_TRUE(dialog.Busy());
  ASSERT_TRUE(WaitUntilShown(dialog));
  EXPECT_EQ(Items(dialog), QStringList{"First"});
  EXPECT_EQ(scanner.calls.load(), 1)
      << "no second scan while the first one's result was on its way";
  dialog.reject();
}

TEST_F(NetworkListTest, GoingAwayDuringAScanStopsIt) {
  HeldScanner scanner({{"Home", kWlanSecurityWpa}});
  auto dialog = std::make_unique<NetworkList>();
  dialog->SetScanner(&scanner);
  dialog->show();
  ASSERT_TRUE(QTest::qWaitFor([&scanner] { return scanner.calls.load() == 1; }, kWaitMs));
  dialog.reset();  // returns once the held scan has seen the stop request
  EXPECT_TRUE(scanner.stopSeen.load());
  // Whatever the ended worker posted is queued by now: delivering it must not
  // reach the gone dialog (the sanitizer build sees such a use).
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(scanner.calls.load(), 1);
}

class NetworkListOverNetworkManager : public NetworkListTest {
 protected:
  void SetUp() override {
    ASSERT_FALSE(bus_.Address().isEmpty()) << bus_.Problem().toStdString();
    nm_ = std::make_unique<NetworkManagerMock>(bus_.Address());
    ASSERT_TRUE(nm_->Ready()) << nm_->Problem().toStdString();
    NetworkManagerScannerOptions options;
    options.systemBusAddress = bus_.Address().toStdString();
    scanner_ = MakeNetworkManagerScanner(options);
  }

  PrivateBus bus_;
  std::unique_ptr<NetworkManagerMock> nm_;
  std::unique_ptr<WlanScanner> scanner_;
};

TEST_F(NetworkListOverNetworkManager, ListsSortedAndSelectReturnsTheNetworksOwnSecurity) {
  const QString dev = nm_->AddWiFiDevice("wlan0", "wlan0");
  nm_->AddAccessPoint(dev, "ap1", "beta", 2, 0x188);
  nm_->AddAccessPoint(dev, "ap2", " Alpha ", 2, 0);
  const QString wep = nm_->AddAccessPoint(dev, "ap3", "gamma", 2, 0x1);
  nm_->SetAccessPointProperty(wep, "WpaFlags", QVariant::fromValue(0U));
  nm_->SetAccessPointProperty(wep, "RsnFlags", QVariant::fromValue(0U));
  nm_->AddAccessPoint(dev, "ap4", "", 2, 0x188);
  nm_->AddAccessPoint(dev, "ap5", "beta", 2, 0);
  ASSERT_TRUE(nm_->CallProblem().isEmpty()) << nm_->CallProblem().toStdString();

  const struct {
    const char* pick;
    int security;
  } picks[] = {
      {"Alpha", kWlanSecurityNone}, {"beta", kWlanSecurityWpa}, {"gamma", kWlanSecurityWep}};
  NetworkList dialog;
  dialog.SetScanner(scanner_.get());
  for (const auto& pick : picks) {
    SCOPED_TRACE(pick.pick);
    dialog.preselectSsid = "none of these";
    dialog.chosenSecurity = -1;
    dialog.show();
    ASSERT_TRUE(WaitUntilShown(dialog));
    EXPECT_EQ(Items(dialog), (QStringList{"Alpha", "beta", "gamma"}));
    auto* list = Control<QListWidget>(dialog, "list");
    auto* select = Control<QPushButton>(dialog, "select");
    EXPECT_FALSE(select->isEnabled());
    list->setCurrentItem(list->findItems(pick.pick, Qt::MatchExactly).constFirst());
    EXPECT_TRUE(select->isEnabled());
    EXPECT_EQ(dialog.preselectSsid, pick.pick);
    select->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosenSsid, pick.pick);
    EXPECT_EQ(dialog.chosenSecurity, pick.security);
  }
}

TEST_F(NetworkListOverNetworkManager, TheCurrentNetworkIsSelectedAndCancelChangesNothing) {
  const QString dev = nm_->AddWiFiDevice("wlan0", "wlan0");
  nm_->AddAccessPoint(dev, "ap1", "Home", 2, 0x188);
  nm_->AddAccessPoint(dev, "ap2", "Cafe", 2, 0);
  NetworkList dialog;
  dialog.SetScanner(scanner_.get());
  dialog.preselectSsid = "Home";
  dialog.chosenSsid = "left over";
  dialog.show();
  ASSERT_TRUE(WaitUntilShown(dialog));
  auto* list = Control<QListWidget>(dialog, "list");
  ASSERT_NE(list->currentItem(), nullptr);
  EXPECT_EQ(list->currentItem()->text(), "Home");
  EXPECT_TRUE(list->currentItem()->isSelected());
  EXPECT_TRUE(Control<QPushButton>(dialog, "select")->isEnabled());

  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(dialog.chosenSsid.isEmpty());
}

}  // namespace
}  // namespace velmora
