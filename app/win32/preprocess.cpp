#include "app/win32/preprocess.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/dispatch.h"
#include "app/input_rules.h"
#include "app/kind_properties.h"
#include "app/win32/live_control.h"
#include "app/win32/main_window.h"
#include "app/win32/snapshot_commands.h"

namespace chatmock {
namespace {

// The mouse messages that raise a common event, and which. A press on a
// control's frame or scroll bar is a press on the control, as on a widget.
struct MouseMessage {
  UINT message;
  std::int32_t event;
  bool leftPress;
};

constexpr MouseMessage kMouseMessages[] = {
    {WM_LBUTTONDOWN, events::kLeftDown, true},
    {WM_NCLBUTTONDOWN, events::kLeftDown, true},
    {WM_LBUTTONUP, events::kLeftUp, false},
    {WM_NCLBUTTONUP, events::kLeftUp, false},
    {WM_LBUTTONDBLCLK, events::kDoubleClick, false},
    {WM_NCLBUTTONDBLCLK, events::kDoubleClick, false},
    {WM_RBUTTONDOWN, events::kRightDown, false},
    {WM_NCRBUTTONDOWN, events::kRightDown, false},
    {WM_RBUTTONUP, events::kRightUp, false},
    {WM_NCRBUTTONUP, events::kRightUp, false},
    {WM_MOUSEMOVE, events::kMouseMove, false},
    {WM_NCMOUSEMOVE, events::kMouseMove, false},
    {WM_MOUSEWHEEL, events::kWheel, false},
    {WM_MOUSEHWHEEL, events::kWheel, false},
};

const MouseMessage* FindMouseMessage(UINT message) {
  const auto it = std::find_if(std::begin(kMouseMessages), std::end(kMouseMessages),
                               [message](const MouseMessage& m) { return m.message == message; });
  return it == std::end(kMouseMessages) ? nullptr : &*it;
}

bool IsKeyDown(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }
bool IsKeyUp(UINT message) { return message == WM_KEYUP || message == WM_SYSKEYUP; }
bool IsCharacter(UINT message) { return message == WM_CHAR || message == WM_IME_CHAR; }

std::uint32_t EventTarget(const LiveControl* control) {
  return control != nullptr ? control->def->id : kWindowItself;
}

// A control inside a disabled control (a picture box holds several) is
// disabled too, as far as the user can tell.
bool EnabledInside(HWND control, const MainWindow& window) {
  for (HWND w = control; w != nullptr && w != window.Handle(); w = GetParent(w)) {
    if (!IsWindowEnabled(w)) return false;
  }
  return true;
}

// A held key comes again with the key's previous state (bit 30) down.
constexpr LPARAM kKeyWasDown = 0x40000000;
bool IsRepeat(const MSG& message) { return (message.lParam & kKeyWasDown) != 0; }

bool IsHeld(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

int KeyCodeOf(const MSG& message) {
  const int virtualKey = static_cast<int>(message.wParam) & keys::kVirtualKeyMask;
  return FormKeyCode(virtualKey,
                     KeyModifiers{.ctrl = IsHeld(VK_CONTROL), .shift = IsHeld(VK_SHIFT), .alt = IsHeld(VK_MENU)});
}

// Moves the window as a press on a title bar would; returns once the button
// is up again.
void StartWindowMove(MainWindow& window, const MSG& press) {
  ReleaseCapture();
  SendMessageA(window.Handle(), WM_NCLBUTTONDOWN, HTCAPTION,
               MAKELPARAM(static_cast<WORD>(press.pt.x), static_cast<WORD>(press.pt.y)));
}

bool IsDefaultButton(const LiveControl& control) {
  if (control.def->kind != ControlKind::PushButton || !control.IsLive()) return false;
  return (GetWindowLongA(control.hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

std::string CaptionOf(HWND control) {
  const int length = GetWindowTextLengthA(control);
  if (length <= 0) return {};
  std::string caption(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(control, caption.data(), length + 1);
  caption.resize(static_cast<std::size_t>(std::clamp(copied, 0, length)));
  return caption;
}

// Characters reach an ANSI window as code page bytes: a double-byte
// character comes as two WM_CHAR, its lead byte and then its tail byte, and
// a character from the input method as WM_IME_CHAR, which the default
// handling may post again as WM_CHAR. The window sees each character once.
class CharacterCounter {
 public:
  // True when the message carries a character not counted yet.
  bool IsNewCharacter(const MSG& message) {
    if (message.message == WM_IME_CHAR) return true;
    const auto byte = static_cast<BYTE>(message.wParam);
    if (tailFor_ == message.hwnd) {
      tailFor_ = nullptr;
      return false;
    }
    if (repostedFor_ == message.hwnd && !reposted_.empty() && reposted_.front() == byte) {
      reposted_.pop_front();
      return false;
    }
    reposted_.clear();
    if (IsDBCSLeadByte(byte)) tailFor_ = message.hwnd;
    return true;
  }

  // The tail byte of a character whose lead byte was dropped is dropped too.
  bool DropsTail(const MSG& message) const {
    return message.message == WM_CHAR && tailFor_ == message.hwnd && droppedLead_;
  }

  void NoteCounted(const MSG& message, bool dropped) {
    if (message.message == WM_CHAR) {
      droppedLead_ = dropped;
      return;
    }
    // A character from the input method that goes on may come back as bytes.
    if (repostedFor_ != message.hwnd) reposted_.clear();
    repostedFor_ = message.hwnd;
    if (dropped) return;
    const auto character = static_cast<WORD>(message.wParam);
    if (HIBYTE(character) != 0) reposted_.push_back(HIBYTE(character));
    reposted_.push_back(LOBYTE(character));
  }

  // A key going down comes after every byte posted before it.
  void NoteKeyDown() {
    tailFor_ = nullptr;
    reposted_.clear();
  }

 private:
  HWND tailFor_ = nullptr;
  bool droppedLead_ = false;
  HWND repostedFor_ = nullptr;
  std::deque<BYTE> reposted_;
};

CharacterCounter& Characters() {
  static CharacterCounter counter;
  return counter;
}

bool PreprocessMouse(MainWindow& window, LiveControl* control, const MSG& message,
                     const MouseMessage& mouse) {
  if (mouse.leftPress && window.Def().dragAnywhere) {
    if (control == nullptr && message.hwnd == window.Handle()) {
      // The background: moves the window like a title bar, and the press goes
      // on to the window without raising anything.
      StartWindowMove(window, message);
      return false;
    }
    if (control != nullptr && DragsWindow(control->def->kind)) {
      StartWindowMove(window, message);
      return true;
    }
  }
  // The wheel turns for the control that has the keyboard focus.
  const LiveControl* target = mouse.event == events::kWheel ? window.ControlOfWindow(GetFocus()) : control;
  return ConsumedBy(RaiseEvent(EventTarget(target), mouse.event));
}

bool PressEnter(MainWindow& window, LiveControl* focused) {
  LiveControl* firstDefault = nullptr;
  for (LiveControl& candidate : window.Controls()) {
    if (IsDefaultButton(candidate)) {
      firstDefault = &candidate;
      break;
    }
  }
  const EnterSituation situation{
      .focusedClaimsEnter = focused != nullptr && ClaimsKey(focused->def->kind, keys::kEnter),
      .focusedIsDefaultButton = focused != nullptr && IsDefaultButton(*focused),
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

bool SwitchRadioBox(MainWindow& window, LiveControl& from, bool forward) {
  std::vector<LiveControl*> radios;
  for (LiveControl* candidate : window.TabSequence()) {
    if (candidate->def->kind == ControlKind::RadioBox && candidate->def->parent == from.def->parent) {
      radios.push_back(candidate);
    }
  }
  const auto it = std::find(radios.begin(), radios.end(), &from);
  if (it == radios.end()) return false;
  LiveControl* to =
      radios[StepInCycle(radios.size(), static_cast<std::size_t>(it - radios.begin()), forward)];
  // Every radio box of the parent goes off, tab stop or not, before the new one goes on.
  for (LiveControl& radio : window.Controls()) {
    if (radio.IsLive() && radio.def->kind == ControlKind::RadioBox && radio.def->parent == from.def->parent) {
      SendMessageA(radio.hwnd, BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }
  SendMessageA(to->hwnd, BM_SETCHECK, BST_CHECKED, 0);
  RaiseEvent(to->def->id, events::kClicked);
  if (to->IsLive()) SetFocus(to->hwnd);
  return true;
}

bool PickMnemonic(MainWindow& window, int virtualKey) {
  for (LiveControl& control : window.Controls()) {
    if (!control.IsLive() || !HasCaption(control.def->kind)) continue;
    if (!IsWindowVisible(control.hwnd) || !EnabledInside(control.hwnd, window)) continue;
    if (CaptionMarksKey(CaptionOf(control.hwnd), virtualKey)) {
      SetFocus(control.hwnd);
      return true;
    }
  }
  return false;
}

// Esc, Tab, Enter, the radio arrows and mnemonics; true when the key was used up.
bool PreprocessKeyDown(MainWindow& window, LiveControl* control, const MSG& message) {
  const int code = KeyCodeOf(message);
  LiveControl* focused = window.ControlOfWindow(GetFocus());
  if (focused != nullptr && ClaimsKey(focused->def->kind, code)) return false;
  switch (code) {
    case keys::kEscape:
      if (!window.Def().escCloses) return false;
      window.RequestClose();  // the window may be gone from here on
      return true;
    case keys::kTab:
    case keys::kTab + keys::kShift:
      window.MoveFocusInTabOrder(code == keys::kTab);
      return true;
    case keys::kEnter:
      return PressEnter(window, focused);
    default:
      break;
  }
  if (IsBareArrow(code)) {
    if (control == nullptr || control->def->kind != ControlKind::RadioBox) return false;
    return SwitchRadioBox(window, *control, ArrowGoesForward(code));
  }
  if (code & keys::kAlt) return PickMnemonic(window, code & keys::kVirtualKeyMask);
  return false;
}

bool PreprocessCharacter(LiveControl* control, const MSG& message) {
  CharacterCounter& characters = Characters();
  if (characters.DropsTail(message)) {
    characters.IsNewCharacter(message);
    return true;
  }
  if (!characters.IsNewCharacter(message)) return false;
  const bool dropped = ConsumedBy(RaiseEvent(EventTarget(control), events::kCharacter));
  characters.NoteCounted(message, dropped);
  return dropped;
}

}  // namespace

bool PreprocessMessage(const MSG& message) {
  const MouseMessage* mouse = FindMouseMessage(message.message);
  const UINT type = message.message;
  if (mouse == nullptr && !IsKeyDown(type) && !IsKeyUp(type) && !IsCharacter(type)) return false;
  MainWindow* window = MainWindowOf(message.hwnd);
  if (window == nullptr) return false;
  LiveControl* control = window->ControlOfWindow(message.hwnd);
  if (mouse != nullptr) return PreprocessMouse(*window, control, message, *mouse);

  if (!EnabledInside(message.hwnd, *window)) return false;
  if (IsCharacter(type)) return PreprocessCharacter(control, message);
  if (IsKeyDown(type)) {
    Characters().NoteKeyDown();
    if (PreprocessKeyDown(*window, control, message)) return true;
  }
  if (ConsumedBy(RaiseEvent(EventTarget(control), IsKeyDown(type) ? events::kKeyDown : events::kKeyUp))) return true;
  // The snapshot keys raise the key-down event as any key does and are then
  // the window's: no control gets them.
  return IsKeyDown(type) && HandleSnapshotKey(*window, KeyCodeOf(message), IsRepeat(message));
}

}  // namespace chatmock
