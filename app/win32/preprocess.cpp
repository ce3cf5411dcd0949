#include "app/win32/preprocess.h"

#include <algorithm>
#include <cstdint>
#include <deque>

#include <windowsx.h>

#include "app/dispatch.h"
#include "app/window_rules.h"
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
  SendMessageW(window.Handle(), WM_NCLBUTTONDOWN, HTCAPTION,
               MAKELPARAM(static_cast<WORD>(press.pt.x), static_cast<WORD>(press.pt.y)));
}

// Characters reach a wide window as UTF-16 units: one WM_CHAR each, but a
// character outside the basic plane comes as two, its high surrogate and
// then its low one. A character from the input method comes as WM_IME_CHAR,
// which the default handling posts again as WM_CHAR. The window sees each
// character once, as the Qt program does; the second half of a character
// whose first half was dropped is dropped too.
class CharacterCounter {
 public:
  enum class Unit { NewCharacter, SecondHalf, Reposted };

  Unit Classify(const MSG& message) {
    const auto unit = static_cast<wchar_t>(message.wParam);
    if (message.message == WM_CHAR) {
      if (repostedFor_ == message.hwnd && !reposted_.empty() && reposted_.front() == unit) {
        reposted_.pop_front();
        return Unit::Reposted;
      }
      reposted_.clear();
    }
    // A low half raises nothing of its own, as in the Qt program, paired or not.
    return IS_LOW_SURROGATE(unit) ? Unit::SecondHalf : Unit::NewCharacter;
  }

  bool FirstHalfDropped(const MSG& message) const {
    return firstHalfFor_ == message.hwnd && firstHalfDropped_;
  }

  void NoteSeen(const MSG& message, bool dropped) {
    const auto unit = static_cast<wchar_t>(message.wParam);
    firstHalfFor_ = IS_HIGH_SURROGATE(unit) ? message.hwnd : nullptr;
    firstHalfDropped_ = dropped;
    if (message.message != WM_IME_CHAR) return;
    // A unit from the input method that goes on comes back as WM_CHAR.
    if (repostedFor_ != message.hwnd) reposted_.clear();
    repostedFor_ = message.hwnd;
    if (!dropped) reposted_.push_back(unit);
  }

  // A key going down comes after every unit posted before it.
  void NoteKeyDown() {
    firstHalfFor_ = nullptr;
    reposted_.clear();
  }

 private:
  HWND firstHalfFor_ = nullptr;
  bool firstHalfDropped_ = false;
  HWND repostedFor_ = nullptr;
  std::deque<wchar_t> reposted_;
};

CharacterCounter& Characters() {
  static CharacterCounter counter;
  return counter;
}

// A press outside the client area of the window it is addressed to came
// only through that window's capture (the picture button holds it while the
// pointer is over it): it is no press on that window, which passes it on to
// the window under the point.
bool IsCapturedPressOutside(const MSG& message) {
  if (message.message != WM_LBUTTONDOWN && message.message != WM_RBUTTONDOWN &&
      message.message != WM_LBUTTONDBLCLK) {
    return false;
  }
  RECT client{};
  GetClientRect(message.hwnd, &client);
  const POINT at{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
  return !PtInRect(&client, at);
}

bool PreprocessMouse(MainWindow& window, LiveControl* control, const MSG& message,
                     const MouseMessage& mouse) {
  if (IsCapturedPressOutside(message)) return false;
  if (mouse.leftPress) {
    switch (DecideLeftPress(window.Def(), control, message.hwnd == window.Handle())) {
      case LeftPressAction::MoveWindow: StartWindowMove(window, message); return false;
      case LeftPressAction::MoveWindowAndConsume: StartWindowMove(window, message); return true;
      case LeftPressAction::RaiseEvents: break;
    }
  }
  return RaiseMouseEvent(window, control, mouse.event);
}

bool PreprocessCharacter(LiveControl* control, const MSG& message) {
  CharacterCounter& characters = Characters();
  bool dropped = false;
  switch (characters.Classify(message)) {
    case CharacterCounter::Unit::Reposted: return false;
    case CharacterCounter::Unit::SecondHalf: dropped = characters.FirstHalfDropped(message); break;
    case CharacterCounter::Unit::NewCharacter: dropped = RaiseCharacterEvent(control); break;
  }
  characters.NoteSeen(message, dropped);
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

  if (control != nullptr && !control->IsEnabled()) return false;
  if (IsCharacter(type)) return PreprocessCharacter(control, message);
  if (IsKeyDown(type)) {
    Characters().NoteKeyDown();
    if (PreprocessKeyDown(*window, control, KeyCodeOf(message))) return true;
  }
  if (RaiseKeyEvent(control, IsKeyDown(type))) return true;
  // The commands' keys raise the key-down event as any key does and are
  // then the window's: no control gets them.
  return IsKeyDown(type) && RunCommandKey(*window, KeyCodeOf(message), IsRepeat(message));
}

}  // namespace chatmock
