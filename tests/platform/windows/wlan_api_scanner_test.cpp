// The WLAN API scanner on recorded answers of the WLAN service: networks of
// one or two interfaces merged by the list's rules, the security kinds, the
// outcomes without a service or an interface, and scans that are refused,
// fail or never report. The service's scan reports arrive on a thread of
// their own, as Windows sends them. Every case also checks that the scanner
// frees what the API handed out and closes its session.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/wlan_networks.h"
#include "platform/windows/wlan_api_scanner.h"

namespace velmora {
namespace {

using windows::WlanApi;

// One entry of an interface's recorded list. The defaults describe an open infrastructure network,
// so an initializer can stop after the fields a case cares about. `auth` is a plain integer so
// that a case can also record values the enumeration has no name for, such as 0x80000001 for
// "vendor".
struct RecordedNetwork {
  std::string ssid;
  std::uint32_t auth = DOT11_AUTH_ALGO_80211_OPEN;
  bool security = false;
  DOT11_BSS_TYPE bss = dot11_BSS_type_infrastructure;
};

// Matters only for a scan that was accepted. `Never` starts no report thread, so the scanner hears
// nothing and has to end its wait by itself.
enum class Report { Complete, Fail, Never };

// The scan and the list fail independently of each other: an interface can refuse the scan with
// `scanError` and still hand out `networks`, or accept it and then answer `listError`.
struct RecordedInterface {
  DWORD scanError = ERROR_SUCCESS;   // WlanScan's answer
  Report report = Report::Complete;  // what the service reports after an accepted scan
  DWORD listError = ERROR_SUCCESS;   // WlanGetAvailableNetworkList's answer
  std::vector<RecordedNetwork> networks;
};

// The cases fill this by position: open, enumerate, register, interfaces. A field added before
// `interfaces` would shift those initializers. The default `{}` is a service where each call
// succeeds but no interface exists.
struct Recording {
  DWORD openError = ERROR_SUCCESS;
  DWORD enumError = ERROR_SUCCESS;
  DWORD registerError = ERROR_SUCCESS;
  std::vector<RecordedInterface> interfaces;
};

// ERROR_NDIS_DOT11_POWER_STATE_INVALID: the radio is off.
constexpr DWORD kErrorRadioOff = 0x80342002;

// Derives the GUID from the position in the recording, so index 1 gets Data1 0x7a11ce01. IndexOf
// relies on this being repeatable, and on the zeroed remainder, because it compares whole GUIDs
// byte by byte.
GUID InterfaceGuid(std::size_t index) {
  GUID guid{};
  guid.Data1 = 0x7a11ce00 + static_cast<unsigned long>(index);
  guid.Data4[7] = 0x42;
  return guid;
}

// The WLAN service as recorded: answers each call of the table from
// `recording`, hands out memory the scanner must give back, and reports
// accepted scans from a thread of its own (joined when the session closes,
// as WlanCloseHandle waits for callbacks under way).
class RecordedWlan {
 public:
  explicit RecordedWlan(Recording recording) : recording_(std::move(recording)) {}
  // Covers a scanner that never closed its session: destroying a thread that is still joinable
  // ends the process. Joining in the body also lets the threads finish while the mutex and the
  // other members still exist.
  ~RecordedWlan() { JoinReports(); }

  // The functions capture `this`, so the object must stay in place and outlive the scanner that
  // uses the table. A recorded error is returned before memory is handed out or the session state
  // changes, so a failing call leaves nothing for the scanner to undo.
  WlanApi Api() {
    WlanApi api;
    api.openHandle = [this](DWORD, PVOID, PDWORD negotiated, PHANDLE handle) -> DWORD {
      if (recording_.openError != ERROR_SUCCESS) return recording_.openError;
      *negotiated = 2;
      *handle = kHandle;
      open_ = true;
      return ERROR_SUCCESS;
    };
    api.closeHandle = [this](HANDLE handle, PVOID) -> DWORD {
      EXPECT_EQ(handle, kHandle);
      // Joining first means that no callback can touch the scanner's context once this call
      // returns. It must run without `mutex_`, which Notify needs. A scanner that closes while
      // holding a lock its own callback wants would hang here.
      JoinReports();
      open_ = false;
      return ERROR_SUCCESS;
    };
    api.enumInterfaces = [this](HANDLE, PVOID, PWLAN_INTERFACE_INFO_LIST* list) -> DWORD {
      if (recording_.enumError != ERROR_SUCCESS) return recording_.enumError;
      const std::size_t n = recording_.interfaces.size();
      // The list type already contains one element, so this leaves room for n + 1 and stays valid
      // for n = 0. The scanner has to go by dwNumberOfItems; with two interfaces the third slot is
      // only zeroed memory.
      auto* out = static_cast<PWLAN_INTERFACE_INFO_LIST>(
          Allocate(sizeof(WLAN_INTERFACE_INFO_LIST) + n * sizeof(WLAN_INTERFACE_INFO)));
      out->dwNumberOfItems = static_cast<DWORD>(n);
      for (std::size_t i = 0; i < n; ++i) {
        out->InterfaceInfo[i].InterfaceGuid = InterfaceGuid(i);
        out->InterfaceInfo[i].isState = wlan_interface_state_disconnected;
      }
      *list = out;
      return ERROR_SUCCESS;
    };
    api.scan = [this](HANDLE, const GUID* guid, PDOT11_SSID, PWLAN_RAW_DATA, PVOID) -> DWORD {
      const std::size_t index = IndexOf(*guid);
      // Counted before the recorded error is looked at, so a refused scan counts as well. The
      // test's comparison with the number of interfaces depends on that.
      ++scans_;
      const RecordedInterface& wlan = recording_.interfaces.at(index);
      if (wlan.scanError != ERROR_SUCCESS) return wlan.scanError;
      if (wlan.report != Report::Never) {
        const DWORD code = wlan.report == Report::Complete ? wlan_notification_acm_scan_complete
                                                           : wlan_notification_acm_scan_fail;
        // The thread starts inside emplace_back, so its report can reach the scanner before this
        // call has returned. The lock only holds Notify back until `reports_` is updated. `index`
        // and `code` are captured by value because the thread outlives this call.
        std::lock_guard lock(mutex_);
        reports_.emplace_back([this, index, code] {
          // An unrelated notification first: it must not end the wait.
          Notify(index, WLAN_NOTIFICATION_SOURCE_ACM, wlan_notification_acm_network_available);
          Notify(index, WLAN_NOTIFICATION_SOURCE_ACM, code);
        });
      }
      return ERROR_SUCCESS;
    };
    api.getAvailableNetworkList = [this](HANDLE, const GUID* guid, DWORD, PVOID,
                                         PWLAN_AVAILABLE_NETWORK_LIST* list) -> DWORD {
      const RecordedInterface& wlan = recording_.interfaces.at(IndexOf(*guid));
      if (wlan.listError != ERROR_SUCCESS) return wlan.listError;
      const std::size_t n = wlan.networks.size();
      auto* out = static_cast<PWLAN_AVAILABLE_NETWORK_LIST>(
          Allocate(sizeof(WLAN_AVAILABLE_NETWORK_LIST) + n * sizeof(WLAN_AVAILABLE_NETWORK)));
      out->dwNumberOfItems = static_cast<DWORD>(n);
      for (std::size_t i = 0; i < n; ++i) {
        const RecordedNetwork& seen = wlan.networks[i];
        WLAN_AVAILABLE_NETWORK& network = out->Network[i];
        network.dot11Ssid.uSSIDLength = static_cast<ULONG>(seen.ssid.size());
        // Copied by size, not up to a terminator, so the name of eight zero bytes arrives with
        // length 8 and not as an empty one. The bytes are passed on unchecked: "Caf\xe9" reaches
        // the scanner as invalid UTF-8, and the case expects it to be dropped.
        std::memcpy(network.dot11Ssid.ucSSID, seen.ssid.data(),
                    std::min(seen.ssid.size(), sizeof network.dot11Ssid.ucSSID));
        // The kind of network changes the expected outcome: "adhoc-wpa" must be missing from the
        // result, while "adhoc-open" and "adhoc-wep" stay in it.
        network.dot11BssType = seen.bss;
        // Kept apart from the algorithm because only both together tell the kind: 80211_OPEN
        // without security is expected as an open network, and the same algorithm with security as
        // WEP.
        network.bSecurityEnabled = seen.security ? TRUE : FALSE;
        network.dot11DefaultAuthAlgorithm = static_cast<DOT11_AUTH_ALGORITHM>(seen.auth);
      }
      *list = out;
      return ERROR_SUCCESS;
    };
    api.registerNotification = [this](HANDLE, DWORD sources, BOOL,
                                      WLAN_NOTIFICATION_CALLBACK callback, PVOID context, PVOID,
                                      PDWORD) -> DWORD {
      // Source NONE withdraws the registration. That succeeds even when `registerError` is set, so
      // the recorded error hits only an attempt to subscribe.
      if (sources != WLAN_NOTIFICATION_SOURCE_NONE && recording_.registerError != ERROR_SUCCESS) {
        return recording_.registerError;
      }
      std::lock_guard lock(mutex_);
      // Callback and context change under one lock, so that Notify never pairs a callback with the
      // context of another registration.
      callback_ = sources == WLAN_NOTIFICATION_SOURCE_NONE ? nullptr : callback;
      context_ = context;
      return ERROR_SUCCESS;
    };
    api.freeMemory = [this](PVOID memory) {
      std::lock_guard lock(mutex_);
      // erase returns 1 only for a pointer still outstanding, so a second free of the same block
      // fails the test just as a foreign pointer does.
      EXPECT_EQ(outstanding_.erase(memory), 1U) << "freed memory the API did not hand out";
      std::free(memory);
    };
    return api;
  }

  bool open() const { return open_; }
  int scans() const { return scans_; }
  // Takes the lock because the set, unlike the two atomics above, cannot be read while another
  // thread changes it.
  std::size_t outstanding() {
    std::lock_guard lock(mutex_);
    return outstanding_.size();
  }

 private:
  // An arbitrary value that is never dereferenced; closeHandle only compares it, to see that the
  // scanner passes back the handle it was given.
  static inline const HANDLE kHandle = reinterpret_cast<HANDLE>(0x5ca7);

  // Zeroed, so fields the recording does not set read as 0. The pointer stays in `outstanding_`
  // until freeMemory takes it out, and what remains after a scan is a leak.
  void* Allocate(std::size_t size) {
    void* memory = std::calloc(1, size);
    std::lock_guard lock(mutex_);
    outstanding_.insert(memory);
    return memory;
  }

  // An unknown GUID marks the test as failed but does not stop it; the 0 is there only to return
  // something. If no interface is recorded, the callers' `at` then throws.
  std::size_t IndexOf(const GUID& guid) const {
    for (std::size_t i = 0; i < recording_.interfaces.size(); ++i) {
      const GUID known = InterfaceGuid(i);
      if (std::memcmp(&known, &guid, sizeof guid) == 0) return i;
    }
    ADD_FAILURE() << "unknown interface";
    return 0;
  }

  // The callback is called after the lock is released, because it may call back into the table,
  // for instance freeMemory, which takes the same non-recursive mutex. A copied callback can
  // therefore still run just after the scanner unregisters; only closeHandle ends that. Without a
  // registration the report is dropped.
  void Notify(std::size_t index, DWORD source, DWORD code) {
    WLAN_NOTIFICATION_CALLBACK callback = nullptr;
    PVOID context = nullptr;
    {
      std::lock_guard lock(mutex_);
      callback = callback_;
      context = context_;
    }
    if (callback == nullptr) return;
    WLAN_NOTIFICATION_DATA data{};
    data.NotificationSource = source;
    data.NotificationCode = code;
    data.InterfaceGuid = InterfaceGuid(index);
    callback(&data, context);
  }

  // Swaps the threads out under the lock and joins them without it, as they need the lock in
  // Notify to finish. A second call finds an empty vector, so closeHandle and the destructor can
  // both call this.
  void JoinReports() {
    std::vector<std::thread> reports;
    {
      std::lock_guard lock(mutex_);
      reports.swap(reports_);
    }
    for (std::thread& report : reports) report.join();
  }

  // Not changed after construction, which is why the table's functions read it without the lock.
  Recording recording_;
  // Guards `outstanding_`, `reports_`, `callback_` and `context_`. Must not be held while joining
  // a report thread or calling the callback.
  std::mutex mutex_;
  std::set<void*> outstanding_;
  std::vector<std::thread> reports_;
  WLAN_NOTIFICATION_CALLBACK callback_ = nullptr;
  PVOID context_ = nullptr;
  std::atomic<bool> open_{false};
  std::atomic<int> scans_{0};
};

// An interface whose scan completes and whose list succeeds; the cases start from this and then
// change the one answer they are about.
RecordedInterface Seeing(std::vector<RecordedNetwork> networks) {
  RecordedInterface wlan;
  wlan.networks = std::move(networks);
  return wlan;
}

const RecordedNetwork kWpa2Home{"Home", DOT11_AUTH_ALGO_RSNA_PSK, true};
const RecordedNetwork kOpenCafe{"Cafe", DOT11_AUTH_ALGO_80211_OPEN, false};

struct Expected {
  std::string ssid;
  int security;
  bool operator==(const Expected&) const = default;
};

// Lets GoogleTest print a mismatch as name and security instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Expected& e) {
  return out << e.ssid << "/" << SecurityName(e.security);
}

TEST(WlanApiScanner, RecordedAnswers) {
  // Only for infrastructure networks with security on. The ad hoc entries below are spelled out
  // because they need the fourth field.
  const auto secured = [](std::string ssid, std::uint32_t auth) {
    return RecordedNetwork{std::move(ssid), auth, true};
  };
  RecordedInterface refused = Seeing({kOpenCafe});
  refused.scanError = ERROR_BUSY;
  RecordedInterface failedScan = Seeing({kOpenCafe});
  failedScan.report = Report::Fail;
  // Its network is recorded but must not show up: `listError` is returned before the list is
  // built. In its case only "Cafe" of the other interface is expected.
  RecordedInterface noList = Seeing({kWpa2Home});
  noList.listError = kErrorRadioOff;
  RecordedInterface radioOff = Seeing({});
  radioOff.listError = kErrorRadioOff;
  Recording notRunning;
  notRunning.openError = ERROR_SERVICE_NOT_ACTIVE;
  Recording rpcDown;
  rpcDown.openError = RPC_S_SERVER_UNAVAILABLE;
  Recording accessDenied;
  accessDenied.openError = ERROR_ACCESS_DENIED;
  Recording enumFails;
  enumFails.enumError = ERROR_INVALID_PARAMETER;
  // The third value is `registerError`. The scan itself is accepted and its report is sent, but no
  // callback is registered, so it gets lost. A scanner that waited for it anyway would exceed the
  // time limit checked below.
  Recording noNotifications{
      ERROR_SUCCESS, ERROR_SUCCESS, ERROR_ACCESS_DENIED, {Seeing({kWpa2Home})}};

  // In the first case "Home" comes three times, and the first entry, secured, wins over the open
  // one of the second interface. " Cafe " counts as the "Cafe" already seen, so only "Office" is
  // added, giving Home, Cafe, Office.
  const struct {
    const char* what;
    Recording recording;
    bool ok;
    WlanScanProblem kind;
    std::vector<Expected> networks;
  } cases[] = {
      {"two interfaces; the first of a name wins, in the order seen",
       {ERROR_SUCCESS,
        ERROR_SUCCESS,
        ERROR_SUCCESS,
        {Seeing({kWpa2Home, kOpenCafe, {"Home", DOT11_AUTH_ALGO_RSNA_PSK, true}}),
         Seeing({{"Home", DOT11_AUTH_ALGO_80211_OPEN, false},
                 {"Office", windows::kAuthWpa3Sae, true},
                 {" Cafe ", DOT11_AUTH_ALGO_80211_OPEN, false}})}},
       true,
       WlanScanProblem::None,
       {{"Home", kWlanSecurityWpa}, {"Cafe", kWlanSecurityNone}, {"Office", kWlanSecurityWpa}}},
      {"hidden, empty and unusable names are left out",
       {ERROR_SUCCESS,
        ERROR_SUCCESS,
        ERROR_SUCCESS,
        {Seeing({{"", DOT11_AUTH_ALGO_RSNA_PSK, true},
                 {std::string(8, '\0'), DOT11_AUTH_ALGO_RSNA_PSK, true},
                 {"   ", DOT11_AUTH_ALGO_80211_OPEN, false},
                 {"Caf\xe9", DOT11_AUTH_ALGO_80211_OPEN, false},
                 {"\xe6\x9d\xb1\xe4\xba\xac", DOT11_AUTH_ALGO_RSNA_PSK, true}})}},
       true,
       WlanScanProblem::None,
       {{"\xe6\x9d\xb1\xe4\xba\xac", kWlanSecurityWpa}}},
      {"security kinds",
       {ERROR_SUCCESS,
        ERROR_SUCCESS,
        ERROR_SUCCESS,
        {Seeing({{"open", DOT11_AUTH_ALGO_80211_OPEN, false},
                 secured("wep-open", DOT11_AUTH_ALGO_80211_OPEN),
                 secured("wep-shared", DOT11_AUTH_ALGO_80211_SHARED_KEY),
                 secured("wpa-personal", DOT11_AUTH_ALGO_WPA_PSK),
                 secured("wpa-enterprise", DOT11_AUTH_ALGO_WPA),
                 secured("wpa2-personal", DOT11_AUTH_ALGO_RSNA_PSK),
                 secured("wpa2-enterprise", DOT11_AUTH_ALGO_RSNA),
                 secured("wpa3-personal", windows::kAuthWpa3Sae),
                 secured("wpa3-enterprise", windows::kAuthWpa3Enterprise),
                 secured("wpa3-192", windows::kAuthWpa3Enterprise192),
                 secured("enhanced-open", windows::kAuthOwe),
                 secured("vendor", 0x80000001),
                 {"adhoc-wpa", DOT11_AUTH_ALGO_WPA_NONE, true, dot11_BSS_type_independent},
                 {"adhoc-open", DOT11_AUTH_ALGO_80211_OPEN, false, dot11_BSS_type_independent},
                 {"adhoc-wep", DOT11_AUTH_ALGO_80211_OPEN, true, dot11_BSS_type_independent}})}},
       true,
       WlanScanProblem::None,
       {{"open", kWlanSecurityNone},
        {"wep-open", kWlanSecurityWep},
        {"wep-shared", kWlanSecurityWep},
        {"wpa-personal", kWlanSecurityWpa},
        {"wpa-enterprise", kWlanSecurityWpa},
        {"wpa2-personal", kWlanSecurityWpa},
        {"wpa2-enterprise", kWlanSecurityWpa},
        {"wpa3-personal", kWlanSecurityWpa},
        {"wpa3-enterprise", kWlanSecurityWpa},
        {"wpa3-192", kWlanSecurityWpa},
        {"enhanced-open", kWlanSecurityWpa},
        {"vendor", kWlanSecurityWpa},
        {"adhoc-open", kWlanSecurityNone},
        {"adhoc-wep", kWlanSecurityWep}}},
      {"an interface that refuses to scan keeps its known list",
       {ERROR_SUCCESS, ERROR_SUCCESS, ERROR_SUCCESS, {refused, Seeing({kWpa2Home})}},
       true,
       WlanScanProblem::None,
       {{"Cafe", kWlanSecurityNone}, {"Home", kWlanSecurityWpa}}},
      {"a scan the service reports failed keeps the known list",
       {ERROR_SUCCESS, ERROR_SUCCESS, ERROR_SUCCESS, {failedScan}},
       true,
       WlanScanProblem::None,
       {{"Cafe", kWlanSecurityNone}}},
      {"without scan reports, the known list at once",
       noNotifications,
       true,
       WlanScanProblem::None,
       {{"Home", kWlanSecurityWpa}}},
      {"one interface without a list, the other's networks",
       {ERROR_SUCCESS, ERROR_SUCCESS, ERROR_SUCCESS, {noList, Seeing({kOpenCafe})}},
       true,
       WlanScanProblem::None,
       {{"Cafe", kWlanSecurityNone}}},
      {"no networks around",
       {ERROR_SUCCESS, ERROR_SUCCESS, ERROR_SUCCESS, {Seeing({})}},
       true,
       WlanScanProblem::None,
       {}},
      {"no wireless interface", {}, false, WlanScanProblem::NoWifiDevice, {}},
      {"service not running", notRunning, false, WlanScanProblem::NoWlanService, {}},
      {"service's end point not answering", rpcDown, false, WlanScanProblem::NoWlanService, {}},
      {"session refused", accessDenied, false, WlanScanProblem::Failed, {}},
      {"interfaces not listed", enumFails, false, WlanScanProblem::Failed, {}},
      {"no interface gives a list",
       {ERROR_SUCCESS, ERROR_SUCCESS, ERROR_SUCCESS, {radioOff}},
       false,
       WlanScanProblem::Failed,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the scanner and thus destroyed after it, as the table's functions point into
    // this object. Each case gets a fresh one, so counts and leaks don't carry over.
    RecordedWlan wlan(c.recording);
    // A scan waits for reports that come at once here; a wait to the end of
    // this bound would be a missed report.
    windows::WlanApiScannerOptions options;
    options.scanWait = std::chrono::minutes(2);
    const auto scanner = windows::MakeWlanApiScanner(wlan.Api(), options);
    const auto start = std::chrono::steady_clock::now();
    const WlanScanResult result = scanner->Scan();
    // Half the scan wait: generous for a slow machine, yet exceeded if the scanner sat out the
    // full two minutes.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(1));

    EXPECT_EQ(result.ok, c.ok) << result.problem;
    EXPECT_EQ(result.kind, c.kind) << result.problem;
    // A problem text must be there exactly when the scan fails, also when only some of the
    // interfaces failed.
    EXPECT_EQ(result.problem.empty(), c.ok) << result.problem;
    std::vector<Expected> seen;
    for (const WlanNetwork& n : result.networks) seen.push_back({n.ssid, n.security});
    // Compares the order too, so a result with the right networks in another sequence fails.
    EXPECT_EQ(seen, c.networks);
    // Scans are expected only if the scanner got as far as the interfaces. Then each one is asked
    // exactly once, including one that refuses.
    if (c.recording.openError == ERROR_SUCCESS && c.recording.enumError == ERROR_SUCCESS) {
      EXPECT_EQ(wlan.scans(), static_cast<int>(c.recording.interfaces.size()));
    }
    // The scanner still exists here, so Scan itself must have closed the session and freed the
    // memory; leaving that to the destructor would fail.
    EXPECT_FALSE(wlan.open());
    EXPECT_EQ(wlan.outstanding(), 0U);
  }
}

// A scan the service never reports done ends at the wait's bound with the
// known list; asked to stop, the scanner ends early and says so.
TEST(WlanApiScanner, WaitsBoundedAndStopsWhenAsked) {
  RecordedInterface silent = Seeing({kWpa2Home});
  silent.report = Report::Never;
  const Recording recording{ERROR_SUCCESS, ERROR_SUCCESS, ERROR_SUCCESS, {silent}};
  {
    RecordedWlan wlan(recording);
    windows::WlanApiScannerOptions options;
    // This wait really runs out, hence the short bound. Running into it is no failure: the result
    // must be ok and hold the known list.
    options.scanWait = std::chrono::milliseconds(300);
    const WlanScanResult result = windows::MakeWlanApiScanner(wlan.Api(), options)->Scan();
    ASSERT_TRUE(result.ok) << result.problem;
    ASSERT_EQ(result.networks.size(), 1U);
    EXPECT_EQ(result.networks[0].ssid, "Home");
    EXPECT_FALSE(wlan.open());
  }
  {
    RecordedWlan wlan(recording);
    windows::WlanApiScannerOptions options;
    // Far above the one minute allowed below, so that ending in time can only come from the stop
    // request and not from the bound.
    options.scanWait = std::chrono::minutes(5);
    std::atomic<int> polls{0};
    const auto start = std::chrono::steady_clock::now();
    const WlanScanResult result =
        windows::MakeWlanApiScanner(wlan.Api(), options)->ScanUnlessStopped([&polls] {
          // Answers false on the first two calls and true from the third on, so a scanner that
          // asks only once at the start would not stop.
          return ++polls > 2;
        });
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(1));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.kind, WlanScanProblem::Failed);
    // `Failed` is also the kind for other errors, so only the text tells that the scan was
    // stopped.
    EXPECT_NE(result.problem.find("stopped"), std::string::npos) << result.problem;
    // Stopping early must not skip the cleanup: the session is closed and the memory given back as
    // after a full scan.
    EXPECT_FALSE(wlan.open());
    EXPECT_EQ(wlan.outstanding(), 0U);
  }
}

}  // namespace
}  // namespace velmora
