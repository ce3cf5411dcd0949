#pragma once
// The control kinds on Win32, as the program installs them (app/control_kinds.h).

#include <windows.h>

#include "app/control_kinds.h"
#include "app/win32/kind_window.h"

namespace chatmock {

class MainWindow;

using ControlKinds = ControlKindsOf<HWND, HWND, MainWindow>;

// The control's window from the installed kinds, at its stored place
// inside parent, not yet shown. Null when it could not be created.
HWND CreateControlWindow(const ControlDef& def, HWND parent);

}  // namespace chatmock
