// The window's input and focus rules over the fake window: the decisions
// each platform's window carries out, checked without a toolkit.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/control_ref.h"
#include "app/dispatch.h"
#include "app/kind_properties.h"
#include "app/window_rules.h"
#include "tests/support/event_recorder.h"
#include "tests/support/fake_window.h"

namespace chatmock::testing_support {
namespace {

using namespace controls;
using Raised = std::vector<RaisedEvent>;

// Each test gets a fresh fake window and recorder. The destructor unbinds every handler so none
// carries into the next test.
class WindowRulesTest : public ::testing::Test {
 protected:
  ~WindowRulesTest() override { UnbindAllHandlers(); }

  FakeControl& Control(ControlRef ref) { return window_.Control(ref); }
  void Focus(ControlRef ref) { window_.MoveFocus(&Control(ref)); }
  // Returns 0 when nothing has the focus, so a missing focus compares unequal to any control id.
  std::uint32_t FocusedId() { return window_.Focused() != nullptr ? window_.Focused()->def->id : 0; }
  // Any non-zero Checked counts as checked.
  bool Checked(ControlRef radio) { return Control(radio).Own(props::radio_box::kChecked).number != 0; }

  FakeWindow window_;
  EventRecorder log_;
};

// Tab moves forward and Shift+Tab backward, wrapping at the ends. Disabled and destroyed controls
// are skipped, and a focus outside the sequence restarts from the first stop.
TEST_F(WindowRulesTest, TabAndShiftTabCycleThroughTheShownEnabledStops) {
  // 编辑框3 is disabled and 编辑框5 destroyed, so both must be stepped over.
  Control(编辑框3).SetEnabled(false);
  Control(编辑框5).Destroy();
  struct Step {
    std::optional<ControlRef> from;  // none: no control has the focus
    int key;
    ControlRef to;
  };
  const Step steps[] = {
      {std::nullopt, keys::kTab, 超级编辑框1},
      {std::nullopt, keys::kTab + keys::kShift, 按钮1},
      {编辑框2, keys::kTab, 单选框1},  // past the disabled 编辑框3
      {编辑框4, keys::kTab, 按钮1},    // past the gone 编辑框5
      {按钮1, keys::kTab, 超级编辑框1},
      {超级编辑框1, keys::kTab + keys::kShift, 按钮1},
      {透明标签6, keys::kTab, 超级编辑框1},  // not in the sequence: from the start
  };
  for (const Step& step : steps) {
    window_.MoveFocus(step.from ? &Control(*step.from) : nullptr);
    // True means the key was used up by the window rule.
    EXPECT_TRUE(PreprocessKeyDown(window_, window_.Focused(), step.key));
    EXPECT_EQ(FocusedId(), step.to.control) << std::hex << (step.from ? step.from->control : 0) << " key " << step.key;
    // The newly focused control records why it got the focus: Tab, or Backtab for Shift+Tab.
    EXPECT_EQ(Control(step.to).LastFocusCause(), step.key == keys::kTab ? FocusCause::Tab : FocusCause::Backtab);
  }
}

// Only plain Escape closes the window, and only when its definition allows it.
TEST_F(WindowRulesTest, EscClosesOnlyWhereTheWindowSaysSo) {
  // Shift+Escape counts as another key: it is not used up, and the window stays open.
  EXPECT_FALSE(PreprocessKeyDown(window_, nullptr, keys::kEscape + keys::kShift));  // another key
  EXPECT_TRUE(window_.IsOpen());
  EXPECT_TRUE(PreprocessKeyDown(window_, nullptr, keys::kEscape));
  EXPECT_FALSE(window_.IsOpen());

  // A copy of the main definition with escCloses off, so Escape is left alone.
  WindowDef staying = MainWindowDef();
  staying.escCloses = false;
  FakeWindow other(staying);
  EXPECT_FALSE(PreprocessKeyDown(other, nullptr, keys::kEscape));
  EXPECT_TRUE(other.IsOpen());
}

// Enter clicks the default button from a single-line box. It is left to the multi-line transcript
// and typing area, and clicks nothing once the button is gone.
TEST_F(WindowRulesTest, EnterClicksTheDefaultButtonUnlessTheFocusedBoxTakesIt) {
  Control(按钮1).SetDefaultButton(true);
  log_.Watch(按钮1, events::kClicked);

  Focus(编辑框4);
  // 编辑框4 does not take Enter, so the default button gets exactly one click.
  EXPECT_TRUE(PreprocessKeyDown(window_, window_.Focused(), keys::kEnter));
  EXPECT_EQ(log_.Count(按钮1, events::kClicked), 1);

  // The transcript and the typing area are multi-line: Enter is theirs.
  Focus(超级编辑框2);
  EXPECT_FALSE(PreprocessKeyDown(window_, window_.Focused(), keys::kEnter));
  // A gone default button clicks nothing.
  Control(按钮1).Destroy();
  Focus(编辑框4);
  // False and still one click: the destroyed button is not clicked.
  EXPECT_FALSE(PreprocessKeyDown(window_, window_.Focused(), keys::kEnter));
  EXPECT_EQ(log_.Count(按钮1, events::kClicked), 1);
}

// Arrows on a radio box move the check, the focus and a Clicked event to the next or previous box,
// wrapping at the ends.
TEST_F(WindowRulesTest, ArrowsOnARadioBoxMoveTheCheckAndTheFocus) {
  log_.Watch(单选框1, events::kClicked);
  log_.Watch(单选框2, events::kClicked);
  FakeControl& peer = Control(单选框1);
  FakeControl& own = Control(单选框2);
  Focus(单选框1);

  // Right from 单选框1 unchecks it, checks 单选框2, focuses it, and raises Clicked only on 单选框2.
  EXPECT_TRUE(PreprocessKeyDown(window_, &peer, keys::kRight));
  EXPECT_FALSE(Checked(单选框1));
  EXPECT_TRUE(Checked(单选框2));
  EXPECT_EQ(window_.Focused(), &own);
  EXPECT_EQ(log_.Events(), (Raised{{单选框2.control, events::kClicked}}));

  // From the last one, down wraps to the first; up goes back.
  EXPECT_TRUE(PreprocessKeyDown(window_, &own, keys::kDown));
  EXPECT_TRUE(Checked(单选框1));
  EXPECT_FALSE(Checked(单选框2));
  // With two boxes, Up from 单选框1 wraps round to 单选框2.
  EXPECT_TRUE(PreprocessKeyDown(window_, &peer, keys::kUp));
  EXPECT_TRUE(Checked(单选框2));

  // Not on another kind, and not with a modifier.
  EXPECT_FALSE(PreprocessKeyDown(window_, &Control(编辑框2), keys::kRight));
  EXPECT_FALSE(PreprocessKeyDown(window_, &own, keys::kRight + keys::kShift));
}

// Alt plus a letter focuses the first shown, enabled control in stored order whose caption marks
// that letter, in either case.
TEST_F(WindowRulesTest, AltPicksTheShownEnabledControlWhoseCaptionMarksTheKey) {
  Control(单选框1).SetCaption("对方发言(&P)");
  Control(单选框2).SetCaption("我方发言(&O)");
  Control(按钮1).SetCaption("读取(&o)");  // stored before 单选框2

  // Alt+P matches the "&P" in 单选框1's caption.
  EXPECT_TRUE(PreprocessKeyDown(window_, nullptr, keys::kAlt + 'P'));
  EXPECT_EQ(FocusedId(), 单选框1.control);
  EXPECT_EQ(Control(单选框1).LastFocusCause(), FocusCause::Mnemonic);

  // The first in stored order that is shown and enabled.
  EXPECT_TRUE(PreprocessKeyDown(window_, nullptr, keys::kAlt + 'O'));
  // "&o" in 按钮1's caption matches Alt+'O', so the marked letter matches in either case; 按钮1 wins
  // by coming first.
  EXPECT_EQ(FocusedId(), 按钮1.control);
  Control(按钮1).SetEnabled(false);
  EXPECT_TRUE(PreprocessKeyDown(window_, nullptr, keys::kAlt + 'O'));
  // With 按钮1 disabled, the next match in stored order, 单选框2, gets the focus.
  EXPECT_EQ(FocusedId(), 单选框2.control);
  Control(单选框2).SetShown(false);
  // With every match disabled or hidden, the key is not used up.
  EXPECT_FALSE(PreprocessKeyDown(window_, nullptr, keys::kAlt + 'O'));

  // The bare letter is an ordinary key.
  window_.MoveFocus(nullptr);
  EXPECT_FALSE(PreprocessKeyDown(window_, nullptr, 'P'));
  EXPECT_EQ(window_.Focused(), nullptr);
}

// Activation raises the window's events and restores the saved focus. It falls back to the first
// tab stop when nothing usable is saved.
TEST_F(WindowRulesTest, ActivationRaisesItsEventsAndPutsTheFocusBack) {
  for (const std::int32_t event : {events::kActivated, events::kFirstActivation, events::kGotFocus,
                                   events::kDeactivated}) {
    log_.Watch(kWindowItself, event);
  }
  // Holds the control saved on deactivation until the next activation.
  ActivationFocus activation;

  // The first activation raises Activated, FirstActivation and GotFocus, and focuses the first tab
  // stop, 超级编辑框1.
  activation.Activated(window_);
  EXPECT_EQ(log_.Events(), (Raised{{kWindowItself, events::kActivated},
                                   {kWindowItself, events::kFirstActivation},
                                   {kWindowItself, events::kGotFocus}}));
  EXPECT_EQ(FocusedId(), 超级编辑框1.control);

  log_.Clear();
  // 编辑框3 is saved; the focus is then cleared so the restore is visible.
  activation.Deactivated(&Control(编辑框3));
  window_.MoveFocus(nullptr);
  activation.Activated(window_);
  // FirstActivation is not raised a second time.
  EXPECT_EQ(log_.Events(), (Raised{{kWindowItself, events::kDeactivated},
                                   {kWindowItself, events::kActivated},
                                   {kWindowItself, events::kGotFocus}}));
  EXPECT_EQ(FocusedId(), 编辑框3.control);
  EXPECT_EQ(Control(编辑框3).LastFocusCause(), FocusCause::Activation);

  // A saved control that has hidden meanwhile (a caption editor that
  // closed) gives way to the first in tab order.
  Control(编辑框6).SetShown(true);
  activation.Deactivated(&Control(编辑框6));
  Control(编辑框6).SetShown(false);
  activation.Activated(window_);
  EXPECT_EQ(FocusedId(), 超级编辑框1.control);

  // Losing the activation with no control focused keeps the saved one.
  activation.Deactivated(&Control(编辑框2));
  // A deactivation with no focused control leaves 编辑框2 as the saved one.
  activation.Deactivated(nullptr);
  activation.Activated(window_);
  EXPECT_EQ(FocusedId(), 编辑框2.control);
}

// With dragAnywhere on, a press on the background moves the window, and a press on a picture box
// or a label moves it and consumes the press. Everything else raises events. With dragAnywhere
// off, every case raises events.
TEST_F(WindowRulesTest, ALeftPressDragsFromTheBackgroundPicturesAndLabels) {
  struct Case {
    std::optional<ControlRef> pressed;  // none: the window's own area
    bool onBackground;
    LeftPressAction action;
  };
  const Case cases[] = {
      {std::nullopt, true, LeftPressAction::MoveWindow},
      {std::nullopt, false, LeftPressAction::RaiseEvents},
      {图片框1, false, LeftPressAction::MoveWindowAndConsume},
      {标签2, false, LeftPressAction::MoveWindowAndConsume},
      {透明标签6, false, LeftPressAction::RaiseEvents},
      {编辑框2, false, LeftPressAction::RaiseEvents},
      {图形按钮1, false, LeftPressAction::RaiseEvents},
  };
  // A copy of the main definition with dragging turned off.
  WindowDef still = MainWindowDef();
  still.dragAnywhere = false;
  for (const Case& c : cases) {
    const ControlPeer* pressed = c.pressed ? &Control(*c.pressed) : nullptr;
    EXPECT_EQ(DecideLeftPress(MainWindowDef(), pressed, c.onBackground), c.action)
        << (pressed ? pressed->def->name : "background");
    EXPECT_EQ(DecideLeftPress(still, pressed, c.onBackground), LeftPressAction::RaiseEvents);
  }
}

TEST_F(WindowRulesTest, CommonEventsGoToTheirTargetAndAFalseResultUsesTheInputUp) {
  // The third argument is the handler's result. A false from the KeyDown handler makes
  // RaiseKeyEvent return true, and a true from the KeyUp handler makes it return false.
  log_.Watch(编辑框2, events::kKeyDown, false);
  log_.Watch(编辑框2, events::kKeyUp, true);
  log_.Watch(kWindowItself, events::kCharacter);
  log_.Watch(超级编辑框2, events::kWheel);
  log_.Watch(图片框1, events::kLeftDown);
  Focus(超级编辑框2);

  EXPECT_TRUE(RaiseKeyEvent(&Control(编辑框2), true));
  EXPECT_FALSE(RaiseKeyEvent(&Control(编辑框2), false));
  // A null target sends the character event to the window itself.
  EXPECT_FALSE(RaiseCharacterEvent(nullptr));
  // The wheel turns for the focused control wherever the pointer is.
  EXPECT_FALSE(RaiseMouseEvent(window_, &Control(图片框1), events::kWheel));
  // The left press goes to the pressed 图片框1 itself.
  EXPECT_FALSE(RaiseMouseEvent(window_, &Control(图片框1), events::kLeftDown));
  EXPECT_EQ(log_.Events(), (Raised{{编辑框2.control, events::kKeyDown},
                                   {编辑框2.control, events::kKeyUp},
                                   {kWindowItself, events::kCharacter},
                                   {超级编辑框2.control, events::kWheel},
                                   {图片框1.control, events::kLeftDown}}));
}

// If a start event's handler closes the window, RaiseStartEvents stops and returns false.
TEST_F(WindowRulesTest, AWindowClosedByAStartEventRaisesNoMore) {
  for (const std::int32_t event : {events::kCreated, events::kMoved, events::kResized}) log_.Watch(kWindowItself, event);
  // Created, Moved and Resized are raised in that order while the window stays open.
  EXPECT_TRUE(RaiseStartEvents(window_));
  EXPECT_EQ(log_.Events(), (Raised{{kWindowItself, events::kCreated},
                                   {kWindowItself, events::kMoved},
                                   {kWindowItself, events::kResized}}));
  log_.Clear();
  // The recorder's watches are dropped so that Created is bound only to the handler that closes
  // the window.
  UnbindAllHandlers();
  BindHandler(kWindowItself, events::kCreated, [this]() -> std::optional<bool> {
    window_.Close();
    return std::nullopt;
  });
  log_.Watch(kWindowItself, events::kMoved);
  // Moved is watched again but never raised, and the Created handler was bound outside the
  // recorder, so the log stays empty.
  EXPECT_FALSE(RaiseStartEvents(window_));
  EXPECT_TRUE(log_.Events().empty());
}


// Alt alone with a letter or digit, and only onto a control that takes
// input: a label shows its caption but takes none, and Ctrl+Alt (AltGr)
// or Shift+Alt with a letter is another key.
struct MnemonicCase {
  const char* label;
  ControlRef marked;  // its caption marks X
  int keyCode;
  // Whether the key must move the focus to the marked control.
  bool picked;
};

// Only Alt with no other modifier picks a control, and only one that takes input; labels never do.
TEST_F(WindowRulesTest, OnlyAltAloneWithTheMarkedKeyPicksAControlThatTakesInput) {
  const MnemonicCase cases[] = {
      {"alt_onto_a_button", 按钮1, keys::kAlt + 'X', true},
      {"alt_onto_a_radio_box", 单选框1, keys::kAlt + 'X', true},
      {"alt_with_a_digit", 按钮1, keys::kAlt + '7', true},
      {"a_label_takes_no_input", 标签2, keys::kAlt + 'X', false},
      {"a_transparent_label_takes_no_input", 透明标签6, keys::kAlt + 'X', false},
      {"ctrl_alt_is_altgr", 按钮1, keys::kCtrl + keys::kAlt + 'X', false},
      {"shift_alt", 按钮1, keys::kShift + keys::kAlt + 'X', false},
      {"ctrl_shift_alt", 按钮1, keys::kCtrl + keys::kShift + keys::kAlt + 'X', false},
  };
  for (const MnemonicCase& c : cases) {
    // The caption marks both X and 7. It is cleared after the case so that a later case cannot
    // match an earlier control.
    Control(c.marked).SetCaption("&X &7");
    Focus(编辑框2);
    EXPECT_EQ(PreprocessKeyDown(window_, window_.Focused(), c.keyCode), c.picked) << c.label;
    // When nothing is picked, the focus stays on 编辑框2.
    EXPECT_EQ(FocusedId(), c.picked ? c.marked.control : 编辑框2.control) << c.label;
    Control(c.marked).SetCaption("");
  }
}

}  // namespace
}  // namespace chatmock::testing_support
