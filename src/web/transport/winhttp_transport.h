// The Transport port on WinHTTP, Windows' own HTTP stack, with its proxy
// look-up (the user's Internet settings: automatic detection, a PAC script
// or a manual proxy). WinHTTP is part of every Windows, so the transport is
// linked into the program (winhttp_loader.cpp) rather than loaded as a
// module as on Linux, where the module spares the program libcurl's and
// libproxy's dependencies.
//
// Requests run in WinHTTP's asynchronous mode, so that a request can be
// ended at once, safely, by closing its handle: at the request's deadline,
// when its job is stopped, or when the server's certificate fails the
// named-CA check before anything is sent. The WinHTTP calls go through a
// table, WinHttpApi, so that tests can answer them from recorded exchanges.
#pragma once

// windows.h first: the other two build on it.
#include <windows.h>

#include <wincrypt.h>
#include <winhttp.h>

#include <functional>
#include <memory>
#include <string>

#include "web/transport.h"

namespace velmora::web::winhttp {

struct WinHttpApi {
  std::function<HINTERNET(LPCWSTR agent, DWORD accessType, LPCWSTR proxy, LPCWSTR bypass,
                          DWORD flags)>
      open;
  std::function<BOOL(HINTERNET handle)> closeHandle;
  std::function<WINHTTP_STATUS_CALLBACK(HINTERNET handle, WINHTTP_STATUS_CALLBACK callback,
                                        DWORD flags, DWORD_PTR reserved)>
      setStatusCallback;
  std::function<BOOL(HINTERNET handle, int resolveMs, int connectMs, int sendMs, int receiveMs)>
      setTimeouts;
  std::function<BOOL(HINTERNET handle, DWORD option, LPVOID buffer, DWORD length)> setOption;
  std::function<BOOL(HINTERNET handle, DWORD option, LPVOID buffer, LPDWORD length)> queryOption;
  std::function<HINTERNET(HINTERNET session, LPCWSTR host, INTERNET_PORT port, DWORD reserved)>
      connect;
  std::function<HINTERNET(HINTERNET connection, LPCWSTR verb, LPCWSTR object, LPCWSTR version,
                          LPCWSTR referrer, LPCWSTR* acceptTypes, DWORD flags)>
      openRequest;
  std::function<BOOL(HINTERNET request, LPCWSTR headers, DWORD length, DWORD modifiers)>
      addRequestHeaders;
  std::function<BOOL(HINTERNET request, LPCWSTR headers, DWORD headersLength, LPVOID optional,
                     DWORD optionalLength, DWORD totalLength, DWORD_PTR context)>
      sendRequest;
  std::function<BOOL(HINTERNET request, LPVOID reserved)> receiveResponse;
  std::function<BOOL(HINTERNET request, DWORD infoLevel, LPCWSTR name, LPVOID buffer,
                     LPDWORD length, LPDWORD index)>
      queryHeaders;
  std::function<BOOL(HINTERNET request, LPDWORD available)> queryDataAvailable;
  std::function<BOOL(HINTERNET request, LPVOID buffer, DWORD toRead, LPDWORD read)> readData;
  std::function<BOOL(LPCWSTR url, DWORD length, DWORD flags, LPURL_COMPONENTS components)> crackUrl;
  std::function<BOOL(WINHTTP_CURRENT_USER_IE_PROXY_CONFIG* config)> getIEProxyConfigForCurrentUser;
  std::function<BOOL(HINTERNET session, LPCWSTR url, WINHTTP_AUTOPROXY_OPTIONS* options,
                     WINHTTP_PROXY_INFO* info)>
      getProxyForUrl;
  std::function<HGLOBAL(HGLOBAL memory)> globalFree;
};

// The real WinHTTP of this Windows.
WinHttpApi SystemWinHttp();

std::unique_ptr<Transport> MakeWinHttpTransport(WinHttpApi api);

// Checks a server's certificate for `host` (a name or an IPv4 address): its
// chain must end at one of the CA certificates in `caPem` (PEM; only those,
// not the system's roots), or at a root of the system's store when `caPem`
// is empty, and be valid now for TLS servers of that name. Empty when it
// is; else why not, in a few words.
std::string CheckServerCertificate(PCCERT_CONTEXT certificate, const std::string& host,
                                   const std::string& caPem);

}  // namespace velmora::web::winhttp
