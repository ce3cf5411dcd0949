/*
 * Brings up the program's main window the way the program does and gives the reliability checks
 * their shared helpers: reading and writing control properties as whole values, filling and timing
 * the fetch, and showing afterwards that clicks and typed text still reach the window. SetUp must
 * run first, since every helper reaches controls through the window it finds. TearDown finishes
 * the run and disposes of deferred deletions so the next case starts from a fresh load.
 */
#include "app/program/program.h"
#include "tests/reliability/live_window.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

#include <stdexcept>

#include "app/qt/shell.h"
#include "app/values.h"
#include "pictures/lookup.h"
#include "pictures/qt/picture_box.h"

namespace chatmock::reliability {
namespace {

constexpr int kActivationTimeoutMs = 5000;

}  // namespace

void LiveWindowTest::SetUp() {
  InitRuntime();
  LoadWindow(kMainWindowId);
  window_ = FindLoadedWindow(kMainWindowId);
  ASSERT_NE(window_, nullptr);
  // The window must be active because ClickAndType asserts that a click hands the focus to its
  // target.
  window_->activateWindow();
  QApplication::setActiveWindow(window_);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_, kActivationTimeoutMs));
}

void LiveWindowTest::TearDown() {
  FinishRun(0);
  // Objects scheduled with deleteLater are destroyed here, before the next case loads its window.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget& LiveWindowTest::WidgetOf(ControlRef ref) {
  // Throws instead of asserting because the method returns a reference. window_ is a QPointer, so
  // a window already deleted reads as null here.
  LiveControl* live = window_ ? window_->FindControl(ref.control) : nullptr;
  if (live == nullptr || !live->IsLive()) throw std::logic_error("the control is not live");
  return *live->widget;
}

// A control that is no PictureBox makes the reference dynamic_cast throw std::bad_cast.
PictureBox& LiveWindowTest::Box(ControlRef ref) { return dynamic_cast<PictureBox&>(WidgetOf(ref)); }

std::string LiveWindowTest::ReadText(ControlRef ref, PropertyIndex index) {
  TextValue text = ReadProperty(ref, index, kWholeValue).TakeText();
  return std::string(text.View());
}

void LiveWindowTest::WriteText(ControlRef ref, PropertyIndex index, const std::string& bytes) {
  TextValue text = TextValue::Copy(bytes);
  WriteProperty(ref, index, kWholeValue, text);
}

std::string LiveWindowTest::TranscriptText() { return ReadText(controls::超级编辑框1, props::rich_edit::kContext); }

void LiveWindowTest::FillFetchedBoxes(std::span<const std::uint8_t> picture) {
  // One copy serves all three boxes. WholeSize passes an empty span to clear them again.
  ByteValue bytes = ByteValue::Copy(picture);
  for (ControlRef box : kFetchedBoxes) WriteProperty(box, props::picture_box::kPicture, kWholeValue, bytes);
}

void LiveWindowTest::SetNumbers(const std::string& peer, const std::string& own) {
  WriteText(controls::编辑框4, props::edit_box::kText, peer);
  WriteText(controls::编辑框5, props::edit_box::kText, own);
}

std::chrono::duration<double> LiveWindowTest::TimedFetch() {
  // steady_clock, so a change of the system clock cannot skew the measured hold.
  const auto start = std::chrono::steady_clock::now();
  OnFetchPicturesClicked();
  return std::chrono::steady_clock::now() - start;
}

void LiveWindowTest::ExpectWindowAnswersInput(const std::string& marker) {
  ProcessPendingEvents();
  // Emptied first so that the equality check sees the marker alone.
  WriteText(controls::编辑框2, props::edit_box::kText, "");
  ClickAndType(controls::编辑框2, marker);
  EXPECT_EQ(ReadText(controls::编辑框2, props::edit_box::kText), marker);

  ClickAndType(controls::超级编辑框2, marker);
  QTest::mouseClick(&WidgetOf(controls::单选框1), Qt::LeftButton);
  QTest::mouseClick(&WidgetOf(controls::图形按钮1), Qt::LeftButton);
  // The header line carries the marker followed by two spaces, and the body carries the marker
  // followed by CR LF.
  EXPECT_NE(TranscriptText().find(marker + "  "), std::string::npos) << "no header naming " << marker;
  EXPECT_NE(TranscriptText().find(marker + "\r\n"), std::string::npos) << "no body " << marker;
}

void LiveWindowTest::ClickAndType(ControlRef ref, const std::string& text) {
  QWidget& target = WidgetOf(ref);
  QTest::mouseClick(&target, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
  ASSERT_EQ(QApplication::focusWidget(), &target) << "a click did not give the box the focus";
  QInputMethodEvent typed;
  typed.setCommitString(QString::fromUtf8(text.c_str()));
  QApplication::sendEvent(&target, &typed);
}

void LiveWindowTest::ProcessPendingEvents() {
  // Work posted while posted events are handled runs in the second pass.
  for (int pass = 0; pass < 2; ++pass) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

}  // namespace chatmock::reliability
