#pragma once
// The one place on Win32 that knows every control kind: making a control's
// window from its definition, and each kind's property accessors.

#include <windows.h>

#include <span>

#include "app/definition.h"
#include "app/win32/kind_window.h"

namespace chatmock {

// The control's window at its stored place inside parent, not yet shown.
// Null when it could not be created.
HWND CreateControlWindow(const ControlDef& def, HWND parent);
std::span<const PropertyAccessor> AccessorsOf(ControlKind kind);

}  // namespace chatmock
