#pragma once
// A shown top-level window, brought to the foreground, that holds the
// controls of a suite as the program's window holds them: it hands its
// children's notifications back to them.

#include <windows.h>

namespace chatmock::testing_support {

class HostWindow {
 public:
  HostWindow();
  // The handlers the test bound go first, so that destroying the controls
  // raises nothing into a record the test has already let go.
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;
  HWND Get() const { return window_; }

 private:
  HWND window_;
};

}  // namespace chatmock::testing_support
