#pragma once
// The live window on Win32: a borderless top-level window of our own class,
// its controls in stored order, the window events it raises, and the
// answers the core's window rules ask of it.

#include <windows.h>

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "app/definition.h"
#include "app/win32/live_control.h"
#include "app/window_port.h"
#include "app/window_rules.h"

namespace chatmock {

class MainWindow : public WindowPort {
 public:
  explicit MainWindow(const WindowDef& def);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Creates the hidden window, centred on the screen; false when it could not be made.
  bool Create();
  // Builds the controls from the definition, parented, stacked and shown as stored.
  void CreateControls(std::span<const ControlDef> controls);
  // Raises the created, moved and resized events and shows the window, which activates it.
  void ShowFirstTime();

  HWND Handle() const { return hwnd_; }
  std::uint32_t Id() const override { return def_.id; }
  ControlPeer* FindPeer(std::uint32_t id) override { return FindControl(id); }

  LiveControl* FindControl(std::uint32_t id) { return controls_.Find(id); }
  // The control a window handle belongs to (the handle or one of its
  // ancestors); null for the window's own background and for other windows.
  LiveControl* ControlOfWindow(HWND window);
  std::deque<LiveControl>& Controls() { return controls_.All(); }

  // The window port.
  const WindowDef& Def() const override { return def_; }
  bool IsOpen() const override { return hwnd_ != nullptr; }
  std::vector<ControlPeer*> StoredControls() override { return controls_.Peers(); }
  ControlPeer* FocusedControl() override;
  void Close() override;

  // Called once the window and its controls are gone; the object itself
  // stays valid (Handle() is then null).
  using GoneCallback = void (*)(MainWindow& window);
  void SetGoneCallback(GoneCallback callback) { goneCallback_ = callback; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnDeactivated();
  void PaintBackground(HDC dc);
  void OnGone();

  const WindowDef& def_;
  HWND hwnd_ = nullptr;
  LiveControls<Win32ControlHandle> controls_;
  ActivationFocus activation_;
  bool shown_ = false;  // set once the first show is over
  GoneCallback goneCallback_ = nullptr;
};

// The loaded window a window handle belongs to (the window itself or any
// window inside it); null for every other window.
MainWindow* MainWindowOf(HWND window);

}  // namespace chatmock
