#pragma once
// 超级编辑框: the rich edit control (RichEdit20A, else RICHEDIT).

#include <windows.h>

#include <span>

#include "app/definition.h"
#include "app/win32/kind_window.h"

namespace chatmock {

HWND CreateRichEdit(const ControlDef& def, HWND parent);
std::span<const PropertyAccessor> RichEditAccessors();

}  // namespace chatmock
