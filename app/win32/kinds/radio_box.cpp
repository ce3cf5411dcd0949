#include "app/win32/kinds/radio_box.h"

namespace chatmock {

// Not made yet.
HWND CreateRadioBox(const ControlDef&, HWND) { return nullptr; }
std::span<const PropertyAccessor> RadioBoxAccessors() { return {}; }

}  // namespace chatmock
