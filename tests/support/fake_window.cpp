/*
 * Builds one FakeControl per ControlDef in a deque, so each keeps its address for FindPeer,
 * StoredControls and focus_, and registers the window as loaded until destruction. Lookups search
 * linearly by control id, and Control turns a missing id into std::out_of_range.
 */
#include "tests/support/fake_window.h"

#include <algorithm>
#include <stdexcept>

#include "app/dispatch.h"

namespace chatmock::testing_support {

FakeWindow::FakeWindow(const WindowDef& def, std::span<const ControlDef> controls) : def_(def) {
  for (const ControlDef& def : controls) controls_.emplace_back(def, *this);
  AddLoadedWindow(*this);
}

FakeWindow::~FakeWindow() { RemoveLoadedWindow(*this); }

ControlPeer* FakeWindow::FindPeer(std::uint32_t control) {
  const auto it = std::find_if(controls_.begin(), controls_.end(),
                               [control](const FakeControl& c) { return c.def->id == control; });
  return it == controls_.end() ? nullptr : &*it;
}

std::vector<ControlPeer*> FakeWindow::StoredControls() {
  std::vector<ControlPeer*> all;
  for (FakeControl& control : controls_) all.push_back(&control);
  return all;
}

void FakeWindow::Close() {
  closeRequested_ = true;
  Note("close");
}

FakeControl& FakeWindow::Control(ControlRef ref) {
  auto* control = static_cast<FakeControl*>(FindPeer(ref.control));
  if (control == nullptr) throw std::out_of_range("the fake window has no such control");
  return *control;
}

void FakeWindow::MoveFocus(FakeControl* to) {
  if (focus_ == to) return;
  FakeControl* from = focus_;
  // focus_ is cleared before the lost-focus event, so a handler for it sees no control focused,
  // and only then set to the new control.
  focus_ = nullptr;
  if (from != nullptr) RaiseEvent(from->def->id, events::kLostFocus);
  focus_ = to;
  if (to == nullptr) return;
  // Only the gaining control is noted in the log; the loss is raised as an event but not logged.
  Note("focus " + std::string(to->def->name));
  RaiseEvent(to->def->id, events::kGotFocus);
}

}  // namespace chatmock::testing_support
