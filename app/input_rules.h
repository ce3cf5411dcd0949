#pragma once
// The rules of the window's input pre-processing that hold on every
// platform: how a key code is formed, what Enter does, which box an arrow
// or Tab goes to, which caption marks a mnemonic, and the tab order.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "app/definition.h"

namespace chatmock {

// Key codes as the window sees them: virtual-key codes with 0x2000 added for
// Ctrl, 0x4000 for Shift and 0x8000 for Alt.
namespace keys {
inline constexpr int kCtrl = 0x2000, kShift = 0x4000, kAlt = 0x8000;
// The virtual-key code without the Ctrl, Shift and Alt flags.
inline constexpr int kVirtualKeyMask = 0xFF;
inline constexpr int kModifierMask = kCtrl | kShift | kAlt;

inline constexpr int kTab = 0x09, kEnter = 0x0D, kEscape = 0x1B, kSpace = 0x20;
inline constexpr int kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;
inline constexpr int kDigit0 = 0x30, kDigit9 = 0x39, kLetterA = 0x41, kLetterZ = 0x5A;
inline constexpr int kF1 = 0x70;
inline constexpr int kMinus = 0xBD, kPeriod = 0xBE, kSlash = 0xBF;

// The numeric keypad's keys that count as keys of the main keyboard.
inline constexpr int kPadDigit0 = 0x60, kPadDigit9 = 0x69, kPadMinus = 0x6D, kPadDecimal = 0x6E,
                     kPadDivide = 0x6F;

// The modifier keys themselves, either side or unsided.
inline constexpr int kShiftKey = 0x10, kCtrlKey = 0x11, kAltKey = 0x12;
inline constexpr int kLeftShiftKey = 0xA0, kRightAltKey = 0xA5;
}  // namespace keys

struct KeyModifiers {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};

// The window's key code for a key going down: the keypad's digits, minus,
// decimal point and divide count as the main keyboard's, then a flag per
// modifier held. A modifier key itself adds no flag.
int FormKeyCode(int virtualKey, KeyModifiers held);

// Only the bare arrow keys: with Ctrl, Shift or Alt the code is another one.
bool IsBareArrow(int keyCode);
// Right and down go to the next box, left and up to the previous one.
bool ArrowGoesForward(int keyCode);

// What Enter does when it reaches the window's pre-processing.
enum class EnterAction {
  PassOn,             // an ordinary key for the focused control
  ClickFocused,       // the focused default push button is clicked
  MoveFocus,          // the focus moves on as for Tab
  ClickFirstDefault,  // the first default push button in stored order is clicked
};

struct EnterSituation {
  bool focusedClaimsEnter;
  bool focusedIsDefaultButton;
  bool enterMovesFocus;  // the window's setting
  bool windowHasDefaultButton;
};

EnterAction DecideEnter(const EnterSituation& situation);

// The place one step on from `at` in a cycle of `count` places (count > 0).
// From no place, forward starts at the first and backward at the last.
std::size_t StepInCycle(std::size_t count, std::optional<std::size_t> at, bool forward);

// Kinds whose caption can hold a mnemonic mark.
bool HasCaption(ControlKind kind);
// Kinds a mnemonic can give the focus to: a caption and input to take. A
// label shows its caption but takes no input, and its caption can be
// anything a user typed into its editor.
bool TakesMnemonicFocus(ControlKind kind);
// Alt alone with the key; with Ctrl too (AltGr) or Shift it is another key.
bool IsMnemonicKey(int keyCode);
// Whether the key (a virtual-key code without flags) is a letter or digit
// and the caption holds an ampersand directly before it, in either case.
// The caption is code page or UTF-8 bytes: neither uses the ampersand's
// byte inside a longer character, so the byte after one starts a character.
bool CaptionMarksKey(std::string_view caption, int virtualKey);

// Whether a control of this definition can ever be a tab stop; the platform
// adds whether it is visible and enabled now.
bool MayTakeTabStop(const ControlDef& def);

// The candidates, given in stored order, in tab order: by tab-order value,
// equal values in reverse stored order. Control is anything with def->tabOrder.
template <class Control>
std::vector<Control*> InTabOrder(std::vector<Control*> storedOrder) {
  std::reverse(storedOrder.begin(), storedOrder.end());
  std::stable_sort(storedOrder.begin(), storedOrder.end(),
                   [](const Control* a, const Control* b) { return a->def->tabOrder < b->def->tabOrder; });
  return storedOrder;
}

}  // namespace chatmock
