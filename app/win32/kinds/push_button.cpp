#include "app/win32/kinds/push_button.h"

namespace chatmock {

// Not made yet.
HWND CreatePushButton(const ControlDef&, HWND) { return nullptr; }
std::span<const PropertyAccessor> PushButtonAccessors() { return {}; }

}  // namespace chatmock
