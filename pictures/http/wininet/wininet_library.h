#pragma once

#include <windows.h>
#include <wininet.h>

#include <optional>

namespace chatmock::pictures {

// The file the fetch loads WinINet from, always out of the system folder.
inline constexpr char kWinInetFileName[] = "wininet.dll";

// The WinINet entry points a fetch uses, loaded at the first fetch rather than imported: wininet.dll
// brings shell32, shlwapi, ws2_32, mpr and shcore along, whose loading would otherwise slow every start
// of a window that may never fetch.
struct WinInetLibrary {
  decltype(&::InternetOpenA) internetOpen;
  decltype(&::InternetCloseHandle) internetCloseHandle;
  decltype(&::InternetConnectA) internetConnect;
  decltype(&::InternetSetOptionA) internetSetOption;
  decltype(&::HttpOpenRequestA) httpOpenRequest;
  decltype(&::HttpSendRequestA) httpSendRequest;
  decltype(&::HttpQueryInfoA) httpQueryInfo;
  decltype(&::InternetQueryDataAvailable) internetQueryDataAvailable;
  decltype(&::InternetReadFile) internetReadFile;
  decltype(&::InternetCombineUrlA) internetCombineUrl;
};

// Loads fileName from the system folder only, never from the program's or the current folder, where a
// planted copy could sit. nullopt when it cannot be loaded or lacks an entry point; nothing stays loaded
// then, and a later call tries afresh. A library that loads stays loaded for the life of the process.
std::optional<WinInetLibrary> LoadWinInetLibrary(const char* fileName = kWinInetFileName);

}  // namespace chatmock::pictures
