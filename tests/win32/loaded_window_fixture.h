#pragma once
// What the suites that run the whole window share: the real window loaded
// from its definition and activated, handles of its controls, a message
// pump, a record of raised events, temporary files, and a watcher that reads
// and closes a popup menu while it is open.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/control_ref.h"
#include "app/win32/main_window.h"

namespace chatmock::testing_support {

struct RaisedEvent {
  std::uint32_t control;
  std::int32_t event;
  bool operator==(const RaisedEvent&) const = default;
  friend void PrintTo(const RaisedEvent& r, std::ostream* os) {
    *os << "(" << std::hex << r.control << std::dec << ", " << r.event << ")";
  }
};

class LoadedWindowTest : public ::testing::Test {
 public:
  // Delivers what is queued until done() holds or the time is up.
  static bool PumpUntil(const std::function<bool()>& done);
  static void PumpFor(DWORD milliseconds);

 protected:
  void SetUp() override;
  void TearDown() override;

  MainWindow& Window() { return *window_; }
  HWND Handle(const ControlRef& ref) const;
  void Watch(const ControlRef& control, std::int32_t event);
  std::vector<RaisedEvent> raised_;

  // A file in a folder of the test's own, removed with it; the ANSI path.
  std::string TempPath(const std::string& name) const;

 private:
  MainWindow* window_ = nullptr;
  bool activated_ = false;
  std::string folder_;
};

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path);

// An input message as the loop takes it from the queue.
MSG InputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The entries of the popup menu that opens while `open` runs, read and then
// closed from a timer of the menu's own loop; empty when none opened.
std::vector<std::string> MenuEntriesShownBy(const std::function<void()>& open);

// Pixels of a known picture as the bytes of a PNG file.
std::vector<std::uint8_t> PngFileOf(int width, int height, std::uint32_t argb);

}  // namespace chatmock::testing_support
