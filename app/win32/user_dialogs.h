#pragma once
// What the picture menus and the snapshot commands share when they ask the
// user something: their popup menus, the path buffer of the file dialogs,
// and the warning box.

#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

#include "app/file_filter.h"

namespace chatmock {

struct MenuDeleter {
  void operator()(HMENU menu) const { DestroyMenu(menu); }
};
using OwnedMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDeleter>;

// Long enough for any path the ANSI file dialogs give back.
inline constexpr DWORD kPathBufferChars = 4096;

// The filter as OPENFILENAMEA takes a list of one entry: the label, the
// patterns, and an empty entry that ends the list; in the ANSI code page.
std::string DialogFilter(const FileFilter& filter);

// A warning box owned by the window; the text is in the ANSI code page.
void TellInMessageBox(HWND owner, const std::string& ansiText);

}  // namespace chatmock
