#pragma once
// 编辑框: the standard EDIT control, one line, with a static edge.

#include <windows.h>

#include <span>

#include "app/definition.h"
#include "app/win32/kind_window.h"

namespace chatmock {

HWND CreateEditBox(const ControlDef& def, HWND parent);
std::span<const PropertyAccessor> EditBoxAccessors();

}  // namespace chatmock
