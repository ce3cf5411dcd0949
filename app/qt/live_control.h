#pragma once
// A control of a loaded window on Qt: its stored definition and common
// settings (kept by the core's ControlPeer) and its widget.

#include <QPointer>
#include <QWidget>

#include "app/control_peer.h"

namespace chatmock {

struct LiveControl : ControlPeer {
  QPointer<QWidget> widget;  // null once the widget is gone

  bool IsLive() const override { return !widget.isNull(); }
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
