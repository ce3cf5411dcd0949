#pragma once
// 标签: a window of ours that fills its area and paints its caption.

#include <windows.h>

#include <span>

#include "app/definition.h"
#include "app/win32/kind_window.h"

namespace chatmock {

// The feedback request a label answers: wParam and lParam carry two signed
// 32-bit integers; the label raises its feedback event and answers 0.
inline constexpr UINT kLabelFeedbackRequest = WM_APP + 0x51;

HWND CreateLabel(const ControlDef& def, HWND parent);
std::span<const PropertyAccessor> LabelAccessors();

}  // namespace chatmock
