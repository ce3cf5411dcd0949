#pragma once
// 图形按钮: a window of ours that shows one of its pictures by its look.

#include <windows.h>

#include <span>

#include "app/definition.h"
#include "app/win32/kind_window.h"

namespace chatmock {

HWND CreatePictureButton(const ControlDef& def, HWND parent);
std::span<const PropertyAccessor> PictureButtonAccessors();

}  // namespace chatmock
