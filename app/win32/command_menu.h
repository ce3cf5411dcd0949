#pragma once
// A right-click menu of the window's commands (app/commands.h) on Win32.

#include <windows.h>

#include <optional>

#include "app/commands.h"

namespace chatmock {

// Shows the menu's commands at a point of the screen and waits for the
// user; the picked command, none when the menu was dismissed.
std::optional<Command> TrackCommandMenu(HWND owner, CommandMenu menu, POINT at);

}  // namespace chatmock
