/*
 * Builds the fixture for the widget tests. SetUp starts the runtime, installs a counting exit
 * routine, loads the main window the way the program does, keeps it in a QPointer and waits until
 * it is active. TearDown ends the run, drops the helper window and delivers the deferred deletes,
 * so each test starts from nothing. The helpers find a control's widget by its id, move the
 * activation away and back, and drain Qt's queues. ShownText reads the text of a control whatever
 * its kind.
 */
#include "app/program/program.h"
#include "tests/widget/window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include "app/qt/kinds/edit_box.h"
#include "app/qt/kinds/label.h"
#include "app/qt/kinds/transparent_label.h"
#include "app/qt/shell.h"
#include "transcript/qt/rich_edit.h"

namespace chatmock::testing_support {
namespace {

// Reset in every SetUp, so ExitRoutineCalls counts only the calls made during the current test.
int g_exitRoutineCalls = 0;
constexpr int kActivationTimeoutMs = 5000;

}  // namespace

// The casts are tried in a fixed order and the first match wins; a widget of any other kind gives
// a null QString.
QString ShownText(const QWidget& control) {
  if (auto* edit = dynamic_cast<const EditBox*>(&control)) return edit->text();
  if (auto* label = dynamic_cast<const TransparentLabel*>(&control)) return label->Caption();
  if (auto* label = dynamic_cast<const Label*>(&control)) return label->Caption();
  if (auto* button = dynamic_cast<const QAbstractButton*>(&control)) return button->text();
  if (auto* rich = dynamic_cast<const RichEdit*>(&control)) return rich->toPlainText();
  return QString();
}

void WindowTest::CountExitRoutineCall() { ++g_exitRoutineCalls; }

int WindowTest::ExitRoutineCalls() { return g_exitRoutineCalls; }

void WindowTest::SetUp() {
  g_exitRoutineCalls = 0;
  InitRuntime();
  SetExitRoutine(&CountExitRoutineCall);
  LoadWindow(kMainWindowId);
  window_ = FindLoadedWindow(kMainWindowId);
  ASSERT_NE(window_, nullptr);
  ActivateWindow();
}

void WindowTest::TearDown() {
  FinishRun(0);
  otherWindow_.reset();
  ProcessDeferredDeletes();
}

// An unknown or dead id adds a non-fatal failure and returns the window itself, so the caller
// still gets a usable reference and the test reaches its own checks.
QWidget& WindowTest::WidgetOf(std::uint32_t control) {
  LiveControl* live = window_->FindControl(control);
  if (live == nullptr || !live->IsLive()) {
    ADD_FAILURE() << "no live control 0x" << std::hex << control;
    return *window_;
  }
  return *live->widget;
}

void WindowTest::ActivateWindow() {
  window_->activateWindow();
  QApplication::setActiveWindow(window_);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_, kActivationTimeoutMs));
}

// The 50 by 50 helper window is made once per test and reused. The last ASSERT confirms that the
// main window really lost the activation.
void WindowTest::DeactivateWindow() {
  if (!otherWindow_) {
    otherWindow_ = std::make_unique<QWidget>();
    otherWindow_->setGeometry(0, 0, 50, 50);
  }
  otherWindow_->show();
  otherWindow_->activateWindow();
  QApplication::setActiveWindow(otherWindow_.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(otherWindow_.get(), kActivationTimeoutMs));
  ASSERT_FALSE(window_->isActiveWindow());
}

void WindowTest::ProcessPendingEvents() {
  // A repaint posted while handling posted events runs in the second pass.
  for (int pass = 0; pass < 2; ++pass) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

void WindowTest::ProcessDeferredDeletes() {
  // A null receiver delivers the DeferredDelete events of every object, and no other events.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* WindowTest::FocusWidget() { return QApplication::focusWidget(); }

}  // namespace chatmock::testing_support
