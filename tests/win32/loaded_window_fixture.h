#pragma once
// What the suites that run the whole window share: the real window loaded
// from its definition, handles of its controls, a message pump, a record of
// raised events, temporary files, input messages as the loop takes them,
// and a watcher that reads and closes a popup menu while it is open.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/control_ref.h"
#include "app/win32/main_window.h"
#include "tests/support/event_recorder.h"

namespace chatmock::testing_support {

// The program's window, made by the shell from its definition as the
// program makes it, for the suites that drive it with messages. Fatal
// errors are printed; the handlers the test bound go and the run ends after it.
class Win32WindowTest : public ::testing::Test {
 public:
  // Delivers what is queued until done() holds or the time is up.
  static bool PumpUntil(const std::function<bool()>& done);
  static void PumpFor(DWORD milliseconds);

 protected:
  void SetUp() override;
  void TearDown() override;

  MainWindow& Load();
  // Loads the window and waits until the system has activated it.
  MainWindow& LoadAndActivate();
  MainWindow& Window() { return *window_; }
  HWND Handle(const ControlRef& ref) const;
  EventRecorder log_;

  // A file in a folder of the test's own, made at the first call and
  // removed with the test; the UTF-8 path.
  std::string TempPath(const std::string& name);

 private:
  MainWindow* window_ = nullptr;
  std::string folder_;
};

// The window loaded and active before each test.
class LoadedWindowTest : public Win32WindowTest {
 protected:
  void SetUp() override {
    Win32WindowTest::SetUp();
    LoadAndActivate();
  }
};

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path);

// An input message as the loop takes it from the queue.
MSG InputMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// The entries of the popup menu that opens while `open` runs, read and then
// closed from a timer of the menu's own loop; empty when none opened.
std::vector<std::string> MenuEntriesShownBy(const std::function<void()>& open);

// Pixels of a known picture as the bytes of a PNG file.
std::vector<std::uint8_t> PngFileOf(int width, int height, std::uint32_t argb);

}  // namespace chatmock::testing_support
