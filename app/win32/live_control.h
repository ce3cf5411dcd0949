#pragma once
// A control of a loaded window on Win32: the core's live control over the
// control's window handle (see app/live_control.h).

#include <windows.h>

#include "app/live_control.h"

namespace chatmock {

struct Win32ControlHandle {
  HWND hwnd = nullptr;  // null once the window is gone

  bool Holds(HWND other) const { return hwnd == other; }
};

extern template struct LiveControlOf<Win32ControlHandle>;
using LiveControl = LiveControlOf<Win32ControlHandle>;

}  // namespace chatmock
