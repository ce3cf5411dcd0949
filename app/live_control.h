#pragma once
// A control of a loaded window: the core's ControlPeer over the platform's
// own handle of the control, which the Native base holds (a widget pointer,
// a window handle).
//
// Declared once here for every platform. Each program has one platform,
// whose live_control.cpp defines these members for its handle and
// instantiates the class; its live_control.h declares that instantiation so
// that no other file makes one.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/control_peer.h"

namespace chatmock {

template <class Native>
struct LiveControlOf final : ControlPeer, Native {
  bool IsLive() const override;
  ControlPlace Place() const override;
  void SetPlace(const ControlPlace& place) override;
  void SetShown(bool shown) override;
  void SetEnabled(bool enabled) override;
  bool HasFocus() const override;
  void TakeFocus(FocusCause cause) override;
  bool IsShown() const override;
  bool IsEnabled() const override;
  std::string Caption() const override;
  bool IsDefaultButton() const override;
  RawValue ReadOwn(PropertyIndex index) const override;
  void WriteOwn(PropertyIndex index, const RawInput& value) override;
  KindCommands* Commands() override;
};

// A loaded window's controls in stored order, at addresses that stay put
// while the window lives. Native tells whether it holds a given handle.
template <class Native>
class LiveControls {
 public:
  using Control = LiveControlOf<Native>;

  std::deque<Control>& All() { return controls_; }

  Control* Find(std::uint32_t id) {
    const auto it = std::find_if(controls_.begin(), controls_.end(),
                                 [id](const Control& c) { return c.def->id == id; });
    return it == controls_.end() ? nullptr : &*it;
  }

  // The control whose own handle this is; null for any other.
  template <class Handle>
  Control* WithHandle(const Handle& handle) {
    const auto it = std::find_if(controls_.begin(), controls_.end(),
                                 [&handle](const Control& c) { return c.Holds(handle); });
    return it == controls_.end() ? nullptr : &*it;
  }

  std::vector<ControlPeer*> Peers() {
    std::vector<ControlPeer*> peers;
    for (Control& control : controls_) peers.push_back(&control);
    return peers;
  }

 private:
  std::deque<Control> controls_;
};

}  // namespace chatmock
