// The window's own events over its life: each raised once, in order.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "app/program/program.h"
#include "app/definition.h"
#include "app/qt/shell.h"
#include "tests/widget/window_fixture.h"

namespace chatmock::testing_support {
namespace {

// How long the tests wait for the window to become active on the offscreen platform.
constexpr int kActivationTimeoutMs = 5000;

// This fixture does not use WindowTest, because each test loads the window itself and the loading
// events must be recorded. All eight window events are watched before any load.
class WindowEventsTest : public testing::Test {
 protected:
  void SetUp() override {
    InitRuntime();
    for (const std::int32_t event : {events::kCreated, events::kQueryClose, events::kDestroyed, events::kMoved,
                                     events::kResized, events::kActivated, events::kDeactivated,
                                     events::kFirstActivation}) {
      log_.Watch(kWindowItself, event);
    }
  }
  void TearDown() override {
    // FinishRun ends the run, and delivering the deferred deletes afterwards removes the objects
    // it scheduled before the next test calls InitRuntime.
    FinishRun(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  EventRecorder log_;
};

// The activation is forced and waited for, and processEvents delivers what is still queued, so
// both activation events are in the log before it is compared in order.
TEST_F(WindowEventsTest, LoadingRaisesCreatedMovedResizedThenTheActivations) {
  LoadWindow(kMainWindowId);
  MainWindow* window = FindLoadedWindow(kMainWindowId);
  ASSERT_NE(window, nullptr);
  QApplication::setActiveWindow(window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, kActivationTimeoutMs));
  QCoreApplication::processEvents();
  EXPECT_EQ(log_.Events(), (std::vector<RaisedEvent>{{kWindowItself, events::kCreated},
                                                      {kWindowItself, events::kMoved},
                                                      {kWindowItself, events::kResized},
                                                      {kWindowItself, events::kActivated},
                                                      {kWindowItself, events::kFirstActivation}}));
}

// The log is cleared after loading, so only the move and the resize below are counted.
// setFixedSize widens the window by one pixel, and each change must raise its event exactly once.
TEST_F(WindowEventsTest, MovingAndResizingTheShownWindowRaiseOneEventEach) {
  LoadWindow(kMainWindowId);
  MainWindow* window = FindLoadedWindow(kMainWindowId);
  ASSERT_NE(window, nullptr);
  QCoreApplication::processEvents();
  log_.Clear();
  window->move(window->pos() + QPoint(7, 5));
  window->setFixedSize(window->width() + 1, window->height());
  QCoreApplication::processEvents();
  EXPECT_EQ(log_.Count(kWindowItself, events::kMoved), 1);
  EXPECT_EQ(log_.Count(kWindowItself, events::kResized), 1);
}

// This counter is changed only inside the death test's child process, so there it starts at 0.
int g_exitRoutineCalls = 0;
void CountExitRoutineCall() { ++g_exitRoutineCalls; }

// After 10 seconds the child exits with code 9, which is neither 0 nor 1, so a loop that never
// ends fails the test instead of hanging it.
constexpr int kRunGiveUpMs = 10000;
constexpr int kRunDidNotEnd = 9;

// The whole run in a child process: the loop ends when Esc has closed the
// last window, and the end of the run calls the exit routine exactly once.
TEST_F(WindowEventsTest, RunEndsWhenTheLastWindowClosesAndCallsTheExitRoutineOnce) {
  // The Esc timer fires once RunEventLoop is running. FinishRun is called a second time to check
  // that the exit routine still runs only once. std::_Exit skips destructors and atexit handlers,
  // so output is flushed before it. The child exits with 0 only if the first FinishRun returned 0
  // and the routine ran exactly once.
  EXPECT_EXIT(
      {
        SetExitRoutine(&CountExitRoutineCall);
        LoadWindow(kMainWindowId);
        QTimer::singleShot(0, [] {
          QTest::keyClick(FindLoadedWindow(kMainWindowId)->focusWidget(), Qt::Key_Escape);
        });
        QTimer::singleShot(kRunGiveUpMs, [] { std::_Exit(kRunDidNotEnd); });
        RunEventLoop();
        const int code = FinishRun(0);
        FinishRun(0);
        std::fflush(nullptr);
        std::_Exit(code == 0 && g_exitRoutineCalls == 1 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace chatmock::testing_support
