// The edit boxes: text of any length, and a selection that waits, unseen,
// while another control has the focus.

#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <string>

#include "app/definition.h"
#include "app/qt/kinds/edit_box.h"
#include "app/kind_properties.h"
#include "app/properties.h"
#include "tests/widget/window_fixture.h"

namespace chatmock::testing_support {
namespace {

using props::edit_box::kText;
// Past QLineEdit's own limit of 32767 characters.
constexpr int kLongText = 40000;

using EditBoxTest = WindowTest;

// All 40000 bytes must read back. Each 'x' is one byte, so the byte count equals the character
// count.
TEST_F(EditBoxTest, AWrittenTextLongerThanQtsDefaultLimitIsKeptWhole) {
  const std::string text(kLongText, 'x');
  WriteProperty(controls::编辑框2, kText, kWholeValue, text.c_str());
  EXPECT_EQ(ReadProperty(controls::编辑框2, kText, kWholeValue).TakeText().View().size(),
            static_cast<std::size_t>(kLongText));
}

TEST_F(EditBoxTest, TypingGoesOnPastQtsDefaultLimit) {
  FocusControl(controls::编辑框4);
  auto& box = KindOf<EditBox>(controls::编辑框4);
  // Puts in 40000 characters at once; the two typed keys must still land after them, making 40002
  // in all and ending in 789.
  box.insert(QString(kLongText, QChar('7')));  // what a paste does
  QTest::keyClicks(&box, QStringLiteral("89"));
  EXPECT_EQ(box.text().size(), kLongText + 2);
  EXPECT_TRUE(box.text().endsWith(QStringLiteral("789")));
}

// Where the caret and the selection stand in "hello".
struct SelectionCase {
  const char* label;
  std::function<void(EditBox&)> select;
  QString selected;
  // Caret position expected after the focus returns.
  int cursor;
  friend void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.label; }
};

// How the focus leaves 编辑框2 and comes back to it.
struct RoundTrip {
  const char* label;
  std::function<void()> leave;
  std::function<void()> comeBack;
};

// Sends the key to whatever has the focus, so Tab and Backtab move along Qt's focus chain.
void PressKey(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

// Tab away then Backtab back, and the reverse, both assume the neighbour in the focus chain leads
// straight back to 编辑框2.
const RoundTrip kRoundTrips[] = {
    {"focus_control", [] { FocusControl(controls::编辑框3); }, [] { FocusControl(controls::编辑框2); }},
    {"tab_and_back", [] { PressKey(Qt::Key_Tab); }, [] { PressKey(Qt::Key_Backtab); }},
    {"back_and_tab", [] { PressKey(Qt::Key_Backtab); }, [] { PressKey(Qt::Key_Tab); }},
};

class SelectionKeptTest : public WindowTest, public testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectionKeptTest, ComesBackWithTheFocusAndIsHiddenWithout) {
  const SelectionCase& c = GetParam();
  auto& box = KindOf<EditBox>(controls::编辑框2);
  for (const RoundTrip& trip : kRoundTrips) {
    SCOPED_TRACE(trip.label);
    FocusControl(controls::编辑框2);
    // Text and selection are set again on each trip, so one failed trip does not skew the next.
    box.setText(QStringLiteral("hello"));
    c.select(box);
    trip.leave();
    ASSERT_NE(FocusWidget(), &box);
    EXPECT_FALSE(box.hasSelectedText()) << "a box without the focus shows no selection";
    trip.comeBack();
    ASSERT_EQ(FocusWidget(), &box);
    EXPECT_EQ(box.selectedText(), c.selected);
    EXPECT_EQ(box.cursorPosition(), c.cursor);
  }
}

// setSelection(4, -3) selects "ell" leftwards and leaves the caret at 1, while setSelection(1, 3)
// leaves it at 4. The selection's direction must therefore survive the round trip too.
INSTANTIATE_TEST_SUITE_P(
    Selections, SelectionKeptTest,
    testing::Values(SelectionCase{"forward", [](EditBox& b) { b.setSelection(1, 3); }, "ell", 4},
                    SelectionCase{"backward", [](EditBox& b) { b.setSelection(4, -3); }, "ell", 1},
                    SelectionCase{"caret_only", [](EditBox& b) { b.setCursorPosition(2); }, "", 2}),
    [](const testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.label); });

TEST_F(EditBoxTest, SelectionWaitsWhileTheWindowIsInactive) {
  FocusControl(controls::编辑框2);
  auto& box = KindOf<EditBox>(controls::编辑框2);
  box.setText(QStringLiteral("hello"));
  box.setSelection(0, 2);
  // Losing window activation must hide the selection just as losing focus does. Reactivation must
  // bring back "he" with the focus on the box.
  DeactivateWindow();
  EXPECT_FALSE(box.hasSelectedText());
  ActivateWindow();
  ASSERT_EQ(FocusWidget(), &box);
  EXPECT_EQ(box.selectedText(), QStringLiteral("he"));
}

TEST_F(EditBoxTest, TextWrittenWhileAwayLeavesNoOldSelectionToComeBack) {
  FocusControl(controls::编辑框2);
  auto& box = KindOf<EditBox>(controls::编辑框2);
  box.setText(QStringLiteral("a long old text"));
  box.setSelection(2, 10);
  FocusControl(controls::编辑框3);
  // The new 3-character text replaces the 15-character one while 编辑框2 is away, so the old
  // selection from 2 to 12 no longer fits.
  WriteProperty(controls::编辑框2, kText, kWholeValue, "new");
  FocusControl(controls::编辑框2);
  EXPECT_FALSE(box.hasSelectedText());
  EXPECT_LE(box.cursorPosition(), 3);
  // Typing "!" gives 4 characters, showing that no leftover selection swallowed text.
  QTest::keyClicks(&box, QStringLiteral("!"));
  EXPECT_EQ(box.text().size(), 4);
}

}  // namespace
}  // namespace chatmock::testing_support
