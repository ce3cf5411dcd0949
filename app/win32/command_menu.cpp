/*
 * Builds a popup menu from a command menu's rows, shows it at a screen point, and maps the chosen
 * item id back to that row's command. The menu is destroyed when the function returns.
 */
#include "app/win32/command_menu.h"

#include <memory>
#include <span>
#include <string>
#include <type_traits>

#include "app/win32/wide_text.h"

namespace chatmock {
namespace {

struct MenuDeleter {
  void operator()(HMENU menu) const { DestroyMenu(menu); }
};
using OwnedMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDeleter>;

// Menu item ids are the row's place in the menu plus one: 0 means none picked.
UINT_PTR ItemId(std::size_t row) { return static_cast<UINT_PTR>(row + 1); }

}  // namespace

std::optional<Command> TrackCommandMenu(HWND owner, CommandMenu menu, POINT at) {
  const std::span<const CommandRow> rows = CommandsOf(menu);
  OwnedMenu popup(CreatePopupMenu());
  if (!popup) return std::nullopt;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    AppendMenuW(popup.get(), MF_STRING, ItemId(row), WideFromUtf8(MenuEntryText(rows[row])).c_str());
  }
  // TPM_RETURNCMD makes the call return the picked id instead of sending WM_COMMAND. TPM_NONOTIFY
  // keeps menu notifications away from the owner. A dismissed menu returns 0.
  const auto picked = static_cast<std::size_t>(
      TrackPopupMenu(popup.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, owner, nullptr));
  // An id of 3 names row 2. Any id beyond the rows is ignored.
  if (picked == 0 || picked > rows.size()) return std::nullopt;
  return rows[picked - 1].command;
}

}  // namespace chatmock
