/*
 * A painted label whose caption, back colour and text colour are its own properties, read and
 * written through member functions that kLabelRows binds. Colours are kept as 32-bit values and
 * become QColors through ColorFromBgr only when painting; each write calls update, so the change
 * shows at the next paint.
 */
#include "app/qt/kinds/label.h"

#include <QPainter>

#include <array>

#include "app/kind_properties.h"
#include "app/qt/codepage.h"
#include "app/qt/look.h"

namespace chatmock {
namespace {

// Three rows, caption, back colour and text colour, each a pair of Label member functions bound by
// ReadVia and WriteVia.
constexpr std::array kLabelRows = {
    PropertyAccessor{props::label::kCaption, &ReadVia<Label, &Label::ReadCaption>,
                &WriteVia<Label, &Label::WriteCaption>},
    PropertyAccessor{props::label::kBackColor, &ReadVia<Label, &Label::ReadBackColor>,
                &WriteVia<Label, &Label::WriteBackColor>},
    PropertyAccessor{props::label::kTextColor, &ReadVia<Label, &Label::ReadTextColor>,
                &WriteVia<Label, &Label::WriteTextColor>},
};

}  // namespace

// The caption starts from def.text as UTF-8, while later writes arrive as code-page bytes.
Label::Label(const ControlDef& def, QWidget* parent)
    : QWidget(parent),
      caption_(QString::fromUtf8(def.text)),
      textColor_(def.textColor),
      backColor_(def.backColor) {
  setFont(DefaultGuiFont());
}

std::span<const PropertyAccessor> Label::Accessors() { return kLabelRows; }

// The stored colour goes out through a signed cast, so a value above INT32_MAX reads back negative
// with the same bits.
RawValue Label::ReadTextColor() const { return NumberValue(static_cast<std::int32_t>(textColor_)); }

void Label::WriteTextColor(const RawInput& value) {
  textColor_ = static_cast<std::uint32_t>(value.number);
  update();
}

RawValue Label::ReadBackColor() const { return NumberValue(static_cast<std::int32_t>(backColor_)); }

void Label::WriteBackColor(const RawInput& value) {
  backColor_ = static_cast<std::uint32_t>(value.number);
  update();
}

RawValue Label::ReadCaption() const { return RawValue{0, EncodeCodePage(caption_)}; }

void Label::WriteCaption(const RawInput& value) {
  // Written captions arrive in the code page and are decoded; a read encodes them back.
  caption_ = DecodeCodePage(value.bytes);
  update();
}

void Label::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ColorFromBgr(backColor_, ButtonFaceColor()));
  painter.setPen(ColorFromBgr(textColor_, Qt::black));
  painter.setFont(font());
  // Draws one line, left-aligned and centred vertically in the whole rectangle, with no wrapping.
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption_);
}

}  // namespace chatmock
