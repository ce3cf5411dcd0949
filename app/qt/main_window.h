#pragma once
// The live window: its controls in stored order, the window events it
// raises, and the answers the core's window rules ask of it.

#include <QWidget>

#include <deque>
#include <functional>
#include <vector>

#include "app/definition.h"
#include "app/qt/live_control.h"
#include "app/window_port.h"
#include "app/window_rules.h"

namespace chatmock {

class MainWindow : public QWidget, public WindowPort {
  Q_OBJECT
 public:
  explicit MainWindow(const WindowDef& def);
  ~MainWindow() override;

  // Called from the destructor while the window is still whole.
  void SetDestroyedCallback(std::function<void(MainWindow*)> callback) {
    destroyedCallback_ = std::move(callback);
  }

  std::uint32_t Id() const override { return def_.id; }
  ControlPeer* FindPeer(std::uint32_t id) override { return FindControl(id); }

  // Builds the controls from the definition, parented, stacked and shown as stored.
  void CreateControls(std::span<const ControlDef> controls);

  LiveControl* FindControl(std::uint32_t id) { return controls_.Find(id); }
  // The control a widget belongs to (the widget or one of its ancestors); null
  // for the window's own background.
  LiveControl* ControlOfWidget(const QWidget* widget);
  std::deque<LiveControl>& Controls() { return controls_.All(); }

  // The window port.
  const WindowDef& Def() const override { return def_; }
  bool IsOpen() const override { return !closed_; }
  std::vector<ControlPeer*> StoredControls() override { return controls_.Peers(); }
  ControlPeer* FocusedControl() override;
  void Close() override { close(); }

  // Centred on the full screen, in whole pixels rounded towards zero.
  void PlaceCentred();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // The window has an empty title; the windowing system is told so directly.
  void ShowEmptyTitle();

  const WindowDef& def_;
  LiveControls<QtControlHandle> controls_;
  ActivationFocus activation_;
  bool closed_ = false;
  std::function<void(MainWindow*)> destroyedCallback_;
};

}  // namespace chatmock
