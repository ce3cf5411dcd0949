#include "app/win32/live_control.h"

#include <algorithm>
#include <string>

#include "app/fatal_error.h"
#include "app/win32/control_kinds.h"
#include "app/win32/kind_window.h"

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

bool LiveControl::IsLive() const { return hwnd != nullptr && IsWindow(hwnd); }

ControlPlace LiveControl::Place() const {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
  return ControlPlace{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

void LiveControl::SetPlace(const ControlPlace& place) {
  MoveWindow(hwnd, place.left, place.top, place.width, place.height, TRUE);
}

// Showing a control neither activates it nor gives it the focus.
void LiveControl::SetShown(bool shown) { ShowWindow(hwnd, shown ? SW_SHOWNA : SW_HIDE); }

void LiveControl::SetEnabled(bool enabled) { EnableWindow(hwnd, enabled ? TRUE : FALSE); }

bool LiveControl::HasFocus() const { return GetFocus() == hwnd; }

void LiveControl::TakeFocus() { SetFocus(hwnd); }

RawValue LiveControl::ReadOwn(PropertyIndex index) const {
  return FindAccessor(*def, index).read(hwnd);
}

void LiveControl::WriteOwn(PropertyIndex index, const RawInput& value) {
  FindAccessor(*def, index).write(hwnd, value);
}

KindCommands* LiveControl::Commands() {
  KindWindow* kind = KindWindowOf(hwnd);
  return kind != nullptr ? kind->Commands() : nullptr;
}

}  // namespace chatmock
