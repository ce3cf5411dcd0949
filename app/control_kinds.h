#pragma once
// The one place that knows every control kind: making a control's widget
// from its definition, and each kind's property list.

#include <QWidget>

#include "app/definition.h"
#include "app/property_table.h"

namespace chatmock {

QWidget* CreateControlWidget(const ControlDef& def, QWidget* parent);
KindProperties PropertiesOf(ControlKind kind);

// Picture boxes and labels drag the window when pressed.
bool DragsWindow(ControlKind kind);
// Whether a control needs a key (a code of the window's pre-processing) for
// itself: a multi-line box takes Enter; no control takes any other key.
bool ClaimsKey(ControlKind kind, int keyCode);
// A push button of the default type: Enter clicks it.
bool IsDefaultButton(const QWidget& widget);
// The caption a control shows now; empty for the kinds without one.
QString CurrentCaption(const QWidget& widget);
// Every pointer move over a control, button held or not, reaches the window.
void TrackMouseMoves(QWidget& widget);

}  // namespace chatmock
