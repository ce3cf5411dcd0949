#include "app/qt/kinds/edit_box.h"

#include <array>

#include "app/kind_properties.h"
#include "app/qt/codepage.h"
#include "app/qt/look.h"

namespace chatmock {
namespace {

constexpr std::array kEditBoxRows = {
    PropertyAccessor{props::edit_box::kText, &ReadVia<EditBox, &EditBox::ReadText>,
                &WriteVia<EditBox, &EditBox::WriteText>},
};

// A static edge: shadow on the top and left, highlight on the bottom and right.
QString EdgeStyle(const EditBoxSettings& settings) {
  const QColor text = ColorFromBgr(settings.textColor, Qt::black);
  const QColor back = ColorFromBgr(settings.backColor, WindowColor());
  return QStringLiteral(
             "QLineEdit { border-style: solid; border-width: 1px;"
             " border-color: #a0a0a0 #ffffff #ffffff #a0a0a0;"
             " padding: 0px 1px; color: %1; background: %2; }")
      .arg(text.name(), back.name());
}

}  // namespace

EditBox::EditBox(const ControlDef& def, QWidget* parent) : QLineEdit(parent) {
  const EditBoxSettings& settings = EditBoxDefaults();
  setStyleSheet(EdgeStyle(settings));
  setFont(DefaultGuiFont());
  if (settings.maxLength > 0) setMaxLength(settings.maxLength);
  setText(QString::fromUtf8(def.text));
}

std::span<const PropertyAccessor> EditBox::Accessors() { return kEditBoxRows; }

RawValue EditBox::ReadText() const { return RawValue{0, EncodeCodePage(text())}; }

void EditBox::WriteText(const RawInput& value) { setText(DecodeCodePage(value.bytes)); }

}  // namespace chatmock
