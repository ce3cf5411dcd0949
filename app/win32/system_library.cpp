#include "app/win32/system_library.h"

#include <string>

namespace chatmock {
namespace {

// AddDllDirectory comes with the same update that teaches LoadLibraryEx
// LOAD_LIBRARY_SEARCH_SYSTEM32; a system without it refuses the flag.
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

}  // namespace

LibraryHandle LoadFromSystemFolder(const char* fileName) {
  if (KnowsSystemFolderSearch()) {
    return LibraryHandle(LoadLibraryExA(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
  }
  const std::string path = SystemFolderPath(fileName);
  if (path.empty()) return nullptr;
  // A full path is loaded from there alone; what it imports is looked for beside it first.
  return LibraryHandle(LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

}  // namespace chatmock
