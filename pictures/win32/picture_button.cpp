#include "pictures/win32/picture_button.h"

namespace chatmock {

// Not made yet.
HWND CreatePictureButton(const ControlDef&, HWND) { return nullptr; }
std::span<const PropertyAccessor> PictureButtonAccessors() { return {}; }

}  // namespace chatmock
