#pragma once
// Libraries of Windows' own that the program loads when it first needs them
// (WinINet at the first fetch, the shell and the common dialogs at the first
// drop or dialog), so that a start does not pay for them.

#include <windows.h>

#include <memory>
#include <optional>
#include <type_traits>

namespace chatmock {

struct LibraryFree {
  void operator()(HMODULE library) const { FreeLibrary(library); }
};
using LibraryHandle = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryFree>;

// From the system folder alone: never the program's folder or the current
// one, where a planted copy could lie. Null when it cannot be loaded.
LibraryHandle LoadFromSystemFolder(const char* fileName);

template <class Function>
bool ResolveFunction(HMODULE library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
  return function != nullptr;
}

// A table of the library's functions, filled by resolveAll. Nullopt when the
// library cannot be loaded or lacks one of them; nothing then stays loaded.
// Otherwise the library stays loaded for the life of the process, since the
// table points into it.
template <class Functions>
std::optional<Functions> LoadSystemFunctions(const char* fileName,
                                             bool (*resolveAll)(HMODULE, Functions&)) {
  LibraryHandle library = LoadFromSystemFolder(fileName);
  if (!library) return std::nullopt;
  Functions functions{};
  if (!resolveAll(library.get(), functions)) return std::nullopt;
  library.release();
  return functions;
}

}  // namespace chatmock
