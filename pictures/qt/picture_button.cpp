/*
 * Widget that holds four picture slots, each as file bytes plus a decoded opaque image. It draws
 * the one ChooseButtonPicture picks for the current look and enabled state, at its top-left over
 * black. Mouse handlers move the look between normal, hover and pressed, repainting at once. A
 * left release inside an enabled button restores the normal look and raises the clicked event. A
 * slot whose bytes give no image counts as not held.
 */
#include "pictures/qt/picture_button.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "app/kind_properties.h"
#include "app/dispatch.h"
#include "pictures/decode/decode.h"

namespace chatmock {
namespace {

constexpr int kLastToggleMode = 1;
using PB = PictureButton;

// Each slot property goes through the ReadSlot/WriteSlot templates with its ButtonPicture index.
constexpr std::array kPictureButtonRows = {
    PropertyAccessor{props::picture_button::kToggleMode, &ReadVia<PB, &PB::ReadToggleMode>,
                &WriteVia<PB, &PB::WriteToggleMode>},
    PropertyAccessor{props::picture_button::kChecked, &ReadVia<PB, &PB::ReadChecked>,
                &WriteVia<PB, &PB::WriteChecked>},
    PropertyAccessor{props::picture_button::kPicNormal, &ReadVia<PB, &PB::ReadSlot<kNormalPicture>>,
                &WriteVia<PB, &PB::WriteSlot<kNormalPicture>>},
    PropertyAccessor{props::picture_button::kPicHover, &ReadVia<PB, &PB::ReadSlot<kHoverPicture>>,
                &WriteVia<PB, &PB::WriteSlot<kHoverPicture>>},
    PropertyAccessor{props::picture_button::kPicPressed, &ReadVia<PB, &PB::ReadSlot<kPressedPicture>>,
                &WriteVia<PB, &PB::WriteSlot<kPressedPicture>>},
    PropertyAccessor{props::picture_button::kPicDisabled, &ReadVia<PB, &PB::ReadSlot<kDisabledPicture>>,
                &WriteVia<PB, &PB::WriteSlot<kDisabledPicture>>},
    PropertyAccessor{props::picture_button::kTransparentColor,
                &ReadVia<PB, &PB::ReadTransparentColor>, &WriteVia<PB, &PB::WriteTransparentColor>},
};

// Decoded once into an opaque image of natural size: a GIF as its still
// picture, icons drawn onto white. Null, like bytes that are no picture,
// when the memory for it cannot be had.
QImage DeviceReadyImage(std::span<const std::uint8_t> bytes) {
  // No limit argument is passed here, unlike the picture box's budgeted decode.
  const std::optional<pictures::DecodedPicture> decoded = pictures::DecodePicture(bytes);
  if (!decoded) return {};
  const QImage view(reinterpret_cast<const uchar*>(decoded->pixels.data()), decoded->width,
                    decoded->height, static_cast<qsizetype>(decoded->width) * 4,
                    decoded->hasMask ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  // Masked pixels are painted over white into an RGB32 image of the same size, so the result
  // carries no alpha.
  QImage image(view.size(), QImage::Format_RGB32);
  if (image.isNull()) return {};
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.drawImage(0, 0, view);
  return image;
}

}  // namespace

PictureButton::PictureButton(const ControlDef& def, QWidget* parent) : QWidget(parent), id_(def.id) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  // Only the normal and pressed slots come from the definition; hover and disabled start empty.
  SetSlotPicture(kNormalPicture, StoredPictureBytes(def.picture));
  SetSlotPicture(kPressedPicture, StoredPictureBytes(def.pressedPicture));
}

std::span<const PropertyAccessor> PictureButton::Accessors() { return kPictureButtonRows; }

void PictureButton::SetSlotPicture(ButtonPicture slot, std::span<const std::uint8_t> bytes) {
  // The choice is taken before the change, so a repaint happens only when this slot was or becomes
  // the one shown.
  const QImage* before = ChosenPicture();
  slots_[slot].bytes = QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                  static_cast<qsizetype>(bytes.size()));
  slots_[slot].image = bytes.empty() ? QImage() : DeviceReadyImage(bytes);
  if (before == &slots_[slot].image || ChosenPicture() == &slots_[slot].image) repaint();
}

const QImage* PictureButton::ChosenPicture() const {
  // A slot counts as held when its image decoded, whatever bytes it stores.
  HeldPictures held{};
  std::transform(slots_.begin(), slots_.end(), held.begin(),
                 [](const SlotPicture& slot) { return !slot.image.isNull(); });
  const std::optional<ButtonPicture> chosen = ChooseButtonPicture(look_, isEnabled(), held);
  return chosen ? &slots_[*chosen].image : nullptr;
}

void PictureButton::paintEvent(QPaintEvent*) {
  // Through an off-screen image, so that a change of look does not flicker.
  QImage frame(size(), QImage::Format_RGB32);
  // Parts of the button the picture does not cover stay black, and the picture is drawn unscaled
  // at the origin.
  frame.fill(Qt::black);
  if (const QImage* picture = ChosenPicture()) {
    QPainter offscreen(&frame);
    offscreen.drawImage(0, 0, *picture);
  }
  QPainter painter(this);
  painter.drawImage(0, 0, frame);
}

void PictureButton::SetLook(ButtonLook look) {
  // An unchanged look costs no repaint.
  if (look == look_) return;
  look_ = look;
  repaint();  // every change of look is drawn at once
}

void PictureButton::PressAt() {
  // A disabled button keeps its look when pressed.
  if (isEnabled()) SetLook(ButtonLook::Pressed);
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) PressAt();
  event->accept();
}

// The second press of a double click presses the button again, so a double
// click posts two clicks.
void PictureButton::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) PressAt();
  event->accept();
}

void PictureButton::mouseMoveEvent(QMouseEvent* event) {
  if (!isEnabled()) return;
  // Mouse tracking, set in the constructor, delivers moves with no button down, which give the
  // hover look.
  const bool over = rect().contains(event->position().toPoint());
  if (!over) {
    SetLook(ButtonLook::Normal);
  } else {
    // Dragging out with the left button held returns to normal, and dragging back in shows pressed
    // again.
    SetLook((event->buttons() & Qt::LeftButton) ? ButtonLook::Pressed : ButtonLook::Hover);
  }
  event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  const bool inside = rect().contains(event->position().toPoint());
  // A release outside or on a disabled button only restores the look; no click is raised.
  if (!inside || !isEnabled()) {
    SetLook(ButtonLook::Normal);
    return;
  }
  // The look is reset before RaiseEvent, so the handler finds the button already drawn normal.
  SetLook(ButtonLook::Normal);
  RaiseEvent(id_, events::kClicked);
}

void PictureButton::leaveEvent(QEvent* event) {
  // While the button holds the mouse, its moves decide the look.
  if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) SetLook(ButtonLook::Normal);
  QWidget::leaveEvent(event);
}

void PictureButton::changeEvent(QEvent* event) {
  // ChosenPicture depends on isEnabled, so the shown picture can change with the enabled state.
  if (event->type() == QEvent::EnabledChange) repaint();
  QWidget::changeEvent(event);
}

RawValue PictureButton::ReadToggleMode() const { return NumberValue(toggleMode_); }
void PictureButton::WriteToggleMode(const RawInput& value) {
  // Capped at kLastToggleMode.
  toggleMode_ = std::min(value.number, kLastToggleMode);
}
RawValue PictureButton::ReadChecked() const { return NumberValue(checked_ ? 1 : 0); }
void PictureButton::WriteChecked(const RawInput& value) { checked_ = value.number != 0; }
RawValue PictureButton::ReadTransparentColor() const {
  return NumberValue(static_cast<std::int32_t>(transparentColor_));
}
void PictureButton::WriteTransparentColor(const RawInput& value) {
  transparentColor_ = static_cast<std::uint32_t>(value.number);
}

}  // namespace chatmock
