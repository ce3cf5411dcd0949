/*
 * Creates a control's window through the installed kinds' make function. If no kinds were
 * installed, the program ends with a fatal error.
 */
#include "app/win32/control_kinds.h"

#include "app/fatal_error.h"

namespace chatmock {

HWND CreateControlWindow(const ControlDef& def, HWND parent) {
  const ControlKinds& kinds = ControlKinds::Installed();
  if (kinds.make == nullptr) FatalError("no control kinds were installed before a window loaded");
  return kinds.make(def, parent);
}

}  // namespace chatmock
