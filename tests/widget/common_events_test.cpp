// Each kind of input raises its own common event on the control it is for.

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QWheelEvent>

#include <functional>

#include "app/definition.h"
#include "app/properties.h"
#include "tests/widget/window_fixture.h"

namespace chatmock::testing_support {
namespace {

// A point 20 right of and 10 below a control's top-left corner. It is where every synthetic mouse
// and wheel event lands, so the event falls inside the edit box.
const QPoint kInBox(20, 10);

void SendWheel(QWidget& widget) {
  // One notch up (angle delta 120). sendEvent hands it straight to the widget and skips Qt's
  // routing by pointer position.
  QWheelEvent wheel(QPointF(kInBox), widget.mapToGlobal(QPointF(kInBox)), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&widget, &wheel);
}

// A key as the keyboard gives it, with the text it types.
void TypeKey(QWidget& widget, Qt::Key key, const char* text, Qt::KeyboardModifiers modifiers = {}) {
  // QTest::Click sends both the press and the release. The text is given explicitly because keys
  // such as Return or Ctrl+A type characters that differ from the key itself.
  QTest::sendKeyEvent(QTest::Click, &widget, key, QString::fromLatin1(text), modifiers);
}

// Text an input method composed, handed to the focused control in one piece.
void CommitText(QWidget& widget, const QString& text) {
  // A commit with no preedit string, as an input method gives finished text.
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QApplication::sendEvent(&widget, &commit);
}

struct InputCase {
  const char* label;
  std::function<void(QWidget&)> input;
  std::vector<std::int32_t> raised;  // in order
  friend void PrintTo(const InputCase& c, std::ostream* os) { *os << c.label; }
};

class CommonEventTest : public WindowTest, public testing::WithParamInterface<InputCase> {};

TEST_P(CommonEventTest, InputRaisesItsEventsOnTheControl) {
  // Focus comes first, because key and wheel events go to the focused control.
  FocusControl(controls::编辑框2);
  // Watches every event number from kWheel to kLeftDown, so an unexpected event in that range
  // shows up in the comparison.
  for (std::int32_t event = events::kWheel; event <= events::kLeftDown; ++event) {
    log_.Watch(controls::编辑框2, event);
  }
  GetParam().input(WidgetOf(controls::编辑框2));
  std::vector<std::int32_t> raised;
  // Events come back in the order raised, and one logged for another control fails here.
  for (const RaisedEvent& e : log_.Events()) {
    EXPECT_EQ(e.control, controls::编辑框2.control);
    raised.push_back(e.event);
  }
  EXPECT_EQ(raised, GetParam().raised);
  // QtTest remembers a button left down; the next test starts with none.
  QTest::mouseRelease(&WidgetOf(controls::编辑框2), Qt::LeftButton, {}, kInBox);
}

// Note the expectations: a double click raises only kDoubleClick, with no down or up. Delete
// carries text yet raises no kCharacter, while Return and Backspace do.
INSTANTIATE_TEST_SUITE_P(
    Inputs, CommonEventTest,
    testing::Values(
        InputCase{"left_press", [](QWidget& w) { QTest::mousePress(&w, Qt::LeftButton, {}, kInBox); },
                  {events::kLeftDown}},
        InputCase{"left_click", [](QWidget& w) { QTest::mouseClick(&w, Qt::LeftButton, {}, kInBox); },
                  {events::kLeftDown, events::kLeftUp}},
        InputCase{"double_click", [](QWidget& w) { QTest::mouseDClick(&w, Qt::LeftButton, {}, kInBox); },
                  {events::kDoubleClick}},
        InputCase{"right_click", [](QWidget& w) { QTest::mouseClick(&w, Qt::RightButton, {}, kInBox); },
                  {events::kRightDown, events::kRightUp}},
        InputCase{"drag_move",
                  [](QWidget& w) {
                    // The button stays down through the move; the test body's closing release
                    // lifts it.
                    QTest::mousePress(&w, Qt::LeftButton, {}, kInBox);
                    QTest::mouseMove(&w, kInBox + QPoint(5, 0));
                  },
                  {events::kLeftDown, events::kMouseMove}},
        InputCase{"wheel", [](QWidget& w) { SendWheel(w); }, {events::kWheel}},
        InputCase{"printable_key", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_A); },
                  {events::kKeyDown, events::kCharacter, events::kKeyUp}},
        InputCase{"arrow_key", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Left); },
                  {events::kKeyDown, events::kKeyUp}},
        InputCase{"move_without_button", [](QWidget& w) { QTest::mouseMove(&w, kInBox); },
                  {events::kMouseMove}},
        InputCase{"enter_key", [](QWidget& w) { TypeKey(w, Qt::Key_Return, "\r"); },
                  {events::kKeyDown, events::kCharacter, events::kKeyUp}},
        InputCase{"backspace_key", [](QWidget& w) { TypeKey(w, Qt::Key_Backspace, "\b"); },
                  {events::kKeyDown, events::kCharacter, events::kKeyUp}},
        // Ctrl goes down first and up last, each a key of its own.
        InputCase{"ctrl_letter", [](QWidget& w) { TypeKey(w, Qt::Key_A, "\x01", Qt::ControlModifier); },
                  {events::kKeyDown, events::kKeyDown, events::kCharacter, events::kKeyUp, events::kKeyUp}},
        InputCase{"delete_key", [](QWidget& w) { TypeKey(w, Qt::Key_Delete, "\x7f"); },
                  {events::kKeyDown, events::kKeyUp}},
        InputCase{"input_method_text", [](QWidget& w) { CommitText(w, QString::fromUtf8("你好")); },
                  {events::kCharacter, events::kCharacter}},
        InputCase{"focus_leaves", [](QWidget&) { FocusControl(controls::编辑框3); }, {events::kLostFocus}}),
    [](const testing::TestParamInfo<InputCase>& info) { return std::string(info.param.label); });

using CommonEventTargetTest = WindowTest;

TEST_F(CommonEventTargetTest, TheWheelIsForTheFocusedControlNotTheOneUnderThePointer) {
  FocusControl(controls::编辑框3);
  log_.Watch(controls::编辑框2, events::kWheel);
  log_.Watch(controls::编辑框3, events::kWheel);
  // The wheel is delivered to 编辑框2's widget, yet the only event expected is on 编辑框3, which holds
  // the focus.
  SendWheel(WidgetOf(controls::编辑框2));
  EXPECT_EQ(log_.Events(), (std::vector<RaisedEvent>{{controls::编辑框3.control, events::kWheel}}));
}

TEST_F(CommonEventTargetTest, MovesOverTheBackgroundAreTheWindows) {
  log_.Watch(kWindowItself, events::kMouseMove);
  // A point below the 544 by 512 chat frame, inside the 549 by 591 window.
  QTest::mouseMove(&Window(), QPoint(540, 530));
  EXPECT_EQ(log_.Count(kWindowItself, events::kMouseMove), 1);
}

TEST_F(CommonEventTargetTest, ACharacterHandlerAnsweringFalseDropsInputMethodText) {
  FocusControl(controls::编辑框2);
  log_.Watch(controls::编辑框2, events::kCharacter, false);
  CommitText(WidgetOf(controls::编辑框2), QString::fromUtf8("你好"));
  EXPECT_EQ(ShownText(WidgetOf(controls::编辑框2)), QString());
  // Two characters are committed, but with the watched handler answering false only one kCharacter
  // is raised. The first false drops the rest of the commit, and the box shows no text.
  EXPECT_EQ(log_.Count(controls::编辑框2, events::kCharacter), 1);
}

}  // namespace
}  // namespace chatmock::testing_support
