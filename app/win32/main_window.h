#pragma once
// The live window on Win32: a borderless top-level window of our own class,
// its controls in stored order, the focus it saves between activations, and
// the window events it raises.

#include <windows.h>

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "app/definition.h"
#include "app/win32/live_control.h"

namespace chatmock {

class MainWindow : public WindowPeer {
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
  const WindowDef& Def() const { return def_; }
  std::uint32_t Id() const override { return def_.id; }
  ControlPeer* FindPeer(std::uint32_t id) override { return FindControl(id); }

  LiveControl* FindControl(std::uint32_t id);
  // The control a window handle belongs to (the handle or one of its
  // ancestors); null for the window's own background and for other windows.
  LiveControl* ControlOfWindow(HWND window);
  std::deque<LiveControl>& Controls() { return controls_; }

  // Visible, enabled tab-stop controls by tab-order value, equal values in
  // reverse stored order.
  std::vector<LiveControl*> TabSequence();
  void FocusFirstInTabOrder();
  // Tab (forward) or Shift+Tab from the control that has the focus.
  void MoveFocusInTabOrder(bool forward);

  // A close request, as from Esc or the system's close command.
  void RequestClose();

  // Called once the window and its controls are gone; the object itself
  // stays valid (Handle() is then null).
  using GoneCallback = void (*)(MainWindow& window);
  void SetGoneCallback(GoneCallback callback) { goneCallback_ = callback; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnActivated();
  void OnDeactivated();
  void PaintBackground(HDC dc);
  void OnGone();

  const WindowDef& def_;
  HWND hwnd_ = nullptr;
  std::deque<LiveControl> controls_;  // stored order; stable addresses
  HWND savedFocus_ = nullptr;
  bool activatedOnce_ = false;
  bool shown_ = false;  // set once the first show is over
  GoneCallback goneCallback_ = nullptr;
};

// The loaded window a window handle belongs to (the window itself or any
// window inside it); null for every other window.
MainWindow* MainWindowOf(HWND window);

}  // namespace chatmock
