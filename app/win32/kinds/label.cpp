#include "app/win32/kinds/label.h"

namespace chatmock {

// Not made yet.
HWND CreateLabel(const ControlDef&, HWND) { return nullptr; }
std::span<const PropertyAccessor> LabelAccessors() { return {}; }

}  // namespace chatmock
