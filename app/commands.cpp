/*
 * A constant table of the window's commands and lookups over it: by command, by right-click menu,
 * by accelerator key, and the text a menu entry shows. The lookup by menu depends on the table
 * keeping each menu's rows next to each other.
 */
#include "app/commands.h"

#include <algorithm>
#include <array>

#include "app/input_rules.h"

namespace chatmock {
namespace {

// Grouped by menu: each menu's rows stand together, in menu order.
constexpr std::array kCommands = {
    CommandRow{Command::SaveSnapshot, CommandMenu::ChatFrame, "保存截图…", keys::kCtrl | 'S', "Ctrl+S"},
    CommandRow{Command::CopySnapshot, CommandMenu::ChatFrame, "复制截图", keys::kCtrl | keys::kShift | 'C',
               "Ctrl+Shift+C"},
    CommandRow{Command::ChooseOwnPicture, CommandMenu::OwnPictureBox, "选择图片…", 0, ""},
    CommandRow{Command::ClearOwnPicture, CommandMenu::OwnPictureBox, "清除图片", 0, ""},
};

}  // namespace

std::span<const CommandRow> CommandTable() { return kCommands; }

// The search result is dereferenced unchecked, so every Command value needs a row in the table;
// all four have one.
const CommandRow& RowOf(Command command) {
  return *std::find_if(kCommands.begin(), kCommands.end(),
                       [command](const CommandRow& row) { return row.command == command; });
}

// Returns the first unbroken run of the menu's rows, which is the whole menu only while the rows
// stay grouped; a menu with no rows gives first equal to the table end and so an empty span.
std::span<const CommandRow> CommandsOf(CommandMenu menu) {
  const auto inMenu = [menu](const CommandRow& row) { return row.menu == menu; };
  const auto first = std::find_if(kCommands.begin(), kCommands.end(), inMenu);
  const auto end = std::find_if_not(first, kCommands.end(), inMenu);
  return {first, end};
}

std::optional<Command> CommandOfKey(int keyCode) {
  // Rows without a key store 0, so 0 is turned away here; otherwise it would match the first
  // keyless row.
  if (keyCode == 0) return std::nullopt;
  const auto it = std::find_if(kCommands.begin(), kCommands.end(),
                               [keyCode](const CommandRow& row) { return row.keyCode == keyCode; });
  if (it == kCommands.end()) return std::nullopt;
  return it->command;
}

std::string MenuEntryText(const CommandRow& row) {
  std::string text = row.text;
  // An empty key text adds nothing; otherwise a tab and the key follow the text, giving 保存截图… then
  // a tab then Ctrl+S.
  if (*row.keyText != '\0') text.append("\t").append(row.keyText);
  return text;
}

}  // namespace chatmock
