// The network list: its window, the scan on the worker and what it returns,
// with NetworkManager played by python-dbusmock on a private bus, and with a
// scanner the test holds back to see the list while a scan runs.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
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

#include "core/camera_settings.h"
#include "pages/network_list.h"
#include "pages/wifi_page.h"
#include "platform/linux/networkmanager/nm_wlan_scanner.h"
#include "support/modal_helpers.h"
#include "support/nm_mock.h"
#include "ui/dialogs/dialog_support.h"
#include "ui/jobs.h"
#include "ui/open_dialog_list.h"

namespace velmora {
namespace {

using test::NetworkManagerMock;
using test::PrivateBus;
using test::SavedWifiCase;

constexpr int kWaitMs = 120000;  // a scan of the mock on a loaded machine

// Finds a child, at any depth, by its Qt object name. The result is null when no child has that
// name and type, so the callers that use it without a check rely on the dialog having built its
// controls in its constructor.
template <typename T>
T* Control(QDialog& dialog, const char* name) {
  return dialog.findChild<T*>(QString::fromLatin1(name));
}

// Returns the row texts in the order shown, so comparing them with an expected list checks
// sorting, duplicates and missing rows in one step.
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
    // Id 0 means the worker has not stored its thread id yet. Once it has, Linux keeps a directory
    // for that id under /proc/self/task for as long as the thread exists, so a failing access()
    // means that the thread is gone.
    const pid_t id = tid.load();
    if (id != 0 && ::access(("/proc/self/task/" + std::to_string(id)).c_str(), F_OK) != 0)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

bool WaitUntilShown(NetworkList& dialog) {
  // qWaitFor processes events while it waits, which is what lets a finished scan's result reach
  // the dialog. Both conditions have to hold at once; the result is false if they do not within
  // kWaitMs.
  return QTest::qWaitFor([&dialog] { return !dialog.Busy() && !dialog.Scanning(); }, kWaitMs);
}

// A scanner that answers with a fixed list once the test lets it.
class HeldScanner : public WlanScanner {
 public:
  explicit HeldScanner(std::vector<WlanNetwork> networks) : networks_(std::move(networks)) {}

  // Passes an empty stop check, so on this path only Release() can end the wait.
  WlanScanResult Scan() override { return ScanUnlessStopped({}); }
  WlanScanResult ScanUnlessStopped(const StopCheck& stop) override {
    // Counted before the wait begins, so a test can tell that the scan has entered the scanner
    // while it is still held there.
    ++calls;
    std::unique_lock lock(mutex_);
    while (!released_ && !(stop && stop())) {
      // Release() wakes this wait at once, but a stop request does not signal the condition
      // variable. The 20 ms limit makes the loop ask stop() again, so a stop is noticed after
      // about that long.
      changed_.wait_for(lock, std::chrono::milliseconds(20));
    }
    // A release wins over a stop: if both have happened, the networks are returned and stopSeen
    // stays false. So stopSeen proves that the stop request alone ended the scan.
    if (!released_) {
      stopSeen = true;
      return {};
    }
    // The list is copied, not moved, and released_ stays true, so each later scan returns the same
    // networks without waiting.
    return {true, {}, networks_};
  }
  void Release() {
    std::lock_guard lock(mutex_);
    // Set under the mutex that the waiting scan holds when it tests the flag; otherwise the change
    // could fall between its test and its wait, and the wake-up would be missed.
    released_ = true;
    changed_.notify_all();
  }

  // Atomic because the scan's worker writes it while the test's thread reads it.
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
  // Runs after the test body has ended and its local dialogs are destroyed, so a count other than
  // 0 means that a closed or destroyed dialog is still registered as open.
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
    // Position and width must match exactly, but the height is only a minimum: the title may be
    // taller than 21 pixels, for example, but not lower.
    EXPECT_GE(control->height(), c.geometry.height()) << c.id;
    if (auto* label = qobject_cast<QLabel*>(control)) {
      EXPECT_EQ(label->text(), c.text) << c.id;
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
      EXPECT_EQ(button->text(), c.text) << c.id;
    }
  }
  // The list covers y 116 up to 200 (116 + 84), which leaves 15 pixels above the state line at
  // 215.
  EXPECT_EQ(Control<QListWidget>(dialog, "list")->geometry(), QRect(22, 116, 232, 84));
  auto* useSaved = Control<QCheckBox>(dialog, "useSaved");
  ASSERT_NE(useSaved, nullptr);
  EXPECT_EQ(useSaved->text(), "Use the saved password");
  EXPECT_FALSE(useSaved->isEnabled());
  EXPECT_FALSE(useSaved->isChecked());
  EXPECT_EQ(useSaved->geometry().top(), 240);
  EXPECT_TRUE(Control<QPushButton>(dialog, "select")->isDefault());
}

TEST_F(NetworkListTest, WithoutAnyNetworkSaysSoAndOffersOnlyCancel) {
  HeldScanner none({});
  // Released before the dialog opens, so the scan ends at once with a successful but empty result.
  none.Release();
  NetworkList dialog;
  dialog.SetScanner(&none);
  dialog.preselectSsid = "Home";
  dialog.show();
  ASSERT_TRUE(WaitUntilShown(dialog));
  // The message is itself a row of the list, which is why the list has to be disabled: otherwise
  // the text could be selected like a network.
  EXPECT_EQ(Items(dialog), QStringList{"No networks found."});
  EXPECT_FALSE(Control<QListWidget>(dialog, "list")->isEnabled());
  EXPECT_FALSE(Control<QPushButton>(dialog, "select")->isEnabled());
  EXPECT_FALSE(Control<QLabel>(dialog, "state")->isVisible());
  // An empty scan is not a failed one: the problem text stays empty here, unlike in the cases of
  // the next test.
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
  // Lives outside the table so that the mock keeps running after the case's function returns,
  // while the loop body scans. Declared after the bus, it is also destroyed before it.
  std::unique_ptr<NetworkManagerMock> nm;  // started by the case that needs it
  const auto scannerOn = [](const QString& address) {
    NetworkManagerScannerOptions options;
    // Points the scanner at the given address instead of the computer's own system bus, so the
    // machine's real NetworkManager plays no part.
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
  // The order of the cases matters. The second needs the bus without NetworkManager, and the third
  // starts the mock on that same bus. This is also why the table holds functions: each scanner is
  // made only when its turn comes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the dialog, so it is destroyed after it; the dialog is given only a raw
    // pointer. In the last case that pointer is null.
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
  // No events have been processed since show(), so the dialog has to count as busy from the call
  // itself, not from the worker's first message.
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
  // Until this call the one scan is held in the scanner, so the closing and reopening above surely
  // happened while it was running.
  scanner.Release();
  ASSERT_TRUE(WaitUntilShown(dialog));
  EXPECT_EQ(scanner.calls.load(), 1);
  // The scanner gave beta first; the dialog shows the names sorted.
  EXPECT_EQ(Items(dialog), (QStringList{"Alpha", "beta"}));
  EXPECT_EQ(dialog.cursor().shape(), Qt::ArrowCursor);
  EXPECT_FALSE(Control<QLabel>(dialog, "state")->isVisible());

  // Opened again after the scan: a new scan.
  dialog.reject();
  dialog.show();
  ASSERT_TRUE(WaitUntilShown(dialog));
  // The scanner stays released, so this second scan ends by itself. The count of 2 shows that the
  // reopened list did not reuse the old result.
  EXPECT_EQ(scanner.calls.load(), 2);
  dialog.reject();
}

TEST_F(NetworkListTest, AScanWhoseResultIsStillOnItsWayFillsTheReopenedList) {
  struct CountingScanner : WlanScanner {
    WlanScanResult Scan() override { return ScanUnlessStopped({}); }
    WlanScanResult ScanUnlessStopped(const StopCheck&) override {
      // The kernel's thread id is needed here because ThreadEnds() looks it up under /proc;
      // std::thread::id does not give that number portably.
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
  // Reopening must join the scan whose result is still queued. WaitUntilShown() below then runs
  // the event loop, which delivers that result to the reopened list.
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
  // Makes sure that the worker is inside the scanner before the dialog goes. Otherwise the dialog
  // might be destroyed before the scan got that far, and stopSeen would say nothing about stopping
  // it.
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
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the mock
    // and the scanner without checking them again.
    ASSERT_FALSE(bus_.Address().isEmpty()) << bus_.Problem().toStdString();
    nm_ = std::make_unique<NetworkManagerMock>(bus_.Address());
    ASSERT_TRUE(nm_->Ready()) << nm_->Problem().toStdString();
    NetworkManagerScannerOptions options;
    options.systemBusAddress = bus_.Address().toStdString();
    scanner_ = MakeNetworkManagerScanner(options);
  }

  // Members are destroyed in reverse order: first the scanner, then the mock, and last the bus
  // that both of them use.
  PrivateBus bus_;
  std::unique_ptr<NetworkManagerMock> nm_;
  std::unique_ptr<WlanScanner> scanner_;
};

TEST_F(NetworkListOverNetworkManager, ListsSortedAndSelectReturnsTheNetworksOwnSecurity) {
  const QString dev = nm_->AddWiFiDevice("wlan0", "wlan0");
  nm_->AddAccessPoint(dev, "ap1", "beta", 2, 0x188);
  // The spaces around this name must be gone in the list, where the row is expected as "Alpha".
  nm_->AddAccessPoint(dev, "ap2", " Alpha ", 2, 0);
  const QString wep = nm_->AddAccessPoint(dev, "ap3", "gamma", 2, 0x1);
  // Sent as unsigned integers, the D-Bus type of these properties. With both set to 0, ap3 is
  // expected to count as WEP, while ap2, added with 0 in place of 0x1, counts as open.
  nm_->SetAccessPointProperty(wep, "WpaFlags", QVariant::fromValue(0U));
  nm_->SetAccessPointProperty(wep, "RsnFlags", QVariant::fromValue(0U));
  // Five access points must give three rows: ap4 has no name and is left out, and ap5 repeats
  // "beta". The first beta wins, so the pick below expects WPA although ap5 is open.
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
    // Selecting a row writes its name here, so without this reset the previous round's network
    // would be selected again and the select button would already be enabled.
    dialog.preselectSsid = "none of these";
    // A value that no pick expects, so the security left from the round before cannot pass for a
    // new answer.
    dialog.chosenSecurity = -1;
    dialog.show();
    ASSERT_TRUE(WaitUntilShown(dialog));
    EXPECT_EQ(Items(dialog), (QStringList{"Alpha", "beta", "gamma"}));
    auto* list = Control<QListWidget>(dialog, "list");
    auto* select = Control<QPushButton>(dialog, "select");
    EXPECT_FALSE(select->isEnabled());
    // Nothing here is saved on this computer.
    EXPECT_TRUE(list->item(0)->toolTip().isEmpty());
    EXPECT_FALSE(Control<QCheckBox>(dialog, "useSaved")->isEnabled());
    // constFirst() needs at least one match, and the search is exact, so the names in picks have
    // to be written as the list shows them, already trimmed.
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
  // A stale choice from before. After a cancel it must be gone, or a caller could take it for the
  // user's answer.
  dialog.chosenSsid = "left over";
  dialog.show();
  ASSERT_TRUE(WaitUntilShown(dialog));
  auto* list = Control<QListWidget>(dialog, "list");
  ASSERT_NE(list->currentItem(), nullptr);
  EXPECT_EQ(list->currentItem()->text(), "Home");
  EXPECT_TRUE(list->currentItem()->isSelected());
  EXPECT_TRUE(Control<QPushButton>(dialog, "select")->isEnabled());

  // QDialog turns Escape into reject(), so this takes the same way out as the Cancel button.
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(dialog.chosenSsid.isEmpty());
}

// Networks this computer has saved, from NetworkManager's saved connections.
class SavedNetworksInTheList : public NetworkListOverNetworkManager {
 protected:
  // Opens `dialog` and selects `ssid`; false when the list never came.
  bool OpenAndSelect(NetworkList& dialog, const QString& ssid) {
    // Has to be set before the dialog opens, because the dialog selects this name itself once the
    // list is filled. The check below also fails when another row was selected.
    dialog.preselectSsid = ssid;
    dialog.show();
    if (!WaitUntilShown(dialog)) return false;
    auto* list = Control<QListWidget>(dialog, "list");
    return list->currentItem() != nullptr && list->currentItem()->text() == ssid;
  }

  // Asks for the saved password of the selected network and waits for the
  // system's answer.
  static bool UseSavedPassword(NetworkList& dialog) {
    auto* useSaved = Control<QCheckBox>(dialog, "useSaved");
    // The box is disabled when the selected network has no saved password to offer. Nothing is
    // clicked then, and the dialog stays as it was.
    if (!useSaved->isEnabled()) return false;
    useSaved->setChecked(true);
    Control<QPushButton>(dialog, "select")->click();
    // True means only that the asking has ended, not that a password was taken. Callers tell the
    // two apart by the dialog's result or by whether it is still visible: acceptance closes it, a
    // refusal leaves it open.
    return QTest::qWaitFor([&dialog] { return !dialog.AskingForPassword(); }, kWaitMs);
  }
};

TEST_F(SavedNetworksInTheList, AreMarkedInRangeOrNot) {
  const std::vector<SavedWifiCase> table = test::AddSavedWifiTable(*nm_);
  const QString device = nm_->AddWiFiDevice("wlan1", "wlan1");
  nm_->AddAccessPoint(device, "neighbour", "Neighbour", 2, 0x188);
  ASSERT_TRUE(nm_->CallProblem().isEmpty()) << nm_->CallProblem().toStdString();

  NetworkList dialog;
  dialog.SetScanner(scanner_.get());
  dialog.show();
  ASSERT_TRUE(WaitUntilShown(dialog));
  auto* list = Control<QListWidget>(dialog, "list");
  auto* useSaved = Control<QCheckBox>(dialog, "useSaved");
  // One row for each saved network, in range or not, plus the neighbour, which is in range but not
  // saved.
  ASSERT_EQ(list->count(), static_cast<int>(table.size()) + 1);
  for (const SavedWifiCase& c : table) {
    SCOPED_TRACE(c.kind);
    const QList<QListWidgetItem*> found = list->findItems(c.ssid, Qt::MatchExactly);
    // A network that is both saved and in range must be merged into one row, not listed once from
    // each source.
    ASSERT_EQ(found.size(), 1);
    QListWidgetItem* item = found.constFirst();
    EXPECT_EQ(item->toolTip(),
              c.inRange ? "Saved on this computer" : "Saved on this computer; not in range");
    EXPECT_EQ(item->data(Qt::AccessibleTextRole).toString(),
              c.ssid + (c.inRange ? ", saved on this computer"
                                  : ", saved on this computer, not in range"));
    // Offered only where there is a password to take, and only unticked.
    list->setCurrentItem(item);
    // False only for an open network whose case is marked as filled. With kWlanSecurityNone and
    // filled false the box is still offered, and the reason for having no password comes after
    // asking.
    EXPECT_EQ(useSaved->isEnabled(), c.security != kWlanSecurityNone || !c.filled);
    EXPECT_FALSE(useSaved->isChecked());
  }
  QListWidgetItem* neighbour = list->findItems("Neighbour", Qt::MatchExactly).constFirst();
  EXPECT_TRUE(neighbour->toolTip().isEmpty());
  // Different cache keys mean different icons, so saved networks are marked visibly as well as in
  // the tooltip.
  EXPECT_NE(neighbour->icon().cacheKey(),
            list->findItems("Home", Qt::MatchExactly)[0]->icon().cacheKey());
  // No accessible text of its own is set, so a plain network carries none of the "saved" wording.
  EXPECT_FALSE(neighbour->data(Qt::AccessibleTextRole).isValid());
  list->setCurrentItem(neighbour);
  EXPECT_FALSE(useSaved->isEnabled());
  dialog.reject();
}

// A desktop without Wi-Fi hardware still lists what it has saved, and says
// why no scan was made.
TEST_F(SavedNetworksInTheList, AreListedWhenNoScanIsPossible) {
  nm_->AddEthernetDevice("eth0", "eth0");
  QMap<QString, QVariantMap> settings;
  settings["connection"] = {{"id", "Home"}, {"type", "802-11-wireless"}};
  // NetworkManager keeps an SSID as bytes, not as text, hence the QByteArray.
  settings["802-11-wireless"] = {{"ssid", QByteArray("Home")}};
  settings["802-11-wireless-security"] = {{"key-mgmt", "wpa-psk"}};
  // AddConnection() returns the connection's object path, which ties the answer to this one
  // connection. The secrets are written as a Python dictionary because the mock runs in Python.
  nm_->AnswerSecrets(nm_->AddConnection(settings), "{'psk': 'from elsewhere'}");
  ASSERT_TRUE(nm_->CallProblem().isEmpty()) << nm_->CallProblem().toStdString();

  NetworkList dialog;
  dialog.SetScanner(scanner_.get());
  ASSERT_TRUE(OpenAndSelect(dialog, "Home"));
  EXPECT_EQ(Items(dialog), QStringList{"Home"});
  // The saved row can be chosen, so the list is enabled even though the state line reports that no
  // scan was possible. With nothing saved, the same problem leaves the list empty and disabled.
  EXPECT_TRUE(Control<QListWidget>(dialog, "list")->isEnabled());
  const auto* state = Control<QLabel>(dialog, "state");
  EXPECT_TRUE(state->isVisible());
  EXPECT_EQ(state->text(), "No scan is possible: this computer has no Wi-Fi device.");
  ASSERT_TRUE(UseSavedPassword(dialog));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.chosenSsid, "Home");
  EXPECT_EQ(dialog.chosenSecurity, kWlanSecurityWpa);
  EXPECT_EQ(dialog.chosenPassword, "from elsewhere");
}

TEST_F(SavedNetworksInTheList, TheSavedPasswordIsTakenOrTheListSaysWhyNot) {
  const std::vector<SavedWifiCase> table = test::AddSavedWifiTable(*nm_);
  ASSERT_TRUE(nm_->CallProblem().isEmpty()) << nm_->CallProblem().toStdString();
  NetworkList dialog;
  dialog.SetScanner(scanner_.get());
  // One dialog serves every case, so each round also checks that nothing from the one before, such
  // as a password or the passwordFromSaved flag, is left over.
  for (const SavedWifiCase& c : table) {
    SCOPED_TRACE(c.kind);
    ASSERT_TRUE(OpenAndSelect(dialog, c.ssid));
    if (c.filled && c.security == kWlanSecurityNone) {
      // An open network has no password to take: chosen as any other.
      EXPECT_FALSE(Control<QCheckBox>(dialog, "useSaved")->isEnabled());
      Control<QPushButton>(dialog, "select")->click();
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      EXPECT_EQ(dialog.chosenSecurity, kWlanSecurityNone);
      EXPECT_FALSE(dialog.passwordFromSaved);
      continue;
    }
    ASSERT_TRUE(UseSavedPassword(dialog));
    const auto* line = Control<QLabel>(dialog, "savedState");
    if (c.filled) {
      // When the password arrives the dialog accepts and closes by itself; no second click is
      // needed.
      EXPECT_FALSE(dialog.isVisible());
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      EXPECT_EQ(dialog.chosenSsid, c.ssid);
      EXPECT_EQ(dialog.chosenSecurity, c.security);
      EXPECT_TRUE(dialog.passwordFromSaved);
      EXPECT_EQ(dialog.chosenPassword, c.password);
      dialog.ForgetPassword();
      EXPECT_TRUE(dialog.chosenPassword.isEmpty());
    } else {
      // Nothing is chosen; the dialog stays with one line on why.
      EXPECT_TRUE(dialog.isVisible());
      EXPECT_TRUE(dialog.chosenSsid.isEmpty());
      EXPECT_FALSE(dialog.passwordFromSaved);
      EXPECT_TRUE(dialog.chosenPassword.isEmpty());
      EXPECT_TRUE(line->isVisible());
      EXPECT_EQ(line->text(), NetworkList::SavedPasswordProblemText(c.problem));
      EXPECT_FALSE(line->text().contains('\n'));
      // The refusal is not final: the user can try again or choose the network without its saved
      // password.
      EXPECT_TRUE(Control<QPushButton>(dialog, "select")->isEnabled());
      dialog.reject();
    }
  }
}

TEST_F(SavedNetworksInTheList, RefusedWhenTheSystemSaysNoOrNetworkManagerIsGone) {
  QMap<QString, QVariantMap> settings;
  settings["connection"] = {{"id", "Home"}, {"type", "802-11-wireless"}};
  settings["802-11-wireless"] = {{"ssid", QByteArray("Home")}};
  settings["802-11-wireless-security"] = {{"key-mgmt", "wpa-psk"}};
  const QString home = nm_->AddConnection(settings);
  // No secrets are given, only a D-Bus error name, which the dialog has to turn into the "did not
  // allow" text.
  nm_->AnswerSecrets(home, {}, "org.freedesktop.NetworkManager.PermissionDenied");
  ASSERT_TRUE(nm_->CallProblem().isEmpty()) << nm_->CallProblem().toStdString();

  NetworkList dialog;
  dialog.SetScanner(scanner_.get());
  ASSERT_TRUE(OpenAndSelect(dialog, "Home"));
  ASSERT_TRUE(UseSavedPassword(dialog));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.SavedPasswordProblem(),
            "Saved password not used: the system did not allow reading it.");
  EXPECT_TRUE(dialog.chosenSsid.isEmpty());

  // NetworkManager stops while the list is open.
  nm_.reset();
  // Asks again in the same open dialog. A true result also shows that the box stayed enabled after
  // the first refusal, and the new problem text must replace the old one.
  ASSERT_TRUE(UseSavedPassword(dialog));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.SavedPasswordProblem(),
            "Saved password not used: NetworkManager is not running.");
  EXPECT_TRUE(dialog.chosenSsid.isEmpty());
  dialog.reject();
}

// While the system decides (polkit may be asking the user) the window
// stays live; Cancel closes it at once, and the late answer is dropped.
TEST_F(SavedNetworksInTheList, CancelWhileTheSystemDecidesTakesNothing) {
  QMap<QString, QVariantMap> settings;
  settings["connection"] = {{"id", "Home"}, {"type", "802-11-wireless"}};
  settings["802-11-wireless"] = {{"ssid", QByteArray("Home")}};
  settings["802-11-wireless-security"] = {{"key-mgmt", "wpa-psk"}};
  const QString home = nm_->AddConnection(settings);
  // Gives this connection a GetSecrets method that sleeps for 30 seconds before it answers, long
  // enough for the cancel below to come first.
  nm_->AddMethod(home, "org.freedesktop.NetworkManager.Settings.Connection", "GetSecrets", "s",
                 "a{sa{sv}}",
                 "import time\n"
                 "time.sleep(30)\n"
                 "ret = {'802-11-wireless-security': {'psk': 'too late'}}\n");
  ASSERT_TRUE(nm_->CallProblem().isEmpty()) << nm_->CallProblem().toStdString();

  NetworkList dialog;
  dialog.SetScanner(scanner_.get());
  ASSERT_TRUE(OpenAndSelect(dialog, "Home"));
  Control<QCheckBox>(dialog, "useSaved")->setChecked(true);
  Control<QPushButton>(dialog, "select")->click();
  // Checked straight after the click, with no events processed in between, so the waiting state
  // must be set by the click itself.
  EXPECT_TRUE(dialog.AskingForPassword());
  EXPECT_TRUE(Control<QLabel>(dialog, "savedState")->isVisible());
  EXPECT_EQ(Control<QLabel>(dialog, "savedState")->text(),
            QString::fromUtf8("Asking this computer for the saved password…"));
  EXPECT_FALSE(Control<QPushButton>(dialog, "select")->isEnabled());
  EXPECT_TRUE(Control<QPushButton>(dialog, "cancel")->isEnabled());

  Control<QPushButton>(dialog, "cancel")->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.AskingForPassword());
  // The request looks at its stop flag while it waits, so its worker ends
  // without the system's answer; whatever it posted changes nothing.
  const auto joinStart = std::chrono::steady_clock::now();
  JoinAbandonedJobs(true);
  // The mock answers after 30 seconds, so joining in under 10 shows that the worker gave up on its
  // stop request and did not wait for the reply.
  EXPECT_LT(std::chrono::steady_clock::now() - joinStart, std::chrono::seconds(10));
  // Delivers whatever the worker had queued before it ended; the checks below would otherwise pass
  // simply because nothing had arrived yet.
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(dialog.chosenSsid.isEmpty());
  EXPECT_TRUE(dialog.chosenPassword.isEmpty());
  EXPECT_FALSE(dialog.passwordFromSaved);
}

// Through the Wi-Fi page: the saved password lands in the field as typed
// text, masked even when the user had it shown, and in the settings; a
// refusal changes nothing on the page. Every logging category is on, and
// no message carries the password.
TEST_F(SavedNetworksInTheList, FillTheMaskedFieldAndAreNeverLogged) {
  const std::vector<SavedWifiCase> table = test::AddSavedWifiTable(*nm_);
  ASSERT_TRUE(nm_->CallProblem().isEmpty()) << nm_->CallProblem().toStdString();

  // Static because the message handler is a plain function pointer, so its lambda cannot capture
  // anything. The mutex is needed because Qt calls the handler on whichever thread logs, workers
  // included.
  static std::mutex logLock;
  static QStringList logged;
  // Statics outlive the test body, so a repeated run in the same process would otherwise start
  // with the earlier messages.
  logged.clear();
  QLoggingCategory::setFilterRules(QStringLiteral("*=true"));
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
        std::lock_guard lock(logLock);
        logged << QString::fromLatin1(context.category) + QStringLiteral(": ") + text;
      });

  CameraSettings settings;
  settings.wifiSsid = u"Harbour-Studio";
  settings.wifiPassword = u"tidewater-42";
  settings.wifiSecurity = kWlanSecurityWpa;
  WifiPage page;
  page.AttachSettings(&settings);
  page.SetScanner(scanner_.get());
  // The password is shown in clear to begin with, so the masked mode expected after the first pick
  // has to come from filling the field.
  page.ShowPasswordBox()->setChecked(true);

  const struct {
    QString ssid;
    std::u16string password;  // afterwards
    int security;
  } picks[] = {
      {"Home", u"correct horse battery", kWlanSecurityWpa},
      {"Keyring", u"correct horse battery", kWlanSecurityWpa},  // refused: unchanged
      {"Wep26", u"0123456789abcdef0123456789", kWlanSecurityWep},
  };
  for (const auto& pick : picks) {
    SCOPED_TRACE(pick.ssid.toStdString());
    bool refused = false;
    // Registered before the click on the choose button, because that click returns only after the
    // modal list has closed. The steps in here run while it is open.
    testing::OnModal<NetworkList>([&](NetworkList* list) {
      ASSERT_TRUE(WaitUntilShown(*list));
      auto* rows = Control<QListWidget>(*list, "list");
      rows->setCurrentItem(rows->findItems(pick.ssid, Qt::MatchExactly).constFirst());
      if (!UseSavedPassword(*list)) return list->reject();
      // Still visible after the answer means refused. It is then closed by hand, since otherwise
      // the click below would not return.
      refused = list->isVisible();
      if (refused) list->reject();
    });
    page.ChooseButton()->click();
    EXPECT_EQ(refused, pick.ssid == "Keyring");
    EXPECT_EQ(settings.wifiPassword, pick.password);
    EXPECT_EQ(page.PasswordEdit()->text().toStdU16String(), pick.password);
    EXPECT_EQ(page.PasswordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(settings.wifiSecurity, pick.security);
    // The combo box lists the kinds of security in the order of their constants, so the index is
    // compared with the security value directly.
    EXPECT_EQ(page.SecurityCombo()->currentIndex(), pick.security);
    // Once the page has taken the password over, the list must not keep its own copy.
    EXPECT_TRUE(page.Networks().chosenPassword.isEmpty());
  }
  EXPECT_TRUE(settings.wifiKeyIsHex);  // the 26-digit WEP key, as if typed

  qInstallMessageHandler(previous);
  QLoggingCategory::setFilterRules(QString());
  std::lock_guard lock(logLock);
  // Guards the search below: with no messages captured at all, it would pass without checking
  // anything.
  EXPECT_FALSE(logged.isEmpty());
  for (const QString& line : logged) {
    for (const SavedWifiCase& c : table) {
      // A string always contains the empty string, so a case without a password would make every
      // line look like a leak.
      if (!c.password.isEmpty()) {
        EXPECT_FALSE(line.contains(c.password)) << line.toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace velmora
