#include "transcript/win32/rich_edit_library.h"

#include <windows.h>

#include "app/win32/system_library.h"

namespace chatmock {
namespace {

// Windows' own, from the system folder alone; kept for the life of the
// process, since every box of its class lives in it.
bool LoadedFromSystemFolder(const char* fileName) {
  LibraryHandle library = LoadFromSystemFolder(fileName);
  if (!library) return false;
  library.release();
  return true;
}

RichEditClass LoadFirstAvailable() {
  if (LoadedFromSystemFolder("RICHED20.DLL")) return RichEditClass{L"RichEdit20W", true};
  if (LoadedFromSystemFolder("RICHED32.DLL")) return RichEditClass{L"RICHEDIT", false};
  return RichEditClass{nullptr, false};
}

}  // namespace

const RichEditClass& LoadRichEditClass() {
  static const RichEditClass loaded = LoadFirstAvailable();
  return loaded;
}

}  // namespace chatmock
