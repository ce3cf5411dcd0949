#pragma once
// 透明标签: a transparent window of ours that paints only its caption.

#include <windows.h>

#include <span>

#include "app/definition.h"
#include "app/win32/kind_window.h"

namespace chatmock {

HWND CreateTransparentLabel(const ControlDef& def, HWND parent);
std::span<const PropertyAccessor> TransparentLabelAccessors();

}  // namespace chatmock
