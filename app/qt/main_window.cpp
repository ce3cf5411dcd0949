#include "app/qt/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "app/qt/control_kinds.h"
#include "app/dispatch.h"
#include "app/qt/look.h"
#include "app/qt/snapshot_commands.h"

namespace chatmock {
MainWindow::MainWindow(const WindowDef& def)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), def_(def) {
  setObjectName(QString::fromUtf8(def.name));
  setWindowTitle(QString::fromUtf8(def.title));
  setFixedSize(def.width, def.height);
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(DefaultGuiFont());
  // Pointer moves over the background raise the window's own event, button held or not.
  setMouseTracking(true);
}

MainWindow::~MainWindow() {
  if (destroyedCallback_) destroyedCallback_(this);
}

void MainWindow::CreateControls(std::span<const ControlDef> controls) {
  // Created from the last stored control to the first, each at first a child
  // of the window.
  for (auto def = controls.rbegin(); def != controls.rend(); ++def) {
    LiveControl& control = controls_.All().emplace_front();
    control.def = &*def;
    control.visibleSetting = def->visible;
    control.widget = CreateControlWidget(*def, this);
    control.widget->hide();
  }
  // Then moved into their stored parents, keeping the stored left and top.
  for (LiveControl& control : controls_.All()) {
    if (control.def->parent == kWindowItself) continue;
    LiveControl* parent = FindControl(control.def->parent);
    control.widget->setParent(parent->widget);
    control.widget->move(control.def->left, control.def->top);
  }
  // Within each parent the first stored child ends up on top.
  for (auto control = controls_.All().rbegin(); control != controls_.All().rend(); ++control) {
    control->widget->raise();
  }
  for (LiveControl& control : controls_.All()) control.widget->setVisible(control.visibleSetting);
  // What the kinds add (the user's own pictures) and the saved mock-up; both
  // live as long as the window.
  ControlKinds::Installed().AttachTo(*this);
  new SnapshotCommands(*this);
}

LiveControl* MainWindow::ControlOfWidget(const QWidget* widget) {
  for (; widget != nullptr && widget != this; widget = widget->parentWidget()) {
    if (LiveControl* control = controls_.WithHandle(widget)) return control;
  }
  return nullptr;
}

ControlPeer* MainWindow::FocusedControl() { return ControlOfWidget(QApplication::focusWidget()); }

void MainWindow::PlaceCentred() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect full = screen->geometry();
  move(full.left() + (full.width() - def_.width) / 2, full.top() + (full.height() - def_.height) / 2);
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow()) {
      activation_.Activated(*this);
    } else {
      // Qt may have cleared the application's focus widget already.
      QWidget* focused = QApplication::focusWidget();
      activation_.Deactivated(ControlOfWidget(focused != nullptr ? focused : focusWidget()));
    }
  }
  QWidget::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (ConsumedBy(RaiseEvent(kWindowItself, events::kQueryClose))) {
    event->ignore();
    return;
  }
  event->accept();
  closed_ = true;
  RaiseEvent(kWindowItself, events::kDestroyed);
}

// LoadWindow raises the first moved and resized events itself; the move and
// resize that Qt still holds for the first show are those same ones again.
void MainWindow::moveEvent(QMoveEvent* event) {
  if (isVisible()) RaiseEvent(kWindowItself, events::kMoved);
  QWidget::moveEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  if (isVisible()) RaiseEvent(kWindowItself, events::kResized);
  QWidget::resizeEvent(event);
}

void MainWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ColorFromBgr(def_.backColor, ButtonFaceColor()));
}

void MainWindow::mousePressEvent(QMouseEvent* event) { event->accept(); }

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) ShowEmptyTitle();
}

// Qt puts the application's name on a window whose title is empty; on X11
// the two name properties are written empty again here, after Qt has set
// them for the new native window.
void MainWindow::ShowEmptyTitle() {
  if (def_.title != nullptr && *def_.title != '\0') return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  const auto window = static_cast<xcb_window_t>(winId());
  constexpr char kNetWmName[] = "_NET_WM_NAME";
  constexpr char kUtf8String[] = "UTF8_STRING";
  const auto intern = [connection](const char* name, std::size_t length) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(length), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);  // xcb hands out replies from malloc
    return atom;
  };
  const xcb_atom_t netWmName = intern(kNetWmName, sizeof kNetWmName - 1);
  const xcb_atom_t utf8String = intern(kUtf8String, sizeof kUtf8String - 1);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      0, nullptr);
  if (netWmName != XCB_ATOM_NONE && utf8String != XCB_ATOM_NONE) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, netWmName, utf8String, 8, 0, nullptr);
  }
  xcb_flush(connection);
}

}  // namespace chatmock
