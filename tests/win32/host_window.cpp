/*
 * A window class is registered once, and its procedure hands each message to Reflect and falls
 * back to the default procedure only when Reflect gives no result. That is how a child's
 * notification sent to its parent comes back to the child. HostWindow makes one popup of that
 * class and shows it. Its destructor unbinds every handler before it destroys the window.
 */
#include "tests/win32/host_window.h"

#include <optional>

#include "app/dispatch.h"
#include "app/win32/kind_window.h"

namespace chatmock::testing_support {
namespace {

constexpr char kHostClass[] = "chatmock.test.Host";
constexpr int kHostWidth = 800;
constexpr int kHostHeight = 640;

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Reflect returns a value only for messages it handles for a child; every other message gets the
  // default handling.
  if (const std::optional<LRESULT> reflected = Reflect(message, wParam, lParam)) return *reflected;
  return DefWindowProcW(window, message, wParam, lParam);
}

// Registered once for the process.
const char* HostClass() {
  // A function-local static runs RegisterClassA only on the first call, since registering the same
  // class name again would fail.
  static const ATOM registered = [] {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &HostProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kHostClass;
    return RegisterClassA(&windowClass);
  }();
  static_cast<void>(registered);
  return kHostClass;
}

}  // namespace

// WS_CLIPCHILDREN keeps the host's own painting off its children, so a control's drawing reaches
// the screen as the control made it; the window is 800 x 640 at the screen origin.
HostWindow::HostWindow()
    : window_(CreateWindowExA(0, HostClass(), "", WS_POPUP | WS_CLIPCHILDREN, 0, 0, kHostWidth, kHostHeight,
                              nullptr, nullptr, GetModuleHandleA(nullptr), nullptr)) {
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
}

HostWindow::~HostWindow() {
  UnbindAllHandlers();
  if (window_ != nullptr) DestroyWindow(window_);
}

}  // namespace chatmock::testing_support
