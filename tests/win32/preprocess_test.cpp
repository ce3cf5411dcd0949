// The window's pre-processing on Win32, fed the messages the loop takes:
// which common event each input message raises and for which control, a
// handler's false dropping the message, Esc, Tab, Enter, the radio arrows,
// mnemonics, and characters that arrive as code page bytes.

#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/program/program.h"
#include "app/control_ref.h"
#include "app/definition.h"
#include "app/win32/main_window.h"
#include "app/win32/preprocess.h"
#include "app/shell.h"
#include "tests/win32/held_modifiers.h"
#include "tests/win32/loaded_window_fixture.h"

namespace chatmock {
namespace {

using testing_support::HeldModifiers;
using testing_support::InputMessage;
using testing_support::LoadedWindowTest;
using testing_support::RaisedEvent;

// A double-byte character of code page 936 (点), lead byte then tail byte.
// 点, and 😀 (U+1F600) as its two surrogate halves.
constexpr wchar_t kBasicPlane = 0x70B9;
constexpr wchar_t kHighHalf = 0xD83D;
constexpr wchar_t kLowHalf = 0xDE00;

// Adds helpers that wrap a message for a window handle and hand it to PreprocessMessage. True
// means the message was used up; false means it goes on to its window.
class PreprocessTest : public LoadedWindowTest {
 protected:
  // Watches all ten input events for one control. answer, when given, is what every watched
  // handler returns.
  void WatchInput(std::uint32_t control, std::optional<bool> answer = std::nullopt) {
    for (const std::int32_t event :
         {events::kLeftDown, events::kLeftUp, events::kDoubleClick, events::kRightDown, events::kRightUp,
          events::kMouseMove, events::kKeyDown, events::kKeyUp, events::kCharacter, events::kWheel}) {
      log_.Watch(control, event, answer);
    }
  }

  // Sends WM_KEYDOWN unless the caller chooses otherwise. Cases with Alt held pass WM_SYSKEYDOWN,
  // as the system would.
  bool Key(HWND to, int virtualKey, UINT message = WM_KEYDOWN) {
    return PreprocessMessage(InputMessage(to, message, static_cast<WPARAM>(virtualKey)));
  }
  bool Character(HWND to, WPARAM character, UINT message = WM_CHAR) {
    return PreprocessMessage(InputMessage(to, message, character));
  }
  // Asks the radio box itself through BM_GETCHECK, so the answer reflects its real state and not a
  // value kept by the test.
  bool Checked(const ControlRef& radio) const {
    return SendMessageW(Handle(radio), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
};

struct InputCase {
  const char* label;
  UINT message;
  WPARAM wParam;
  // Names the event the message should raise. Messages that raise no event still go on unchanged.
  std::int32_t event;  // 0: none
  friend void PrintTo(const InputCase& c, std::ostream* os) { *os << c.label; }
};

class InputEventTest : public PreprocessTest, public testing::WithParamInterface<InputCase> {};

// Whatever the message raises, it goes on (false), and the log holds either one event for 编辑框2 or
// none.
TEST_P(InputEventTest, RaisesItsEventForTheControlItIsAddressedTo) {
  const InputCase& c = GetParam();
  WatchInput(controls::编辑框2.control);
  SetFocus(Handle(controls::编辑框2));
  EXPECT_FALSE(PreprocessMessage(InputMessage(Handle(controls::编辑框2), c.message, c.wParam)));
  const std::vector<RaisedEvent> expected =
      c.event != 0 ? std::vector<RaisedEvent>{{controls::编辑框2.control, c.event}} : std::vector<RaisedEvent>{};
  EXPECT_EQ(log_.Events(), expected);
}

// With every handler answering false, a message that raises an event is used up. A message that
// raises none still goes on, so cases whose event is 0 expect false.
TEST_P(InputEventTest, AHandlersFalseDropsTheMessage) {
  const InputCase& c = GetParam();
  WatchInput(controls::编辑框2.control, false);
  SetFocus(Handle(controls::编辑框2));
  EXPECT_EQ(PreprocessMessage(InputMessage(Handle(controls::编辑框2), c.message, c.wParam)), c.event != 0);
}

// A handler answering true leaves every message to go on, whether or not it raised an event.
TEST_P(InputEventTest, AHandlersTrueLetsTheMessageGoOn) {
  const InputCase& c = GetParam();
  WatchInput(controls::编辑框2.control, true);
  SetFocus(Handle(controls::编辑框2));
  EXPECT_FALSE(PreprocessMessage(InputMessage(Handle(controls::编辑框2), c.message, c.wParam)));
}

// A press on the frame counts as a left press, and Alt keys count as key events. The middle
// button, a right double-click, an Alt character and a timer raise nothing.
INSTANTIATE_TEST_SUITE_P(
    Messages, InputEventTest,
    testing::Values(InputCase{"left_down", WM_LBUTTONDOWN, MK_LBUTTON, events::kLeftDown},
                    InputCase{"left_down_on_the_frame", WM_NCLBUTTONDOWN, HTBORDER, events::kLeftDown},
                    InputCase{"left_up", WM_LBUTTONUP, 0, events::kLeftUp},
                    InputCase{"left_double_click", WM_LBUTTONDBLCLK, MK_LBUTTON, events::kDoubleClick},
                    InputCase{"right_down", WM_RBUTTONDOWN, MK_RBUTTON, events::kRightDown},
                    InputCase{"right_up", WM_RBUTTONUP, 0, events::kRightUp},
                    InputCase{"move", WM_MOUSEMOVE, 0, events::kMouseMove},
                    InputCase{"move_with_the_button_held", WM_MOUSEMOVE, MK_LBUTTON, events::kMouseMove},
                    InputCase{"key_down", WM_KEYDOWN, 'A', events::kKeyDown},
                    InputCase{"key_down_with_alt", WM_SYSKEYDOWN, VK_F10, events::kKeyDown},
                    InputCase{"key_up", WM_KEYUP, 'A', events::kKeyUp},
                    InputCase{"key_up_with_alt", WM_SYSKEYUP, 'A', events::kKeyUp},
                    InputCase{"character", WM_CHAR, 'a', events::kCharacter},
                    InputCase{"enter_character", WM_CHAR, '\r', events::kCharacter},
                    InputCase{"input_method_character", WM_IME_CHAR, 'a', events::kCharacter},
                    InputCase{"middle_button", WM_MBUTTONDOWN, MK_MBUTTON, 0},
                    InputCase{"right_double_click", WM_RBUTTONDBLCLK, MK_RBUTTON, 0},
                    InputCase{"alt_character", WM_SYSCHAR, 'a', 0},
                    InputCase{"timer", WM_TIMER, 1, 0}),
    [](const testing::TestParamInfo<InputCase>& info) { return std::string(info.param.label); });

TEST_F(PreprocessTest, TheWindowsOwnInputIsTheWindowsEvent) {
  WatchInput(kWindowItself);
  // Messages aimed at the window's own handle raise their events for kWindowItself, in the order
  // they arrive.
  EXPECT_FALSE(PreprocessMessage(InputMessage(Window().Handle(), WM_MOUSEMOVE)));
  EXPECT_FALSE(PreprocessMessage(InputMessage(Window().Handle(), WM_RBUTTONUP)));
  EXPECT_EQ(log_.Events(), (std::vector<RaisedEvent>{{kWindowItself, events::kMouseMove},
                                          {kWindowItself, events::kRightUp}}));
}

TEST_F(PreprocessTest, TheWheelTurnsForTheFocusedControl) {
  WatchInput(controls::编辑框2.control);
  WatchInput(controls::编辑框3.control);
  SetFocus(Handle(controls::编辑框3));
  // The wheel message is addressed to 编辑框2, yet the event is raised for 编辑框3, which has the focus.
  EXPECT_FALSE(PreprocessMessage(InputMessage(Handle(controls::编辑框2), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA))));
  EXPECT_EQ(log_.Events(), (std::vector<RaisedEvent>{{controls::编辑框3.control, events::kWheel}}));
}

TEST_F(PreprocessTest, APressOnATransparentLabelIsItsOwnAndMovesNothing) {
  WatchInput(controls::透明标签6.control);
  RECT before{};
  GetWindowRect(Window().Handle(), &before);
  // The press goes on and raises left-down for the label itself. The window's rectangle is
  // compared to prove no drag moved it.
  EXPECT_FALSE(PreprocessMessage(InputMessage(Handle(controls::透明标签6), WM_LBUTTONDOWN, MK_LBUTTON)));
  RECT after{};
  GetWindowRect(Window().Handle(), &after);
  EXPECT_EQ(log_.Events(), (std::vector<RaisedEvent>{{controls::透明标签6.control, events::kLeftDown}}));
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
}

// A press that drags runs the system's move, which ends when the button is
// up: the release is queued before the press is pre-processed.
struct DragCase {
  const char* label;
  ControlRef pressed;  // kWindowItself as control: the background
  // Whether PreprocessMessage uses up the press. No input event is raised in either case.
  bool consumed;
  friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.label; }
};

class DragPressTest : public PreprocessTest, public testing::WithParamInterface<DragCase> {};

TEST_P(DragPressTest, ADraggingPressRaisesNothing) {
  const DragCase& c = GetParam();
  const bool background = c.pressed.control == kWindowItself;
  HWND pressed = background ? Window().Handle() : Handle(c.pressed);
  WatchInput(kWindowItself);
  WatchInput(c.pressed.control);
  // Posted to the window before the press, so the move that the press starts finds the button
  // already up and returns.
  PostMessageW(Window().Handle(), WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(PreprocessMessage(InputMessage(pressed, WM_LBUTTONDOWN, MK_LBUTTON)), c.consumed);
  EXPECT_TRUE(log_.Events().empty());
  MSG left{};
  // Drains any release the move left queued, so it cannot reach a later test.
  while (PeekMessageW(&left, Window().Handle(), WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE)) {
  }
}

// A press on 图片框1, 图片框2 or 标签2 is used up by the drag. A press on the background goes on, yet
// still raises nothing.
INSTANTIATE_TEST_SUITE_P(
    Presses, DragPressTest,
    testing::Values(DragCase{"chat_frame_picture", controls::图片框1, true},
                    DragCase{"avatar_picture", controls::图片框2, true},
                    DragCase{"notice_label", controls::标签2, true},
                    DragCase{"background", ControlRef{kMainWindowId, kWindowItself}, false}),
    [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.label); });

// A window inside ours that is none of its controls moves nothing: only a
// press on the window itself is a press on its background.
TEST_F(PreprocessTest, APressOnAWindowThatIsNoControlIsTheWindowsAndDragsNothing) {
  WatchInput(kWindowItself);
  // A plain STATIC child created here is inside the window but is none of its controls.
  HWND stranger = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                  Window().Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(stranger, nullptr);
  EXPECT_FALSE(PreprocessMessage(InputMessage(stranger, WM_LBUTTONDOWN, MK_LBUTTON)));
  // The press raises left-down for the window itself and goes on, with no drag.
  EXPECT_EQ(log_.Events(), (std::vector<RaisedEvent>{{kWindowItself, events::kLeftDown}}));
  DestroyWindow(stranger);
}

TEST_F(PreprocessTest, InputForAnotherWindowIsLeftAlone) {
  WatchInput(kWindowItself);
  // Neither the desktop nor a null handle belongs to the loaded window. Even Esc raises nothing
  // there, and the main window stays loaded.
  EXPECT_FALSE(PreprocessMessage(InputMessage(GetDesktopWindow(), WM_KEYDOWN, VK_ESCAPE)));
  EXPECT_FALSE(PreprocessMessage(InputMessage(nullptr, WM_KEYDOWN, VK_ESCAPE)));
  EXPECT_TRUE(log_.Events().empty());
  EXPECT_NE(FindLoadedWindow(MainWindowDef().id), nullptr);
}

TEST_F(PreprocessTest, KeysForADisabledControlSkipThePreprocessing) {
  // Every handler would answer false, so an event that fired would also show up as a used-up key.
  // Both the log and the return values show nothing was preprocessed.
  WatchInput(controls::编辑框2.control, false);
  EnableWindow(Handle(controls::编辑框2), FALSE);
  EXPECT_FALSE(Key(Handle(controls::编辑框2), VK_ESCAPE));
  EXPECT_FALSE(Key(Handle(controls::编辑框2), VK_TAB));
  EXPECT_FALSE(Character(Handle(controls::编辑框2), 'a'));
  EXPECT_TRUE(log_.Events().empty());
  EXPECT_NE(FindLoadedWindow(MainWindowDef().id), nullptr);
}

TEST_F(PreprocessTest, KeysForAControlInsideADisabledOneSkipThePreprocessing) {
  WatchInput(controls::超级编辑框2.control, false);
  // Disabling only 图片框1 is enough to skip preprocessing for keys aimed at 超级编辑框2, which lies
  // inside it.
  EnableWindow(Handle(controls::图片框1), FALSE);
  EXPECT_FALSE(Key(Handle(controls::超级编辑框2), VK_ESCAPE));
  EXPECT_FALSE(Character(Handle(controls::超级编辑框2), 'a'));
  EXPECT_TRUE(log_.Events().empty());
  EXPECT_NE(FindLoadedWindow(MainWindowDef().id), nullptr);
}

struct EscCase {
  const char* label;
  bool ctrl, shift, alt;
  bool closes;
  friend void PrintTo(const EscCase& c, std::ostream* os) { *os << c.label; }
};

class EscTest : public PreprocessTest, public testing::WithParamInterface<EscCase> {};

// Only Esc with no modifier is used up: it raises the query-close event alone, and the main window
// is then gone. With any modifier, Esc goes on and raises key-down for 超级编辑框2 instead.
TEST_P(EscTest, OnlyABareEscClosesTheWindow) {
  const EscCase& c = GetParam();
  log_.Watch(kWindowItself, events::kQueryClose);
  log_.Watch(controls::超级编辑框2.control, events::kKeyDown);
  HWND box = Handle(controls::超级编辑框2);
  SetFocus(box);
  const HeldModifiers held(c.ctrl, c.shift, c.alt);
  // With Alt held the system delivers WM_SYSKEYDOWN, so the alt case sends that message.
  const bool consumed = Key(box, VK_ESCAPE, c.alt ? WM_SYSKEYDOWN : WM_KEYDOWN);
  EXPECT_EQ(consumed, c.closes);
  EXPECT_EQ(FindLoadedWindow(MainWindowDef().id) == nullptr, c.closes);
  // A consumed key raises no key event; one that goes on does.
  const RaisedEvent expected = c.closes ? RaisedEvent{kWindowItself, events::kQueryClose}
                                   : RaisedEvent{controls::超级编辑框2.control, events::kKeyDown};
  EXPECT_EQ(log_.Events(), std::vector<RaisedEvent>{expected});
}

INSTANTIATE_TEST_SUITE_P(Modifiers, EscTest,
                         testing::Values(EscCase{"bare", false, false, false, true},
                                         EscCase{"ctrl", true, false, false, false},
                                         EscCase{"shift", false, true, false, false},
                                         EscCase{"alt", false, false, true, false}),
                         [](const testing::TestParamInfo<EscCase>& info) { return std::string(info.param.label); });

TEST_F(PreprocessTest, ARefusedCloseStillUsesUpEsc) {
  // The query-close handler answers false, so the window stays loaded, yet Esc is still used up.
  log_.Watch(kWindowItself, events::kQueryClose, false);
  EXPECT_TRUE(Key(Handle(controls::编辑框2), VK_ESCAPE));
  EXPECT_NE(FindLoadedWindow(MainWindowDef().id), nullptr);
}

struct TabCase {
  const char* label;
  ControlRef from;
  bool shift;
  ControlRef to;
  friend void PrintTo(const TabCase& c, std::ostream* os) { *os << c.label; }
};

class TabKeyTest : public PreprocessTest, public testing::WithParamInterface<TabCase> {};

// Tab moves the focus and is used up. Although the source control is watched, no key event is
// raised for it.
TEST_P(TabKeyTest, MovesTheFocusInTabOrderAndUsesUpTheKey) {
  const TabCase& c = GetParam();
  WatchInput(c.from.control);
  SetFocus(Handle(c.from));
  const HeldModifiers held(false, c.shift, false);
  EXPECT_TRUE(Key(Handle(c.from), VK_TAB));
  EXPECT_EQ(GetFocus(), Handle(c.to));
  EXPECT_TRUE(log_.Events().empty());
}

// The tab order wraps both ways: forward from 按钮1 to 超级编辑框1, and back from 超级编辑框1 to 按钮1.
INSTANTIATE_TEST_SUITE_P(
    Steps, TabKeyTest,
    testing::Values(TabCase{"transcript_to_typing_area", controls::超级编辑框1, false, controls::超级编辑框2},
                    TabCase{"fetch_button_wraps", controls::按钮1, false, controls::超级编辑框1},
                    TabCase{"back_from_the_transcript_wraps", controls::超级编辑框1, true, controls::按钮1},
                    TabCase{"back_between_the_radio_boxes", controls::单选框2, true, controls::单选框1}),
    [](const testing::TestParamInfo<TabCase>& info) { return std::string(info.param.label); });

struct ArrowCase {
  const char* label;
  ControlRef from;
  int key;
  ControlRef to;
  friend void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.label; }
};

class RadioArrowTest : public PreprocessTest, public testing::WithParamInterface<ArrowCase> {};

// The arrow is used up. The check and the focus both move to the other box, and only that box
// raises clicked. The box that lost its check raises nothing.
TEST_P(RadioArrowTest, SwitchesChecksRaisesTheClickAndFocuses) {
  const ArrowCase& c = GetParam();
  SendMessageW(Handle(c.from), BM_SETCHECK, BST_CHECKED, 0);
  SetFocus(Handle(c.from));
  log_.Watch(c.from.control, events::kClicked);
  log_.Watch(c.to.control, events::kClicked);
  EXPECT_TRUE(Key(Handle(c.from), c.key));
  EXPECT_TRUE(Checked(c.to));
  EXPECT_FALSE(Checked(c.from));
  EXPECT_EQ(GetFocus(), Handle(c.to));
  EXPECT_EQ(log_.Events(), (std::vector<RaisedEvent>{{c.to.control, events::kClicked}}));
}

TEST_P(RadioArrowTest, AnArrowWithAModifierSwitchesNothing) {
  const ArrowCase& c = GetParam();
  SendMessageW(Handle(c.from), BM_SETCHECK, BST_CHECKED, 0);
  SetFocus(Handle(c.from));
  log_.Watch(c.to.control, events::kClicked);
  // Ctrl, Shift and Alt are each tried alone. Each one makes the arrow go on with the check and
  // the focus left where they were.
  for (const auto& [ctrl, shift, alt] : {std::array{true, false, false}, {false, true, false}, {false, false, true}}) {
    const HeldModifiers held(ctrl, shift, alt);
    EXPECT_FALSE(Key(Handle(c.from), c.key, alt ? WM_SYSKEYDOWN : WM_KEYDOWN));
    EXPECT_TRUE(Checked(c.from));
    EXPECT_FALSE(Checked(c.to));
    EXPECT_EQ(GetFocus(), Handle(c.from));
  }
  EXPECT_TRUE(log_.Events().empty());
}

// Right and Up go from 单选框1 to 单选框2; Down and Left go from 单选框2 back to 单选框1.
INSTANTIATE_TEST_SUITE_P(
    Arrows, RadioArrowTest,
    testing::Values(ArrowCase{"first_right", controls::单选框1, VK_RIGHT, controls::单选框2},
                    ArrowCase{"first_up", controls::单选框1, VK_UP, controls::单选框2},
                    ArrowCase{"second_down", controls::单选框2, VK_DOWN, controls::单选框1},
                    ArrowCase{"second_left", controls::单选框2, VK_LEFT, controls::单选框1}),
    [](const testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.label); });

TEST_F(PreprocessTest, AnArrowUnchecksARadioBoxOutOfTheTabOrderToo) {
  SendMessageW(Handle(controls::单选框2), BM_SETCHECK, BST_CHECKED, 0);
  // 单选框2 is hidden, so it is out of the tab order, yet the arrow from 单选框1 still clears its check.
  ShowWindow(Handle(controls::单选框2), SW_HIDE);
  SetFocus(Handle(controls::单选框1));
  EXPECT_TRUE(Key(Handle(controls::单选框1), VK_RIGHT));
  EXPECT_TRUE(Checked(controls::单选框1));
  EXPECT_FALSE(Checked(controls::单选框2));
}

TEST_F(PreprocessTest, ArrowsOnOtherControlsAreTheirs) {
  // Arrows on a button or an edit box go on to that control. The focus stays put and no radio box
  // gets checked.
  for (const ControlRef& control : {controls::按钮1, controls::编辑框2, controls::超级编辑框2}) {
    SetFocus(Handle(control));
    for (const int key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}) {
      EXPECT_FALSE(Key(Handle(control), key)) << control.control << " key " << key;
    }
    EXPECT_EQ(GetFocus(), Handle(control));
  }
  EXPECT_FALSE(Checked(controls::单选框1));
  EXPECT_FALSE(Checked(controls::单选框2));
}

// Without a default button, Enter goes on from an edit box and from the button itself, and raises
// no click.
TEST_F(PreprocessTest, EnterGoesOnWithoutADefaultButton) {
  log_.Watch(controls::按钮1.control, events::kClicked);
  SetFocus(Handle(controls::编辑框2));
  EXPECT_FALSE(Key(Handle(controls::编辑框2), VK_RETURN));
  SetFocus(Handle(controls::按钮1));
  EXPECT_FALSE(Key(Handle(controls::按钮1), VK_RETURN));
  EXPECT_TRUE(log_.Events().empty());
}

struct EnterCase {
  const char* label;
  ControlRef focused;
  bool consumed;
  friend void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.label; }
};

class DefaultButtonTest : public PreprocessTest, public testing::WithParamInterface<EnterCase> {};

TEST_P(DefaultButtonTest, EnterClicksTheDefaultButtonUnlessTheBoxClaimsIt) {
  const EnterCase& c = GetParam();
  // BS_DEFPUSHBUTTON makes 按钮1 the default button. FALSE skips the repaint, which the test does
  // not need.
  SendMessageW(Handle(controls::按钮1), BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
  log_.Watch(controls::按钮1.control, events::kClicked);
  SetFocus(Handle(c.focused));
  EXPECT_EQ(Key(Handle(c.focused), VK_RETURN), c.consumed);
  EXPECT_EQ(log_.Events().size(), c.consumed ? 1u : 0u);
  // The focus never moves, whether Enter clicked the default button or went on.
  EXPECT_EQ(GetFocus(), Handle(c.focused));
}

INSTANTIATE_TEST_SUITE_P(
    Focus, DefaultButtonTest,
    testing::Values(EnterCase{"edit_box", controls::编辑框2, true},
                    EnterCase{"the_button_itself", controls::按钮1, true},
                    EnterCase{"multi_line_box_claims_it", controls::超级编辑框2, false}),
    [](const testing::TestParamInfo<EnterCase>& info) { return std::string(info.param.label); });

struct MnemonicCase {
  const char* label;
  ControlRef control;
  const char* caption;
  int key;
  bool picked;
  friend void PrintTo(const MnemonicCase& c, std::ostream* os) { *os << c.label; }
};

class MnemonicTest : public PreprocessTest, public testing::WithParamInterface<MnemonicCase> {};

// The caption is changed just before the key, so the mnemonic is read from the current text. When
// a control is picked, the key is used up and the focus moves to it.
TEST_P(MnemonicTest, AltPicksByTheCaptionAsItReadsNow) {
  const MnemonicCase& c = GetParam();
  SetWindowTextA(Handle(c.control), c.caption);
  SetFocus(Handle(controls::编辑框2));
  const HeldModifiers held(false, false, true);
  EXPECT_EQ(Key(Handle(controls::编辑框2), c.key, WM_SYSKEYDOWN), c.picked);
  EXPECT_EQ(GetFocus(), c.picked ? Handle(c.control) : Handle(controls::编辑框2));
}

// The mark matches case-insensitively, and a keypad digit matches its digit. A minus after & and
// an edit box's text pick nothing.
INSTANTIATE_TEST_SUITE_P(
    Captions, MnemonicTest,
    testing::Values(MnemonicCase{"button_letter", controls::按钮1, "&Go", 'G', true},
                    MnemonicCase{"lower_case_mark", controls::按钮1, "&go", 'G', true},
                    MnemonicCase{"radio_digit", controls::单选框2, "Go &2", '2', true},
                    MnemonicCase{"keypad_digit", controls::单选框2, "Go &2", VK_NUMPAD2, true},
                    MnemonicCase{"other_letter", controls::按钮1, "&Go", 'H', false},
                    MnemonicCase{"minus_is_no_mnemonic", controls::按钮1, "&-go", VK_OEM_MINUS, false},
                    MnemonicCase{"an_edit_boxs_text_is_no_caption", controls::编辑框3, "&Go", 'G', false}),
    [](const testing::TestParamInfo<MnemonicCase>& info) { return std::string(info.param.label); });

TEST_F(PreprocessTest, AHiddenControlIsNoMnemonicsPick) {
  SetWindowTextA(Handle(controls::按钮1), "&Go");
  ShowWindow(Handle(controls::按钮1), SW_HIDE);
  SetFocus(Handle(controls::编辑框2));
  const HeldModifiers held(false, false, true);
  // The caption still marks G, but a hidden 按钮1 is not picked: the key goes on and the focus
  // stays.
  EXPECT_FALSE(Key(Handle(controls::编辑框2), 'G', WM_SYSKEYDOWN));
  EXPECT_EQ(GetFocus(), Handle(controls::编辑框2));
}

// Characters reach the window as UTF-16 units; each character is one event,
// a character outside the basic plane too, as in the Qt program.
struct TypedCase {
  const char* label;
  std::vector<wchar_t> units;
  // How many character events the units should raise.
  std::size_t events;
};

class TypedCharactersTest : public PreprocessTest, public testing::WithParamInterface<TypedCase> {};

TEST_P(TypedCharactersTest, EachCharacterIsOneEvent) {
  log_.Watch(controls::编辑框2.control, events::kCharacter);
  HWND box = Handle(controls::编辑框2);
  // Every unit goes on. A surrogate pair raises one event for both halves, so each case raises two
  // events from its two characters.
  for (const wchar_t unit : GetParam().units) EXPECT_FALSE(Character(box, unit));
  EXPECT_EQ(log_.Events().size(), GetParam().events);
}

// A dropped character is dropped whole: both halves of a pair.
TEST_P(TypedCharactersTest, ADroppedCharacterIsDroppedWhole) {
  log_.Watch(controls::编辑框2.control, events::kCharacter, false);
  HWND box = Handle(controls::编辑框2);
  // With the handler answering false, every unit is used up, the high half included, and the count
  // of events still equals the count of characters.
  for (const wchar_t unit : GetParam().units) EXPECT_TRUE(Character(box, unit));
  EXPECT_EQ(log_.Events().size(), GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Units, TypedCharactersTest,
    testing::Values(TypedCase{"basic_plane", {kBasicPlane, L'a'}, 2},
                    TypedCase{"surrogate_pair", {kHighHalf, kLowHalf, L'a'}, 2},
                    TypedCase{"two_pairs", {kHighHalf, kLowHalf, kHighHalf, kLowHalf}, 2}),
    [](const testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.label); });

// The Qt program raises nothing for a low half that follows no high half.
TEST_F(PreprocessTest, ALoneLowHalfIsNoCharacter) {
  log_.Watch(controls::编辑框2.control, events::kCharacter);
  HWND box = Handle(controls::编辑框2);
  // A low half with no high half before it goes on and raises nothing; only the following 'a'
  // counts.
  EXPECT_FALSE(Character(box, kLowHalf));
  EXPECT_FALSE(Character(box, L'a'));
  EXPECT_EQ(log_.Events().size(), 1u);
}

TEST_F(PreprocessTest, AnInputMethodCharacterPostedAgainIsCountedOnce) {
  log_.Watch(controls::编辑框2.control, events::kCharacter);
  HWND box = Handle(controls::编辑框2);
  EXPECT_FALSE(Character(box, kBasicPlane, WM_IME_CHAR));
  // The same unit sent as WM_CHAR right after WM_IME_CHAR is taken as the same character posted
  // again and not counted.
  EXPECT_FALSE(Character(box, kBasicPlane));
  EXPECT_EQ(log_.Events().size(), 1u);
  EXPECT_FALSE(Character(box, kBasicPlane));  // typed again: a new character
  EXPECT_EQ(log_.Events().size(), 2u);
  // A pair from the input method, each half posted again at once.
  EXPECT_FALSE(Character(box, kHighHalf, WM_IME_CHAR));
  EXPECT_FALSE(Character(box, kHighHalf));
  EXPECT_FALSE(Character(box, kLowHalf, WM_IME_CHAR));
  EXPECT_FALSE(Character(box, kLowHalf));
  // Only the pair counts: after the earlier two characters, the total goes from 2 to 3.
  EXPECT_EQ(log_.Events().size(), 3u);
}

TEST_F(PreprocessTest, AKeyAfterAnInputMethodCharacterEndsItsBytes) {
  log_.Watch(controls::编辑框2.control, events::kCharacter);
  HWND box = Handle(controls::编辑框2);
  EXPECT_FALSE(Character(box, 'a', WM_IME_CHAR));
  // A key message between the input-method character and a WM_CHAR breaks the link between them,
  // so the 'a' that follows counts as a second character.
  EXPECT_FALSE(Key(box, 'A'));
  EXPECT_FALSE(Character(box, 'a'));
  EXPECT_EQ(log_.Events().size(), 2u);
}


// The window and the kinds of ours that a double-click lands on: the second
// press comes as a double-click, which raises its own event and drags nothing.
struct DoubleClickCase {
  const char* label;
  ControlRef clicked;  // kWindowItself as control: the background
  friend void PrintTo(const DoubleClickCase& c, std::ostream* os) { *os << c.label; }
};

class DoubleClickTest : public PreprocessTest, public testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClickTest, TheSecondPressIsADoubleClickThatDragsNothing) {
  const DoubleClickCase& c = GetParam();
  const bool background = c.clicked.control == kWindowItself;
  HWND clicked = background ? Window().Handle() : Handle(c.clicked);
  // Every target's window class must have CS_DBLCLKS, or the second press would never arrive as a
  // double-click.
  EXPECT_NE(GetClassLongA(clicked, GCL_STYLE) & CS_DBLCLKS, 0u);
  WatchInput(c.clicked.control);
  RECT before{};
  GetWindowRect(Window().Handle(), &before);
  // The double-click goes on and raises its own event. The window's rectangle stays the same, so
  // no drag started.
  EXPECT_FALSE(PreprocessMessage(InputMessage(clicked, WM_LBUTTONDBLCLK, MK_LBUTTON)));
  RECT after{};
  GetWindowRect(Window().Handle(), &after);
  EXPECT_EQ(log_.Events(), (std::vector<RaisedEvent>{{c.clicked.control, events::kDoubleClick}}));
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
}

// The background, two of the window's controls, and the transparent label.
INSTANTIATE_TEST_SUITE_P(
    Targets, DoubleClickTest,
    testing::Values(DoubleClickCase{"background", ControlRef{kMainWindowId, kWindowItself}},
                    DoubleClickCase{"chat_frame_picture", controls::图片框1},
                    DoubleClickCase{"notice_label", controls::标签2},
                    DoubleClickCase{"nickname_caption", controls::透明标签6}),
    [](const testing::TestParamInfo<DoubleClickCase>& info) { return std::string(info.param.label); });

// A press outside the picture button reaches it only through the capture it
// holds while hovered: the button passes it on, and it raises nothing for it.
TEST_F(PreprocessTest, APressOutsideTheWindowItCameToRaisesNothingThere) {
  WatchInput(controls::图形按钮1.control);
  HWND button = Handle(controls::图形按钮1);
  RECT client{};
  GetClientRect(button, &client);
  // A point 20 pixels right of the button's client area, halfway down.
  const LPARAM outside = MAKELPARAM(static_cast<WORD>(client.right + 20), static_cast<WORD>(client.bottom / 2));
  for (const UINT press : {WM_LBUTTONDOWN, WM_RBUTTONDOWN}) {
    // Both left and right presses at that point go on and raise nothing for the button.
    EXPECT_FALSE(PreprocessMessage(InputMessage(button, press, MK_LBUTTON, outside)));
  }
  EXPECT_TRUE(log_.Events().empty());
  // A press at (2, 2), inside the button, does raise left-down for it.
  EXPECT_FALSE(PreprocessMessage(InputMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2))));
  EXPECT_EQ(log_.Events(), (std::vector<RaisedEvent>{{controls::图形按钮1.control, events::kLeftDown}}));
}

}  // namespace
}  // namespace chatmock
