#pragma once
// 单选框: the standard BUTTON control as a radio button, exclusive within
// its parent.

#include <windows.h>

#include <span>

#include "app/definition.h"
#include "app/win32/kind_window.h"

namespace chatmock {

HWND CreateRadioBox(const ControlDef& def, HWND parent);
std::span<const PropertyAccessor> RadioBoxAccessors();

}  // namespace chatmock
