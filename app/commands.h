#pragma once
// The window's commands, one table for both platforms: what each is called
// in its menu, the key that runs it anywhere in the window, and which menu
// offers it. Each platform builds its menus and its key handling from here
// and carries the commands out.

#include <optional>
#include <span>
#include <string>

namespace chatmock {

enum class Command { SaveSnapshot, CopySnapshot, ChooseOwnPicture, ClearOwnPicture };

// The right-click menus: the chat-frame picture where no control lies over
// it, and each picture box that takes the user's own picture.
enum class CommandMenu { ChatFrame, OwnPictureBox };

struct CommandRow {
  Command command;
  CommandMenu menu;
  const char* text;     // UTF-8, as the menu shows it
  int keyCode;          // a key code of the window's pre-processing; 0 for none
  const char* keyText;  // how the menu shows that key; empty for none
};

std::span<const CommandRow> CommandTable();
const CommandRow& RowOf(Command command);

// The menu's commands in the table's order.
std::span<const CommandRow> CommandsOf(CommandMenu menu);
// The command a key going down runs, wherever the focus is; none for other keys.
std::optional<Command> CommandOfKey(int keyCode);
// The entry as the menu shows it: the text, then a tab and the key when it has one.
std::string MenuEntryText(const CommandRow& row);

}  // namespace chatmock
