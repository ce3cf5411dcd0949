#pragma once
// A right-click menu of the window's commands (app/commands.h) on Qt.

#include <QPoint>

#include <functional>

#include "app/commands.h"

class QMenu;
class QWidget;

namespace chatmock {

// Opens the menu's commands at a point of the screen; a picked one runs
// through `run` once the menu has closed and given the focus back, unless
// the owner is gone by then. The menu deletes itself on closing.
QMenu* OpenCommandMenu(QWidget& owner, CommandMenu menu, const QPoint& globalPosition,
                       std::function<void(Command)> run);

}  // namespace chatmock
