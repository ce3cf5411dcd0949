#pragma once
// shell32 and comdlg32, loaded at their first use rather than imported: with
// them come shlwapi, shcore, comctl32, winspool and compstui, whose loading
// would otherwise slow every start for a drop, a folder or a dialog that
// most runs never need.

#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <optional>

namespace chatmock {

inline constexpr char kShellFileName[] = "shell32.dll";
inline constexpr char kDialogFileName[] = "comdlg32.dll";

struct ShellFunctions {
  decltype(&::DragQueryFileW) dragQueryFile;
  decltype(&::DragFinish) dragFinish;
  decltype(&::SHGetFolderPathW) getFolderPath;
};

struct DialogFunctions {
  decltype(&::GetOpenFileNameW) getOpenFileName;
  decltype(&::GetSaveFileNameW) getSaveFileName;
};

// Load fileName from the system folder only, never from the program's or the
// current folder, where a planted copy could sit. nullopt when it cannot be
// loaded or lacks an entry point; nothing stays loaded then. A library that
// loads stays loaded for the life of the process.
std::optional<ShellFunctions> LoadShellFunctions(const char* fileName = kShellFileName);
std::optional<DialogFunctions> LoadDialogFunctions(const char* fileName = kDialogFileName);

// The process's own tables, loaded at the first call on the GUI thread; null
// while the library cannot be loaded, and the next call tries again.
const ShellFunctions* Shell();
const DialogFunctions* Dialogs();

}  // namespace chatmock
