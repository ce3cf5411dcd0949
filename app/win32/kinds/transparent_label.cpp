#include "app/win32/kinds/transparent_label.h"

namespace chatmock {

// Not made yet.
HWND CreateTransparentLabel(const ControlDef&, HWND) { return nullptr; }
std::span<const PropertyAccessor> TransparentLabelAccessors() { return {}; }

}  // namespace chatmock
