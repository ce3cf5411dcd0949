#pragma once
// A control of a loaded window: the core's ControlPeer over the platform's
// own handle of the control, which the Native base holds (a widget pointer,
// a window handle).
//
// Declared once here for every platform. Each program has one platform,
// whose live_control.cpp defines these members for its handle and
// instantiates the class; its live_control.h declares that instantiation so
// that no other file makes one.

#include <string>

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
  void SetRadioChecked(bool checked) override;
  RawValue ReadOwn(PropertyIndex index) const override;
  void WriteOwn(PropertyIndex index, const RawInput& value) override;
  KindCommands* Commands() override;
};

}  // namespace chatmock
