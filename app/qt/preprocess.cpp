#include "app/qt/preprocess.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

#include "app/qt/control_kinds.h"
#include "app/dispatch.h"
#include "app/window_rules.h"
#include "app/qt/main_window.h"
#include "app/qt/shell.h"
#include "app/qt/snapshot_commands.h"

namespace chatmock {
namespace {

Qt::MouseButton ButtonOf(const QEvent& event) {
  return static_cast<const QMouseEvent&>(event).button();
}

std::int32_t CommonEventOf(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
      if (ButtonOf(event) == Qt::LeftButton) return events::kLeftDown;
      if (ButtonOf(event) == Qt::RightButton) return events::kRightDown;
      return 0;
    case QEvent::MouseButtonRelease:
      if (ButtonOf(event) == Qt::LeftButton) return events::kLeftUp;
      if (ButtonOf(event) == Qt::RightButton) return events::kRightUp;
      return 0;
    case QEvent::MouseButtonDblClick:
      return ButtonOf(event) == Qt::LeftButton ? events::kDoubleClick : 0;
    case QEvent::MouseMove: return events::kMouseMove;
    case QEvent::Wheel: return events::kWheel;
    case QEvent::KeyPress: return events::kKeyDown;
    case QEvent::KeyRelease: return events::kKeyUp;
    default: return 0;
  }
}

bool IsMouseInput(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove || type == QEvent::Wheel;
}

constexpr QChar kDeleteCharacter(0x7F);

bool IsKeyInput(QEvent::Type type) { return type == QEvent::KeyPress || type == QEvent::KeyRelease; }

void StartWindowMove(MainWindow& window) {
  if (QWindow* handle = window.windowHandle()) handle->startSystemMove();
}

// The virtual-key code of a Qt key; 0 for keys no rule looks at.
int VirtualKeyOf(int key) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    return keys::kDigit0 + (key - Qt::Key_0);  // the keypad's digits count as the main ones
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return keys::kLetterA + (key - Qt::Key_A);
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return keys::kTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return keys::kEnter;
    case Qt::Key_Escape: return keys::kEscape;
    case Qt::Key_Left: return keys::kLeft;
    case Qt::Key_Up: return keys::kUp;
    case Qt::Key_Right: return keys::kRight;
    case Qt::Key_Down: return keys::kDown;
    case Qt::Key_Minus: return keys::kMinus;
    case Qt::Key_Period: return keys::kPeriod;
    case Qt::Key_Slash: return keys::kSlash;
    case Qt::Key_Space: return keys::kSpace;
    case Qt::Key_F1: return keys::kF1;
    case Qt::Key_Shift: return keys::kShiftKey;
    case Qt::Key_Control: return keys::kCtrlKey;
    case Qt::Key_Alt: return keys::kAltKey;
    default: return 0;
  }
}

}  // namespace

int FormKeyCode(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  return FormKeyCode(VirtualKeyOf(event.key()),
                     KeyModifiers{.ctrl = (modifiers & Qt::ControlModifier) != 0,
                                  .shift = (modifiers & Qt::ShiftModifier) || event.key() == Qt::Key_Backtab,
                                  .alt = (modifiers & Qt::AltModifier) != 0});
}

bool InputPreprocessor::SeenAlready(const QEvent& event) {
  const auto& input = static_cast<const QInputEvent&>(event);
  quint64 detail = 0;
  if (IsKeyInput(event.type())) {
    detail = static_cast<quint64>(static_cast<const QKeyEvent&>(event).key());
  } else {
    const QPointF at = static_cast<const QSinglePointEvent&>(event).globalPosition();
    detail = (static_cast<quint64>(at.x() * 16) << 32) ^ static_cast<quint64>(at.y() * 16);
  }
  const bool same = input.timestamp() == lastTimestamp_ && event.type() == lastType_ &&
                    detail == lastDetail_ && input.timestamp() != 0;
  lastTimestamp_ = input.timestamp();
  lastType_ = event.type();
  lastDetail_ = detail;
  return same;
}

bool InputPreprocessor::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool focusChange = type == QEvent::FocusIn || type == QEvent::FocusOut;
  const bool inputMethod = type == QEvent::InputMethod;
  if (!IsMouseInput(type) && !IsKeyInput(type) && !focusChange && !inputMethod) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr) return false;
  auto* window = qobject_cast<MainWindow*>(widget->window());
  if (window == nullptr || FindLoadedWindow(window->Id()) != window) return false;
  LiveControl* control = window->ControlOfWidget(widget);

  if (focusChange) {
    // A popup (a context menu) borrows the keyboard and gives it back: the
    // control keeps the focus as far as the window is concerned.
    if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) return false;
    // Focus moves between controls; a focus change inside one (a viewport) is not news.
    if (control == nullptr || control->widget != widget) return false;
    RaiseEvent(control->def->id, type == QEvent::FocusIn ? events::kGotFocus : events::kLostFocus);
    return false;
  }
  // While a popup is open, the input is the popup's and never the window's.
  if (QApplication::activePopupWidget() != nullptr) return false;
  if (inputMethod) {
    // Sent to the focus widget alone; nothing travels on to the parents.
    if (watched != QApplication::focusObject()) return false;
    caretRest_.NoteInput();
    return PreprocessInputMethod(control, *static_cast<QInputMethodEvent*>(event));
  }
  if (SeenAlready(*event)) return false;
  if (type != QEvent::MouseMove) caretRest_.NoteInput();
  if (IsMouseInput(type)) return PreprocessMouse(*window, control, *event);

  auto& key = *static_cast<QKeyEvent*>(event);
  if (control != nullptr && !control->widget->isEnabled()) return false;
  const bool down = type == QEvent::KeyPress;
  if (down && PreprocessKeyDown(*window, control, FormKeyCode(key))) return true;
  if (RaiseKeyEvent(control, down)) return true;
  // The commands' keys raise the key-down event as any key does and are
  // then the window's: no control gets them.
  if (down && RunCommandKey(*window, FormKeyCode(key), key.isAutoRepeat())) return true;
  return down && PreprocessCharacters(control, key);
}

bool InputPreprocessor::PreprocessCharacters(LiveControl* control, const QKeyEvent& event) {
  // Every character the key gives, control characters such as Enter and
  // Backspace included; Delete edits but gives no character.
  for (const QChar character : event.text()) {
    if (character == kDeleteCharacter || character.isLowSurrogate()) continue;
    if (RaiseCharacterEvent(control)) return true;
  }
  return false;
}

bool InputPreprocessor::PreprocessInputMethod(LiveControl* control, QInputMethodEvent& event) {
  for (const QChar character : event.commitString()) {
    if (character.isLowSurrogate()) continue;
    if (RaiseCharacterEvent(control)) {
      // The composition the event carries still ends; only its text is dropped.
      event.setCommitString(QString());
      return false;
    }
  }
  return false;
}

bool InputPreprocessor::PreprocessMouse(MainWindow& window, LiveControl* control,
                                        const QEvent& event) {
  // A wheel turn is pointer input too, but not a mouse event.
  const bool leftPress = event.type() == QEvent::MouseButtonPress && ButtonOf(event) == Qt::LeftButton;
  if (leftPress) {
    switch (DecideLeftPress(window.Def(), control, control == nullptr)) {
      case LeftPressAction::MoveWindow: StartWindowMove(window); return false;
      case LeftPressAction::MoveWindowAndConsume: StartWindowMove(window); return true;
      case LeftPressAction::RaiseEvents: break;
    }
  }
  const std::int32_t common = CommonEventOf(event);
  return common != 0 && RaiseMouseEvent(window, control, common);
}

}  // namespace chatmock
