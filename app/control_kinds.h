#pragma once
// What a platform's window needs of the control kinds: making a control
// from its definition, each kind's property accessors, and what the kinds
// add to a window once it holds its controls (the own-picture menus). The
// program, which knows every kind, installs them at start-up; the
// platform's shell and window know no kind themselves.
//
// Control is how the platform holds a control (a widget pointer, a window
// handle), AccessedAs how its accessors take one, Window its live window.

#include <span>

#include "app/definition.h"
#include "app/property_accessor.h"

namespace chatmock {

template <class Control, class AccessedAs, class Window>
struct ControlKindsOf {
  // The control at its stored place inside parent, not shown yet; null when
  // it could not be made.
  Control (*make)(const ControlDef& def, Control parent) = nullptr;
  std::span<const PropertyAccessorOf<AccessedAs>> (*accessorsOf)(ControlKind kind) = nullptr;
  void (*attachToWindow)(Window& window) = nullptr;

  static ControlKindsOf& Installed() {
    static ControlKindsOf kinds;
    return kinds;
  }
  static void Install(const ControlKindsOf& kinds) { Installed() = kinds; }

  std::span<const PropertyAccessorOf<AccessedAs>> AccessorsOf(ControlKind kind) const {
    return accessorsOf != nullptr ? accessorsOf(kind) : std::span<const PropertyAccessorOf<AccessedAs>>{};
  }
  void AttachTo(Window& window) const {
    if (attachToWindow != nullptr) attachToWindow(window);
  }
};

}  // namespace chatmock
