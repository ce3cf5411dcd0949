#pragma once
// What the picture menus and the snapshot commands share when they ask the
// user something: their popup menus, the path buffer of the file dialogs,
// and the warning box.

#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

namespace chatmock {

struct MenuDeleter {
  void operator()(HMENU menu) const { DestroyMenu(menu); }
};
using OwnedMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDeleter>;

// Long enough for any path the ANSI file dialogs give back.
inline constexpr DWORD kPathBufferChars = 4096;

// A file dialog's filter list of one entry, as OPENFILENAMEA takes it:
// "label\0patterns\0\0"; both parts in the ANSI code page.
std::string DialogFilter(const std::string& ansiLabel, const std::string& patterns);

// A warning box owned by the window; the text is in the ANSI code page.
void TellInMessageBox(HWND owner, const std::string& ansiText);

}  // namespace chatmock
