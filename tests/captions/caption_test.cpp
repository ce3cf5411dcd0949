/*
 * Tests caption labels that open an inline edit box when pressed. Each Caption pairs a transparent
 * label with its editor, two press points and the caption the window starts with. CaptionTest runs
 * every case for both the nickname and signature captions in the LoadedWindowTest main window,
 * shown and activated. The tests drive widgets through QtTest clicks, key presses and sent events.
 * They then compare the label's shown caption, the editor's visibility and text, and the
 * application's focus widget. CaptionNestingTest uses both captions together to check that opening
 * one closes the other first.
 */
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include "app/qt/kinds/transparent_label.h"
#include "tests/transcript/window_fixture.h"

namespace chatmock {
namespace {

using namespace controls;
using testing_support::LoadedWindowTest;

// A caption with its editor, and where to press on each: over the editor's
// part and past it.
struct Caption {
  const char* name;
  ControlRef caption;
  ControlRef editor;
  QPoint underEditor;
  QPoint pastEditor;
  // The caption shown before any edit ends.
  const char* storedCaption;
};

// Both captions are pressed under their editor at x 40, and the past-editor point differs per
// caption.
const Caption kNickname{"nickname", 透明标签6, 编辑框6, {40, 12}, {200, 12}, "点击编辑昵称"};
const Caption kSignature{"signature", 透明标签1, 编辑框1, {40, 12}, {360, 12}, "点击编辑个性签名"};

class CaptionTest : public LoadedWindowTest, public ::testing::WithParamInterface<Caption> {
 protected:
  // The window must be shown and active, because several tests depend on focus and activation
  // changes.
  void SetUp() override {
    LoadedWindowTest::SetUp();
    window_->show();
    Activate(window_);
  }
  void Activate(QWidget* window) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // Waits until the window system reports the window active before the test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }
  void PressCaption(const Caption& c, QPoint at) {
    // The point is in the caption widget's own coordinates.
    QTest::mouseClick(&Widget<QWidget>(c.caption), Qt::LeftButton, {}, at);
  }
  QLineEdit& Editor(const Caption& c) { return Widget<QLineEdit>(c.editor); }
  QString Shown(const Caption& c) { return Widget<TransparentLabel>(c.caption).Caption(); }
  bool EditorOpen(const Caption& c) { return Editor(c).isVisible(); }
  // QtTest types ASCII only; insert() is what typing a character does.
  void TypeInto(const Caption& c, const QString& text) { Editor(c).insert(text); }
  QWidget* Focused() { return QApplication::focusWidget(); }
};

// The stored caption is shown at first, yet the first open starts empty. Tab then commits that
// empty text as the caption.
TEST_P(CaptionTest, FirstOpenIsEmptyAndAnEmptyEditGivesAnEmptyCaptionThatStillOpens) {
  const Caption& c = GetParam();
  EXPECT_EQ(Shown(c), QString::fromUtf8(c.storedCaption));
  PressCaption(c, c.pastEditor);
  ASSERT_TRUE(EditorOpen(c));
  EXPECT_EQ(Focused(), &Editor(c));
  EXPECT_TRUE(Editor(c).text().isEmpty());

  QTest::keyClick(Focused(), Qt::Key_Tab);
  EXPECT_FALSE(EditorOpen(c));
  EXPECT_TRUE(Shown(c).isEmpty());
  // The edit box's text property reads back as a null text, not merely an empty one.
  EXPECT_TRUE(ReadProperty(c.editor, props::edit_box::kText, kWholeValue).TakeText().IsNull());

  PressCaption(c, c.underEditor);  // the empty caption keeps its place
  EXPECT_TRUE(EditorOpen(c));
}

TEST_P(CaptionTest, LaterOpensShowTheLastEdit) {
  const Caption& c = GetParam();
  PressCaption(c, c.pastEditor);
  // The editor is already focused after the press, so the text goes in at its cursor.
  TypeInto(c, QString::fromUtf8("小明"));
  QTest::keyClick(Focused(), Qt::Key_Tab);
  EXPECT_EQ(Shown(c), QString::fromUtf8("小明"));
  PressCaption(c, c.underEditor);
  EXPECT_EQ(Editor(c).text(), QString::fromUtf8("小明"));
  // The reopened editor's cursor sits after "小明", so the result below is "小明!".
  TypeInto(c, "!");
  QTest::keyClick(Focused(), Qt::Key_Backtab);  // Shift+Tab ends it too
  EXPECT_FALSE(EditorOpen(c));
  EXPECT_EQ(Shown(c), QString::fromUtf8("小明!"));
}

// A second press while the editor is open and a Return key must change nothing. The kept cursor
// position shows the editor was not reset, and the caption keeps the stored text because the edit
// never ended.
TEST_P(CaptionTest, PressingAnOpenCaptionOrEnterChangesNothing) {
  const Caption& c = GetParam();
  PressCaption(c, c.pastEditor);
  TypeInto(c, "abc");
  Editor(c).setCursorPosition(1);
  PressCaption(c, c.pastEditor);
  QTest::keyClick(&Editor(c), Qt::Key_Return);
  EXPECT_TRUE(EditorOpen(c));
  EXPECT_EQ(Focused(), &Editor(c));
  EXPECT_EQ(Editor(c).text(), "abc");
  EXPECT_EQ(Editor(c).cursorPosition(), 1);
  EXPECT_EQ(Shown(c), QString::fromUtf8(c.storedCaption));
}

// A double click arrives as a press, a release, a double-click event in
// place of the second press, and a release.
void DoubleClick(QWidget& target, QPoint at) {
  QTest::mousePress(&target, Qt::LeftButton, {}, at);
  QTest::mouseRelease(&target, Qt::LeftButton, {}, at);
  QMouseEvent second(QEvent::MouseButtonDblClick, at, target.mapToGlobal(at), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &second);
  QTest::mouseRelease(&target, Qt::LeftButton, {}, at);
}

TEST_P(CaptionTest, DoubleClickOpensOnce) {
  const Caption& c = GetParam();
  PressCaption(c, c.pastEditor);
  TypeInto(c, "kept");
  QTest::keyClick(Focused(), Qt::Key_Tab);
  // Counting starts only after the first edit has ended, so only focus moves caused by the double
  // click are counted.
  int focusChanges = 0;
  const QMetaObject::Connection counting =
      QObject::connect(qApp, &QApplication::focusChanged, [&focusChanges] { ++focusChanges; });
  DoubleClick(Widget<QWidget>(c.caption), c.pastEditor);
  // Disconnected before the checks because the lambda holds a reference to a local variable.
  QObject::disconnect(counting);
  EXPECT_TRUE(EditorOpen(c));
  EXPECT_EQ(Focused(), &Editor(c));
  EXPECT_EQ(Editor(c).text(), "kept");
  EXPECT_EQ(focusChanges, 1);  // into the editor once; the second press did nothing
}

TEST_P(CaptionTest, LosingActivationEndsTheEditAndTheFocusComesBackOutsideIt) {
  const Caption& c = GetParam();
  PressCaption(c, c.pastEditor);
  TypeInto(c, "away");
  // A second top-level widget takes activation away from the main window.
  QWidget other;
  other.show();
  Activate(&other);
  EXPECT_FALSE(EditorOpen(c));
  EXPECT_EQ(Shown(c), "away");

  Activate(window_);
  // Focus returns to the rich editor, not to the caption's editor, and the next line shows typed
  // keys no longer reach the editor.
  EXPECT_EQ(Focused(), &Widget<QWidget>(超级编辑框1));
  QTest::keyClicks(Focused(), "k");
  EXPECT_EQ(Editor(c).text(), "away");
}

// The menu's Paste entry, found by its text (shown as "&Paste" and its shortcut).
QAction* PasteAction(const QMenu& menu) {
  for (QAction* action : menu.actions()) {
    if (action->text().startsWith(QStringLiteral("&Paste"))) return action;
  }
  return nullptr;
}

// A right click opens the editor's context menu; the menu borrows the
// keyboard and gives it back, and the edit goes on in the editor.
TEST_P(CaptionTest, TheEditorsContextMenuKeepsTheEditOpenAndPastesIntoIt) {
  const Caption& c = GetParam();
  PressCaption(c, c.pastEditor);
  TypeInto(c, "ab");
  QGuiApplication::clipboard()->setText("XY");
  const QPoint inEditor(10, 10);
  // The context-menu request is sent straight to the editor, and the menu is then found as the
  // active popup.
  QContextMenuEvent request(QContextMenuEvent::Mouse, inEditor, Editor(c).mapToGlobal(inEditor));
  QApplication::sendEvent(&Editor(c), &request);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(EditorOpen(c)) << "the menu opened and the edit ended";
  QAction* paste = PasteAction(*menu);
  ASSERT_NE(paste, nullptr);
  // Return on the active action triggers Paste, which inserts the clipboard text at the cursor.
  menu->setActiveAction(paste);
  QTest::keyClick(menu, Qt::Key_Return);
  EXPECT_TRUE(EditorOpen(c));
  EXPECT_EQ(Editor(c).text(), "abXY");
  // While the menu is in use the caption still shows the stored text, because the edit has not
  // ended.
  EXPECT_EQ(Shown(c), QString::fromUtf8(c.storedCaption));
  ASSERT_EQ(Focused(), &Editor(c));
  QTest::keyClicks(Focused(), "z");
  QTest::keyClick(Focused(), Qt::Key_Tab);
  EXPECT_FALSE(EditorOpen(c));
  EXPECT_EQ(Shown(c), "abXYz");
}

// Case names come from the name field: "nickname" and "signature".
INSTANTIATE_TEST_SUITE_P(Captions, CaptionTest, ::testing::Values(kNickname, kSignature),
                         [](const auto& info) { return std::string(info.param.name); });

// Not parameterised, so TEST_F can use both captions at once while reusing the fixture's helpers.
class CaptionNestingTest : public CaptionTest {};

TEST_F(CaptionNestingTest, OpeningOneCaptionClosesTheOtherFirst) {
  // Runs both orders. Each pass ends with Tab so the next pass starts with both editors closed.
  for (const auto& [from, to] : {std::pair{kNickname, kSignature}, std::pair{kSignature, kNickname}}) {
    SCOPED_TRACE(from.name);
    PressCaption(from, from.pastEditor);
    // setText replaces the editor's contents rather than inserting at the cursor.
    Editor(from).setText(QString::fromUtf8("先"));
    PressCaption(to, to.pastEditor);
    EXPECT_FALSE(EditorOpen(from));
    EXPECT_EQ(Shown(from), QString::fromUtf8("先"));
    EXPECT_TRUE(EditorOpen(to));
    EXPECT_EQ(Focused(), &Editor(to));
    QTest::keyClick(Focused(), Qt::Key_Tab);
  }
}

}  // namespace
}  // namespace chatmock
