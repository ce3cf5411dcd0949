#pragma once
// The window's pre-processing of input on Qt, ahead of delivery: turns Qt's
// events into the key codes and mouse events the core's window rules
// decide on, and carries out what they decide.

#include <QObject>

#include "app/input_rules.h"
#include "app/qt/caret_rest.h"
#include "app/qt/live_control.h"

#include <cstdint>

class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;

namespace chatmock {

class MainWindow;

// The window's key code of a key going down (see app/input_rules.h).
int FormKeyCode(const QKeyEvent& event);

class InputPreprocessor : public QObject {
  Q_OBJECT
 public:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool PreprocessMouse(MainWindow& window, LiveControl* control, const QEvent& event);
  bool PreprocessCharacters(LiveControl* control, const QKeyEvent& event);
  bool PreprocessInputMethod(LiveControl* control, QInputMethodEvent& event);
  bool SeenAlready(const QEvent& event);

  CaretRest caretRest_;
  // Qt hands an ignored mouse or key event on to the parent widgets; the
  // window pre-processes each input once.
  quint64 lastTimestamp_ = 0;
  int lastType_ = 0;
  quint64 lastDetail_ = 0;
};

}  // namespace chatmock
