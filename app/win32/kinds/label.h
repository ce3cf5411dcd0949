#pragma once
// 标签: a window of ours that fills its area and paints its caption.

#include <windows.h>

#include <span>

#include "app/definition.h"
#include "app/win32/kind_window.h"

namespace chatmock {

HWND CreateLabel(const ControlDef& def, HWND parent);
std::span<const PropertyAccessor> LabelAccessors();

}  // namespace chatmock
