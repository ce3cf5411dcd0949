#pragma once
// The window's input and focus rules, over a platform's window port: what
// a key does ahead of delivery (Esc, Tab, Enter, the radio arrows,
// mnemonics), which events it and the mouse raise and whether their
// handlers used the input up, the tab sequence and moving the focus in it,
// and where the focus goes when the window is activated again.
//
// A platform turns its native input into key codes (app/input_rules.h) and
// mouse events, calls these, and carries out what they return.

#include <cstdint>
#include <vector>

#include "app/input_rules.h"
#include "app/window_port.h"

namespace chatmock {

// Picture boxes and labels drag the window when pressed.
bool DragsWindow(ControlKind kind);
// Whether a control needs a key (a code of the window's pre-processing) for
// itself: a multi-line box takes Enter; no control takes any other key.
bool ClaimsKey(ControlKind kind, int keyCode);

// Live, shown and enabled controls that may take a tab stop, in tab order.
std::vector<ControlPeer*> TabSequence(WindowPort& window);
void FocusFirstInTabOrder(WindowPort& window);
// Tab (forward) or Shift+Tab from the control that has the focus.
void MoveFocusInTabOrder(WindowPort& window, bool forward);
// The focus back on `saved` when it is live and shown, else on the first
// control in tab order: a hidden control (a caption editor that closed
// meanwhile) would swallow what the user types.
void RestoreFocus(WindowPort& window, ControlPeer* saved);

// A key going down, ahead of the common key event: Esc, Tab, Enter, the
// bare arrows on a radio box and Alt with a caption's mnemonic. True when
// the key was used up. `target` is the control the key is for (null for
// the window itself); the window may be gone on return.
bool PreprocessKeyDown(WindowPort& window, ControlPeer* target, int keyCode);
// The common key-down or key-up event of the target; true when its handler
// used the key up.
bool RaiseKeyEvent(const ControlPeer* target, bool down);
// The character event of the target, once per character a key gives; true
// when its handler dropped the character.
bool RaiseCharacterEvent(const ControlPeer* target);

// What a press of the left button does before any event is raised.
enum class LeftPressAction {
  RaiseEvents,           // an ordinary press
  MoveWindow,            // the background: the window moves, the press goes on to it unraised
  MoveWindowAndConsume,  // a control that drags the window: it moves, the control never sees the press
};
// `pressed` is the control under the pointer; null with `onBackground` for
// the window's own background.
LeftPressAction DecideLeftPress(const WindowDef& window, const ControlPeer* pressed, bool onBackground);

// A common mouse event (events::kLeftDown ... kWheel) for the control under
// the pointer; the wheel turns for the control that has the focus. True
// when the handler used the input up.
bool RaiseMouseEvent(WindowPort& window, const ControlPeer* pointed, std::int32_t event);

// A newly loaded window's created, moved and resized events, before it is
// first shown; false when a handler closed the window meanwhile.
bool RaiseStartEvents(const WindowPort& window);

// A window's activation: its events each time, the first-activation event
// once, and the focus back where it was when the window last lost it.
class ActivationFocus {
 public:
  void Activated(WindowPort& window);
  // `focused` is the control that had the focus as the window lost it.
  void Deactivated(ControlPeer* focused);
  // The window and its controls are gone.
  void Forget() { saved_ = nullptr; }

 private:
  bool activatedOnce_ = false;
  ControlPeer* saved_ = nullptr;
};

}  // namespace chatmock
