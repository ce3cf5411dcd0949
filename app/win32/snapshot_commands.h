#pragma once
// Saving and copying the finished mock-up on Win32: the menu of a right
// click on the chat-frame picture where no other control lies, and the
// commands' keys anywhere in the window (app/commands.h).

#include <windows.h>

#include <optional>
#include <string>

#include "app/commands.h"

namespace chatmock {

class MainWindow;

// Asks for a place and writes the PNG there; a failure is told, nothing else changes.
void SaveSnapshot(MainWindow& window);
// The picture on the clipboard as CF_DIB and as "PNG"; false when it could not be put there.
bool CopySnapshot(MainWindow& window);
void RunSnapshotCommand(MainWindow& window, Command command);

// For the window's pre-processing: true when the key code (with its
// modifier flags) runs one of the window's commands; it runs on the first
// press, not on the repeats of a held key.
bool RunCommandKey(MainWindow& window, int keyCode, bool repeated);

// WM_CONTEXTMENU reaching the window: the menu opens when the pointer is on
// the chat-frame picture and on no control over it. Nullopt otherwise.
std::optional<LRESULT> HandleSnapshotMenuRequest(MainWindow& window, WPARAM wParam, LPARAM lParam);

// Where the save dialog opens (UTF-8): the user's pictures folder, else the documents folder.
std::string SnapshotFolder();

}  // namespace chatmock
