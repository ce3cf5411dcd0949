#include "app/win32/live_control.h"

#include "app/property_accessor.h"
#include "app/win32/wide_text.h"
#include "app/win32/control_kinds.h"
#include "app/win32/kind_window.h"

namespace chatmock {
namespace {

// A control's own setting and every parent's up to the top-level window,
// which carries the WS_CHILD style no more: a control inside a hidden or
// disabled control (a picture box holds several) is hidden or disabled too,
// as far as the user can tell.
template <class Test>
bool HoldsInside(HWND control, Test test) {
  for (HWND w = control; w != nullptr && (GetWindowLongW(w, GWL_STYLE) & WS_CHILD) != 0; w = GetParent(w)) {
    if (!test(w)) return false;
  }
  return true;
}

}  // namespace

template <class Native>
bool LiveControlOf<Native>::IsLive() const {
  return this->hwnd != nullptr && IsWindow(this->hwnd);
}

template <class Native>
ControlPlace LiveControlOf<Native>::Place() const {
  RECT rect{};
  GetWindowRect(this->hwnd, &rect);
  MapWindowPoints(nullptr, GetParent(this->hwnd), reinterpret_cast<POINT*>(&rect), 2);
  return ControlPlace{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

template <class Native>
void LiveControlOf<Native>::SetPlace(const ControlPlace& place) {
  MoveWindow(this->hwnd, place.left, place.top, place.width, place.height, TRUE);
}

// Showing a control neither activates it nor gives it the focus.
template <class Native>
void LiveControlOf<Native>::SetShown(bool shown) {
  ShowWindow(this->hwnd, shown ? SW_SHOWNA : SW_HIDE);
}

template <class Native>
void LiveControlOf<Native>::SetEnabled(bool enabled) {
  EnableWindow(this->hwnd, enabled ? TRUE : FALSE);
}

template <class Native>
bool LiveControlOf<Native>::HasFocus() const {
  return GetFocus() == this->hwnd;
}

template <class Native>
void LiveControlOf<Native>::TakeFocus(FocusCause) {
  SetFocus(this->hwnd);
}

template <class Native>
bool LiveControlOf<Native>::IsShown() const {
  return HoldsInside(this->hwnd, [](HWND w) { return (GetWindowLongW(w, GWL_STYLE) & WS_VISIBLE) != 0; });
}

template <class Native>
bool LiveControlOf<Native>::IsEnabled() const {
  return HoldsInside(this->hwnd, [](HWND w) { return IsWindowEnabled(w) != FALSE; });
}

template <class Native>
std::string LiveControlOf<Native>::Caption() const {
  return WindowTextOf(this->hwnd);
}

template <class Native>
bool LiveControlOf<Native>::IsDefaultButton() const {
  return def->kind == ControlKind::PushButton &&
         (GetWindowLongW(this->hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

template <class Native>
RawValue LiveControlOf<Native>::ReadOwn(PropertyIndex index) const {
  return FindAccessor(ControlKinds::Installed().AccessorsOf(def->kind), *def, index).read(this->hwnd);
}

template <class Native>
void LiveControlOf<Native>::WriteOwn(PropertyIndex index, const RawInput& value) {
  FindAccessor(ControlKinds::Installed().AccessorsOf(def->kind), *def, index).write(this->hwnd, value);
}

template <class Native>
KindCommands* LiveControlOf<Native>::Commands() {
  KindWindow* kind = KindWindowOf(this->hwnd);
  return kind != nullptr ? kind->Commands() : nullptr;
}

template struct LiveControlOf<Win32ControlHandle>;

}  // namespace chatmock
