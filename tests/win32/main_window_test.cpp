// The window on Win32 as the program's code sees it: the order of its own
// events, where the focus goes on activation, the close request, the end of
// the run, the stacking of the controls and the place on the screen. Runs
// under wine on a small virtual screen (see run-on-screen.sh), so that the
// centred place is negative.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/program/program.h"
#include "app/control_peer.h"
#include "app/control_ref.h"
#include "app/definition.h"
#include "app/win32/main_window.h"
#include "app/shell.h"
#include "tests/win32/loaded_window_fixture.h"

namespace chatmock {
namespace {

using testing_support::RaisedEvent;
using testing_support::Win32WindowTest;

// Every window event the suite counts; the SetUp below watches them before any test loads the
// window, so kCreated is recorded too.
const std::vector<std::int32_t> kWindowEvents = {
    events::kCreated,   events::kQueryClose,  events::kDestroyed,        events::kMoved,
    events::kResized,   events::kActivated,   events::kDeactivated,      events::kFirstActivation,
    events::kGotFocus,
};

// Each test loads the window itself, once the window's own events are watched.
class MainWindowTest : public Win32WindowTest {
 protected:
  void SetUp() override {
    Win32WindowTest::SetUp();
    for (const std::int32_t event : kWindowEvents) log_.Watch(kWindowItself, event);
  }

  // How many times the window itself raised the event, counted by the recorder.
  int Raised(std::int32_t event) const { return log_.Count(kWindowItself, event); }
};

TEST_F(MainWindowTest, CreatedMovedAndResizedComeFirstThenTheFirstActivation) {
  LoadAndActivate();
  const std::vector<RaisedEvent> expected = {
      {kWindowItself, events::kCreated},   {kWindowItself, events::kMoved},
      {kWindowItself, events::kResized},   {kWindowItself, events::kActivated},
      {kWindowItself, events::kFirstActivation}, {kWindowItself, events::kGotFocus}};
  const std::vector<RaisedEvent>& raised = log_.Events();
  // Asserted first, so the prefix taken below stays within the recorded events.
  ASSERT_GE(raised.size(), expected.size());
  // Only the first six events are compared; more may follow once the window is active.
  EXPECT_EQ(std::vector(raised.begin(), raised.begin() + static_cast<std::ptrdiff_t>(expected.size())),
            expected);
}

TEST_F(MainWindowTest, TheFirstActivationIsRaisedOnce) {
  MainWindow& window = LoadAndActivate();
  // The system activation has already raised one kActivated and one kFirstActivation. Going
  // inactive and active again adds one kDeactivated and brings kActivated to 2, while
  // kFirstActivation stays at 1.
  SendMessageW(window.Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
  SendMessageW(window.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(Raised(events::kFirstActivation), 1);
  EXPECT_EQ(Raised(events::kActivated), 2);
  EXPECT_EQ(Raised(events::kDeactivated), 1);
}

TEST_F(MainWindowTest, TheFocusStartsInTheTranscript) {
  LoadAndActivate();
  // The first control of the tab sequence, which the tests below call the transcript.
  EXPECT_EQ(GetFocus(), Handle(controls::超级编辑框1));
}

struct ReactivationCase {
  const char* label;
  ControlRef focused;          // has the focus when the window goes inactive
  bool hiddenWhileInactive;    // then hidden before the window is active again
  ControlRef focusedAfter;
};

class ReactivationTest : public MainWindowTest,
                         public testing::WithParamInterface<ReactivationCase> {};

// A control that is hidden while the window is inactive (a caption editor
// closing on its lost focus) does not get the focus back: typing would go
// nowhere to be seen.
TEST_P(ReactivationTest, FocusReturnsToTheSavedControlWhileItIsShown) {
  MainWindow& window = LoadAndActivate();
  HWND focused = Handle(GetParam().focused);
  // SW_SHOWNA shows a control that may be hidden by default, such as an editor, without activating
  // anything.
  ShowWindow(focused, SW_SHOWNA);
  SetFocus(focused);
  ASSERT_EQ(GetFocus(), focused);
  SendMessageW(window.Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
  if (GetParam().hiddenWhileInactive) ShowWindow(focused, SW_HIDE);
  // Clearing the focus means only the window's own handling of the activation can put it back.
  SetFocus(nullptr);
  SendMessageW(window.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  // For a hidden control the focus falls back to 超级编辑框1, the first control of the tab sequence.
  EXPECT_EQ(GetFocus(), Handle(GetParam().focusedAfter));
}

INSTANTIATE_TEST_SUITE_P(
    SavedFocus, ReactivationTest,
    testing::Values(ReactivationCase{"shown_edit_box", controls::编辑框2, false, controls::编辑框2},
                    ReactivationCase{"shown_button", controls::按钮1, false, controls::按钮1},
                    ReactivationCase{"editor_hidden_meanwhile", controls::编辑框6, true,
                                     controls::超级编辑框1},
                    ReactivationCase{"signature_editor_hidden_meanwhile", controls::编辑框1, true,
                                     controls::超级编辑框1}),
    [](const testing::TestParamInfo<ReactivationCase>& info) { return std::string(info.param.label); });

TEST_F(MainWindowTest, ARefusedCloseKeepsTheWindow) {
  MainWindow& window = Load();
  // Watched again with false as the third argument; the expectations below show that the close is
  // refused.
  log_.Watch(kWindowItself, events::kQueryClose, false);
  SendMessageW(window.Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(Raised(events::kQueryClose), 1);
  EXPECT_EQ(Raised(events::kDestroyed), 0);
  EXPECT_TRUE(IsWindow(window.Handle()));
  EXPECT_NE(FindWindowPeer(MainWindowDef().id), nullptr);
}

TEST_F(MainWindowTest, AClosedWindowIsDestroyedAndNoLongerLoaded) {
  MainWindow& window = Load();
  HWND handle = window.Handle();
  // Sent, so the close, the query and the destruction have all happened when the call returns.
  SendMessageW(handle, WM_CLOSE, 0, 0);
  EXPECT_EQ(Raised(events::kQueryClose), 1);
  EXPECT_EQ(Raised(events::kDestroyed), 1);
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(FindLoadedWindow(MainWindowDef().id), nullptr);
  EXPECT_EQ(FindWindowPeer(MainWindowDef().id), nullptr);
  // Once the window is destroyed, its handle no longer leads to a MainWindow.
  EXPECT_EQ(MainWindowOf(handle), nullptr);
}

TEST_F(MainWindowTest, TheLoopEndsWhenTheWindowIsClosed) {
  MainWindow& window = Load();
  // Posted, not sent, so the close arrives through the loop that RunEventLoop runs.
  PostMessageW(window.Handle(), WM_CLOSE, 0, 0);
  RunEventLoop();  // returns once the window is gone
  EXPECT_EQ(FindLoadedWindow(MainWindowDef().id), nullptr);
}

// A global counter, reset at the start of the test that uses it.
int exitRoutineCalls = 0;
void CountExitRoutineCall() { ++exitRoutineCalls; }

TEST_F(MainWindowTest, TheEndOfTheRunDestroysTheWindowAndCallsTheExitRoutineOnce) {
  exitRoutineCalls = 0;
  SetExitRoutine(&CountExitRoutineCall);
  MainWindow& window = Load();
  HWND handle = window.Handle();
  // FinishRun gives back the code it was given, 0 here.
  EXPECT_EQ(FinishRun(0), 0);
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(exitRoutineCalls, 1);
  // A second end of the run leaves the count at 1; TearDown's FinishRun comes after the check.
  FinishRun(0);
  EXPECT_EQ(exitRoutineCalls, 1);
}

// Top to bottom, the controls of one parent as the system stacks them.
std::vector<std::string> StackedNames(MainWindow& window, HWND parent) {
  std::vector<std::string> names;
  // GW_CHILD gives the topmost child and GW_HWNDNEXT each next one down.
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    const auto& controls = window.Controls();
    const auto it = std::find_if(controls.begin(), controls.end(),
                                 [child](const LiveControl& c) { return c.hwnd == child; });
    // Child windows that are not controls of the window are skipped.
    if (it != controls.end()) names.emplace_back(it->def->name);
  }
  return names;
}

TEST_F(MainWindowTest, ControlsAreStackedInStoredOrderWithinEachParent) {
  MainWindow& window = Load();
  // Only the window's direct children are listed; the controls inside 图片框1 appear only under it,
  // below.
  EXPECT_EQ(StackedNames(window, window.Handle()),
            (std::vector<std::string>{"标签2", "按钮1", "透明标签5", "编辑框5", "透明标签4", "编辑框4",
                                      "单选框2", "单选框1", "透明标签3", "编辑框3", "透明标签2",
                                      "编辑框2", "编辑框1", "图片框1"}));
  EXPECT_EQ(StackedNames(window, Handle(controls::图片框1)),
            (std::vector<std::string>{"编辑框6", "透明标签6", "标签1", "超级编辑框2", "透明标签1",
                                      "图片框5", "图片框4", "图片框3", "图片框2", "图形按钮1",
                                      "超级编辑框1"}));
}

TEST_F(MainWindowTest, ControlsAreShownAsStoredAtTheirStoredPlaces) {
  MainWindow& window = Load();
  for (const LiveControl& control : window.Controls()) {
    SCOPED_TRACE(control.def->name);
    // The control's own WS_VISIBLE bit is compared, not IsWindowVisible, which also depends on the
    // parents.
    EXPECT_EQ((GetWindowLongW(control.hwnd, GWL_STYLE) & WS_VISIBLE) != 0, control.def->visible);
    RECT rect{};
    GetWindowRect(control.hwnd, &rect);
    // A RECT is two POINTs, so this maps both corners from screen coordinates into the parent's
    // client coordinates.
    MapWindowPoints(nullptr, GetParent(control.hwnd), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, control.def->left);
    EXPECT_EQ(rect.top, control.def->top);
  }
}

TEST_F(MainWindowTest, TheTabSequenceFollowsTheDefinition) {
  MainWindow& window = Load();
  const auto names = [&window] {
    std::vector<std::string> result;
    // TabSequence is read again after each change, so the second call sees the controls shown
    // since.
    for (const ControlPeer* control : TabSequence(window)) result.emplace_back(control->def->name);
    return result;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"超级编辑框1", "超级编辑框2", "编辑框2", "编辑框3",
                                               "单选框1", "单选框2", "编辑框4", "编辑框5", "按钮1"}));
  // While hidden, 编辑框1 and 编辑框6 are missing from the sequence; once shown, each takes its place
  // from the definition.
  ShowWindow(Handle(controls::编辑框1), SW_SHOWNA);
  ShowWindow(Handle(controls::编辑框6), SW_SHOWNA);
  EXPECT_EQ(names(), (std::vector<std::string>{"超级编辑框1", "编辑框1", "超级编辑框2", "编辑框2",
                                               "编辑框3", "单选框1", "单选框2", "编辑框4", "编辑框5",
                                               "按钮1", "编辑框6"}));
}

TEST_F(MainWindowTest, TabAndShiftTabWrapAround) {
  MainWindow& window = LoadAndActivate();
  SetFocus(Handle(controls::按钮1));
  // true moves forward: from 按钮1, the last control, the focus wraps to the first one.
  MoveFocusInTabOrder(window, true);
  EXPECT_EQ(GetFocus(), Handle(controls::超级编辑框1));
  // Going back from the first control wraps to 按钮1, the last one.
  MoveFocusInTabOrder(window, false);
  EXPECT_EQ(GetFocus(), Handle(controls::按钮1));
}

// The screen this suite runs on and where the window belongs on it: centred,
// each coordinate rounded toward zero, so negative on a screen smaller than
// the window (-149 / 2 is -74, not -75).
struct ScreenCase {
  int width, height;
  int left, top;
};
// For a 549 x 591 window: (500 - 591) / 2 = -91 / 2 = -45, (1280 - 549) / 2 = 731 / 2 = 365, and
// (1024 - 591) / 2 = 433 / 2 = 216.
constexpr ScreenCase kKnownScreens[] = {
    {400, 500, -74, -45},
    {1280, 1024, 365, 216},
};

TEST_F(MainWindowTest, TheWindowIsCentredBorderlessAndInTheTaskbar) {
  MainWindow& window = Load();
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  const auto screen = std::find_if(std::begin(kKnownScreens), std::end(kKnownScreens),
                                   [&](const ScreenCase& s) {
                                     return s.width == screenWidth && s.height == screenHeight;
                                   });
  // A screen with no entry stops the test, since there is no place to expect.
  ASSERT_NE(screen, std::end(kKnownScreens)) << "no expected place for a screen of " << screenWidth
                                             << " x " << screenHeight;
  RECT rect{};
  GetWindowRect(window.Handle(), &rect);
  EXPECT_EQ(rect.left, screen->left);
  EXPECT_EQ(rect.top, screen->top);
  // The window's outer size, 549 x 591; with no frame it matches the size that the centring above
  // uses.
  EXPECT_EQ(rect.right - rect.left, 549);
  EXPECT_EQ(rect.bottom - rect.top, 591);

  const LONG style = GetWindowLongW(window.Handle(), GWL_STYLE);
  EXPECT_NE(style & WS_POPUP, 0);
  EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER), 0);
  // WS_EX_APPWINDOW gives a popup window a taskbar button.
  EXPECT_NE(GetWindowLongW(window.Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
  EXPECT_EQ(GetWindowTextLengthW(window.Handle()), 0);
  // Both the large and the small class icon must be set.
  EXPECT_NE(GetClassLongPtrW(window.Handle(), GCLP_HICON), 0u);
  EXPECT_NE(GetClassLongPtrW(window.Handle(), GCLP_HICONSM), 0u);
}

TEST_F(MainWindowTest, MainWindowOfFindsTheWindowFromAnyOfItsControls) {
  MainWindow& window = Load();
  EXPECT_EQ(MainWindowOf(window.Handle()), &window);
  EXPECT_EQ(MainWindowOf(Handle(controls::超级编辑框1)), &window);
  EXPECT_EQ(MainWindowOf(Handle(controls::标签2)), &window);
  // A window outside the program gives null.
  EXPECT_EQ(MainWindowOf(GetDesktopWindow()), nullptr);
  EXPECT_EQ(window.ControlOfWindow(Handle(controls::图片框5))->def->id, controls::图片框5.control);
  // The window itself is not one of its controls, so ControlOfWindow gives null for it.
  EXPECT_EQ(window.ControlOfWindow(window.Handle()), nullptr);
}

}  // namespace
}  // namespace chatmock
