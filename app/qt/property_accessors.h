#pragma once
// How a Qt kind reads and writes its own rows of the kind's property table:
// one accessor per row, found by the row's index.

#include <QWidget>

#include "app/property_accessor.h"

namespace chatmock {

using PropertyAccessor = PropertyAccessorOf<QWidget&>;

// Adapters from a kind's member functions to table entries.
template <class Kind, RawValue (Kind::*Get)() const>
RawValue ReadVia(QWidget& control) {
  return (static_cast<Kind&>(control).*Get)();
}
template <class Kind, void (Kind::*Set)(const RawInput&)>
void WriteVia(QWidget& control, const RawInput& value) {
  (static_cast<Kind&>(control).*Set)(value);
}

}  // namespace chatmock
