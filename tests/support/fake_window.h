#pragma once
// MainWindow without a toolkit: a fake control for every control of the
// definition, registered as a loaded window for as long as it lives, so
// that property access, the handlers and the window rules reach it as they
// reach the platform's. It raises the focus events the platform would, and
// notes what was done to its controls.

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "app/control_peer.h"
#include "app/control_ref.h"
#include "app/definition.h"
#include "app/window_port.h"
#include "tests/support/fake_control.h"

namespace chatmock::testing_support {

class FakeWindow final : public WindowPort {
 public:
  explicit FakeWindow(const WindowDef& def = MainWindowDef(),
                      std::span<const ControlDef> controls = MainWindowControls());
  ~FakeWindow();
  FakeWindow(const FakeWindow&) = delete;
  FakeWindow& operator=(const FakeWindow&) = delete;

  std::uint32_t Id() const override { return def_.id; }
  ControlPeer* FindPeer(std::uint32_t control) override;
  const WindowDef& Def() const override { return def_; }
  bool IsOpen() const override { return !closeRequested_; }
  std::vector<ControlPeer*> StoredControls() override;
  ControlPeer* FocusedControl() override { return focus_; }
  // Noted as "close"; no query-close handler is asked.
  void Close() override;

  FakeControl& Control(ControlRef ref);
  FakeControl* Focused() const { return focus_; }
  // The focus moves as Tab, a click or FocusControl moves it: the control
  // that loses it raises its lost-focus event first, then the other gets
  // it. Null: the focus leaves the window, as when another one is activated.
  void MoveFocus(FakeControl* to);

  // What was done to the controls, in order: "read 编辑框4.text",
  // "write 图片框2.picture", "show 编辑框6", "hide 编辑框6", "focus 编辑框6",
  // "close".
  const std::vector<std::string>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  void Note(std::string entry) { log_.push_back(std::move(entry)); }

 private:
  const WindowDef& def_;
  bool closeRequested_ = false;
  std::deque<FakeControl> controls_;  // stable addresses
  FakeControl* focus_ = nullptr;
  std::vector<std::string> log_;
};

}  // namespace chatmock::testing_support
