#include "app/qt/control_kinds.h"

#include <QString>

#include "app/fatal_error.h"

namespace chatmock {
namespace {

Qt::FocusPolicy FocusPolicyOf(const ControlDef& def) {
  switch (def.kind) {
    case ControlKind::EditBox:
    case ControlKind::PushButton:
    case ControlKind::RadioBox:
    case ControlKind::RichEdit:
      return def.tabStop ? Qt::StrongFocus : Qt::ClickFocus;
    default:
      return Qt::NoFocus;
  }
}

// Every pointer move over a control, button held or not, reaches the window.
void TrackMouseMoves(QWidget& widget) {
  widget.setMouseTracking(true);
  // A scrolling box takes the pointer in its viewport and scroll bars.
  for (QWidget* part : widget.findChildren<QWidget*>()) part->setMouseTracking(true);
}

}  // namespace

QWidget* CreateControlWidget(const ControlDef& def, QWidget* parent) {
  const ControlKinds& kinds = ControlKinds::Installed();
  if (kinds.make == nullptr) FatalError("no control kinds were installed before a window loaded");
  QWidget* widget = kinds.make(def, parent);  // owned by parent
  if (widget == nullptr) return nullptr;
  widget->setObjectName(QString::fromUtf8(def.name));
  widget->setGeometry(def.left, def.top, def.width, def.height);
  widget->setFocusPolicy(FocusPolicyOf(def));
  TrackMouseMoves(*widget);
  return widget;
}

}  // namespace chatmock
