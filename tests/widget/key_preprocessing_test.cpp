// Keys the window handles before the control does: Esc, Enter, the radio
// arrows, and a key-down handler that drops the key.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <QTextEdit>

#include "app/definition.h"
#include "app/qt/kinds/edit_box.h"
#include "app/qt/kinds/radio_box.h"
#include "app/qt/caret_rest.h"
#include "app/qt/preprocess.h"
#include "app/kind_properties.h"
#include "app/properties.h"
#include "app/qt/shell.h"
#include "tests/widget/window_fixture.h"

namespace chatmock::testing_support {
namespace {

using KeyPreprocessingTest = WindowTest;

// The window's own input wakes the caret: after its pause without input it
// rests, and the next key, or the next press, sets it blinking again.
TEST_F(KeyPreprocessingTest, CaretBlinksAgainWithTheNextKeyOrPressAfterItsPause) {
  // The application-wide style hints show the caret state: a resting caret reads as a
  // cursorFlashTime of 0, and waking it restores the value captured here.
  QStyleHints& hints = *QGuiApplication::styleHints();
  const int blinking = hints.cursorFlashTime();
  // A non-zero starting flash time is needed, or "rested" and "blinking" could not be told apart.
  ASSERT_GT(blinking, 0);
  QWidget& typing = WidgetOf(controls::超级编辑框2);
  // rests waits up to twice kCaretRestMs for the flash time to reach 0, so a late timer still
  // fits. It answers false if the flash time never gets there.
  const auto rests = [&] { return QTest::qWaitFor([&] { return hints.cursorFlashTime() == 0; }, 2 * kCaretRestMs); };

  ASSERT_TRUE(rests()) << "the caret never rested";
  // The flash time is checked right after the key, with no further event processing, so the wake
  // must happen while the key is delivered.
  QTest::keyClick(&typing, Qt::Key_A);
  EXPECT_EQ(hints.cursorFlashTime(), blinking) << "a key did not wake the caret";

  ASSERT_TRUE(rests());
  // This is the same check for a mouse press, after the caret has rested a second time.
  QTest::mouseClick(&typing, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_EQ(hints.cursorFlashTime(), blinking) << "a press did not wake the caret";
}

// Each EscCase gives the modifiers held with Esc and whether the window should close. label names
// the instantiated test, and PrintTo prints it in failure messages.
struct EscCase {
  const char* label;
  Qt::KeyboardModifiers modifiers;
  bool closes;
  friend void PrintTo(const EscCase& c, std::ostream* os) { *os << c.label; }
};

class EscTest : public WindowTest, public testing::WithParamInterface<EscCase> {};

TEST_P(EscTest, OnlyPlainEscClosesTheWindow) {
  // A QPointer turns null once the window object is deleted. ProcessDeferredDeletes runs the
  // pending deletions so the check can see that.
  const QPointer<MainWindow> window = &Window();
  // A close must raise kQueryClose, then kDestroyed, on the window itself. A chord that does not
  // close raises neither.
  log_.Watch(kWindowItself, events::kQueryClose);
  log_.Watch(kWindowItself, events::kDestroyed);
  QTest::keyClick(FocusWidget(), Qt::Key_Escape, GetParam().modifiers);
  ProcessDeferredDeletes();
  if (GetParam().closes) {
    EXPECT_TRUE(window.isNull());
    // Besides being deleted, the closed window must no longer be found under kMainWindowId.
    EXPECT_EQ(FindLoadedWindow(kMainWindowId), nullptr);
    EXPECT_EQ(log_.Events(), (std::vector<RaisedEvent>{{kWindowItself, events::kQueryClose},
                                                        {kWindowItself, events::kDestroyed}}));
  } else {
    EXPECT_FALSE(window.isNull());
    EXPECT_TRUE(log_.Events().empty());
  }
  // Whether or not the window closed, the exit routine has not run yet. FinishRun(0) runs it and
  // returns 0, and a second FinishRun leaves the count at 1.
  EXPECT_EQ(ExitRoutineCalls(), 0) << "the exit routine belongs to the end of the run";
  EXPECT_EQ(FinishRun(0), 0);
  EXPECT_EQ(ExitRoutineCalls(), 1);
  FinishRun(0);
  EXPECT_EQ(ExitRoutineCalls(), 1) << "the exit routine runs once per run";
}

// Only the unmodified case expects a close. Esc with Ctrl, Shift or Alt must keep the window and
// raise nothing.
INSTANTIATE_TEST_SUITE_P(Modifiers, EscTest,
                         testing::Values(EscCase{"plain", Qt::NoModifier, true},
                                         EscCase{"ctrl", Qt::ControlModifier, false},
                                         EscCase{"shift", Qt::ShiftModifier, false},
                                         EscCase{"alt", Qt::AltModifier, false}),
                         [](const testing::TestParamInfo<EscCase>& info) {
                           // The label becomes the test's name suffix, as in
                           // Modifiers/EscTest.OnlyPlainEscClosesTheWindow/ctrl.
                           return std::string(info.param.label);
                         });

// The parameter is the control that holds the focus when Esc is pressed.
class EscFromControlTest : public WindowTest, public testing::WithParamInterface<ControlRef> {};

TEST_P(EscFromControlTest, EscClosesWhicheverControlHasTheFocus) {
  FocusControl(GetParam());
  // This ASSERT makes sure the focus really moved, so a failure below is about Esc and not about
  // focusing.
  ASSERT_EQ(FocusWidget(), &WidgetOf(GetParam()));
  const QPointer<MainWindow> window = &Window();
  QTest::keyClick(FocusWidget(), Qt::Key_Escape);
  ProcessDeferredDeletes();
  EXPECT_TRUE(window.isNull());
}

// The four holders are the multi-line box, an edit box, a radio box and a push button.
INSTANTIATE_TEST_SUITE_P(FocusHolders, EscFromControlTest,
                         testing::Values(controls::超级编辑框2, controls::编辑框2, controls::单选框1,
                                         controls::按钮1));

// The editor loses the focus as the window closes, and its handler writes
// the caption of a window on its way out.
TEST_F(KeyPreprocessingTest, EscWithACaptionEditorOpenClosesCleanly) {
  // Clicking 透明标签1 opens 编辑框1 with the focus. "sig" is then typed so the editor holds text when
  // Esc arrives.
  QTest::mouseClick(&WidgetOf(controls::透明标签1), Qt::LeftButton, Qt::NoModifier, QPoint(20, 12));
  ASSERT_EQ(FocusWidget(), &WidgetOf(controls::编辑框1));
  QTest::keyClicks(FocusWidget(), QStringLiteral("sig"));
  const QPointer<MainWindow> window = &Window();
  QTest::keyClick(FocusWidget(), Qt::Key_Escape);
  ProcessDeferredDeletes();
  // The test requires only that the window ends up deleted while the editor's lost-focus handler
  // writes during the close.
  EXPECT_TRUE(window.isNull());
}

TEST_F(KeyPreprocessingTest, QueryCloseHandlerAnsweringFalseKeepsTheWindow) {
  const QPointer<MainWindow> window = &Window();
  // The third argument makes the watched kQueryClose handler answer false, which refuses the
  // close.
  log_.Watch(kWindowItself, events::kQueryClose, false);
  log_.Watch(kWindowItself, events::kDestroyed);
  QTest::keyClick(FocusWidget(), Qt::Key_Escape);
  ProcessDeferredDeletes();
  EXPECT_FALSE(window.isNull());
  // The query is raised exactly once, and kDestroyed never is.
  EXPECT_EQ(log_.Count(kWindowItself, events::kQueryClose), 1);
  EXPECT_EQ(log_.Count(kWindowItself, events::kDestroyed), 0);
}

// With no default button, neither Return nor keypad Enter may change 编辑框2's text, move the focus,
// close the window or click 按钮1.
TEST_F(KeyPreprocessingTest, EnterInAnEditBoxChangesNothing) {
  log_.Watch(controls::按钮1, events::kClicked);
  FocusControl(controls::编辑框2);
  QTest::keyClicks(FocusWidget(), QStringLiteral("ab"));
  QTest::keyClick(FocusWidget(), Qt::Key_Return);
  QTest::keyClick(FocusWidget(), Qt::Key_Enter);
  EXPECT_EQ(KindOf<EditBox>(controls::编辑框2).text(), QStringLiteral("ab"));
  EXPECT_EQ(FocusWidget(), &WidgetOf(controls::编辑框2));
  EXPECT_EQ(FindLoadedWindow(kMainWindowId), &Window());
  EXPECT_EQ(log_.Count(controls::按钮1, events::kClicked), 0);
}

// 按钮1 here is focused but not the default button, so neither Return nor keypad Enter clicks it.
// EnterOnAFocusedDefaultButtonClicksItOnce covers the default case.
TEST_F(KeyPreprocessingTest, EnterOnTheFetchButtonDoesNotClickIt) {
  log_.Watch(controls::按钮1, events::kClicked);
  FocusControl(controls::按钮1);
  QTest::keyClick(FocusWidget(), Qt::Key_Return);
  QTest::keyClick(FocusWidget(), Qt::Key_Enter);
  EXPECT_EQ(log_.Count(controls::按钮1, events::kClicked), 0);
}

TEST_F(KeyPreprocessingTest, EnterInTheMessageBoxStartsANewParagraph) {
  FocusControl(controls::超级编辑框2);
  QTest::keyClicks(FocusWidget(), QStringLiteral("ab"));
  QTest::keyClick(FocusWidget(), Qt::Key_Return);
  QTest::keyClicks(FocusWidget(), QStringLiteral("cd"));
  auto& box = KindOf<QTextEdit>(controls::超级编辑框2);
  EXPECT_EQ(box.document()->blockCount(), 2);
  // kContext joins the paragraphs with CR LF. Typing "ab", Return, "cd" gives two blocks, read
  // back as "ab\r\ncd".
  EXPECT_EQ(ReadProperty(controls::超级编辑框2, props::rich_edit::kContext, kWholeValue).TakeText().View(), "ab\r\ncd");
  EXPECT_EQ(FocusWidget(), &WidgetOf(controls::超级编辑框2));
}

// from starts with the focus and key is pressed on it. to is the radio box expected to end up
// checked and focused.
struct ArrowCase {
  const char* label;
  ControlRef from;
  Qt::Key key;
  ControlRef to;
  friend void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.label; }
};

class RadioArrowTest : public WindowTest, public testing::WithParamInterface<ArrowCase> {};

TEST_P(RadioArrowTest, ArrowSwitchesToTheOtherBoxChecksItAndRaisesItsClick) {
  const ArrowCase& c = GetParam();
  // from is checked first, so the switch must also uncheck it.
  WriteProperty(c.from, props::radio_box::kChecked, kWholeValue, 1);
  FocusControl(c.from);
  log_.Watch(c.from, events::kClicked);
  log_.Watch(c.to, events::kClicked);
  QTest::keyClick(FocusWidget(), c.key);
  EXPECT_TRUE(KindOf<RadioBox>(c.to).isChecked());
  EXPECT_FALSE(KindOf<RadioBox>(c.from).isChecked());
  // Both boxes are watched, but only the box switched to raises kClicked.
  EXPECT_EQ(log_.Events(), (std::vector<RaisedEvent>{{c.to.control, events::kClicked}}));
  EXPECT_EQ(FocusWidget(), &WidgetOf(c.to));
}

// Even when neither box starts checked, the arrow must leave to at 1 and from at 0.
TEST_P(RadioArrowTest, ArrowFromAnUncheckedBoxStillLeavesOnlyTheNewOneChecked) {
  const ArrowCase& c = GetParam();
  FocusControl(c.from);
  QTest::keyClick(FocusWidget(), c.key);
  EXPECT_EQ(ReadProperty(c.to, props::radio_box::kChecked, kWholeValue).Number(), 1);
  EXPECT_EQ(ReadProperty(c.from, props::radio_box::kChecked, kWholeValue).Number(), 0);
}

// With two boxes, every arrow direction goes from either box to the other one.
INSTANTIATE_TEST_SUITE_P(
    Arrows, RadioArrowTest,
    testing::Values(ArrowCase{"first_right", controls::单选框1, Qt::Key_Right, controls::单选框2},
                    ArrowCase{"first_down", controls::单选框1, Qt::Key_Down, controls::单选框2},
                    ArrowCase{"first_left", controls::单选框1, Qt::Key_Left, controls::单选框2},
                    ArrowCase{"first_up", controls::单选框1, Qt::Key_Up, controls::单选框2},
                    ArrowCase{"second_right", controls::单选框2, Qt::Key_Right, controls::单选框1},
                    ArrowCase{"second_down", controls::单选框2, Qt::Key_Down, controls::单选框1},
                    ArrowCase{"second_left", controls::单选框2, Qt::Key_Left, controls::单选框1},
                    ArrowCase{"second_up", controls::单选框2, Qt::Key_Up, controls::单选框1}),
    [](const testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.label); });

// In an edit box, Left moves the cursor back one place: "ab", Left, "X" gives "aXb". Neither radio
// box gets checked.
TEST_F(KeyPreprocessingTest, ArrowsInAnEditBoxOnlyMoveTheCursor) {
  FocusControl(controls::编辑框2);
  QTest::keyClicks(FocusWidget(), QStringLiteral("ab"));
  QTest::keyClick(FocusWidget(), Qt::Key_Left);
  QTest::keyClicks(FocusWidget(), QStringLiteral("X"));
  EXPECT_EQ(KindOf<EditBox>(controls::编辑框2).text(), QStringLiteral("aXb"));
  EXPECT_EQ(ReadProperty(controls::单选框1, props::radio_box::kChecked, kWholeValue).Number(), 0);
  EXPECT_EQ(ReadProperty(controls::单选框2, props::radio_box::kChecked, kWholeValue).Number(), 0);
}

// Arrow keys are ordinary keys on every control but a radio box: none of
// them moves the focus.
struct StayCase {
  const char* label;
  // This is the control given the focus before the arrows are pressed.
  ControlRef control;
  friend void PrintTo(const StayCase& c, std::ostream* os) { *os << c.label; }
};

class ArrowKeepsFocusTest : public WindowTest, public testing::WithParamInterface<StayCase> {};

TEST_P(ArrowKeepsFocusTest, NoArrowKeyMovesTheFocus) {
  FocusControl(GetParam().control);
  QWidget* control = &WidgetOf(GetParam().control);
  // Each of the four arrows in turn must leave the focus on the same control.
  for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}) {
    QTest::keyClick(FocusWidget(), key);
    EXPECT_EQ(FocusWidget(), control) << "after key " << key;
  }
  // "q", typed after the arrows, must not land in 超级编辑框1, which stays empty.
  QTest::keyClicks(FocusWidget(), QStringLiteral("q"));
  EXPECT_EQ(KindOf<QTextEdit>(controls::超级编辑框1).toPlainText(), QString())
      << "a typed key went to the transcript";
}

// The three controls are a push button, an edit box and the multi-line box; none of them is a
// radio box.
INSTANTIATE_TEST_SUITE_P(Controls, ArrowKeepsFocusTest,
                         testing::Values(StayCase{"fetch_button", controls::按钮1},
                                         StayCase{"nickname_box", controls::编辑框2},
                                         StayCase{"typing_area", controls::超级编辑框2}),
                         [](const testing::TestParamInfo<StayCase>& info) {
                           return std::string(info.param.label);
                         });

// With Ctrl, Shift or Alt an arrow is another key: no radio box switches.
struct ChordCase {
  const char* label;
  Qt::KeyboardModifiers modifiers;
  friend void PrintTo(const ChordCase& c, std::ostream* os) { *os << c.label; }
};

class RadioChordTest : public WindowTest, public testing::WithParamInterface<ChordCase> {};

TEST_P(RadioChordTest, AnArrowWithAModifierSwitchesNothing) {
  // The loop runs once from each radio box. other is whichever of the two the loop is not on.
  for (const ControlRef from : {controls::单选框1, controls::单选框2}) {
    const ControlRef other = from.control == controls::单选框1.control ? controls::单选框2 : controls::单选框1;
    // from is checked and focused before each round, so any switch would show up as from unchecked
    // or other checked.
    WriteProperty(from, props::radio_box::kChecked, kWholeValue, 1);
    FocusControl(from);
    // Both boxes' kClicked are watched, so any click raised during the round makes the log
    // non-empty.
    log_.Watch(controls::单选框1, events::kClicked);
    log_.Watch(controls::单选框2, events::kClicked);
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}) {
      // All four arrows are pressed with the same chord. After each one, the checked state and the
      // focus must be unchanged.
      QTest::keyClick(FocusWidget(), key, GetParam().modifiers);
      EXPECT_EQ(ReadProperty(from, props::radio_box::kChecked, kWholeValue).Number(), 1) << "key " << key;
      EXPECT_EQ(ReadProperty(other, props::radio_box::kChecked, kWholeValue).Number(), 0) << "key " << key;
      EXPECT_EQ(FocusWidget(), &WidgetOf(from)) << "key " << key;
    }
    EXPECT_TRUE(log_.Events().empty());
  }
}

// ctrl_shift shows that a combination of modifiers also keeps an arrow from switching.
INSTANTIATE_TEST_SUITE_P(Modifiers, RadioChordTest,
                         testing::Values(ChordCase{"shift", Qt::ShiftModifier},
                                         ChordCase{"ctrl", Qt::ControlModifier},
                                         ChordCase{"alt", Qt::AltModifier},
                                         ChordCase{"ctrl_shift", Qt::ControlModifier | Qt::ShiftModifier}),
                         [](const testing::TestParamInfo<ChordCase>& info) {
                           return std::string(info.param.label);
                         });

// 单选框2 is checked, then hidden. Right from 单选框1 must still uncheck the hidden box while checking
// 单选框1.
TEST_F(KeyPreprocessingTest, ArrowUnchecksEveryRadioBoxOfTheParentTabStopOrNot) {
  WriteProperty(controls::单选框2, props::radio_box::kChecked, kWholeValue, 1);
  WriteProperty(controls::单选框2, common::kVisible, kWholeValue, 0);  // out of the tab order
  FocusControl(controls::单选框1);
  QTest::keyClick(FocusWidget(), Qt::Key_Right);
  EXPECT_EQ(ReadProperty(controls::单选框1, props::radio_box::kChecked, kWholeValue).Number(), 1);
  EXPECT_EQ(ReadProperty(controls::单选框2, props::radio_box::kChecked, kWholeValue).Number(), 0);
}

// Alt with a letter or digit picks the control whose caption, as it reads
// now, marks that character with an ampersand.
struct MnemonicCase {
  // caption is written to control before the key. key is pressed with Alt. picked says whether the
  // focus should land on control or stay on 编辑框2.
  const char* label;
  ControlRef control;
  const char* caption;
  Qt::Key key;
  bool picked;
  friend void PrintTo(const MnemonicCase& c, std::ostream* os) { *os << c.label; }
};

class MnemonicTest : public WindowTest, public testing::WithParamInterface<MnemonicCase> {};

TEST_P(MnemonicTest, AltPicksByTheCurrentCaption) {
  const MnemonicCase& c = GetParam();
  WriteProperty(c.control, 8, kWholeValue, c.caption);
  // The focus starts on 编辑框2, so a picked mnemonic shows up as the focus moving away from it.
  FocusControl(controls::编辑框2);
  QTest::keyClick(FocusWidget(), c.key, Qt::AltModifier);
  EXPECT_EQ(FocusWidget(), c.picked ? &WidgetOf(c.control) : &WidgetOf(controls::编辑框2));
}

// A mark matches either case ("&go" with Key_G) and may sit on a digit. A marked '-' or '/' picks
// nothing, and so does an unmarked letter (H against "&Go").
INSTANTIATE_TEST_SUITE_P(
    Captions, MnemonicTest,
    testing::Values(MnemonicCase{"button_letter", controls::按钮1, "&Go", Qt::Key_G, true},
                    MnemonicCase{"lower_case_mark", controls::按钮1, "&go", Qt::Key_G, true},
                    MnemonicCase{"digit", controls::按钮1, "Go &2", Qt::Key_2, true},
                    MnemonicCase{"other_letter", controls::按钮1, "&Go", Qt::Key_H, false},
                    MnemonicCase{"minus_is_no_mnemonic", controls::按钮1, "&-go", Qt::Key_Minus, false},
                    MnemonicCase{"slash_is_no_mnemonic", controls::按钮1, "&/go", Qt::Key_Slash, false}),
    [](const testing::TestParamInfo<MnemonicCase>& info) { return std::string(info.param.label); });

// "&Go" is replaced by "Go" before Alt+G. The focus stays on 编辑框2, so the earlier mark no longer
// counts.
TEST_F(KeyPreprocessingTest, AltLetterFindsNoMarkInTheStoredCaptionOnceItIsReplaced) {
  WriteProperty(controls::按钮1, props::push_button::kCaption, kWholeValue, "&Go");
  WriteProperty(controls::按钮1, props::push_button::kCaption, kWholeValue, "Go");
  FocusControl(controls::编辑框2);
  QTest::keyClick(FocusWidget(), Qt::Key_G, Qt::AltModifier);
  EXPECT_EQ(FocusWidget(), &WidgetOf(controls::编辑框2));
}

// Enter clicks a default push button: the focused one, else the first.
TEST_F(KeyPreprocessingTest, EnterClicksTheDefaultButtonFromAnEditBox) {
  // setDefault makes 按钮1 the default push button for this test.
  KindOf<QPushButton>(controls::按钮1).setDefault(true);
  log_.Watch(controls::按钮1, events::kClicked);
  FocusControl(controls::编辑框2);
  QTest::keyClicks(FocusWidget(), QStringLiteral("ab"));
  // Return from 编辑框2 clicks the default button once. The typed "ab" is untouched and the focus
  // stays in the edit box.
  QTest::keyClick(FocusWidget(), Qt::Key_Return);
  EXPECT_EQ(log_.Count(controls::按钮1, events::kClicked), 1);
  EXPECT_EQ(KindOf<EditBox>(controls::编辑框2).text(), QStringLiteral("ab"));
  EXPECT_EQ(FocusWidget(), &WidgetOf(controls::编辑框2));
}

// When the default button itself has the focus, Return clicks it exactly once, not a second time
// as the default.
TEST_F(KeyPreprocessingTest, EnterOnAFocusedDefaultButtonClicksItOnce) {
  KindOf<QPushButton>(controls::按钮1).setDefault(true);
  log_.Watch(controls::按钮1, events::kClicked);
  FocusControl(controls::按钮1);
  QTest::keyClick(FocusWidget(), Qt::Key_Return);
  EXPECT_EQ(log_.Count(controls::按钮1, events::kClicked), 1);
}

// Even with a default button, Return in 超级编辑框2 belongs to the box: no click, and the document
// gains a second block.
TEST_F(KeyPreprocessingTest, EnterInAMultiLineBoxIsTheBoxsEvenWithADefaultButton) {
  KindOf<QPushButton>(controls::按钮1).setDefault(true);
  log_.Watch(controls::按钮1, events::kClicked);
  FocusControl(controls::超级编辑框2);
  QTest::keyClick(FocusWidget(), Qt::Key_Return);
  EXPECT_EQ(log_.Count(controls::按钮1, events::kClicked), 0);
  EXPECT_EQ(KindOf<QTextEdit>(controls::超级编辑框2).document()->blockCount(), 2);
}

// answer is what the watched kKeyDown handler returns. typed says whether the characters should
// then reach the edit box.
struct KeyDownCase {
  const char* label;
  std::optional<bool> answer;
  bool typed;
  friend void PrintTo(const KeyDownCase& c, std::ostream* os) { *os << c.label; }
};

class KeyDownHandlerTest : public WindowTest, public testing::WithParamInterface<KeyDownCase> {};

TEST_P(KeyDownHandlerTest, OnlyAnExplicitFalseDropsTheKey) {
  FocusControl(controls::编辑框2);
  log_.Watch(controls::编辑框2, events::kKeyDown, GetParam().answer);
  // Three characters raise kKeyDown three times whatever the answer. Only an explicit false keeps
  // all three out of the text.
  QTest::keyClicks(FocusWidget(), QStringLiteral("abc"));
  EXPECT_EQ(KindOf<EditBox>(controls::编辑框2).text(),
            GetParam().typed ? QStringLiteral("abc") : QString());
  EXPECT_EQ(log_.Count(controls::编辑框2, events::kKeyDown), 3);
}

// true and nullopt both let the key through; only false drops it.
INSTANTIATE_TEST_SUITE_P(Answers, KeyDownHandlerTest,
                         testing::Values(KeyDownCase{"false", false, false},
                                         KeyDownCase{"true", true, true},
                                         KeyDownCase{"no_result", std::nullopt, true}),
                         [](const testing::TestParamInfo<KeyDownCase>& info) {
                           return std::string(info.param.label);
                         });

TEST_F(KeyPreprocessingTest, CharacterHandlerAnsweringFalseDropsTheCharacter) {
  FocusControl(controls::编辑框2);
  // A kCharacter handler answering false drops each character. Both characters still raise the
  // event, so the count is 2 and the box stays empty.
  log_.Watch(controls::编辑框2, events::kCharacter, false);
  QTest::keyClicks(FocusWidget(), QStringLiteral("ab"));
  EXPECT_TRUE(KindOf<EditBox>(controls::编辑框2).text().isEmpty());
  EXPECT_EQ(log_.Count(controls::编辑框2, events::kCharacter), 2);
}

}  // namespace
}  // namespace chatmock::testing_support
