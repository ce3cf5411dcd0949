#include "app/qt/preprocess.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

#include "app/qt/control_kinds.h"
#include "app/dispatch.h"
#include "app/qt/kinds/radio_box.h"
#include "app/qt/main_window.h"
#include "app/qt/shell.h"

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

// The virtual-key code without the Ctrl, Shift and Alt flags.
constexpr int kVirtualKeyMask = 0xFF;
constexpr QChar kDeleteCharacter(0x7F);

bool IsKeyInput(QEvent::Type type) { return type == QEvent::KeyPress || type == QEvent::KeyRelease; }

std::uint32_t EventTarget(const LiveControl* control) {
  return control ? control->def->id : kWindowItself;
}

void StartWindowMove(MainWindow& window) {
  if (QWindow* handle = window.windowHandle()) handle->startSystemMove();
}

}  // namespace

int FormKeyCode(const QKeyEvent& event) {
  int code = 0;
  const int key = event.key();
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    code = 0x30 + (key - Qt::Key_0);  // the keypad's digits count as the main ones
  } else if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    code = 0x41 + (key - Qt::Key_A);
  } else {
    switch (key) {
      case Qt::Key_Tab:
      case Qt::Key_Backtab: code = keys::kTab; break;
      case Qt::Key_Return:
      case Qt::Key_Enter: code = keys::kEnter; break;
      case Qt::Key_Escape: code = keys::kEscape; break;
      case Qt::Key_Left: code = keys::kLeft; break;
      case Qt::Key_Up: code = keys::kUp; break;
      case Qt::Key_Right: code = keys::kRight; break;
      case Qt::Key_Down: code = keys::kDown; break;
      case Qt::Key_Minus: code = 0xBD; break;
      case Qt::Key_Period: code = 0xBE; break;
      case Qt::Key_Slash: code = 0xBF; break;
      case Qt::Key_Space: code = 0x20; break;
      case Qt::Key_F1: code = 0x70; break;
      default: code = 0; break;
    }
  }
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  const bool modifierKey = key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt;
  if (!modifierKey) {
    if (modifiers & Qt::ControlModifier) code += keys::kCtrl;
    if ((modifiers & Qt::ShiftModifier) || key == Qt::Key_Backtab) code += keys::kShift;
    if (modifiers & Qt::AltModifier) code += keys::kAlt;
  }
  return code;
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
  if (type == QEvent::KeyPress && PreprocessKeyDown(*window, control, key)) return true;
  if (ConsumedBy(RaiseEvent(EventTarget(control), CommonEventOf(*event)))) return true;
  return type == QEvent::KeyPress && PreprocessCharacters(control, key);
}

bool InputPreprocessor::PreprocessCharacters(LiveControl* control, const QKeyEvent& event) {
  // Every character the key gives, control characters such as Enter and
  // Backspace included; Delete edits but gives no character.
  for (const QChar character : event.text()) {
    if (character == kDeleteCharacter || character.isLowSurrogate()) continue;
    if (ConsumedBy(RaiseEvent(EventTarget(control), events::kCharacter))) return true;
  }
  return false;
}

bool InputPreprocessor::PreprocessInputMethod(LiveControl* control, QInputMethodEvent& event) {
  for (const QChar character : event.commitString()) {
    if (character.isLowSurrogate()) continue;
    if (ConsumedBy(RaiseEvent(EventTarget(control), events::kCharacter))) {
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
  if (leftPress && window.Def().dragAnywhere) {
    if (control == nullptr) {
      // The background: moves the window like a title bar, and the press goes
      // on to the window without raising anything.
      StartWindowMove(window);
      return false;
    }
    if (DragsWindow(control->def->kind)) {
      StartWindowMove(window);
      return true;
    }
  }
  const std::int32_t common = CommonEventOf(event);
  if (common == 0) return false;
  // The wheel turns for the control that has the keyboard focus, wherever the pointer is.
  const LiveControl* target =
      common == events::kWheel ? window.ControlOfWidget(QApplication::focusWidget()) : control;
  return ConsumedBy(RaiseEvent(EventTarget(target), common));
}

bool InputPreprocessor::PreprocessKeyDown(MainWindow& window, LiveControl* control,
                                          QKeyEvent& event) {
  const int code = FormKeyCode(event);
  LiveControl* focused = window.ControlOfWidget(QApplication::focusWidget());
  if (focused != nullptr && ClaimsKey(focused->def->kind, code)) return false;
  switch (code) {
    case keys::kEscape:
      if (!window.Def().escCloses) return false;
      window.close();
      return true;
    case keys::kTab:
    case keys::kTab + keys::kShift:
      window.MoveFocusInTabOrder(code == keys::kTab);
      return true;
    case keys::kEnter:
      return PressEnter(window, focused);
    case keys::kLeft:
    case keys::kUp:
    case keys::kRight:
    case keys::kDown:
      // Only the bare arrow keys: with Ctrl, Shift or Alt the code is another one.
      if (control == nullptr || control->def->kind != ControlKind::RadioBox) return false;
      return SwitchRadioBox(window, *control, code == keys::kRight || code == keys::kDown);
    default:
      break;
  }
  if (code & keys::kAlt) return PickMnemonic(window, code & kVirtualKeyMask);
  return false;
}

EnterAction DecideEnter(const EnterSituation& situation) {
  if (situation.focusedClaimsEnter) return EnterAction::PassOn;
  if (situation.focusedIsDefaultButton) return EnterAction::ClickFocused;
  if (situation.enterMovesFocus) return EnterAction::MoveFocus;
  if (situation.windowHasDefaultButton) return EnterAction::ClickFirstDefault;
  return EnterAction::PassOn;
}

bool InputPreprocessor::PressEnter(MainWindow& window, LiveControl* focused) {
  LiveControl* firstDefault = nullptr;
  for (LiveControl& candidate : window.Controls()) {
    if (candidate.IsLive() && IsDefaultButton(*candidate.widget)) {
      firstDefault = &candidate;
      break;
    }
  }
  const EnterSituation situation{
      .focusedClaimsEnter = focused != nullptr && ClaimsKey(focused->def->kind, keys::kEnter),
      .focusedIsDefaultButton = focused != nullptr && focused->IsLive() && IsDefaultButton(*focused->widget),
      .enterMovesFocus = window.Def().enterMovesFocus,
      .windowHasDefaultButton = firstDefault != nullptr,
  };
  switch (DecideEnter(situation)) {
    case EnterAction::PassOn: return false;
    case EnterAction::ClickFocused: RaiseEvent(focused->def->id, events::kClicked); return true;
    case EnterAction::MoveFocus: window.MoveFocusInTabOrder(true); return true;
    case EnterAction::ClickFirstDefault: RaiseEvent(firstDefault->def->id, events::kClicked); return true;
  }
  return false;
}

bool InputPreprocessor::SwitchRadioBox(MainWindow& window, LiveControl& from, bool forward) {
  std::vector<LiveControl*> radios;
  for (LiveControl* candidate : window.TabSequence()) {
    if (candidate->def->kind == ControlKind::RadioBox && candidate->def->parent == from.def->parent) {
      radios.push_back(candidate);
    }
  }
  const auto it = std::find(radios.begin(), radios.end(), &from);
  if (it == radios.end()) return false;
  const auto count = static_cast<std::ptrdiff_t>(radios.size());
  LiveControl* to = radios[static_cast<std::size_t>(
      ((it - radios.begin()) + (forward ? 1 : -1) + count) % count)];
  // Every radio box of the parent goes off, tab stop or not, before the new one goes on.
  for (LiveControl& radio : window.Controls()) {
    if (radio.IsLive() && radio.def->kind == ControlKind::RadioBox && radio.def->parent == from.def->parent) {
      static_cast<RadioBox*>(radio.widget.data())->SetCheckedState(false);
    }
  }
  static_cast<RadioBox*>(to->widget.data())->SetCheckedState(true);
  RaiseEvent(to->def->id, events::kClicked);
  if (to->IsLive()) to->widget->setFocus(Qt::TabFocusReason);
  return true;
}

bool InputPreprocessor::PickMnemonic(MainWindow& window, int keyCode) {
  // Only letters and digits mark a mnemonic.
  const bool letter = keyCode >= 'A' && keyCode <= 'Z';
  const bool digit = keyCode >= '0' && keyCode <= '9';
  if (!letter && !digit) return false;
  const QString mark = QStringLiteral("&") + QChar(keyCode);
  for (LiveControl& control : window.Controls()) {
    if (!control.IsLive() || !control.widget->isVisible() || !control.widget->isEnabled()) continue;
    if (CurrentCaption(*control.widget).toUpper().contains(mark)) {
      control.widget->setFocus(Qt::ShortcutFocusReason);
      return true;
    }
  }
  return false;
}

}  // namespace chatmock
