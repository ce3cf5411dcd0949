#pragma once
// Keys the button kinds leave to the window: the four arrow keys, and Alt
// with a caption's marked letter.

#include <QAbstractButton>
#include <QKeyEvent>
#include <QKeySequence>

namespace chatmock {

inline bool IsArrowKey(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: return true;
    default: return false;
  }
}

// Arrow keys are ordinary keys on a button: it neither moves the focus nor
// switches anything with them (the radio boxes' arrow rule is the window's).
// Returns whether the key was an arrow key and is left to go on.
inline bool LeaveArrowKey(QKeyEvent& event) {
  if (!IsArrowKey(event)) return false;
  event.ignore();
  return true;
}

// Qt makes a shortcut of a caption's "&x" that clicks the button; the window's
// own pre-processing handles Alt with a letter, so the button keeps none.
inline void DropMnemonicShortcut(QAbstractButton& button) { button.setShortcut(QKeySequence()); }

}  // namespace chatmock
