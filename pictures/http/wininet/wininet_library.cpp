/*
 * Fills a WinINet function table from the loaded library by looking up each entry point a fetch
 * uses, and leaves the system-folder load to the shared loader.
 */
#include "pictures/http/wininet/wininet_library.h"

#include "app/win32/system_library.h"

namespace chatmock::pictures {
namespace {

bool ResolveAll(HMODULE library, WinInetLibrary& api) {
  // The && chain stops at the first name that does not resolve, so a library lacking any of the
  // ten entry points yields false. Every name is the narrow-character variant where one exists,
  // matching the char strings the fetch passes.
  return ResolveFunction(library, "InternetOpenA", api.internetOpen) &&
         ResolveFunction(library, "InternetCloseHandle", api.internetCloseHandle) &&
         ResolveFunction(library, "InternetConnectA", api.internetConnect) &&
         ResolveFunction(library, "InternetSetOptionA", api.internetSetOption) &&
         ResolveFunction(library, "HttpOpenRequestA", api.httpOpenRequest) &&
         ResolveFunction(library, "HttpSendRequestA", api.httpSendRequest) &&
         ResolveFunction(library, "HttpQueryInfoA", api.httpQueryInfo) &&
         ResolveFunction(library, "InternetQueryDataAvailable", api.internetQueryDataAvailable) &&
         ResolveFunction(library, "InternetReadFile", api.internetReadFile) &&
         ResolveFunction(library, "InternetCombineUrlA", api.internetCombineUrl);
}

}  // namespace

std::optional<WinInetLibrary> LoadWinInetLibrary(const char* fileName) {
  // Kept for the life of the process, like the client handle opened from it.
  return LoadSystemFunctions<WinInetLibrary>(fileName, &ResolveAll);
}

}  // namespace chatmock::pictures
