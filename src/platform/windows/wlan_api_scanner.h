// The WlanScanner adapter on Windows' native WLAN API: it opens a session
// with the WLAN service, asks each wireless interface for a fresh scan, waits
// (bounded) for the service to report the scans done and merges the
// interfaces' lists of available networks by the list's shared rules
// (core/wlan_networks.h). The API's calls go through a table, WlanApi: the
// real one comes from wlanapi.dll, loaded on the first scan (a Windows
// without the WLAN service, such as a server without its wireless feature,
// may lack the DLL, and the program must still start); tests fill it with
// recorded answers.
#pragma once

#include <windows.h>
#include <wlanapi.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/wlan_scanner.h"

namespace velmora::windows {

struct WlanApi {
  std::function<DWORD(DWORD clientVersion, PVOID reserved, PDWORD negotiatedVersion,
                      PHANDLE handle)>
      openHandle;
  std::function<DWORD(HANDLE handle, PVOID reserved)> closeHandle;
  std::function<DWORD(HANDLE handle, PVOID reserved, PWLAN_INTERFACE_INFO_LIST* list)>
      enumInterfaces;
  std::function<DWORD(HANDLE handle, const GUID* interfaceGuid, PDOT11_SSID ssid,
                      PWLAN_RAW_DATA ieData, PVOID reserved)>
      scan;
  std::function<DWORD(HANDLE handle, const GUID* interfaceGuid, DWORD flags, PVOID reserved,
                      PWLAN_AVAILABLE_NETWORK_LIST* list)>
      getAvailableNetworkList;
  std::function<DWORD(HANDLE handle, DWORD sources, BOOL ignoreDuplicate,
                      WLAN_NOTIFICATION_CALLBACK callback, PVOID context, PVOID reserved,
                      PDWORD previousSources)>
      registerNotification;
  std::function<void(PVOID memory)> freeMemory;
};

// The WLAN API of this Windows from wlanapi.dll in the system folder; none
// when the DLL or one of its functions is missing (`problem` says which).
// The DLL stays loaded until the process ends.
std::optional<WlanApi> LoadWlanApi(std::string& problem);

// Authentication algorithms of the WLAN API newer than MinGW's headers
// (windot11.h): WPA3 with 192-bit keys, WPA3-Personal (SAE), Enhanced Open
// (OWE) and WPA3-Enterprise.
inline constexpr std::uint32_t kAuthWpa3Enterprise192 = 8;
inline constexpr std::uint32_t kAuthWpa3Sae = 9;
inline constexpr std::uint32_t kAuthOwe = 10;
inline constexpr std::uint32_t kAuthWpa3Enterprise = 11;

// The security code of an available network: WPA for every WPA, RSN (WPA2),
// WPA3 and OWE algorithm and for a vendor's own algorithm with security on,
// WEP for shared-key authentication and for open authentication with
// security on (static or dynamic WEP), None otherwise.
int WlanApiSecurityCode(const WLAN_AVAILABLE_NETWORK& network);

struct WlanApiScannerOptions {
  // After asking the interfaces for fresh scans, how long to wait for the
  // service to report them done before taking the lists it already has
  // (Windows gives a driver 4 seconds for a scan).
  std::chrono::milliseconds scanWait{std::chrono::seconds(6)};
};

// A scanner over `api` (tests) or over the WLAN API of this Windows, loaded
// on the first scan (LoadWlanApi). Without the WLAN service the result's
// kind is NoWlanService, without a wireless interface NoWifiDevice, and when
// the service answers but lists no networks of any interface Failed.
std::unique_ptr<WlanScanner> MakeWlanApiScanner(WlanApi api, WlanApiScannerOptions options = {});
std::unique_ptr<WlanScanner> MakeWlanApiScanner(WlanApiScannerOptions options = {});

}  // namespace velmora::windows
