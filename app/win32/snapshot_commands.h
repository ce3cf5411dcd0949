#pragma once
// Saving and copying the finished mock-up on Win32: the menu of a right
// click on the chat-frame picture where no other control lies, and the keys
// Ctrl+S and Ctrl+Shift+C anywhere in the window.

#include <windows.h>

#include <optional>
#include <string>

namespace chatmock {

class MainWindow;

enum class SnapshotCommand : UINT { Save = 1, Copy = 2 };

// What asks the user: the save dialog (an ANSI path, none when cancelled,
// given the suggested ANSI folder and file name) and the message box. A
// suite puts its own in place of the platform's.
struct SnapshotAsking {
  std::optional<std::string> (*choosePath)(HWND owner, const std::string& folder, const std::string& name);
  void (*tell)(HWND owner, const std::string& ansiText);
};
const SnapshotAsking& PlatformSnapshotAsking();
void SetSnapshotAsking(const SnapshotAsking& asking);

// Asks for a place and writes the PNG there; a failure is told, nothing else changes.
void SaveSnapshot(MainWindow& window);
// The picture on the clipboard as CF_DIB and as "PNG"; false when it could not be put there.
bool CopySnapshot(MainWindow& window);
void RunSnapshotCommand(MainWindow& window, SnapshotCommand command);

// For the window's pre-processing: true when the key code (with its
// modifier flags) is one of the two; its command runs on the first press,
// not on the repeats of a held key.
bool HandleSnapshotKey(MainWindow& window, int keyCode, bool repeated);

// WM_CONTEXTMENU reaching the window: the menu opens when the pointer is on
// the chat-frame picture and on no control over it. Nullopt otherwise.
std::optional<LRESULT> HandleSnapshotMenuRequest(MainWindow& window, WPARAM wParam, LPARAM lParam);

// Where the save dialog opens: the user's pictures folder, else the documents folder.
std::string SnapshotFolder();

}  // namespace chatmock
