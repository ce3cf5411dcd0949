// The window's input and focus rules over a port that answers from plain
// data: the same decisions each platform's window carries out.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/control_ref.h"
#include "app/dispatch.h"
#include "app/kind_properties.h"
#include "app/window_rules.h"

namespace chatmock {
namespace {

using namespace controls;

// A peer run from plain fields: tests flip live, shown, enabled and isDefault to steer the rules,
// and checked records what the rules wrote to a radio box; by default a control is live, shown,
// enabled and unchecked.
struct FakeControl : ControlPeer {
  bool live = true;
  bool shown = true;
  bool enabled = true;
  bool checked = false;
  bool isDefault = false;
  std::string caption;
  // Where the window keeps what has the focus, and why it got it.
  ControlPeer** focusedSlot = nullptr;
  FocusCause* lastCause = nullptr;

  bool IsLive() const override { return live; }
  ControlPlace Place() const override { return {}; }
  void SetPlace(const ControlPlace&) override {}
  void SetShown(bool show) override { shown = show; }
  void SetEnabled(bool enable) override { enabled = enable; }
  // Always false: the tests follow the focus through the window's focused pointer instead.
  bool HasFocus() const override { return false; }
  // Writes this control and the cause through the window's two slots, so a test can check both who
  // got the focus and why; both pointers must be set first, which the FakeWindow constructor does
  // for every control.
  void TakeFocus(FocusCause cause) override {
    *focusedSlot = this;
    *lastCause = cause;
  }
  bool IsShown() const override { return shown; }
  bool IsEnabled() const override { return enabled; }
  std::string Caption() const override { return caption; }
  bool IsDefaultButton() const override { return isDefault; }

  RawValue ReadOwn(PropertyIndex) const override { return {}; }
  // Only a radio box's checked property is kept, so the arrow test can see which box the rules
  // checked; any nonzero number counts as checked.
  void WriteOwn(PropertyIndex index, const RawInput& value) override {
    if (def->kind == ControlKind::RadioBox && index == props::radio_box::kChecked) checked = value.number != 0;
  }
  KindCommands* Commands() override { return nullptr; }
};

// The window's controls as stored, shown as stored; what the rules do to it
// is kept for the test to look at.
class FakeWindow : public WindowPort {
 public:
  // One fake per control in the main window's definition, in that order, which is the order
  // StoredControls later reports; a deque keeps each fake at a fixed address as more are added,
  // which the pointers from Of and StoredControls rely on.
  explicit FakeWindow(const WindowDef& def = MainWindowDef()) : def_(def) {
    for (const ControlDef& control : MainWindowControls()) {
      FakeControl& fake = controls_.emplace_back();
      fake.def = &control;
      fake.shown = control.visible;
      // A control defined with a null text gets an empty caption.
      fake.caption = control.text != nullptr ? control.text : "";
      fake.focusedSlot = &focused;
      fake.lastCause = &lastCause;
    }
  }

  // Matches on the control id only and ignores the window part of ref; an unknown id throws, so a
  // mistyped control fails the test instead of reading a wrong control.
  FakeControl& Of(ControlRef ref) {
    for (FakeControl& control : controls_) {
      if (control.def->id == ref.control) return control;
    }
    throw std::out_of_range("no such control");
  }

  std::uint32_t Id() const override { return def_.id; }
  // Pairs the id with this window's id to reuse Of, so an id not in the definition throws instead
  // of giving null.
  ControlPeer* FindPeer(std::uint32_t id) override { return &Of({def_.id, id}); }
  const WindowDef& Def() const override { return def_; }
  bool IsOpen() const override { return !closed; }
  // Construction order, which the Alt test relies on when it speaks of the first match in stored
  // order.
  std::vector<ControlPeer*> StoredControls() override {
    std::vector<ControlPeer*> all;
    for (FakeControl& control : controls_) all.push_back(&control);
    return all;
  }
  ControlPeer* FocusedControl() override { return focused; }
  void Close() override { closed = true; }

  // Public so a test can place the focus by hand before a key and then read where the rules moved
  // it.
  ControlPeer* focused = nullptr;
  FocusCause lastCause = FocusCause::Activation;
  bool closed = false;

 private:
  // Held by reference, so a definition passed in, like staying in the Esc test, must outlive the
  // window.
  const WindowDef& def_;
  std::deque<FakeControl> controls_;
};

// Every event raised while it lives, as (control, event); handlers return
// what `results` says for a pair, nothing otherwise.
class RaisedEvents {
 public:
  // Binds a handler on the window itself and on each control for every event id from kWheel
  // through kFirstActivation, so every event in that range is logged in the order it was raised.
  RaisedEvents() {
    std::vector<std::uint32_t> targets{kWindowItself};
    for (const ControlDef& control : MainWindowControls()) targets.push_back(control.id);
    for (std::uint32_t target : targets) {
      for (std::int32_t event = events::kWheel; event <= events::kFirstActivation; ++event) {
        // Each handler logs its pair, then answers from results; a pair with no entry gives no
        // answer and leaves the outcome to the caller.
        BindHandler(target, event, [this, target, event]() -> std::optional<bool> {
          seen.emplace_back(target, event);
          const auto it = results.find({target, event});
          if (it == results.end()) return std::nullopt;
          return it->second;
        });
      }
    }
  }
  // Unbinding here means no handler still captures this object after it is destroyed, which
  // matters because each test makes a new one.
  ~RaisedEvents() { UnbindAllHandlers(); }

  std::vector<std::pair<std::uint32_t, std::int32_t>> seen;
  std::map<std::pair<std::uint32_t, std::int32_t>, bool> results;
};

using Raised = std::vector<std::pair<std::uint32_t, std::int32_t>>;

// From no focus, Tab goes to the first stop and Shift+Tab to the last; stops that are disabled or
// gone are skipped, the sequence wraps at both ends, and a control outside it starts again from
// the first.
TEST(WindowRulesTest, TabAndShiftTabCycleThroughTheShownEnabledStops) {
  FakeWindow window;
  window.Of(编辑框3).enabled = false;
  window.Of(编辑框5).live = false;
  struct Step {
    std::uint32_t from;  // 0: no control has the focus
    int key;
    std::uint32_t to;
  };
  const Step steps[] = {
      {0, keys::kTab, 超级编辑框1.control},
      {0, keys::kTab + keys::kShift, 按钮1.control},
      {编辑框2.control, keys::kTab, 单选框1.control},  // past the disabled 编辑框3
      {编辑框4.control, keys::kTab, 按钮1.control},    // past the gone 编辑框5
      {按钮1.control, keys::kTab, 超级编辑框1.control},
      {超级编辑框1.control, keys::kTab + keys::kShift, 按钮1.control},
      {透明标签6.control, keys::kTab, 超级编辑框1.control},  // not in the sequence: from the start
  };
  for (const Step& step : steps) {
    // The starting focus is set by hand for each step, so every row stands alone instead of
    // following from the one before.
    window.focused = step.from != 0 ? &window.Of({kMainWindowId, step.from}) : nullptr;
    EXPECT_TRUE(PreprocessKeyDown(window, window.focused, step.key));
    ASSERT_NE(window.focused, nullptr);
    EXPECT_EQ(window.focused->def->id, step.to) << "from " << step.from << " key " << step.key;
    // The cause tells the control how it was reached: Tab going forward, Backtab for Shift+Tab.
    EXPECT_EQ(window.lastCause, step.key == keys::kTab ? FocusCause::Tab : FocusCause::Backtab);
  }
}

// The return value says whether the key was used up: Esc is taken and closes the window only when
// escCloses is set.
TEST(WindowRulesTest, EscClosesOnlyWhereTheWindowSaysSo) {
  FakeWindow closing;
  EXPECT_TRUE(PreprocessKeyDown(closing, nullptr, keys::kEscape));
  EXPECT_TRUE(closing.closed);

  WindowDef staying = MainWindowDef();
  staying.escCloses = false;
  FakeWindow window(staying);
  EXPECT_FALSE(PreprocessKeyDown(window, nullptr, keys::kEscape));
  EXPECT_FALSE(window.closed);
  // With a modifier it is another key.
  EXPECT_FALSE(PreprocessKeyDown(closing, nullptr, keys::kEscape + keys::kShift));
}

// Enter raises kClicked on the default button and is used up, unless the focused control is a
// multi-line box, in which case Enter is left for the box and nothing is raised.
TEST(WindowRulesTest, EnterClicksTheDefaultButtonUnlessTheFocusedBoxTakesIt) {
  FakeWindow window;
  window.Of(按钮1).isDefault = true;
  RaisedEvents raised;

  window.focused = &window.Of(编辑框4);
  EXPECT_TRUE(PreprocessKeyDown(window, window.focused, keys::kEnter));
  EXPECT_EQ(raised.seen, (Raised{{按钮1.control, events::kClicked}}));

  // The transcript and the typing area are multi-line: Enter is theirs.
  raised.seen.clear();
  window.focused = &window.Of(超级编辑框2);
  EXPECT_FALSE(PreprocessKeyDown(window, window.focused, keys::kEnter));
  EXPECT_TRUE(raised.seen.empty());

  // A gone default button clicks nothing.
  window.Of(按钮1).live = false;
  window.focused = &window.Of(编辑框4);
  EXPECT_FALSE(PreprocessKeyDown(window, window.focused, keys::kEnter));
  EXPECT_TRUE(raised.seen.empty());
}

TEST(WindowRulesTest, ArrowsOnARadioBoxMoveTheCheckAndTheFocus) {
  FakeWindow window;
  RaisedEvents raised;
  FakeControl& peer = window.Of(单选框1);
  FakeControl& own = window.Of(单选框2);
  peer.checked = true;
  window.focused = &peer;

  // Right from 单选框1 checks 单选框2, unchecks 单选框1, moves the focus and raises kClicked on the newly
  // checked box; with two boxes, Down from the second and Up from the first both wrap.
  EXPECT_TRUE(PreprocessKeyDown(window, &peer, keys::kRight));
  EXPECT_FALSE(peer.checked);
  EXPECT_TRUE(own.checked);
  EXPECT_EQ(window.focused, &own);
  EXPECT_EQ(raised.seen, (Raised{{单选框2.control, events::kClicked}}));

  // From the last one down wraps to the first; up goes back.
  EXPECT_TRUE(PreprocessKeyDown(window, &own, keys::kDown));
  EXPECT_TRUE(peer.checked);
  EXPECT_FALSE(own.checked);
  EXPECT_TRUE(PreprocessKeyDown(window, &peer, keys::kUp));
  EXPECT_TRUE(own.checked);

  // Not on another kind, and not with a modifier.
  EXPECT_FALSE(PreprocessKeyDown(window, &window.Of(编辑框2), keys::kRight));
  EXPECT_FALSE(PreprocessKeyDown(window, &own, keys::kRight + keys::kShift));
}

// The letter after & is matched regardless of case, as Alt+'O' reaches 按钮1 through "&o"; once no
// shown, enabled control carries the letter, the key is not used up.
TEST(WindowRulesTest, AltPicksTheShownEnabledControlWhoseCaptionMarksTheKey) {
  FakeWindow window;
  window.Of(单选框1).caption = "对方发言(&P)";
  window.Of(单选框2).caption = "我方发言(&O)";
  window.Of(按钮1).caption = "读取(&o)";  // after 单选框2 in stored order

  EXPECT_TRUE(PreprocessKeyDown(window, nullptr, keys::kAlt + 'P'));
  EXPECT_EQ(window.focused, &window.Of(单选框1));
  EXPECT_EQ(window.lastCause, FocusCause::Mnemonic);

  // The first in stored order that is shown and enabled.
  EXPECT_TRUE(PreprocessKeyDown(window, nullptr, keys::kAlt + 'O'));
  EXPECT_EQ(window.focused, &window.Of(按钮1));
  window.Of(按钮1).enabled = false;
  window.Of(单选框2).shown = false;
  EXPECT_FALSE(PreprocessKeyDown(window, nullptr, keys::kAlt + 'O'));

  // The bare letter is an ordinary key.
  window.focused = nullptr;
  // Without Alt the letter is left for the focused control and moves no focus.
  EXPECT_FALSE(PreprocessKeyDown(window, nullptr, 'P'));
  EXPECT_EQ(window.focused, nullptr);
}

// ActivationFocus keeps the control that had the focus when the window lost activation and gives
// the focus back to it on the next activation; the first activation also raises kFirstActivation,
// and with nothing saved the focus goes to the first tab stop, 超级编辑框1.
TEST(WindowRulesTest, ActivationRaisesItsEventsAndPutsTheFocusBack) {
  FakeWindow window;
  RaisedEvents raised;
  ActivationFocus activation;

  activation.Activated(window);
  EXPECT_EQ(raised.seen, (Raised{{kWindowItself, events::kActivated},
                                 {kWindowItself, events::kFirstActivation},
                                 {kWindowItself, events::kGotFocus}}));
  EXPECT_EQ(window.focused, &window.Of(超级编辑框1));

  raised.seen.clear();
  // Recording the control also raises kDeactivated on the window, seen first in the next log.
  activation.Deactivated(&window.Of(编辑框3));
  window.focused = nullptr;
  activation.Activated(window);
  EXPECT_EQ(raised.seen, (Raised{{kWindowItself, events::kDeactivated},
                                 {kWindowItself, events::kActivated},
                                 {kWindowItself, events::kGotFocus}}));
  EXPECT_EQ(window.focused, &window.Of(编辑框3));

  // A saved control that has hidden meanwhile (a caption editor that
  // closed) gives way to the first in tab order.
  activation.Deactivated(&window.Of(编辑框6));
  window.Of(编辑框6).shown = false;
  activation.Activated(window);
  EXPECT_EQ(window.focused, &window.Of(超级编辑框1));

  // Losing the activation with no control focused keeps the saved one.
  activation.Deactivated(&window.Of(编辑框2));
  activation.Deactivated(nullptr);
  activation.Activated(window);
  EXPECT_EQ(window.focused, &window.Of(编辑框2));
}

// With dragAnywhere set, a press on the background moves the window, one on a picture box or plain
// label moves it and swallows the press, and a transparent label, edit box or picture button
// raises events; with it cleared, the two presses checked raise events.
TEST(WindowRulesTest, ALeftPressDragsFromTheBackgroundPicturesAndLabels) {
  FakeWindow window;
  struct Case {
    const ControlPeer* pressed;
    bool onBackground;
    LeftPressAction action;
  };
  const Case cases[] = {
      {nullptr, true, LeftPressAction::MoveWindow},
      {nullptr, false, LeftPressAction::RaiseEvents},
      {&window.Of(图片框1), false, LeftPressAction::MoveWindowAndConsume},
      {&window.Of(标签2), false, LeftPressAction::MoveWindowAndConsume},
      {&window.Of(透明标签6), false, LeftPressAction::RaiseEvents},
      {&window.Of(编辑框2), false, LeftPressAction::RaiseEvents},
      {&window.Of(图形按钮1), false, LeftPressAction::RaiseEvents},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecideLeftPress(window.Def(), c.pressed, c.onBackground), c.action)
        << (c.pressed ? c.pressed->def->name : "background");
  }
  WindowDef still = MainWindowDef();
  still.dragAnywhere = false;
  EXPECT_EQ(DecideLeftPress(still, nullptr, true), LeftPressAction::RaiseEvents);
  EXPECT_EQ(DecideLeftPress(still, &window.Of(图片框1), false), LeftPressAction::RaiseEvents);
}

// A handler answering false means the input is used up: the key-down, answered false, returns
// true, while the key-up, answered true, returns false.
TEST(WindowRulesTest, CommonEventsGoToTheirTargetAndAFalseResultUsesTheInputUp) {
  FakeWindow window;
  RaisedEvents raised;
  window.focused = &window.Of(超级编辑框2);
  raised.results[{编辑框2.control, events::kKeyDown}] = false;
  raised.results[{编辑框2.control, events::kKeyUp}] = true;

  EXPECT_TRUE(RaiseKeyEvent(&window.Of(编辑框2), true));
  EXPECT_FALSE(RaiseKeyEvent(&window.Of(编辑框2), false));
  // With no control the character event is raised on the window itself, and with no answer it does
  // not use the input up.
  EXPECT_FALSE(RaiseCharacterEvent(nullptr));
  // The wheel turns for the focused control wherever the pointer is.
  EXPECT_FALSE(RaiseMouseEvent(window, &window.Of(图片框1), events::kWheel));
  // Other mouse events go to the control under the pointer, here 图片框1, as the log below shows.
  EXPECT_FALSE(RaiseMouseEvent(window, &window.Of(图片框1), events::kLeftDown));
  EXPECT_EQ(raised.seen, (Raised{{编辑框2.control, events::kKeyDown},
                                 {编辑框2.control, events::kKeyUp},
                                 {kWindowItself, events::kCharacter},
                                 {超级编辑框2.control, events::kWheel},
                                 {图片框1.control, events::kLeftDown}}));
}

}  // namespace
}  // namespace chatmock
