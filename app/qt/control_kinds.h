#pragma once
// The one place on Qt that knows every control kind: making a control's
// widget from its definition, and each kind's property accessors.

#include <QWidget>

#include "app/definition.h"
#include "app/kind_properties.h"
#include "app/qt/property_accessors.h"

namespace chatmock {

QWidget* CreateControlWidget(const ControlDef& def, QWidget* parent);
std::span<const PropertyAccessor> AccessorsOf(ControlKind kind);

// A push button of the default type: Enter clicks it.
bool IsDefaultButton(const QWidget& widget);
// The caption a control shows now; empty for the kinds without one.
QString CurrentCaption(const QWidget& widget);
// Every pointer move over a control, button held or not, reaches the window.
void TrackMouseMoves(QWidget& widget);

}  // namespace chatmock
