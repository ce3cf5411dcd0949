// The saved or copied mock-up: the chat-frame picture's area with every
// control over it, at its own size, drawn as the window looks without a
// focused control (no caret, selection or focus frame); an open caption
// editor ends first; the menu and the keys that save and copy it.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>
#include <string>
#include <vector>

#include "app/definition.h"
#include "app/properties.h"
#include "app/qt/shell.h"
#include "app/qt/snapshot_commands.h"
#include "app/qt/window_snapshot.h"
#include "app/snapshot_file.h"
#include "tests/widget/answered_dialogs.h"
#include "tests/widget/window_fixture.h"

namespace chatmock::testing_support {
namespace {

// The chat-frame area in window coordinates, 544 by 512 from the origin; snapshots are compared
// with grabs of this rectangle.
const QRect kChatFrameArea(0, 0, 544, 512);
// A point of the chat-frame picture where no control lies.
const QPoint kBareFramePoint(300, 80);

// Compares full QRgb values, alpha included, so it is used on RGB32 images, whose pixels and
// colour.rgb() both carry an alpha of 0xFF.
int CountPixels(const QImage& image, QColor colour) {
  const QRgb wanted = colour.rgb();
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == wanted ? 1 : 0;
  }
  return count;
}

// Both sides of a comparison are brought to one format, so QImage equality compares pixels and not
// formats.
QImage AsRgb32(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

class WindowSnapshotTest : public WindowTest {
 protected:
  // The base SetUp runs first because SnapshotCommands is searched among the loaded window's
  // children. The clipboard is cleared so that a copy check cannot pass on an image left by an
  // earlier test.
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(folder_.isValid());
    dialogs_ = std::make_unique<AnsweredDialogs>();
    commands_ = Window().findChild<SnapshotCommands*>();
    ASSERT_NE(commands_, nullptr);
    QApplication::clipboard()->clear();
  }
  void TearDown() override {
    // An open popup is closed and the answered dialogs are dropped before the base TearDown ends
    // the run.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    dialogs_.reset();
    WindowTest::TearDown();
  }

  // The area as the window draws it while no control has the focus.
  QImage RenderedWithoutFocus() {
    // This is the reference that every snapshot must equal. The focus is given back only if the
    // widget is still visible, because the grab may follow a change that hid it.
    QWidget* focused = Window().focusWidget();
    if (focused) focused->clearFocus();
    const QImage image = AsRgb32(Window().grab(kChatFrameArea).toImage());
    if (focused && focused->isVisible()) focused->setFocus(Qt::OtherFocusReason);
    return image;
  }

  QImage ClipboardPng() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // Without PNG data the result is a null QImage, which lets isNull detect a copy that did not
    // happen.
    if (data == nullptr || !data->hasFormat(QStringLiteral("image/png"))) return {};
    return QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
  }

  // Removed together with the fixture, so every save goes to a fresh, empty folder.
  QTemporaryDir folder_;
  std::unique_ptr<AnsweredDialogs> dialogs_;
  SnapshotCommands* commands_ = nullptr;
};

// The size must be exactly 544 by 512 with a pixel ratio of 1.0, so the picture is not scaled by
// the screen's ratio.
TEST_F(WindowSnapshotTest, IsTheChatFrameAreaAtItsOwnPixelSize) {
  const QImage snapshot = SnapshotOfChatFrame(Window());
  EXPECT_EQ(snapshot.size(), kChatFrameArea.size());
  EXPECT_EQ(snapshot.devicePixelRatio(), 1.0);
  EXPECT_EQ(AsRgb32(snapshot), RenderedWithoutFocus());
}

TEST_F(WindowSnapshotTest, LeavesOutSelectionCaretAndFocusFrameAndGivesTheFocusBack) {
  auto& transcript = dynamic_cast<QTextEdit&>(WidgetOf(controls::超级编辑框1));
  transcript.setPlainText(QStringLiteral("选中的文字 selected text\n第二行"));
  transcript.selectAll();
  FocusControl(controls::超级编辑框1);
  ProcessPendingEvents();
  const QColor highlight = transcript.palette().color(QPalette::Active, QPalette::Highlight);
  // Precondition: while the box has the focus, its selection paints highlight pixels, so a count
  // of zero later shows the snapshot left them out.
  ASSERT_GT(CountPixels(AsRgb32(Window().grab(kChatFrameArea).toImage()), highlight), 0)
      << "the focused box shows its selection";
  log_.Watch(controls::超级编辑框1, events::kLostFocus);
  log_.Watch(controls::超级编辑框1, events::kGotFocus);

  const QImage snapshot = AsRgb32(SnapshotOfChatFrame(Window()));

  // The snapshot takes the focus away and gives it back, which raises exactly one lost-focus event
  // and then one got-focus event.
  EXPECT_EQ(log_.Events(), (std::vector<RaisedEvent>{{controls::超级编辑框1.control, events::kLostFocus},
                                                      {controls::超级编辑框1.control, events::kGotFocus}}));
  EXPECT_EQ(FocusWidget(), &transcript);
  EXPECT_TRUE(transcript.textCursor().hasSelection()) << "the selection itself stays";
  EXPECT_EQ(CountPixels(snapshot, highlight), 0);
  EXPECT_EQ(snapshot, RenderedWithoutFocus());
}

TEST_F(WindowSnapshotTest, OpenCaptionEditorIsEndedFirst) {
  // The click at (20, 12) on the caption opens 编辑框6 as its editor and gives it the focus; the
  // typed text must end up on the caption once the snapshot ends the editing.
  QTest::mouseClick(&WidgetOf(controls::透明标签6), Qt::LeftButton, Qt::NoModifier, QPoint(20, 12));
  QWidget& editor = WidgetOf(controls::编辑框6);
  ASSERT_TRUE(editor.isVisible());
  ASSERT_EQ(FocusWidget(), &editor);
  QTest::keyClicks(&editor, QStringLiteral("Ming"));

  const QImage snapshot = AsRgb32(SnapshotOfChatFrame(Window()));

  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(ShownText(WidgetOf(controls::透明标签6)), QStringLiteral("Ming"));
  EXPECT_EQ(snapshot, RenderedWithoutFocus()) << "the picture shows the caption, not the editor";
  EXPECT_EQ(FocusWidget(), &WidgetOf(controls::超级编辑框1)) << "the first control in tab order";
}

// fileToSave is the answer the save dialog gives, and saved counts how often it opened. The dialog
// must belong to the window, the file read back must equal the reference, and no message box may
// appear.
TEST_F(WindowSnapshotTest, SaveWritesThePngWhereTheUserChose) {
  dialogs_->fileToSave = folder_.filePath(QStringLiteral("截图.png"));
  commands_->SaveSnapshot();
  EXPECT_EQ(dialogs_->saved, 1);
  EXPECT_EQ(dialogs_->owner, &Window());
  const QImage saved(dialogs_->fileToSave, "PNG");
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(AsRgb32(saved), RenderedWithoutFocus());
  EXPECT_TRUE(Window().findChildren<QMessageBox*>().isEmpty());
}

// A home folder of the test's own, with or without a pictures folder; the
// user's own settings of where pictures go are out of the way meanwhile.
class TemporaryHome {
 public:
  // Each variable is saved with its value and whether it was set, because being set to empty and
  // being unset are not the same. HOME then points at the temporary folder and XDG_CONFIG_HOME is
  // removed.
  explicit TemporaryHome(bool withPictures) {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
      saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    }
    qputenv("HOME", home_.path().toLocal8Bit());
    qunsetenv("XDG_CONFIG_HOME");
    if (withPictures) QDir(home_.path()).mkdir(QStringLiteral("Pictures"));
  }
  // Gives every variable back its value, or unsets it again.
  ~TemporaryHome() {
    for (const Saved& variable : saved_) {
      if (variable.set) {
        qputenv(variable.name, variable.value);
      } else {
        qunsetenv(variable.name);
      }
    }
  }
  // Not copyable, so only one object restores the environment.
  TemporaryHome(const TemporaryHome&) = delete;
  TemporaryHome& operator=(const TemporaryHome&) = delete;

  QString Path() const { return home_.path(); }

 private:
  struct Saved {
    const char* name;
    QByteArray value;
    bool set;
  };
  QTemporaryDir home_;
  std::vector<Saved> saved_;
};

// The expected file name for the given time, built from its fields by SnapshotFileName.
std::string SnapshotNameAt(const QDateTime& time) {
  return SnapshotFileName({.year = time.date().year(), .month = time.date().month(), .day = time.date().day(),
                           .hour = time.time().hour(), .minute = time.time().minute(), .second = time.time().second()});
}

struct FolderCase {
  const char* label;
  bool homeHasPictures;
  const char* expectedBelowHome;  // "" for the home folder itself
  friend void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.label; }
};

class SnapshotFolderTest : public WindowSnapshotTest, public testing::WithParamInterface<FolderCase> {};

// The clock is read before and after the save, and the suggested name may match either reading. A
// save that runs from second 59 into second 0 of the next minute therefore still passes. The
// folders are compared as QDir, so differences in how a path is spelled do not matter.
TEST_P(SnapshotFolderTest, SaveSuggestsTheTimeOfTheSaveInThePicturesFolderElseHome) {
  const TemporaryHome home(GetParam().homeHasPictures);
  const QDateTime before = QDateTime::currentDateTime();
  commands_->SaveSnapshot();
  const QDateTime after = QDateTime::currentDateTime();
  ASSERT_EQ(dialogs_->saved, 1);
  const QFileInfo suggested(dialogs_->suggestedPath);
  EXPECT_EQ(QDir(suggested.absolutePath()), QDir(home.Path() + QString::fromUtf8(GetParam().expectedBelowHome)));
  const std::string name = suggested.fileName().toStdString();
  EXPECT_TRUE(name == SnapshotNameAt(before) || name == SnapshotNameAt(after))
      << name << " was suggested between " << SnapshotNameAt(before) << " and " << SnapshotNameAt(after);
}

// With a Pictures folder the suggestion goes below it; without one it goes to the home folder
// itself.
INSTANTIATE_TEST_SUITE_P(Homes, SnapshotFolderTest,
                         testing::Values(FolderCase{"home_with_pictures", true, "/Pictures"},
                                         FolderCase{"home_without_pictures", false, ""}),
                         [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.label); });

TEST_F(WindowSnapshotTest, CancelledSaveWritesNothing) {
  // No fileToSave is set here, and the test treats that as a cancelled dialog: it opens once, the
  // folder stays empty and no message box appears.
  commands_->SaveSnapshot();
  EXPECT_EQ(dialogs_->saved, 1);
  EXPECT_TRUE(QDir(folder_.path()).isEmpty());
  EXPECT_TRUE(Window().findChildren<QMessageBox*>().isEmpty());
}

TEST_F(WindowSnapshotTest, FailedSaveSaysWhyAndWritesNothing) {
  // The subfolder "missing" does not exist, so the write fails. Exactly one visible message box
  // must show the text SnapshotSaveFailedMessage builds from the bare file name, and no file may
  // be created.
  dialogs_->fileToSave = folder_.filePath(QStringLiteral("missing/截图.png"));
  commands_->SaveSnapshot();
  const QList<QMessageBox*> messages = Window().findChildren<QMessageBox*>();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages.front()->text().toStdString(), SnapshotSaveFailedMessage("截图.png"));
  EXPECT_TRUE(messages.front()->isVisible());
  EXPECT_FALSE(QFileInfo::exists(dialogs_->fileToSave));
}

TEST_F(WindowSnapshotTest, CopyPutsThePngAndTheImageOnTheClipboard) {
  // The clipboard must hold both the PNG data and an image, and each must equal the reference.
  commands_->CopySnapshot();
  const QImage expected = RenderedWithoutFocus();
  EXPECT_EQ(AsRgb32(ClipboardPng()), expected);
  EXPECT_EQ(AsRgb32(QApplication::clipboard()->image()), expected);
}

TEST_F(WindowSnapshotTest, BareFrameMenuSavesAndCopies) {
  QWidget& frame = WidgetOf(controls::图片框1);
  // The ASSERT confirms that no child lies at kBareFramePoint. The right press and release must
  // each still raise their event once before the menu opens.
  ASSERT_EQ(frame.childAt(kBareFramePoint), nullptr);
  log_.Watch(controls::图片框1, events::kRightDown);
  log_.Watch(controls::图片框1, events::kRightUp);
  QTest::mousePress(&frame, Qt::RightButton, Qt::NoModifier, kBareFramePoint);
  QTest::mouseRelease(&frame, Qt::RightButton, Qt::NoModifier, kBareFramePoint);
  ProcessPendingEvents();
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 2);
  // Each entry's text is its label, then a tab, then its shortcut.
  EXPECT_TRUE(menu->actions()[0]->text().startsWith(QStringLiteral("保存截图…\t")));
  EXPECT_TRUE(menu->actions()[0]->text().endsWith(QStringLiteral("Ctrl+S")));
  EXPECT_TRUE(menu->actions()[1]->text().startsWith(QStringLiteral("复制截图\t")));
  EXPECT_TRUE(menu->actions()[1]->text().endsWith(QStringLiteral("Ctrl+Shift+C")));
  EXPECT_EQ(log_.Count(controls::图片框1, events::kRightDown), 1);
  EXPECT_EQ(log_.Count(controls::图片框1, events::kRightUp), 1);
  menu->actions()[1]->trigger();
  menu->close();
  ProcessPendingEvents();
  EXPECT_FALSE(ClipboardPng().isNull());
}

TEST_F(WindowSnapshotTest, ControlOverTheFrameGetsNoSnapshotMenu) {
  // The send button and a caption lie over the chat-frame picture.
  for (const ControlRef control : {controls::图形按钮1, controls::透明标签6}) {
    QWidget& widget = WidgetOf(control);
    QTest::mousePress(&widget, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    QTest::mouseRelease(&widget, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    ProcessPendingEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << widget.objectName().toStdString();
  }
}

TEST_F(WindowSnapshotTest, HeldCtrlSOpensOneDialog) {
  // One first press followed by two auto-repeats, the last QKeyEvent argument; only the first may
  // open the save dialog, so saved must be 1.
  for (const bool repeated : {false, true, true}) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"), repeated);
    QApplication::sendEvent(&Window(), &press);
  }
  ProcessPendingEvents();
  EXPECT_EQ(dialogs_->saved, 1);
}

struct KeysCase {
  const char* label;
  ControlRef focused;
  friend void PrintTo(const KeysCase& c, std::ostream* os) { *os << c.label; }
};

class SnapshotKeysTest : public WindowSnapshotTest, public testing::WithParamInterface<KeysCase> {};

// No control takes the keys for itself: they raise the key-down event as any
// key does and then reach the window.
TEST_P(SnapshotKeysTest, CtrlSSavesAndCtrlShiftCCopies) {
  // For each focused control: Ctrl+S must save keys.png and Ctrl+Shift+C must put a PNG on the
  // clipboard, both keys sent to the window's handle. The control's shown text must stay
  // unchanged.
  const ControlRef focused = GetParam().focused;
  FocusControl(focused);
  const QString textBefore = ShownText(WidgetOf(focused));
  log_.Watch(focused, events::kKeyDown);
  dialogs_->fileToSave = folder_.filePath(QStringLiteral("keys.png"));
  QTest::keyClick(Window().windowHandle(), Qt::Key_S, Qt::ControlModifier);
  ProcessPendingEvents();
  EXPECT_EQ(dialogs_->saved, 1);
  EXPECT_TRUE(QFileInfo::exists(dialogs_->fileToSave));
  QTest::keyClick(Window().windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  ProcessPendingEvents();
  EXPECT_FALSE(ClipboardPng().isNull());
  // Ctrl, S; Ctrl, Shift, C: the modifier keys go down first.
  EXPECT_EQ(log_.Count(focused, events::kKeyDown), 5);
  EXPECT_EQ(ShownText(WidgetOf(focused)), textBefore) << "the keys typed nothing";
}

// Five kinds of focused control: edit box, transcript, input box, push button and radio box.
INSTANTIATE_TEST_SUITE_P(Focus, SnapshotKeysTest,
                         testing::Values(KeysCase{"edit_box", controls::编辑框2},
                                         KeysCase{"transcript", controls::超级编辑框1},
                                         KeysCase{"input_box", controls::超级编辑框2},
                                         KeysCase{"push_button", controls::按钮1},
                                         KeysCase{"radio_box", controls::单选框1}),
                         [](const testing::TestParamInfo<KeysCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace chatmock::testing_support
