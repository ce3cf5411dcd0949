#pragma once
// A control of a loaded window on Qt: the core's live control over the
// control's widget (see app/live_control.h).

#include <QPointer>
#include <QWidget>

#include "app/live_control.h"

namespace chatmock {

struct QtControlHandle {
  QPointer<QWidget> widget;  // null once the widget is gone

  bool Holds(const QWidget* other) const { return widget == other; }
};

extern template struct LiveControlOf<QtControlHandle>;
using LiveControl = LiveControlOf<QtControlHandle>;

}  // namespace chatmock
