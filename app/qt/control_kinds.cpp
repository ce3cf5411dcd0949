#include "app/qt/control_kinds.h"

#include <QAbstractButton>
#include <QPushButton>

#include "app/qt/kinds/edit_box.h"
#include "app/qt/kinds/label.h"
#include "app/qt/kinds/push_button.h"
#include "app/qt/kinds/radio_box.h"
#include "app/qt/kinds/transparent_label.h"
#include "pictures/qt/picture_box.h"
#include "pictures/qt/picture_button.h"
#include "transcript/qt/rich_edit.h"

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

QWidget* NewWidgetOfKind(const ControlDef& def, QWidget* parent) {
  switch (def.kind) {
    case ControlKind::EditBox: return new EditBox(def, parent);
    case ControlKind::TransparentLabel: return new TransparentLabel(def, parent);
    case ControlKind::Label: return new Label(def, parent);
    case ControlKind::PushButton: return new PushButton(def, parent);
    case ControlKind::RadioBox: return new RadioBox(def, parent);
    case ControlKind::PictureBox: return new PictureBox(def, parent);
    case ControlKind::PictureButton: return new PictureButton(def, parent);
    case ControlKind::RichEdit: return new RichEdit(def, parent);
    case ControlKind::Window: break;
  }
  return nullptr;
}

}  // namespace

QWidget* CreateControlWidget(const ControlDef& def, QWidget* parent) {
  QWidget* widget = NewWidgetOfKind(def, parent);  // owned by parent
  if (widget == nullptr) return nullptr;
  widget->setObjectName(QString::fromUtf8(def.name));
  widget->setGeometry(def.left, def.top, def.width, def.height);
  widget->setFocusPolicy(FocusPolicyOf(def));
  TrackMouseMoves(*widget);
  return widget;
}

std::span<const PropertyAccessor> AccessorsOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::EditBox: return EditBox::Accessors();
    case ControlKind::TransparentLabel: return TransparentLabel::Accessors();
    case ControlKind::Label: return Label::Accessors();
    case ControlKind::PushButton: return PushButton::Accessors();
    case ControlKind::RadioBox: return RadioBox::Accessors();
    case ControlKind::PictureBox: return PictureBox::Accessors();
    case ControlKind::PictureButton: return PictureButton::Accessors();
    case ControlKind::RichEdit: return RichEdit::Accessors();
    case ControlKind::Window: break;
  }
  return {};
}

bool IsDefaultButton(const QWidget& widget) {
  const auto* button = qobject_cast<const QPushButton*>(&widget);
  return button != nullptr && button->isDefault();
}

QString CurrentCaption(const QWidget& widget) {
  if (const auto* label = qobject_cast<const TransparentLabel*>(&widget)) return label->Caption();
  if (const auto* label = qobject_cast<const Label*>(&widget)) return label->Caption();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
  return QString();
}

void TrackMouseMoves(QWidget& widget) {
  widget.setMouseTracking(true);
  // A scrolling box takes the pointer in its viewport and scroll bars.
  for (QWidget* part : widget.findChildren<QWidget*>()) part->setMouseTracking(true);
}

}  // namespace chatmock
