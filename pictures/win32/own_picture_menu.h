#pragma once
// The user's own pictures in the avatar and figure boxes on Win32: the
// right-click menu ("选择图片…", "清除图片"), the open dialog, files dropped
// on a box, and the message box for a file that is no usable picture.

#include <windows.h>

#include <optional>
#include <string>

#include "app/commands.h"
#include "app/control_ref.h"

namespace chatmock {

// The box's control when it is one that takes an own picture.
std::optional<ControlRef> OwnPictureBoxOf(HWND box);

// Lets files be dropped on the box when it takes own pictures.
void AcceptOwnPictureDrops(HWND box);

// The file at the UTF-8 path goes into the box's picture when it is a
// picture; otherwise the user is told why and the box keeps what it shows.
// True when the picture was taken.
bool PutOwnPictureFile(HWND box, const std::string& path);

void RunOwnPictureCommand(HWND box, Command command);

// A box's messages that concern own pictures (WM_CONTEXTMENU, WM_DROPFILES);
// nullopt for every other message and for boxes that take none.
std::optional<LRESULT> HandleOwnPictureMessage(HWND box, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace chatmock
