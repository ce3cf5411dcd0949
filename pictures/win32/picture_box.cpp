#include "pictures/win32/picture_box.h"

namespace chatmock {

// Not made yet.
HWND CreatePictureBox(const ControlDef&, HWND) { return nullptr; }
std::span<const PropertyAccessor> PictureBoxAccessors() { return {}; }

}  // namespace chatmock
