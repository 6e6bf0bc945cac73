/*
 * Runs one Wi-Fi scan as a self-contained session with the WLAN service and returns either the
 * merged networks or a failure sorted by kind. The function table is loaded first if there is none
 * yet, then the session is opened and ScanWith lists the interfaces, has RequestScans start and
 * await fresh scans, and reads each interface's network list. A ScanWaiter on the scanning
 * thread's stack is shared with the service's notification thread, which is why the session must
 * be closed before the waiter goes. Lists allocated by the API go back to it through the same
 * table.
 */
#include "platform/windows/wlan_api_scanner.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "core/wlan_networks.h"

namespace velmora::windows {
namespace {

// Errors by which the API says that the WLAN service is not there: stopped,
// disabled, not installed, or its RPC end point not answering.
constexpr DWORD kServiceAbsentErrors[] = {ERROR_SERVICE_NOT_ACTIVE, ERROR_SERVICE_DISABLED,
                                          ERROR_SERVICE_DOES_NOT_EXIST, RPC_S_SERVER_UNAVAILABLE};
constexpr DWORD kClientVersion = 2;  // Windows Vista and later
// Longest single sleep in Wait, so that a stop request is noticed within about a tenth of a second
// even when no notification arrives.
constexpr auto kStopPoll = std::chrono::milliseconds(100);

bool ServiceAbsent(DWORD error) {
  for (const DWORD absent : kServiceAbsentErrors) {
    if (error == absent) return true;
  }
  return false;
}

std::string ErrorText(DWORD error) { return "error " + std::to_string(error); }

WlanScanResult NotOk(WlanScanProblem kind, std::string problem) {
  WlanScanResult result;
  result.kind = kind;
  result.problem = std::move(problem);
  return result;
}

// Interfaces whose scan is under way, marked done by the service's
// notification (on a thread of its own).
class ScanWaiter {
 public:
  void Expect(const GUID& interfaceGuid) {
    std::lock_guard lock(mutex_);
    pending_.push_back(interfaceGuid);
  }

  // The context is the waiter passed at registration. A failed scan counts as done just like a
  // completed one, since in both cases no further report is due and the network list is read
  // anyway.
  static VOID WINAPI OnNotification(PWLAN_NOTIFICATION_DATA data, PVOID context) {
    if (data == nullptr || data->NotificationSource != WLAN_NOTIFICATION_SOURCE_ACM) return;
    if (data->NotificationCode != wlan_notification_acm_scan_complete &&
        data->NotificationCode != wlan_notification_acm_scan_fail) {
      return;
    }
    static_cast<ScanWaiter*>(context)->Done(data->InterfaceGuid);
  }

  // Runs on the notification thread, or on the scanning thread for a refused scan. A GUID that is
  // not pending removes nothing, so a repeated report changes nothing.
  void Done(const GUID& interfaceGuid) {
    {
      std::lock_guard lock(mutex_);
      std::erase_if(pending_, [&interfaceGuid](const GUID& g) {
        // GUID is a plain 16-byte structure without padding, so comparing the bytes compares the
        // values.
        return std::memcmp(&g, &interfaceGuid, sizeof g) == 0;
      });
    }
    // Notified after the mutex is released, so the woken thread does not block on it at once.
    cv_.notify_all();
  }

  // Until every expected interface is done, the deadline has passed or the
  // caller asks to stop; true when all are done.
  bool Wait(std::chrono::steady_clock::time_point deadline,
            const WlanScanner::StopCheck& stopRequested) {
    std::unique_lock lock(mutex_);
    // The list is tested before the deadline: with nothing pending the answer is true at once. The
    // loop also absorbs spurious wake-ups and reports that finish just one of several interfaces.
    while (!pending_.empty()) {
      // Called with mutex_ held, so a notification has to wait until the check returns; the check
      // should be quick and must not call into this waiter.
      if (stopRequested && stopRequested()) return false;
      const auto now = std::chrono::steady_clock::now();
      if (now >= deadline) return false;
      // Sleeps to the nearer of the two times: with 6 s left it wakes after 100 ms, with 40 ms
      // left after 40 ms. The wait releases the mutex, which lets Done in.
      cv_.wait_until(lock, std::min(deadline, now + kStopPoll));
    }
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<GUID> pending_;
};

class WlanApiScanner : public WlanScanner {
 public:
  WlanApiScanner(std::optional<WlanApi> api, WlanApiScannerOptions options)
      : api_(std::move(api)), options_(options) {}

  // An empty check is tested for before each call, so this scan runs until it finishes or times
  // out.
  WlanScanResult Scan() override { return ScanUnlessStopped({}); }

  WlanScanResult ScanUnlessStopped(const StopCheck& stopRequested) override {
    std::string loadProblem;
    {
      std::lock_guard lock(loadMutex_);
      // A failed load leaves api_ empty, so the next scan tries again. A table given at
      // construction is used without loading the DLL.
      if (!api_) api_ = LoadWlanApi(loadProblem);
    }
    if (!api_) {
      return NotOk(WlanScanProblem::NoWlanService,
                   "the WLAN service is not installed (" + loadProblem + ")");
    }
    const WlanApi& api = *api_;
    // Declared before the session, so that it outlives the service's last
    // notification: closing the session waits for callbacks under way.
    ScanWaiter waiter;
    HANDLE handle = nullptr;
    DWORD negotiated = 0;
    const DWORD opened = api.openHandle(kClientVersion, nullptr, &negotiated, &handle);
    if (opened != ERROR_SUCCESS) {
      if (ServiceAbsent(opened)) {
        return NotOk(
            WlanScanProblem::NoWlanService,
            "the WLAN service (WLAN AutoConfig) is not running (" + ErrorText(opened) + ")");
      }
      return NotOk(WlanScanProblem::Failed,
                   "the WLAN service cannot be opened (" + ErrorText(opened) + ")");
    }
    WlanScanResult result = ScanWith(api, handle, waiter, stopRequested);
    // ScanWith reports its failures as results, so its early returns also come through here and
    // the session is closed before the waiter is destroyed.
    api.closeHandle(handle, nullptr);
    return result;
  }

 private:
  // Owns one block the API allocated: the call stores its pointer in memory, and the destructor
  // frees it on early returns and on continue as well. It refers to the table, which must outlive
  // it.
  template <typename T>
  struct Freed {
    const WlanApi& api;
    T* memory = nullptr;
    ~Freed() {
      if (memory != nullptr) api.freeMemory(memory);
    }
  };

  WlanScanResult ScanWith(const WlanApi& api, HANDLE handle, ScanWaiter& waiter,
                          const StopCheck& stopRequested) const {
    Freed<WLAN_INTERFACE_INFO_LIST> interfaces{api};
    const DWORD listed = api.enumInterfaces(handle, nullptr, &interfaces.memory);
    if (listed != ERROR_SUCCESS) {
      if (ServiceAbsent(listed)) {
        return NotOk(
            WlanScanProblem::NoWlanService,
            "the WLAN service (WLAN AutoConfig) is not running (" + ErrorText(listed) + ")");
      }
      return NotOk(WlanScanProblem::Failed,
                   "the WLAN service did not list its interfaces (" + ErrorText(listed) + ")");
    }
    if (interfaces.memory == nullptr || interfaces.memory->dwNumberOfItems == 0) {
      return NotOk(WlanScanProblem::NoWifiDevice,
                   "no Wi-Fi device (the WLAN service lists no wireless interface)");
    }
    const WLAN_INTERFACE_INFO* const first = interfaces.memory->InterfaceInfo;
    // InterfaceInfo is declared with one element, but dwNumberOfItems entries follow in the same
    // block; for three interfaces the range runs from first to first + 3.
    const std::vector<WLAN_INTERFACE_INFO> all(first, first + interfaces.memory->dwNumberOfItems);

    RequestScans(api, handle, all, waiter, stopRequested);
    // RequestScans does not say why its wait ended, so the check is asked again; otherwise a
    // stopped scan would go on to return the lists.
    if (stopRequested && stopRequested()) {
      return NotOk(WlanScanProblem::Failed, "the scan was stopped");
    }

    WlanScanResult result;
    bool anyList = false;
    DWORD lastError = ERROR_SUCCESS;
    for (const WLAN_INTERFACE_INFO& wlan : all) {
      Freed<WLAN_AVAILABLE_NETWORK_LIST> networks{api};
      const DWORD got =
          api.getAvailableNetworkList(handle, &wlan.InterfaceGuid, 0, nullptr, &networks.memory);
      // One interface without a list does not fail the scan; its error is kept in case no other
      // interface gives one.
      if (got != ERROR_SUCCESS || networks.memory == nullptr) {
        lastError = got;
        continue;
      }
      // Set for an empty list too. If one of two interfaces fails and the other sees no networks,
      // the scan succeeds with no networks.
      anyList = true;
      const WLAN_AVAILABLE_NETWORK* const seen = networks.memory->Network;
      for (DWORD i = 0; i < networks.memory->dwNumberOfItems; ++i) {
        const DOT11_SSID& ssid = seen[i].dot11Ssid;
        // An SSID is counted bytes without a terminator. The length is capped at the 32-byte
        // array, so a reported 40 reads 32 bytes and not beyond.
        const std::size_t length = std::min<std::size_t>(ssid.uSSIDLength, sizeof ssid.ucSSID);
        AddSeenNetwork(
            result.networks, std::string_view(reinterpret_cast<const char*>(ssid.ucSSID), length),
            WlanApiSecurityCode(seen[i]), seen[i].dot11BssType == dot11_BSS_type_independent);
      }
    }
    if (!anyList) {
      return NotOk(WlanScanProblem::Failed,
                   "the WLAN service gave no list of networks (" + ErrorText(lastError) + ")");
    }
    result.ok = true;
    return result;
  }

  // Asks every interface for a fresh scan and waits, at most scanWait, for
  // the service to report them done. Without notifications, or where an
  // interface refuses (busy, radio off), the list the service already has
  // is used as it is.
  void RequestScans(const WlanApi& api, HANDLE handle,
                    const std::vector<WLAN_INTERFACE_INFO>& interfaces, ScanWaiter& waiter,
                    const StopCheck& stopRequested) const {
    const bool notified = api.registerNotification(handle, WLAN_NOTIFICATION_SOURCE_ACM, TRUE,
                                                   &ScanWaiter::OnNotification, &waiter, nullptr,
                                                   nullptr) == ERROR_SUCCESS;
    for (const WLAN_INTERFACE_INFO& wlan : interfaces) {
      // Expected before the request: the service may report it done at once.
      if (notified) waiter.Expect(wlan.InterfaceGuid);
      const DWORD asked = api.scan(handle, &wlan.InterfaceGuid, nullptr, nullptr, nullptr);
      // Refused: no report will come, so it is not waited for.
      if (asked != ERROR_SUCCESS && notified) waiter.Done(wlan.InterfaceGuid);
    }
    if (notified) {
      // The answer is not needed: done, timed out or stopped, the caller decides what comes next.
      // Example: with the default scanWait, a silent driver costs 6 seconds and the known list is
      // then used.
      waiter.Wait(std::chrono::steady_clock::now() + options_.scanWait, stopRequested);
      // Registering for no source ends the notifications that carry the waiter's address.
      api.registerNotification(handle, WLAN_NOTIFICATION_SOURCE_NONE, TRUE, nullptr, nullptr,
                               nullptr, nullptr);
    }
  }

  // Held while the table is tested and filled, so that two first scans at the same time do not
  // both load it.
  std::mutex loadMutex_;
  std::optional<WlanApi> api_;
  WlanApiScannerOptions options_;
};

// Function is deduced from the slot, so each address gets the signature declared in WlanApi. The
// slot is left untouched when the name is missing.
template <typename Function>
bool Find(HMODULE dll, const char* name, std::function<Function>& slot, std::string& problem) {
  const FARPROC address = GetProcAddress(dll, name);
  if (address == nullptr) {
    problem = std::string("wlanapi.dll has no ") + name;
    return false;
  }
  // The step through void (*)() keeps compilers from warning about a cast between unlike function
  // types.
  slot = reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(address));
  return true;
}

}  // namespace

int WlanApiSecurityCode(const WLAN_AVAILABLE_NETWORK& network) {
  // Switched on as an integer, because the kAuth constants may have no enumerator in the header's
  // type.
  const auto algorithm = static_cast<std::uint32_t>(network.dot11DefaultAuthAlgorithm);
  switch (algorithm) {
    case DOT11_AUTH_ALGO_80211_OPEN:
      return network.bSecurityEnabled ? kWlanSecurityWep : kWlanSecurityNone;
    case DOT11_AUTH_ALGO_80211_SHARED_KEY:
      return kWlanSecurityWep;
    case DOT11_AUTH_ALGO_WPA:
    case DOT11_AUTH_ALGO_WPA_PSK:
    case DOT11_AUTH_ALGO_WPA_NONE:
    case DOT11_AUTH_ALGO_RSNA:
    case DOT11_AUTH_ALGO_RSNA_PSK:
    case kAuthWpa3Enterprise192:
    case kAuthWpa3Sae:
    case kAuthOwe:
    case kAuthWpa3Enterprise:
      return kWlanSecurityWpa;
    default:
      // Also takes algorithm numbers beyond those listed: a 12 with security on counts as WPA,
      // with security off as None.
      return network.bSecurityEnabled ? kWlanSecurityWpa : kWlanSecurityNone;
  }
}

std::optional<WlanApi> LoadWlanApi(std::string& problem) {
  // Only the system folder's DLL, never one beside the program or in the
  // current folder.
  const HMODULE dll = LoadLibraryExW(L"wlanapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (dll == nullptr) {
    problem = "wlanapi.dll cannot be loaded: " + ErrorText(GetLastError());
    return std::nullopt;
  }
  WlanApi api;
  // The chain stops at the first missing function, so problem names that one, and a partly filled
  // table is not returned.
  if (!Find(dll, "WlanOpenHandle", api.openHandle, problem) ||
      !Find(dll, "WlanCloseHandle", api.closeHandle, problem) ||
      !Find(dll, "WlanEnumInterfaces", api.enumInterfaces, problem) ||
      !Find(dll, "WlanScan", api.scan, problem) ||
      !Find(dll, "WlanGetAvailableNetworkList", api.getAvailableNetworkList, problem) ||
      !Find(dll, "WlanRegisterNotification", api.registerNotification, problem) ||
      !Find(dll, "WlanFreeMemory", api.freeMemory, problem)) {
    return std::nullopt;
  }
  return api;
}

std::unique_ptr<WlanScanner> MakeWlanApiScanner(WlanApi api, WlanApiScannerOptions options) {
  return std::make_unique<WlanApiScanner>(std::move(api), options);
}

std::unique_ptr<WlanScanner> MakeWlanApiScanner(WlanApiScannerOptions options) {
  // The empty table is what makes the first scan load the DLL.
  return std::make_unique<WlanApiScanner>(std::nullopt, options);
}

}  // namespace velmora::windows
