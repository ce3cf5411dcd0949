/*
 * Carries out the window's key, mouse and focus rules over a WindowPort, deciding here what a
 * platform then only carries out. A key down goes through PreprocessKeyDown first, and a key it
 * does not use up is left to RaiseKeyEvent; a left press goes through DecideLeftPress. Every focus
 * move rests on TabSequence, rebuilt from the stored controls on each call, with StepInCycle
 * choosing the next place. ActivationFocus keeps the only state: the control to refocus on
 * reactivation. Any raised event may close the window, so steps after one check IsOpen.
 */
#include "app/window_rules.h"

#include <algorithm>
#include <optional>

#include "app/dispatch.h"
#include "app/kind_properties.h"

namespace chatmock {
namespace {

// An event for a null control goes to the window itself.
std::uint32_t EventTarget(const ControlPeer* control) {
  return control != nullptr ? control->def->id : kWindowItself;
}

// The live and push-button checks come before IsDefaultButton, so a gone control never takes
// Enter.
bool IsLiveDefaultButton(const ControlPeer& control) {
  return control.IsLive() && control.def->kind == ControlKind::PushButton && control.IsDefaultButton();
}

// The first such button in stored order, not tab order; null when there is none.
ControlPeer* FirstDefaultButton(WindowPort& window) {
  for (ControlPeer* control : window.StoredControls()) {
    if (IsLiveDefaultButton(*control)) return control;
  }
  return nullptr;
}

// The facts are gathered here and DecideEnter picks the action; true means Enter was used up. The
// two click cases use focused and firstDefault, whose non-null state the flags pass to
// DecideEnter.
bool PressEnter(WindowPort& window, ControlPeer* focused) {
  ControlPeer* firstDefault = FirstDefaultButton(window);
  const EnterSituation situation{
      .focusedClaimsEnter = focused != nullptr && ClaimsKey(focused->def->kind, keys::kEnter),
      .focusedIsDefaultButton = focused != nullptr && IsLiveDefaultButton(*focused),
      .enterMovesFocus = window.Def().enterMovesFocus,
      .windowHasDefaultButton = firstDefault != nullptr,
  };
  switch (DecideEnter(situation)) {
    case EnterAction::PassOn: return false;
    case EnterAction::ClickFocused: RaiseEvent(focused->def->id, events::kClicked); return true;
    case EnterAction::MoveFocus: MoveFocusInTabOrder(window, true); return true;
    case EnterAction::ClickFirstDefault: RaiseEvent(firstDefault->def->id, events::kClicked); return true;
  }
  // Reached only for a value outside the four enumerated actions.
  return false;
}

bool IsRadioOf(const ControlPeer& control, std::uint32_t parent) {
  return control.def->kind == ControlKind::RadioBox && control.def->parent == parent;
}

// The arrow moves the check to the next or previous radio box of the same
// parent in tab order, which then gets the focus.
bool SwitchRadioBox(WindowPort& window, ControlPeer& from, bool forward) {
  // The candidates are the tab sequence cut down to radio boxes of the same parent, so a hidden or
  // disabled box is never the target. When `from` is not among them, the arrow is not used up.
  const std::uint32_t parent = from.def->parent;
  std::vector<ControlPeer*> radios = TabSequence(window);
  std::erase_if(radios, [parent](const ControlPeer* c) { return !IsRadioOf(*c, parent); });
  const auto it = std::find(radios.begin(), radios.end(), &from);
  if (it == radios.end()) return false;
  ControlPeer* to = radios[StepInCycle(radios.size(), static_cast<std::size_t>(it - radios.begin()), forward)];
  // Every radio box of the parent goes off, tab stop or not, before the new
  // one goes on; writing the Checked row raises nothing.
  for (ControlPeer* radio : window.StoredControls()) {
    // Clearing walks all stored controls rather than the filtered list, so boxes outside the tab
    // sequence go off too.
    if (radio->IsLive() && IsRadioOf(*radio, parent)) radio->WriteOwn(props::radio_box::kChecked, RawInput{.number = 0, .bytes = {}});
  }
  to->WriteOwn(props::radio_box::kChecked, RawInput{.number = 1, .bytes = {}});
  RaiseEvent(to->def->id, events::kClicked);
  // The Clicked handler may have closed the window or removed the box, so both are checked before
  // focusing.
  if (window.IsOpen() && to->IsLive()) to->TakeFocus(FocusCause::Tab);
  return true;
}

// The first match in stored order wins. Only live, shown and enabled controls of a kind that takes
// mnemonic focus qualify.
bool PickMnemonic(WindowPort& window, int virtualKey) {
  for (ControlPeer* control : window.StoredControls()) {
    if (!control->IsLive() || !TakesMnemonicFocus(control->def->kind)) continue;
    if (!control->IsShown() || !control->IsEnabled()) continue;
    if (CaptionMarksKey(control->Caption(), virtualKey)) {
      control->TakeFocus(FocusCause::Mnemonic);
      return true;
    }
  }
  return false;
}

}  // namespace

bool DragsWindow(ControlKind kind) { return kind == ControlKind::PictureBox || kind == ControlKind::Label; }

bool ClaimsKey(ControlKind kind, int keyCode) {
  // Only Enter is ever claimed, and only by rich edits. The multi-line setting comes from the rich
  // edit defaults, so it holds for every rich edit alike.
  return keyCode == keys::kEnter && kind == ControlKind::RichEdit && RichEditDefaults().allowMultiLines;
}

std::vector<ControlPeer*> TabSequence(WindowPort& window) {
  std::vector<ControlPeer*> candidates;
  for (ControlPeer* control : window.StoredControls()) {
    if (!control->IsLive() || !MayTakeTabStop(*control->def)) continue;
    if (!control->IsShown() || !control->IsEnabled()) continue;
    candidates.push_back(control);
  }
  return InTabOrder(std::move(candidates));
}

void FocusFirstInTabOrder(WindowPort& window) {
  const std::vector<ControlPeer*> sequence = TabSequence(window);
  if (!sequence.empty()) sequence.front()->TakeFocus(FocusCause::Activation);
}

void MoveFocusInTabOrder(WindowPort& window, bool forward) {
  const std::vector<ControlPeer*> sequence = TabSequence(window);
  if (sequence.empty()) return;
  // When the focus is on no control of the sequence (none, or one that cannot tab), `at` stays
  // empty and StepInCycle picks the starting place.
  const auto it = std::find(sequence.begin(), sequence.end(), window.FocusedControl());
  std::optional<std::size_t> at;
  if (it != sequence.end()) at = static_cast<std::size_t>(it - sequence.begin());
  sequence[StepInCycle(sequence.size(), at, forward)]->TakeFocus(forward ? FocusCause::Tab : FocusCause::Backtab);
}

void RestoreFocus(WindowPort& window, ControlPeer* saved) {
  // Unlike TabSequence, this does not require the saved control to be enabled.
  if (saved != nullptr && saved->IsLive() && saved->IsShown()) {
    saved->TakeFocus(FocusCause::Activation);
  } else {
    FocusFirstInTabOrder(window);
  }
}

bool PreprocessKeyDown(WindowPort& window, ControlPeer* target, int keyCode) {
  ControlPeer* focused = window.FocusedControl();
  // A claimed key skips every rule below, so Enter in a multi-line rich edit never clicks a
  // default button.
  if (focused != nullptr && ClaimsKey(focused->def->kind, keyCode)) return false;
  switch (keyCode) {
    case keys::kEscape:
      if (!window.Def().escCloses) return false;
      // The query-close handler may refuse; the Esc counts as used either way.
      window.Close();
      return true;
    case keys::kTab:
    // Shift+Tab arrives as the Tab code plus the Shift bit.
    case keys::kTab + keys::kShift:
      MoveFocusInTabOrder(window, keyCode == keys::kTab);
      return true;
    case keys::kEnter:
      return PressEnter(window, focused);
    default:
      break;
  }
  if (IsBareArrow(keyCode)) {
    // The arrows matter only when the key's target is a radio box; otherwise the key is left for
    // delivery.
    if (target == nullptr || target->def->kind != ControlKind::RadioBox) return false;
    return SwitchRadioBox(window, *target, ArrowGoesForward(keyCode));
  }
  // The mask strips the modifier bits, so the caption is compared with the bare virtual key.
  if (IsMnemonicKey(keyCode)) return PickMnemonic(window, keyCode & keys::kVirtualKeyMask);
  return false;
}

bool RaiseKeyEvent(const ControlPeer* target, bool down) {
  return ConsumedBy(RaiseEvent(EventTarget(target), down ? events::kKeyDown : events::kKeyUp));
}

bool RaiseCharacterEvent(const ControlPeer* target) {
  return ConsumedBy(RaiseEvent(EventTarget(target), events::kCharacter));
}

LeftPressAction DecideLeftPress(const WindowDef& window, const ControlPeer* pressed, bool onBackground) {
  if (!window.dragAnywhere) return LeftPressAction::RaiseEvents;
  // With dragAnywhere set, a press over no control moves the window only when it lies on the
  // background.
  if (pressed == nullptr) return onBackground ? LeftPressAction::MoveWindow : LeftPressAction::RaiseEvents;
  return DragsWindow(pressed->def->kind) ? LeftPressAction::MoveWindowAndConsume : LeftPressAction::RaiseEvents;
}

bool RaiseMouseEvent(WindowPort& window, const ControlPeer* pointed, std::int32_t event) {
  // The wheel goes to the focused control, or the window when none has the focus.
  const ControlPeer* target = event == events::kWheel ? window.FocusedControl() : pointed;
  return ConsumedBy(RaiseEvent(EventTarget(target), event));
}

bool RaiseStartEvents(const WindowPort& window) {
  for (const std::int32_t event : {events::kCreated, events::kMoved, events::kResized}) {
    // Checked before each event, so no event is raised after a handler closed the window.
    if (!window.IsOpen()) return false;
    RaiseEvent(kWindowItself, event);
  }
  return window.IsOpen();
}

void ActivationFocus::Activated(WindowPort& window) {
  RaiseEvent(kWindowItself, events::kActivated);
  // The first-activation event follows the ordinary one exactly once per ActivationFocus object.
  if (!activatedOnce_) {
    activatedOnce_ = true;
    RaiseEvent(kWindowItself, events::kFirstActivation);
  }
  RaiseEvent(kWindowItself, events::kGotFocus);
  // A null saved_ sends the focus to the first control in tab order.
  if (window.IsOpen()) RestoreFocus(window, saved_);
}

void ActivationFocus::Deactivated(ControlPeer* focused) {
  // A null focused keeps the earlier saved control, so a deactivation while nothing had the focus
  // forgets nothing.
  if (focused != nullptr) saved_ = focused;
  RaiseEvent(kWindowItself, events::kDeactivated);
}

}  // namespace chatmock
