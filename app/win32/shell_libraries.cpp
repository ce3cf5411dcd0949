/*
 * Fills the shell32 and comdlg32 function tables through LoadSystemFunctions, with one ResolveAll
 * overload per table type, and keeps one table of each for Shell and Dialogs. The public Load
 * functions load again on every call, while Shell and Dialogs keep the first table that loads and
 * try again on later calls while none has.
 */
#include "app/win32/shell_libraries.h"

#include "app/win32/system_library.h"

namespace chatmock {
namespace {

bool ResolveAll(HMODULE library, ShellFunctions& api) {
  return ResolveFunction(library, "DragQueryFileW", api.dragQueryFile) &&
         ResolveFunction(library, "DragFinish", api.dragFinish) &&
         ResolveFunction(library, "SHGetFolderPathW", api.getFolderPath);
}

bool ResolveAll(HMODULE library, DialogFunctions& api) {
  return ResolveFunction(library, "GetOpenFileNameW", api.getOpenFileName) &&
         ResolveFunction(library, "GetSaveFileNameW", api.getSaveFileName);
}

template <class Functions>
std::optional<Functions> LoadFunctions(const char* fileName) {
  return LoadSystemFunctions<Functions>(fileName, &ResolveAll);
}

// The static is per table type; a failed load leaves it empty, so the next call loads again.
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
