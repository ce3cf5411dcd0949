#include "transcript/win32/rich_edit.h"

namespace chatmock {

// Not made yet.
HWND CreateRichEdit(const ControlDef&, HWND) { return nullptr; }
std::span<const PropertyAccessor> RichEditAccessors() { return {}; }

}  // namespace chatmock
