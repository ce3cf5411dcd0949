#include "app/qt/live_control.h"

#include <QApplication>

#include <algorithm>
#include <string>

#include "app/fatal_error.h"
#include "app/qt/control_kinds.h"

namespace chatmock {
namespace {

const PropertyAccessor& FindAccessor(const ControlDef& def, PropertyIndex index) {
  const std::span<const PropertyAccessor> accessors = AccessorsOf(def.kind);
  const auto it = std::find_if(accessors.begin(), accessors.end(),
                               [index](const PropertyAccessor& a) { return a.index == index; });
  if (it == accessors.end()) {
    FatalError(std::string("the control kind ") + ControlKindName(def.kind) + " has no property " +
               std::to_string(index) + " that can be accessed");
  }
  return *it;
}

}  // namespace

ControlPlace LiveControl::Place() const {
  const QRect place = widget->geometry();
  return ControlPlace{place.x(), place.y(), place.width(), place.height()};
}

void LiveControl::SetPlace(const ControlPlace& place) {
  widget->setGeometry(place.left, place.top, place.width, place.height);
}

void LiveControl::SetShown(bool shown) { widget->setVisible(shown); }

void LiveControl::SetEnabled(bool enabled) { widget->setEnabled(enabled); }

bool LiveControl::HasFocus() const { return QApplication::focusWidget() == widget; }

void LiveControl::TakeFocus() { widget->setFocus(Qt::OtherFocusReason); }

RawValue LiveControl::ReadOwn(PropertyIndex index) const {
  return FindAccessor(*def, index).read(*widget);
}

void LiveControl::WriteOwn(PropertyIndex index, const RawInput& value) {
  FindAccessor(*def, index).write(*widget, value);
}

KindCommands* LiveControl::Commands() { return dynamic_cast<KindCommands*>(widget.data()); }

}  // namespace chatmock
