/*
 * Builds the push button from its ControlDef and raises the clicked event with the control's id.
 * It serves a single property, the caption, which converts between the widget's text and code-page
 * bytes.
 */
#include "app/qt/kinds/push_button.h"

#include <array>

#include "app/kind_properties.h"
#include "app/qt/codepage.h"
#include "app/dispatch.h"
#include "app/qt/kinds/button_keys.h"
#include "app/qt/look.h"

namespace chatmock {
namespace {

// The only row, so the caption is the only property a push button answers.
constexpr std::array kPushButtonRows = {
    PropertyAccessor{props::push_button::kCaption, &ReadVia<PushButton, &PushButton::ReadCaption>,
                &WriteVia<PushButton, &PushButton::WriteCaption>},
};

}  // namespace

PushButton::PushButton(const ControlDef& def, QWidget* parent)
    : QPushButton(QString::fromUtf8(def.text), parent) {
  setFont(DefaultGuiFont());
  DropMnemonicShortcut(*this);
  // Clearing both flags keeps the focused button from becoming the window's default.
  setAutoDefault(false);
  setDefault(false);
  // The id is copied into the lambda because the button keeps no reference to def.
  const std::uint32_t id = def.id;
  connect(this, &QPushButton::clicked, this, [id] { RaiseEvent(id, events::kClicked); });
}

std::span<const PropertyAccessor> PushButton::Accessors() { return kPushButtonRows; }

RawValue PushButton::ReadCaption() const { return RawValue{0, EncodeCodePage(text())}; }

void PushButton::WriteCaption(const RawInput& value) {
  setText(DecodeCodePage(value.bytes));
  // Repeated after every write, since setText replaces the text the constructor's call handled.
  DropMnemonicShortcut(*this);
}

void PushButton::keyPressEvent(QKeyEvent* event) {
  // Arrow keys that LeaveArrowKey claims stop here, and the rest get the usual button handling.
  if (LeaveArrowKey(*event)) return;
  QPushButton::keyPressEvent(event);
}

}  // namespace chatmock
