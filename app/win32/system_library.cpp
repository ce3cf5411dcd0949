#include "app/win32/system_library.h"

#include <string>
#include <string_view>

namespace chatmock {
namespace {

// AddDllDirectory comes with the same update that teaches LoadLibraryEx
// LOAD_LIBRARY_SEARCH_SYSTEM32; a system without it refuses the flag.
bool KnowsSystemFolderSearch() {
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  return kernel != nullptr && GetProcAddress(kernel, "AddDllDirectory") != nullptr;
}

// The libraries' file names are ASCII, which widens unit for unit.
std::wstring WideFileName(std::string_view fileName) { return std::wstring(fileName.begin(), fileName.end()); }

// The full path of fileName in the system folder; empty when the folder cannot be told.
std::wstring SystemFolderPath(const char* fileName) {
  wchar_t folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  std::wstring path(folder, length);
  if (path.back() != L'\\') path += L'\\';
  return path + WideFileName(fileName);
}

}  // namespace

LibraryHandle LoadFromSystemFolder(const char* fileName) {
  if (KnowsSystemFolderSearch()) {
    return LibraryHandle(LoadLibraryExW(WideFileName(fileName).c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
  }
  const std::wstring path = SystemFolderPath(fileName);
  if (path.empty()) return nullptr;
  // A full path is loaded from there alone; what it imports is looked for beside it first.
  return LibraryHandle(LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

}  // namespace chatmock
