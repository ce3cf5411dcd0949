#pragma once
// The control kinds on Qt, as the program installs them (app/control_kinds.h),
// and what every kind's widget shares.

#include <QWidget>

#include "app/control_kinds.h"
#include "app/definition.h"
#include "app/qt/property_accessors.h"

namespace chatmock {

class MainWindow;

using ControlKinds = ControlKindsOf<QWidget*, QWidget&, MainWindow>;

// The control's widget from the installed kinds, with what every kind
// shares: its name, stored place, focus policy and pointer tracking.
QWidget* CreateControlWidget(const ControlDef& def, QWidget* parent);

}  // namespace chatmock
