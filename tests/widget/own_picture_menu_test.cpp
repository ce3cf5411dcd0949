// The avatar and the figure boxes take the user's own picture: the right
// click's menu chooses or clears it, a dropped file is taken alike, and a
// file that is no usable picture gets a message while the box keeps its picture.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>
#include <string>

#include "app/definition.h"
#include "app/properties.h"
#include "app/qt/shell.h"
#include "pictures/own_picture.h"
#include "pictures/qt/picture_box.h"
#include "tests/widget/answered_dialogs.h"
#include "tests/widget/picture_bytes.h"
#include "tests/widget/window_fixture.h"

namespace chatmock::testing_support {
namespace {

// A point five pixels in from the box's top-left corner, used for both right clicks and drag and
// drop; it assumes each box under test is at least 6 x 6 pixels.
const QPoint kInBox(5, 5);

// Collects the menu's action texts in menu order, so comparing with a list checks both the entries
// and their order; a separator would appear as an empty text.
QStringList EntryTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) texts << action->text();
  return texts;
}

// Copies the span into an owned Bytes before returning, because the span points into the local
// ByteValue, which dies at the end of the function; an empty result means the box stores no
// picture.
Bytes PictureBytesOf(ControlRef box) {
  ByteValue bytes = ReadProperty(box, props::picture_box::kPicture, kWholeValue).TakeBytes();
  const std::span<const std::uint8_t> view = bytes.Bytes();
  return Bytes(view.begin(), view.end());
}

class OwnPictureMenuTest : public WindowTest {
 protected:
  // The temporary folder must exist before any test writes files into it. AnsweredDialogs is
  // created after the window fixture; tests set fileToOpen on it and read back opened, owner and
  // openFilter.
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(folder_.isValid());
    dialogs_ = std::make_unique<AnsweredDialogs>();
  }
  // Closes a menu left open, for example by a test whose assertion stopped it after RightClick.
  // The dialogs are then dropped before the window fixture tears down, in reverse order of SetUp.
  void TearDown() override {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    dialogs_.reset();
    WindowTest::TearDown();
  }

  // Writes the raw bytes under name in the temporary folder and returns the full path. If the open
  // fails, the failure is reported but the path is still returned, so the test goes on with a
  // missing file; QFile closes and flushes when it leaves scope.
  QString WriteFile(const QString& name, const Bytes& bytes) {
    const QString path = folder_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
  }

  // A right click as the user makes it: press and release over the box.
  QMenu* RightClick(ControlRef box, QPoint at = kInBox) {
    // `at` is in the box widget's coordinates. Pending events are processed before the lookup, so
    // a menu opened on the release is already the active popup; the result is null when no popup
    // is shown or the popup is not a QMenu.
    QTest::mousePress(&WidgetOf(box), Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(&WidgetOf(box), Qt::RightButton, Qt::NoModifier, at);
    ProcessPendingEvents();
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }

  // Picks a menu entry as a click on it would, and lets the queued command run.
  void Pick(QMenu& menu, int entry) {
    // entry is an index into actions(); a failed ASSERT here returns only from this helper, and
    // the calling test continues.
    ASSERT_LT(entry, menu.actions().size());
    menu.actions().at(entry)->trigger();
    menu.close();
    ProcessPendingEvents();
  }

  // The answer is set before the menu opens, because picking entry 0 (the choose entry, as the
  // first test shows) asks the dialog at once. The tests pass an empty QString as the answer of a
  // cancelled dialog.
  void ChooseThroughMenu(ControlRef box, const QString& path) {
    dialogs_->fileToOpen = path;
    QMenu* menu = RightClick(box);
    ASSERT_NE(menu, nullptr);
    Pick(*menu, 0);
  }

  // Sends the drag-enter and the drop straight to the widget, with no real drag session. As in a
  // real drag, the drop is sent only if the enter was accepted, and dragAccepted_ keeps that
  // result for the test. The events are sent synchronously, so the stack QMimeData outlives both.
  void Drop(ControlRef box, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QWidget& widget = WidgetOf(box);
    QDragEnterEvent enter(kInBox, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &enter);
    dragAccepted_ = enter.isAccepted();
    if (!dragAccepted_) return;
    QDropEvent drop(QPointF(kInBox), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &drop);
    ProcessPendingEvents();
  }

  // Finds every QMessageBox child of the window, shown or not; tests expect none, or exactly one.
  QList<QMessageBox*> Messages() { return Window().findChildren<QMessageBox*>(); }

  QTemporaryDir folder_;
  std::unique_ptr<AnsweredDialogs> dialogs_;
  // Stays false unless a Drop ran and the box accepted its drag-enter.
  bool dragAccepted_ = false;
};

struct BoxCase {
  const char* label;
  ControlRef box;
  friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.label; }
};

// Runs each test below once for each of the three boxes that carry the own-picture menu.
class OwnPictureBoxTest : public OwnPictureMenuTest, public testing::WithParamInterface<BoxCase> {};

TEST_P(OwnPictureBoxTest, RightClickRaisesBothEventsAndOpensTheMenu) {
  const ControlRef box = GetParam().box;
  log_.Watch(box, events::kRightDown);
  log_.Watch(box, events::kRightUp);
  QMenu* menu = RightClick(box);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(EntryTexts(*menu), (QStringList{QStringLiteral("选择图片…"), QStringLiteral("清除图片")}));
  // The order matters: the right-button-down event must be logged before the right-button-up
  // event, and both for this box alone.
  EXPECT_EQ(log_.Events(), (std::vector<RaisedEvent>{{box.control, events::kRightDown},
                                                      {box.control, events::kRightUp}}));
}

TEST_P(OwnPictureBoxTest, ChosenFileBecomesThePictureAsWritten) {
  const ControlRef box = GetParam().box;
  const Bytes bytes = BmpBytes(SolidImage(20, 10, QColor(0x10, 0x80, 0xF0)));
  ChooseThroughMenu(box, WriteFile(QStringLiteral("头像.bmp"), bytes));
  EXPECT_EQ(dialogs_->opened, 1);
  EXPECT_EQ(dialogs_->owner, &Window());
  // The stored property must equal the file's bytes exactly, with nothing re-encoded; the dialog
  // must have opened once, with the main window as its owner.
  EXPECT_EQ(PictureBytesOf(box), bytes);
  EXPECT_TRUE(KindOf<PictureBox>(box).HasPicture());
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_P(OwnPictureBoxTest, ClearEntryEmptiesThePicture) {
  const ControlRef box = GetParam().box;
  // A picture is stored first, so the clear entry has something to remove.
  WriteProperty(box, props::picture_box::kPicture, kWholeValue, ByteValue::Copy(BmpBytes(SolidImage(4, 4, Qt::red))));
  QMenu* menu = RightClick(box);
  ASSERT_NE(menu, nullptr);
  Pick(*menu, 1);
  EXPECT_TRUE(PictureBytesOf(box).empty());
  EXPECT_FALSE(KindOf<PictureBox>(box).HasPicture());
}

TEST_P(OwnPictureBoxTest, DroppedFileIsTakenAsIfChosen) {
  const ControlRef box = GetParam().box;
  const Bytes bytes = BmpBytes(SolidImage(8, 6, QColor(0x40, 0xC0, 0x40)));
  Drop(box, {QUrl::fromLocalFile(WriteFile(QStringLiteral("dropped.bmp"), bytes))});
  EXPECT_TRUE(dragAccepted_);
  EXPECT_EQ(PictureBytesOf(box), bytes);
  // A dropped file never opens the dialog.
  EXPECT_EQ(dialogs_->opened, 0);
}

INSTANTIATE_TEST_SUITE_P(Boxes, OwnPictureBoxTest,
                         testing::Values(BoxCase{"avatar", controls::图片框2},
                                         BoxCase{"peer_figure", controls::图片框3},
                                         BoxCase{"own_figure", controls::图片框4}),
                         [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.label); });

TEST_F(OwnPictureMenuTest, DialogOffersThePictureFormats) {
  // The empty answer cancels the dialog; this test checks only the filter that was offered.
  ChooseThroughMenu(controls::图片框2, QString());
  ASSERT_EQ(dialogs_->opened, 1);
  EXPECT_EQ(dialogs_->openFilter, "图片文件 (*.png *.jpg *.jpeg *.bmp *.gif *.ico *.cur *.pcx)");
}

TEST_F(OwnPictureMenuTest, CancelledDialogChangesNothing) {
  const Bytes before = BmpBytes(SolidImage(4, 4, Qt::blue));
  WriteProperty(controls::图片框2, props::picture_box::kPicture, kWholeValue, ByteValue::Copy(before));
  // A cancelled choice must keep the earlier bytes and show no message.
  ChooseThroughMenu(controls::图片框2, QString());
  EXPECT_EQ(PictureBytesOf(controls::图片框2), before);
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(OwnPictureMenuTest, OtherPictureBoxesHaveNoMenu) {
  // The strip over the signature line, and the chat-frame picture where the send button lies.
  EXPECT_EQ(RightClick(controls::图片框5), nullptr);
  // 图片框5 must refuse drops as well as show no menu; 图形按钮1 is checked only for the menu.
  EXPECT_FALSE(WidgetOf(controls::图片框5).acceptDrops());
  EXPECT_EQ(RightClick(controls::图形按钮1), nullptr);
}

TEST_F(OwnPictureMenuTest, KeysWhileTheMenuIsOpenAreTheMenus) {
  FocusControl(controls::编辑框2);
  log_.Watch(controls::编辑框2, events::kKeyDown);
  const QPointer<QMenu> menu = RightClick(controls::图片框2);
  ASSERT_FALSE(menu.isNull());
  // Esc goes to the window's handle, not to the menu. Because the menu is open, it must take the
  // key: the focused edit box logs no key-down, and the window stays loaded. The QPointer covers a
  // menu deleted when it closes.
  QTest::keyClick(Window().windowHandle(), Qt::Key_Escape);
  ProcessPendingEvents();
  EXPECT_EQ(log_.Count(controls::编辑框2, events::kKeyDown), 0);
  EXPECT_EQ(FindLoadedWindow(kMainWindowId), &Window()) << "Esc closed the menu, not the window";
  EXPECT_TRUE(menu.isNull() || !menu->isVisible());
}

TEST_F(OwnPictureMenuTest, DropOfNoLocalFileIsRefused) {
  Drop(controls::图片框2, {QUrl(QStringLiteral("http://example.com/a.png"))});
  // A non-local URL is refused at drag-enter, so Drop sends no drop event.
  EXPECT_FALSE(dragAccepted_);
}

enum class FileFault { Text, TooLarge, Folder, Missing };

struct BadFileCase {
  const char* label;
  FileFault fault;
  // The problem the message must name for this kind of file.
  OwnPictureProblem problem;
  // True sends the file by Drop, false through the menu's dialog.
  bool dropped;
  friend void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.label; }
};

class BadOwnPictureTest : public OwnPictureMenuTest, public testing::WithParamInterface<BadFileCase> {
 protected:
  // Text is seven plain bytes named .png, so the file name alone must not make it a picture.
  // TooLarge starts as a valid BMP and is then resized to one byte past kMaxOwnPictureBytes;
  // QFile::resize pads it with zero bytes. Folder is a directory named like a picture. Missing is
  // never created.
  QString MakeBadFile(FileFault fault) {
    switch (fault) {
      case FileFault::Text: return WriteFile(QStringLiteral("说明.png"), Bytes{'h', 'e', 'l', 'l', 'o', '\n', 'w'});
      case FileFault::TooLarge: {
        const QString path = WriteFile(QStringLiteral("huge.bmp"), BmpBytes(SolidImage(4, 4, Qt::red)));
        QFile file(path);
        EXPECT_TRUE(file.resize(static_cast<qint64>(kMaxOwnPictureBytes) + 1));
        return path;
      }
      case FileFault::Folder: {
        EXPECT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("folder.png")));
        return folder_.filePath(QStringLiteral("folder.png"));
      }
      case FileFault::Missing: return folder_.filePath(QStringLiteral("gone.png"));
    }
    // Reached only for a value outside the enumerators; it returns an empty path.
    return {};
  }
};

TEST_P(BadOwnPictureTest, MessageNamesTheFileAndTheBoxKeepsItsPicture) {
  const BadFileCase& c = GetParam();
  const Bytes before = BmpBytes(SolidImage(4, 4, Qt::blue));
  // 图片框3 gets a known picture first, so the test can show that a failed load leaves it in place.
  WriteProperty(controls::图片框3, props::picture_box::kPicture, kWholeValue, ByteValue::Copy(before));
  const QString path = MakeBadFile(c.fault);
  if (c.dropped) {
    Drop(controls::图片框3, {QUrl::fromLocalFile(path)});
  } else {
    ChooseThroughMenu(controls::图片框3, path);
  }
  const QList<QMessageBox*> messages = Messages();
  ASSERT_EQ(messages.size(), 1);
  // The message must name only the file name, not the folder; the expected text comes from
  // OwnPictureMessage with the case's problem.
  const std::string name = QFileInfo(path).fileName().toStdString();
  EXPECT_EQ(messages.front()->text().toStdString(), OwnPictureMessage(name, c.problem));
  EXPECT_TRUE(messages.front()->isVisible());
  EXPECT_EQ(messages.front()->parentWidget(), &Window());
  EXPECT_EQ(PictureBytesOf(controls::图片框3), before);
  EXPECT_TRUE(KindOf<PictureBox>(controls::图片框3).HasPicture());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadOwnPictureTest,
    testing::Values(BadFileCase{"text_chosen", FileFault::Text, OwnPictureProblem::NoPicture, false},
                    BadFileCase{"text_dropped", FileFault::Text, OwnPictureProblem::NoPicture, true},
                    BadFileCase{"too_large_chosen", FileFault::TooLarge, OwnPictureProblem::TooLarge, false},
                    BadFileCase{"too_large_dropped", FileFault::TooLarge, OwnPictureProblem::TooLarge, true},
                    BadFileCase{"folder_chosen", FileFault::Folder, OwnPictureProblem::Unreadable, false},
                    BadFileCase{"missing_chosen", FileFault::Missing, OwnPictureProblem::Unreadable, false}),
    [](const testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace chatmock::testing_support
