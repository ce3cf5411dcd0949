#include "app/win32/kinds/edit_box.h"

namespace chatmock {

// Not made yet.
HWND CreateEditBox(const ControlDef&, HWND) { return nullptr; }
std::span<const PropertyAccessor> EditBoxAccessors() { return {}; }

}  // namespace chatmock
