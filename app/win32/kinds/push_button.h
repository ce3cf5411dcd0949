#pragma once
// 按钮: the standard BUTTON control as a push button.

#include <windows.h>

#include <span>

#include "app/definition.h"
#include "app/win32/kind_window.h"

namespace chatmock {

HWND CreatePushButton(const ControlDef& def, HWND parent);
std::span<const PropertyAccessor> PushButtonAccessors();

}  // namespace chatmock
