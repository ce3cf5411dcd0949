/*
 * Pure rules that every platform's key pre-processing calls: FormKeyCode turns a virtual key and
 * the held modifiers into the window's key code, and the other tests read either such codes or
 * control definitions. None keeps state, so they can be called in any order.
 */
#include "app/input_rules.h"

namespace chatmock {
namespace {

// Covers the unsided modifier keys from Shift to Alt and the sided range from left Shift to right
// Alt.
bool IsModifierKey(int virtualKey) {
  return (virtualKey >= keys::kShiftKey && virtualKey <= keys::kAltKey) ||
         (virtualKey >= keys::kLeftShiftKey && virtualKey <= keys::kRightAltKey);
}

// The keypad's keys that stand for main keyboard keys, as those keys.
int MainKeyboardKey(int virtualKey) {
  // A pad digit keeps its offset: pad 7 (0x67) becomes 0x30 + (0x67 - 0x60) = 0x37, the main
  // keyboard's 7.
  if (virtualKey >= keys::kPadDigit0 && virtualKey <= keys::kPadDigit9) {
    return keys::kDigit0 + (virtualKey - keys::kPadDigit0);
  }
  switch (virtualKey) {
    case keys::kPadMinus: return keys::kMinus;
    case keys::kPadDecimal: return keys::kPeriod;
    case keys::kPadDivide: return keys::kSlash;
    default: return virtualKey;
  }
}

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

int FormKeyCode(int virtualKey, KeyModifiers held) {
  int code = MainKeyboardKey(virtualKey);
  // Pressing Shift alone gives 0x10, not 0x10 + 0x4000 = 0x4010.
  if (IsModifierKey(virtualKey)) return code;
  // Ctrl+Shift+A gives 0x41 + 0x2000 + 0x4000 = 0x6041.
  if (held.ctrl) code += keys::kCtrl;
  if (held.shift) code += keys::kShift;
  if (held.alt) code += keys::kAlt;
  return code;
}

// Any modifier flag lifts a code far above kDown (0x28), so only the four bare arrows fall in this
// range.
bool IsBareArrow(int keyCode) { return keyCode >= keys::kLeft && keyCode <= keys::kDown; }

bool ArrowGoesForward(int keyCode) { return keyCode == keys::kRight || keyCode == keys::kDown; }

// The checks run in priority order. A control that claims Enter keeps it even when it is the
// default button, and the window's default button is clicked only when Enter does not move the
// focus.
EnterAction DecideEnter(const EnterSituation& situation) {
  if (situation.focusedClaimsEnter) return EnterAction::PassOn;
  if (situation.focusedIsDefaultButton) return EnterAction::ClickFocused;
  if (situation.enterMovesFocus) return EnterAction::MoveFocus;
  if (situation.windowHasDefaultButton) return EnterAction::ClickFirstDefault;
  return EnterAction::PassOn;
}

std::size_t StepInCycle(std::size_t count, std::optional<std::size_t> at, bool forward) {
  // No position, or one past the end, restarts the cycle at its first or last place. Count must be
  // above zero.
  if (!at.has_value() || *at >= count) return forward ? 0 : count - 1;
  // Adding count before subtracting keeps the unsigned step from wrapping: from 0 of 5 places, (0
  // + 5 - 1) % 5 = 4.
  return forward ? (*at + 1) % count : (*at + count - 1) % count;
}

bool HasCaption(ControlKind kind) {
  switch (kind) {
    case ControlKind::TransparentLabel:
    case ControlKind::Label:
    case ControlKind::PushButton:
    case ControlKind::RadioBox: return true;
    default: return false;
  }
}

bool TakesMnemonicFocus(ControlKind kind) {
  return HasCaption(kind) && kind != ControlKind::Label && kind != ControlKind::TransparentLabel;
}

// Alt+M is 0x804D, whose flags are exactly kAlt. Ctrl+Alt+M carries 0xA000 in the mask and fails.
bool IsMnemonicKey(int keyCode) { return (keyCode & keys::kModifierMask) == keys::kAlt; }

bool CaptionMarksKey(std::string_view caption, int virtualKey) {
  const bool letter = virtualKey >= keys::kLetterA && virtualKey <= keys::kLetterZ;
  const bool digit = virtualKey >= keys::kDigit0 && virtualKey <= keys::kDigit9;
  if (!letter && !digit) return false;
  // Letter and digit virtual-key codes equal their uppercase ASCII bytes, so the key compares
  // directly with a caption byte.
  const char wanted = static_cast<char>(virtualKey);
  for (std::size_t at = caption.find('&'); at != std::string_view::npos && at + 1 < caption.size();
       at = caption.find('&', at + 1)) {
    // UpperAscii folds only a to z, so "&s" and "&S" both match the S key.
    if (UpperAscii(caption[at + 1]) == wanted) return true;
  }
  return false;
}

bool MayTakeTabStop(const ControlDef& def) {
  // A picture button never takes part, whatever its flag says.
  return def.tabStop && def.kind != ControlKind::PictureButton;
}

}  // namespace chatmock
