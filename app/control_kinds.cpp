/*
 * The Qt side of the control kinds: it turns a ControlDef into the matching widget under its
 * parent, places it, sets its focus policy and turns on mouse tracking. Each kind's property list
 * comes from that kind's class, and the window itself gets an empty list. The remaining functions
 * answer questions about kinds or live widgets: whether a kind drags the window, whether it keeps
 * a key for itself, whether a widget is a default push button, and what caption it shows.
 */
#include "app/control_kinds.h"

#include <QAbstractButton>
#include <QPushButton>

#include "app/kinds/edit_box.h"
#include "app/kinds/label.h"
#include "app/kinds/push_button.h"
#include "app/kinds/radio_box.h"
#include "app/kinds/transparent_label.h"
#include "pictures/picture_box.h"
#include "pictures/picture_button.h"
#include "transcript/rich_edit.h"

namespace chatmock {
namespace {

// The first field of the window's own KindProperties; the window gets no accessors here.
constexpr std::int32_t kWindowListLength = 32;

// Only edit boxes, push buttons, radio boxes and rich edits can take the focus; tabStop chooses
// between Tab and click (StrongFocus) and click alone. Labels, picture boxes and picture buttons
// never take it.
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

// The Window kind is not made as a child control, so it yields null.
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

// Mouse tracking is turned on last, after the kind's constructor has built any inner widgets, so
// that findChildren can reach them too.
QWidget* CreateControlWidget(const ControlDef& def, QWidget* parent) {
  QWidget* widget = NewWidgetOfKind(def, parent);  // owned by parent
  if (widget == nullptr) return nullptr;
  widget->setObjectName(QString::fromUtf8(def.name));
  widget->setGeometry(def.left, def.top, def.width, def.height);
  widget->setFocusPolicy(FocusPolicyOf(def));
  TrackMouseMoves(*widget);
  return widget;
}

KindProperties PropertiesOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::EditBox: return EditBox::Properties();
    case ControlKind::TransparentLabel: return TransparentLabel::Properties();
    case ControlKind::Label: return Label::Properties();
    case ControlKind::PushButton: return PushButton::Properties();
    case ControlKind::RadioBox: return RadioBox::Properties();
    case ControlKind::PictureBox: return PictureBox::Properties();
    case ControlKind::PictureButton: return PictureButton::Properties();
    case ControlKind::RichEdit: return RichEdit::Properties();
    case ControlKind::Window: break;
  }
  // Reached only for ControlKind::Window.
  return {kWindowListLength, {}};
}

// Only picture boxes and plain labels drag the window; transparent labels, buttons and edit boxes
// do not.
bool DragsWindow(ControlKind kind) {
  return kind == ControlKind::PictureBox || kind == ControlKind::Label;
}

// Only Enter, and only on a rich edit whose shared settings allow multiple lines;
// kRichEditSettings sets allowMultiLines, so every rich edit claims Enter.
bool ClaimsKey(ControlKind kind, int keyCode) {
  constexpr int kEnter = 0x0D;
  return keyCode == kEnter && kind == ControlKind::RichEdit && RichEditDefaults().allowMultiLines;
}

bool IsDefaultButton(const QWidget& widget) {
  const auto* button = qobject_cast<const QPushButton*>(&widget);
  return button != nullptr && button->isDefault();
}

// The two label kinds report their own Caption(), and push and radio buttons report their button
// text; any other widget gives an empty string.
QString CurrentCaption(const QWidget& widget) {
  if (const auto* label = qobject_cast<const TransparentLabel*>(&widget)) return label->Caption();
  if (const auto* label = qobject_cast<const Label*>(&widget)) return label->Caption();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
  return QString();
}

// findChildren searches the whole subtree by default, so nested parts get tracking as well.
void TrackMouseMoves(QWidget& widget) {
  widget.setMouseTracking(true);
  // A scrolling box takes the pointer in its viewport and scroll bars.
  for (QWidget* part : widget.findChildren<QWidget*>()) part->setMouseTracking(true);
}

}  // namespace chatmock
