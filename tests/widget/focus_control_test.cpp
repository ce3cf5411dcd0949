// FocusControl: the control losing the focus finishes its lost-focus
// handler before FocusControl returns.

#include <gtest/gtest.h>

#include <QTest>

#include "app/definition.h"
#include "app/dispatch.h"
#include "app/qt/kinds/transparent_label.h"
#include "app/properties.h"
#include "tests/widget/window_fixture.h"

namespace chatmock::testing_support {
namespace {

using FocusControlTest = WindowTest;

TEST_F(FocusControlTest, LostFocusHandlerRunsBeforeTheCallReturns) {
  // The lost-focus and got-focus watches are installed only after 编辑框2 already holds the focus, so
  // the first FocusControl puts nothing in the log. The second call must then log 编辑框2's
  // lost-focus before 编辑框3's got-focus, in that order.
  FocusControl(controls::编辑框2);
  log_.Watch(controls::编辑框2, events::kLostFocus);
  log_.Watch(controls::编辑框3, events::kGotFocus);
  FocusControl(controls::编辑框3);
  EXPECT_EQ(log_.Events(), (std::vector<RaisedEvent>{{controls::编辑框2.control, events::kLostFocus},
                                                      {controls::编辑框3.control, events::kGotFocus}}));
  EXPECT_EQ(FocusWidget(), &WidgetOf(controls::编辑框3));
}

// Focusing the control that already has the focus must raise neither lost-focus nor got-focus, and
// the focus stays on 编辑框2.
TEST_F(FocusControlTest, FocusingTheFocusedControlRaisesNothing) {
  FocusControl(controls::编辑框2);
  log_.Watch(controls::编辑框2, events::kLostFocus);
  log_.Watch(controls::编辑框2, events::kGotFocus);
  FocusControl(controls::编辑框2);
  EXPECT_TRUE(log_.Events().empty());
  EXPECT_EQ(FocusWidget(), &WidgetOf(controls::编辑框2));
}

TEST_F(FocusControlTest, LostFocusHandlerThatWritesAPropertyRunsToItsEnd) {
  FocusControl(controls::编辑框2);
  std::vector<std::string> steps;
  // The handler writes a property of the same control that is losing the focus. The steps vector
  // shows that the write does not cut the handler short, and that both of its steps finish before
  // FocusControl returns.
  BindHandler(controls::编辑框2.control, events::kLostFocus, [&steps] {
    steps.push_back("lost begins");
    WriteProperty(controls::编辑框2, props::edit_box::kText, kWholeValue, "closed");
    steps.push_back("lost ends");
    // Returning an empty optional is the handler's "no result" answer, not false.
    return std::optional<bool>();
  });
  FocusControl(controls::编辑框3);
  steps.push_back("returned");
  EXPECT_EQ(steps, (std::vector<std::string>{"lost begins", "lost ends", "returned"}));
  EXPECT_EQ(ReadProperty(controls::编辑框2, props::edit_box::kText, kWholeValue).TakeText().View(), "closed");
}

// Opening one caption editor while the other is open closes the other
// inside FocusControl: its text becomes its caption first.
TEST_F(FocusControlTest, OpeningTheNicknameEditorClosesTheSignatureEditorFirst) {
  // Clicking 透明标签1 at (20, 12) opens 编辑框1 with the focus. The ASSERT checks this before the test
  // goes on.
  QTest::mouseClick(&WidgetOf(controls::透明标签1), Qt::LeftButton, Qt::NoModifier, QPoint(20, 12));
  ASSERT_EQ(FocusWidget(), &WidgetOf(controls::编辑框1));
  WriteProperty(controls::编辑框1, props::edit_box::kText, kWholeValue, "new");
  // No events are processed after this click. So hiding 编辑框1 and copying "new" into 透明标签1's
  // caption must both be done by the time the click returns.
  QTest::mouseClick(&WidgetOf(controls::透明标签6), Qt::LeftButton, Qt::NoModifier, QPoint(20, 12));
  EXPECT_TRUE(WidgetOf(controls::编辑框1).isHidden());
  EXPECT_EQ(KindOf<TransparentLabel>(controls::透明标签1).Caption(), QStringLiteral("new"));
  EXPECT_TRUE(WidgetOf(controls::编辑框6).isVisible());
  EXPECT_EQ(FocusWidget(), &WidgetOf(controls::编辑框6));
}

}  // namespace
}  // namespace chatmock::testing_support
