#include "pictures/win32/shell_libraries.h"

#include <memory>
#include <string>
#include <type_traits>

namespace chatmock {
namespace {

struct LibraryFree {
  void operator()(HMODULE library) const { FreeLibrary(library); }
};
using LibraryHandle = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryFree>;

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

bool ResolveAll(HMODULE library, ShellFunctions& api) {
  return Resolve(library, "DragQueryFileA", api.dragQueryFile) && Resolve(library, "DragFinish", api.dragFinish) &&
         Resolve(library, "SHGetFolderPathA", api.getFolderPath);
}

bool ResolveAll(HMODULE library, DialogFunctions& api) {
  return Resolve(library, "GetOpenFileNameA", api.getOpenFileName) &&
         Resolve(library, "GetSaveFileNameA", api.getSaveFileName);
}

template <class Functions>
std::optional<Functions> LoadFunctions(const char* fileName) {
  LibraryHandle library(LoadFromSystemFolder(fileName));
  if (!library) return std::nullopt;
  Functions api{};
  if (!ResolveAll(library.get(), api)) return std::nullopt;
  // Kept for the life of the process: the tables point into it.
  library.release();
  return api;
}

template <class Functions>
const Functions* LoadedOnce(const char* fileName) {
  static std::optional<Functions> loaded;
  if (!loaded) loaded = LoadFunctions<Functions>(fileName);
  return loaded ? &*loaded : nullptr;
}

}  // namespace

std::optional<ShellFunctions> LoadShellFunctions(const char* fileName) {
  return LoadFunctions<ShellFunctions>(fileName);
}

std::optional<DialogFunctions> LoadDialogFunctions(const char* fileName) {
  return LoadFunctions<DialogFunctions>(fileName);
}

const ShellFunctions* Shell() { return LoadedOnce<ShellFunctions>(kShellFileName); }
const DialogFunctions* Dialogs() { return LoadedOnce<DialogFunctions>(kDialogFileName); }

}  // namespace chatmock
