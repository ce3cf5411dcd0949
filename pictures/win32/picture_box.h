#pragma once
// 图片框: a window of ours that paints its picture with GDI.

#include <windows.h>

#include <span>

#include "app/definition.h"
#include "app/win32/kind_window.h"

namespace chatmock {

HWND CreatePictureBox(const ControlDef& def, HWND parent);
std::span<const PropertyAccessor> PictureBoxAccessors();

}  // namespace chatmock
