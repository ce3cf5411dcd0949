#include "pictures/http/wininet/wininet_library.h"

#include <memory>
#include <string>
#include <type_traits>

namespace chatmock::pictures {
namespace {

struct LibraryFree {
  void operator()(HMODULE library) const { FreeLibrary(library); }
};
using LibraryHandle = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryFree>;

// AddDllDirectory comes with the same update that teaches LoadLibraryEx LOAD_LIBRARY_SEARCH_SYSTEM32;
// a system without it refuses the flag.
bool KnowsSystemFolderSearch() {
  const HMODULE kernel = GetModuleHandleA("kernel32.dll");
  return kernel != nullptr && GetProcAddress(kernel, "AddDllDirectory") != nullptr;
}

// The full path of fileName in the system folder; empty when the folder cannot be told.
std::string SystemFolderPath(const char* fileName) {
  char folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  std::string path(folder, length);
  if (path.back() != '\\') path += '\\';
  return path + fileName;
}

HMODULE LoadFromSystemFolder(const char* fileName) {
  if (KnowsSystemFolderSearch()) return LoadLibraryExA(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  const std::string path = SystemFolderPath(fileName);
  if (path.empty()) return nullptr;
  // A full path is loaded from there alone; what it imports is looked for beside it first.
  return LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

template <class Function>
bool Resolve(HMODULE library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
  return function != nullptr;
}

bool ResolveAll(HMODULE library, WinInetLibrary& api) {
  return Resolve(library, "InternetOpenA", api.internetOpen) &&
         Resolve(library, "InternetCloseHandle", api.internetCloseHandle) &&
         Resolve(library, "InternetConnectA", api.internetConnect) &&
         Resolve(library, "InternetSetOptionA", api.internetSetOption) &&
         Resolve(library, "HttpOpenRequestA", api.httpOpenRequest) &&
         Resolve(library, "HttpSendRequestA", api.httpSendRequest) &&
         Resolve(library, "HttpQueryInfoA", api.httpQueryInfo) &&
         Resolve(library, "InternetQueryDataAvailable", api.internetQueryDataAvailable) &&
         Resolve(library, "InternetReadFile", api.internetReadFile) &&
         Resolve(library, "InternetCombineUrlA", api.internetCombineUrl);
}

}  // namespace

std::optional<WinInetLibrary> LoadWinInetLibrary(const char* fileName) {
  LibraryHandle library(LoadFromSystemFolder(fileName));
  if (!library) return std::nullopt;
  WinInetLibrary api{};
  if (!ResolveAll(library.get(), api)) return std::nullopt;
  // The library stays loaded for the life of the process, like the client handle opened from it.
  library.release();
  return api;
}

}  // namespace chatmock::pictures
