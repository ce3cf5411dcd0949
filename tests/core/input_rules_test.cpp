// The input rules both platforms' pre-processing share: key codes, Enter,
// stepping through a cycle of boxes, mnemonic marks, and the tab order.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/definition.h"
#include "app/input_rules.h"

namespace chatmock {
namespace {

// Each set turns on only the modifier flags it names. kAll turns on all three.
constexpr KeyModifiers kNone{};
constexpr KeyModifiers kCtrl{.ctrl = true};
constexpr KeyModifiers kShift{.shift = true};
constexpr KeyModifiers kAlt{.alt = true};
constexpr KeyModifiers kAll{.ctrl = true, .shift = true, .alt = true};

// A FormKeyCode case holds a virtual key, the modifiers held with it, and the code expected back.
// The label names the generated test, through the lambda at the end of the suite, and PrintTo
// shows it on failure, so each label must be unique and a valid identifier.
struct KeyCase {
  const char* label;
  int virtualKey;
  KeyModifiers held;
  int code;
  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.label; }
};

class KeyCodeTest : public testing::TestWithParam<KeyCase> {};

// FormKeyCode takes only the key and the held modifiers. Every case therefore stands alone, with
// no state carried from one case to the next.
TEST_P(KeyCodeTest, FormsTheWindowsKeyCode) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(FormKeyCode(c.virtualKey, c.held), c.code);
}

// The cases show the encoding. Ctrl adds 0x2000, Shift 0x4000 and Alt 0x8000, so Esc 0x1B with all
// three held gives 0xE01B. Keypad digits 0x60 to 0x69 become 0x30 to 0x39, so 0x65 with Alt gives
// 0x35 + 0x8000 = 0x8035. Keypad minus, decimal and divide become 0xBD, 0xBE and 0xBF. Multiply,
// plus, separator and the keys on either side of the pad keep their codes. The modifier keys
// themselves (0x10 to 0x12, plus 0xA0 and 0xA5 as shown) get no modifier bits even while held, but
// their neighbours 0x13, 0x14, 0x9F and 0xA6 do.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCodeTest,
    testing::Values(
        KeyCase{"letter", 0x41, kNone, 0x41},
        KeyCase{"esc", 0x1B, kNone, 0x1B},
        KeyCase{"ctrl_esc", 0x1B, kCtrl, 0x201B},
        KeyCase{"shift_esc", 0x1B, kShift, 0x401B},
        KeyCase{"alt_esc", 0x1B, kAlt, 0x801B},
        KeyCase{"every_modifier", 0x1B, kAll, 0xE01B},
        KeyCase{"shift_tab", 0x09, kShift, 0x4009},
        KeyCase{"pad_first_digit", 0x60, kNone, 0x30},
        KeyCase{"pad_last_digit", 0x69, kNone, 0x39},
        KeyCase{"pad_digit_with_alt", 0x65, kAlt, 0x8035},
        KeyCase{"pad_minus", 0x6D, kNone, 0xBD},
        KeyCase{"pad_decimal", 0x6E, kNone, 0xBE},
        KeyCase{"pad_divide", 0x6F, kCtrl, 0x20BF},
        KeyCase{"pad_multiply_stays", 0x6A, kNone, 0x6A},
        KeyCase{"pad_plus_stays", 0x6B, kNone, 0x6B},
        KeyCase{"pad_separator_stays", 0x6C, kNone, 0x6C},
        KeyCase{"key_below_the_pad_stays", 0x5F, kNone, 0x5F},
        KeyCase{"key_above_the_pad_stays", 0x70, kShift, 0x4070},
        KeyCase{"shift_key_alone", 0x10, kShift, 0x10},
        KeyCase{"ctrl_key_alone", 0x11, kCtrl, 0x11},
        KeyCase{"alt_key_alone", 0x12, kAlt, 0x12},
        KeyCase{"left_shift_key", 0xA0, kAll, 0xA0},
        KeyCase{"right_alt_key", 0xA5, kAll, 0xA5},
        KeyCase{"pause_is_no_modifier", 0x13, kCtrl, 0x2013},
        KeyCase{"caps_lock_is_no_modifier", 0x14, kShift, 0x4014},
        KeyCase{"key_before_the_sided_modifiers", 0x9F, kAlt, 0x809F},
        KeyCase{"key_after_the_sided_modifiers", 0xA6, kShift, 0x40A6}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.label); });

// Here code is an already formed key code, so modifier bits may be part of it. forward matters
// only when bareArrow is set.
struct ArrowCase {
  const char* label;
  int code;
  bool bareArrow;
  bool forward;
  friend void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.label; }
};

class ArrowTest : public testing::TestWithParam<ArrowCase> {};

// Only 0x25 to 0x28 with no modifier bits count as bare arrows. The neighbours 0x24 and 0x29 do
// not, and neither does any arrow carrying Ctrl, Shift or Alt bits, such as 0x4025.
TEST_P(ArrowTest, OnlyBareArrowsCountAndRightAndDownGoForward) {
  const ArrowCase& c = GetParam();
  EXPECT_EQ(IsBareArrow(c.code), c.bareArrow);
  // ArrowGoesForward is asked only about bare arrows, so the forward value of the other cases is
  // never checked.
  if (c.bareArrow) {
    EXPECT_EQ(ArrowGoesForward(c.code), c.forward);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ArrowTest,
    testing::Values(ArrowCase{"left", 0x25, true, false}, ArrowCase{"up", 0x26, true, false},
                    ArrowCase{"right", 0x27, true, true}, ArrowCase{"down", 0x28, true, true},
                    ArrowCase{"home_before", 0x24, false, false},
                    ArrowCase{"select_after", 0x29, false, false},
                    ArrowCase{"shift_left", 0x4025, false, false},
                    ArrowCase{"ctrl_right", 0x2027, false, false},
                    ArrowCase{"alt_up", 0x8026, false, false},
                    ArrowCase{"ctrl_shift_down", 0x6028, false, false}),
    [](const testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.label); });

// The four flags of the situation are given in brace order. The cases show that they are read by
// priority: the first one set decides the action, and when none is set the key is passed on.
struct EnterCase {
  const char* label;
  EnterSituation situation;
  EnterAction action;
  friend void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.label; }
};

class EnterRuleTest : public testing::TestWithParam<EnterCase> {};

// Following the labels: a claim passes the key on whatever else is set, then comes clicking the
// focused default button, then moving the focus, and last clicking the first default button, as in
// {false, false, false, true}.
TEST_P(EnterRuleTest, DecidesByClaimDefaultButtonAndTheWindowSetting) {
  EXPECT_EQ(DecideEnter(GetParam().situation), GetParam().action);
}

INSTANTIATE_TEST_SUITE_P(
    Situations, EnterRuleTest,
    testing::Values(
        EnterCase{"claimed", {true, true, true, true}, EnterAction::PassOn},
        EnterCase{"claimed_alone", {true, false, false, false}, EnterAction::PassOn},
        EnterCase{"focused_default", {false, true, true, true}, EnterAction::ClickFocused},
        EnterCase{"focused_default_alone", {false, true, false, false}, EnterAction::ClickFocused},
        EnterCase{"moves_focus", {false, false, true, true}, EnterAction::MoveFocus},
        EnterCase{"moves_focus_alone", {false, false, true, false}, EnterAction::MoveFocus},
        EnterCase{"first_default", {false, false, false, true}, EnterAction::ClickFirstDefault},
        EnterCase{"ordinary_key", {false, false, false, false}, EnterAction::PassOn}),
    [](const testing::TestParamInfo<EnterCase>& info) { return std::string(info.param.label); });

// This checks the stored window definition itself, not DecideEnter.
TEST(EnterSettingTest, TheWindowDoesNotMoveTheFocusOnEnter) {
  EXPECT_FALSE(MainWindowDef().enterMovesFocus);
}

// count is the number of boxes in the cycle. at is the current index, or nullopt when the focus is
// on none of them.
struct StepCase {
  const char* label;
  std::size_t count;
  std::optional<std::size_t> at;
  bool forward;
  std::size_t to;
  friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.label; }
};

class StepInCycleTest : public testing::TestWithParam<StepCase> {};

// The result is the index reached by one step, wrapping around, so stepping back from 0 of 5 gives
// 4. A missing or out-of-range start restarts at the edge: with 3 boxes, a start of 7 going
// forward gives 0, and a start of 3 going back gives 2, the last box.
TEST_P(StepInCycleTest, StepsAndWraps) {
  const StepCase& c = GetParam();
  EXPECT_EQ(StepInCycle(c.count, c.at, c.forward), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Cycles, StepInCycleTest,
    testing::Values(StepCase{"pair_forward", 2, 0, true, 1}, StepCase{"pair_forward_wraps", 2, 1, true, 0},
                    StepCase{"pair_back_wraps", 2, 0, false, 1}, StepCase{"pair_back", 2, 1, false, 0},
                    StepCase{"single_forward", 1, 0, true, 0}, StepCase{"single_back", 1, 0, false, 0},
                    StepCase{"middle_back", 5, 2, false, 1}, StepCase{"last_forward_wraps", 5, 4, true, 0},
                    StepCase{"first_back_wraps", 5, 0, false, 4},
                    StepCase{"nowhere_forward_starts_first", 5, std::nullopt, true, 0},
                    StepCase{"nowhere_back_starts_last", 5, std::nullopt, false, 4},
                    StepCase{"outside_forward_starts_first", 3, 7, true, 0},
                    StepCase{"outside_back_starts_last", 3, 3, false, 2}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.label); });

// virtualKey is the key code to match. Letters are given as their upper-case codes.
struct MnemonicCase {
  const char* label;
  std::string caption;
  int virtualKey;
  bool marked;
  friend void PrintTo(const MnemonicCase& c, std::ostream* os) { *os << c.label; }
};

class MnemonicMarkTest : public testing::TestWithParam<MnemonicCase> {};

// The key is marked when the character after an ampersand, upper-cased, equals it; "&go" therefore
// marks 'G'. Every ampersand counts, so in "a&&b" the second one marks 'B', and in "&x &y" the
// later one marks 'Y'. Only the codes of A to Z and 0 to 9 can match, which is why 0x61 for "&a"
// is false.
TEST_P(MnemonicMarkTest, AnAmpersandMarksTheLetterOrDigitAfterIt) {
  const MnemonicCase& c = GetParam();
  EXPECT_EQ(CaptionMarksKey(c.caption, c.virtualKey), c.marked);
}

// The last three cases mix in bytes at or above 0x80. Marks around such text still match. In
// "&\x81\x41" the ampersand is followed by the byte 0x81, not 0x41, so 'A' is not marked.
INSTANTIATE_TEST_SUITE_P(
    Captions, MnemonicMarkTest,
    testing::Values(
        MnemonicCase{"first_letter", "&Go", 'G', true},
        MnemonicCase{"lower_case_mark", "&go", 'G', true},
        MnemonicCase{"digit", "Go &2", '2', true},
        MnemonicCase{"last_letter", "&zoom", 'Z', true},
        MnemonicCase{"first_digit", "&0", '0', true},
        MnemonicCase{"last_digit", "&9", '9', true},
        MnemonicCase{"other_letter", "&Go", 'H', false},
        MnemonicCase{"unmarked_letter", "Go", 'G', false},
        MnemonicCase{"mark_before_another_letter", "G&o", 'G', false},
        MnemonicCase{"second_ampersand_marks", "a&&b", 'B', true},
        MnemonicCase{"later_ampersand_marks", "&x &y", 'Y', true},
        MnemonicCase{"ampersand_at_the_end", "Go&", 'G', false},
        MnemonicCase{"ampersand_alone", "&", 'A', false},
        MnemonicCase{"empty_caption", "", 'A', false},
        MnemonicCase{"minus_is_no_mnemonic", "&-go", 0xBD, false},
        MnemonicCase{"slash_is_no_mnemonic", "&/go", 0xBF, false},
        MnemonicCase{"at_sign_before_the_letters", "&@", 0x40, false},
        MnemonicCase{"bracket_after_the_letters", "&[", 0x5B, false},
        MnemonicCase{"lower_case_code_is_a_keypad_key", "&a", 0x61, false},
        MnemonicCase{"code_page_text_before_the_mark", "\xB5\xE3&A", 'A', true},
        MnemonicCase{"code_page_tail_byte_is_a_letter", "&\x81\x41", 'A', false},
        MnemonicCase{"utf8_text_around_the_mark", "\xE6\x8C\x89&K\xE9\x92\xAE", 'K', true}),
    [](const testing::TestParamInfo<MnemonicCase>& info) { return std::string(info.param.label); });

struct CaptionKindCase {
  ControlKind kind;
  bool hasCaption;
};

// Among the kinds listed, only TransparentLabel, Label, PushButton and RadioBox report a caption.
// ControlKindName adds the failing kind to the message.
TEST(CaptionKindTest, OnlyLabelsAndButtonsShowACaption) {
  const CaptionKindCase cases[] = {
      {ControlKind::TransparentLabel, true}, {ControlKind::Label, true},
      {ControlKind::PushButton, true},       {ControlKind::RadioBox, true},
      {ControlKind::EditBox, false},         {ControlKind::RichEdit, false},
      {ControlKind::PictureBox, false},      {ControlKind::PictureButton, false},
      {ControlKind::Window, false}};
  for (const CaptionKindCase& c : cases) {
    EXPECT_EQ(HasCaption(c.kind), c.hasCaption) << ControlKindName(c.kind);
  }
}

// The three definitions are copies of one another, so each check differs from the one before in
// only the kind or only the flag. MayTakeTabStop needs tabStop set and a kind other than
// PictureButton.
TEST(TabStopTest, APictureButtonNeverTakesPartWhateverItsFlag) {
  const ControlDef tabbed{.name = "b", .id = 1, .kind = ControlKind::PictureButton, .parent = 0,
                          .left = 0, .top = 0, .width = 1, .height = 1, .visible = true, .tabStop = true};
  ControlDef box = tabbed;
  box.kind = ControlKind::EditBox;
  ControlDef untabbed = box;
  untabbed.tabStop = false;
  EXPECT_FALSE(MayTakeTabStop(tabbed));
  EXPECT_TRUE(MayTakeTabStop(box));
  EXPECT_FALSE(MayTakeTabStop(untabbed));
}

// A control as the platforms hold one: anything with its definition.
struct FakeControl {
  // def points into a vector of definitions, which must stay unchanged while the fake is in use.
  const ControlDef* def;
};

// Returns the names in the given order, so whole orders can be compared as string lists.
std::vector<std::string> NamesOf(const std::vector<FakeControl*>& controls) {
  std::vector<std::string> names;
  for (const FakeControl* control : controls) names.emplace_back(control->def->name);
  return names;
}

// The stored order is a1 b0 c1 d0 e2. The result d b c a e sorts by ascending tabOrder, and
// controls with equal values come in reverse of their stored order: d before b, and c before a.
TEST(TabOrderTest, OrdersByValueThenReverseStoredOrder) {
  std::vector<ControlDef> defs;
  for (const auto& [name, order] : {std::pair{"a", 1}, {"b", 0}, {"c", 1}, {"d", 0}, {"e", 2}}) {
    ControlDef def{.name = name, .id = 1, .kind = ControlKind::EditBox, .parent = 0, .left = 0,
                   .top = 0, .width = 1, .height = 1, .visible = true, .tabStop = true};
    def.tabOrder = order;
    defs.push_back(def);
  }
  std::vector<FakeControl> controls;
  // From here on, defs must not grow, because the fakes hold pointers to its elements. The same
  // holds for controls once stored is filled below.
  for (const ControlDef& def : defs) controls.push_back({&def});
  std::vector<FakeControl*> stored;
  for (FakeControl& control : controls) stored.push_back(&control);
  EXPECT_EQ(NamesOf(InTabOrder(stored)), (std::vector<std::string>{"d", "b", "c", "a", "e"}));
}

// The window's own controls, each counted visible or as stored.
std::vector<std::string> WindowTabOrder(bool storedVisibility) {
  std::vector<FakeControl> controls;
  for (const ControlDef& def : MainWindowControls()) {
    // With storedVisibility set, hidden definitions are dropped. Without it, every control that
    // may take a tab stop counts as shown.
    if (MayTakeTabStop(def) && (def.visible || !storedVisibility)) controls.push_back({&def});
  }
  std::vector<FakeControl*> stored;
  for (FakeControl& control : controls) stored.push_back(&control);
  return NamesOf(InTabOrder(stored));
}

// 编辑框1 and 编辑框6 are left out here. They appear in the sequence below, once visibility is ignored,
// so they are among the definitions dropped as hidden.
TEST(TabOrderTest, TheWindowsSequenceAtStart) {
  EXPECT_EQ(WindowTabOrder(true), (std::vector<std::string>{"超级编辑框1", "超级编辑框2", "编辑框2",
                                                            "编辑框3", "单选框1", "单选框2", "编辑框4",
                                                            "编辑框5", "按钮1"}));
}

TEST(TabOrderTest, TheWindowsSequenceWithBothEditorsShown) {
  EXPECT_EQ(WindowTabOrder(false),
            (std::vector<std::string>{"超级编辑框1", "编辑框1", "超级编辑框2", "编辑框2", "编辑框3",
                                      "单选框1", "单选框2", "编辑框4", "编辑框5", "按钮1", "编辑框6"}));
}

}  // namespace
}  // namespace chatmock
