#pragma once
// How a platform's kind reads and writes its own rows of the kind's
// property table: one accessor per row, found by the row's index. The
// platform names the control as its kinds take it (a widget, a handle).

#include <algorithm>
#include <span>

#include "app/definition.h"
#include "app/property_table.h"

namespace chatmock {

template <class Control>
struct PropertyAccessorOf {
  PropertyIndex index;
  RawValue (*read)(Control control);
  void (*write)(Control control, const RawInput& value);
};

// A row the kind's table declares but no accessor serves is a fault of the
// program, not of its input: it ends the program.
[[noreturn]] void NoAccessorFor(const ControlDef& def, PropertyIndex index);

template <class Control>
const PropertyAccessorOf<Control>& FindAccessor(std::span<const PropertyAccessorOf<Control>> accessors,
                                                const ControlDef& def, PropertyIndex index) {
  const auto it = std::find_if(accessors.begin(), accessors.end(),
                               [index](const PropertyAccessorOf<Control>& a) { return a.index == index; });
  if (it == accessors.end()) NoAccessorFor(def, index);
  return *it;
}

}  // namespace chatmock
