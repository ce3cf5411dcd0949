/*
 * Builds the radio box from its ControlDef, colours it from the definition and raises the clicked
 * event with the control's id. It exposes the checked state as the number 1 or 0 through a
 * single-row accessor table.
 */
#include "app/qt/kinds/radio_box.h"

#include <array>

#include "app/kind_properties.h"
#include "app/dispatch.h"
#include "app/qt/kinds/button_keys.h"
#include "app/qt/look.h"

namespace chatmock {
namespace {

constexpr std::array kRadioBoxRows = {
    PropertyAccessor{props::radio_box::kChecked, &ReadVia<RadioBox, &RadioBox::ReadChecked>,
                &WriteVia<RadioBox, &RadioBox::WriteChecked>},
};

}  // namespace

RadioBox::RadioBox(const ControlDef& def, QWidget* parent)
    : QRadioButton(QString::fromUtf8(def.text), parent) {
  setFont(DefaultGuiFont());
  DropMnemonicShortcut(*this);
  setAutoExclusive(true);
  // Without auto-fill the Window colour set below would not be painted behind the box.
  setAutoFillBackground(true);
  QPalette colours = palette();
  // A kDefaultColor in the definition falls back to the button face here and to black for the
  // text.
  colours.setColor(QPalette::Window, ColorFromBgr(def.backColor, ButtonFaceColor()));
  colours.setColor(QPalette::WindowText, ColorFromBgr(def.textColor, Qt::black));
  setPalette(colours);
  const std::uint32_t id = def.id;
  connect(this, &QRadioButton::clicked, this, [id] { RaiseEvent(id, events::kClicked); });
}

std::span<const PropertyAccessor> RadioBox::Accessors() { return kRadioBoxRows; }

RawValue RadioBox::ReadChecked() const { return NumberValue(isChecked() ? 1 : 0); }

// Any nonzero number checks the box, and only 0 unchecks it.
void RadioBox::WriteChecked(const RawInput& value) { SetCheckedState(value.number != 0); }

void RadioBox::SetCheckedState(bool checked) {
  if (checked) {
    setChecked(true);  // the group unchecks the other boxes
    return;
  }
  // An automatic radio button refuses to uncheck itself while it is the
  // checked one of its group.
  setAutoExclusive(false);
  setChecked(false);
  // Turned back on at once so later user clicks stay exclusive within the parent.
  setAutoExclusive(true);
}

void RadioBox::keyPressEvent(QKeyEvent* event) {
  if (LeaveArrowKey(*event)) return;
  QRadioButton::keyPressEvent(event);
}

}  // namespace chatmock
