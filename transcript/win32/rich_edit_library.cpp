#include "transcript/win32/rich_edit_library.h"

#include <windows.h>

namespace chatmock {
namespace {

RichEditClass LoadFirstAvailable() {
  if (LoadLibraryA("RICHED20.DLL") != nullptr) return RichEditClass{"RichEdit20A", true};
  if (LoadLibraryA("RICHED32.DLL") != nullptr) return RichEditClass{"RICHEDIT", false};
  return RichEditClass{nullptr, false};
}

}  // namespace

const RichEditClass& LoadRichEditClass() {
  static const RichEditClass loaded = LoadFirstAvailable();
  return loaded;
}

}  // namespace chatmock
