// An edit box's context menu: while it is open the keys are the menu's, and
// opening and closing it is no change of focus for the window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include "app/definition.h"
#include "app/qt/kinds/edit_box.h"
#include "app/properties.h"
#include "app/qt/shell.h"
#include "tests/widget/window_fixture.h"

namespace chatmock::testing_support {
namespace {

const QPoint kInBox(20, 10);

// The menu's Paste entry, found by its text (shown as "&Paste" and its shortcut).
QAction* PasteAction(const QMenu& menu) {
  for (QAction* action : menu.actions()) {
    if (action->text().startsWith(QStringLiteral("&Paste"))) return action;
  }
  return nullptr;
}

class PopupInputTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    FocusControl(controls::编辑框2);
    box_ = &KindOf<EditBox>(controls::编辑框2);
    box_->setText(QStringLiteral("ab"));
    for (const std::int32_t event : {events::kGotFocus, events::kLostFocus, events::kKeyDown,
                                     events::kKeyUp, events::kCharacter}) {
      log_.Watch(controls::编辑框2, event);
    }
  }
  void TearDown() override {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    WindowTest::TearDown();
  }

  // Right-click menu of the box, as a right press opens it.
  QMenu* OpenContextMenu() {
    QContextMenuEvent request(QContextMenuEvent::Mouse, kInBox, box_->mapToGlobal(kInBox));
    QApplication::sendEvent(box_, &request);
    ProcessPendingEvents();
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }

  // A key as the platform delivers it: to the window that has the keyboard.
  void KeyFromThePlatform(Qt::Key key) { QTest::keyClick(Window().windowHandle(), key); }

  EditBox* box_ = nullptr;
};

TEST_F(PopupInputTest, EscInTheMenuClosesTheMenuAndNotTheWindow) {
  const QPointer<QMenu> menu = OpenContextMenu();
  ASSERT_NE(menu, nullptr);
  KeyFromThePlatform(Qt::Key_Escape);
  ProcessPendingEvents();
  ProcessDeferredDeletes();
  EXPECT_TRUE(menu.isNull() || !menu->isVisible());
  EXPECT_EQ(FindLoadedWindow(kMainWindowId), &Window());
  EXPECT_EQ(FocusWidget(), box_);
}

TEST_F(PopupInputTest, KeysWhileTheMenuIsOpenRaiseNothingForTheBox) {
  ASSERT_NE(OpenContextMenu(), nullptr);
  KeyFromThePlatform(Qt::Key_Down);
  // Even a key sent to the box itself belongs to the menu's time.
  QTest::keyClick(box_, Qt::Key_Escape);
  QTest::keyClick(box_, Qt::Key_X);
  EXPECT_TRUE(log_.Events().empty());
  EXPECT_EQ(FindLoadedWindow(kMainWindowId), &Window());
}

TEST_F(PopupInputTest, OpeningAndClosingTheMenuIsNoChangeOfFocus) {
  QMenu* menu = OpenContextMenu();
  ASSERT_NE(menu, nullptr);
  menu->close();
  ProcessPendingEvents();
  EXPECT_TRUE(log_.Events().empty());
  ASSERT_EQ(FocusWidget(), box_);
  QTest::keyClick(box_, Qt::Key_C);
  EXPECT_EQ(box_->text(), QStringLiteral("abc"));
}

TEST_F(PopupInputTest, TheMenusPasteActsOnTheBox) {
  QGuiApplication::clipboard()->setText(QStringLiteral("XY"));
  QMenu* menu = OpenContextMenu();
  ASSERT_NE(menu, nullptr);
  QAction* paste = PasteAction(*menu);
  ASSERT_NE(paste, nullptr);
  ASSERT_TRUE(paste->isEnabled());
  menu->setActiveAction(paste);
  QTest::keyClick(menu, Qt::Key_Return);  // closes the menu, then pastes
  ProcessPendingEvents();
  EXPECT_EQ(box_->text(), QStringLiteral("abXY"));
  EXPECT_EQ(FocusWidget(), box_);
  EXPECT_EQ(log_.Count(controls::编辑框2, events::kLostFocus), 0);
}

}  // namespace
}  // namespace chatmock::testing_support
