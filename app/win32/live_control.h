#pragma once
// A control of a loaded window on Win32: its stored definition and common
// settings (kept by the core's ControlPeer) and its window handle.

#include <windows.h>

#include "app/control_peer.h"

namespace chatmock {

struct LiveControl : ControlPeer {
  HWND hwnd = nullptr;  // null once the window is gone

  bool IsLive() const override;
  ControlPlace Place() const override;
  void SetPlace(const ControlPlace& place) override;
  void SetShown(bool shown) override;
  void SetEnabled(bool enabled) override;
  bool HasFocus() const override;
  void TakeFocus() override;
  RawValue ReadOwn(PropertyIndex index) const override;
  void WriteOwn(PropertyIndex index, const RawInput& value) override;
  KindCommands* Commands() override;
};

}  // namespace chatmock
