/*
 * A Qt widget button that keeps one picture slot per ButtonPicture and paints the slot chosen for
 * its current look and enabled state. Each slot holds the bytes as written beside a decoded image.
 * The Read/Write pairs convert between RawValue or RawInput and the fields, and Accessors lists
 * the property accessors.
 */
#pragma once
// 图形按钮: a push button drawn from pictures, one per look.

#include <QImage>
#include <QWidget>

#include <array>

#include "app/definition.h"
#include "app/qt/property_accessors.h"
#include "pictures/picture_button_look.h"

namespace chatmock {

class PictureButton : public QWidget {
  Q_OBJECT
 public:
  PictureButton(const ControlDef& def, QWidget* parent);
  static std::span<const PropertyAccessor> Accessors();

  ButtonLook Look() const { return look_; }
  // The picture painted for the current look and state; null when none.
  const QImage* ChosenPicture() const;
  void SetSlotPicture(ButtonPicture slot, std::span<const std::uint8_t> bytes);

  RawValue ReadToggleMode() const;
  void WriteToggleMode(const RawInput& value);
  RawValue ReadChecked() const;
  void WriteChecked(const RawInput& value);
  RawValue ReadTransparentColor() const;
  void WriteTransparentColor(const RawInput& value);
  template <ButtonPicture S>
  RawValue ReadSlot() const {
    // Returns the slot's stored bytes, not the decoded image, with 0 as the number.
    return RawValue{0, slots_[S].bytes.toStdString()};
  }
  template <ButtonPicture S>
  void WriteSlot(const RawInput& value) {
    // Views the input's bytes as unsigned without copying, so the span SetSlotPicture gets lasts
    // only as long as value.
    SetSlotPicture(S, {reinterpret_cast<const std::uint8_t*>(value.bytes.data()), value.bytes.size()});
  }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct SlotPicture {
    // Kept so that ReadSlot returns exactly what was written.
    QByteArray bytes;
    QImage image;  // device-ready, natural size; null when the bytes give no picture
  };

  void SetLook(ButtonLook look);
  void PressAt();

  std::uint32_t id_;
  // Indexed by the ButtonPicture argument of ReadSlot and WriteSlot.
  std::array<SlotPicture, kButtonPictureCount> slots_;
  ButtonLook look_ = ButtonLook::Normal;
  int toggleMode_ = 0;
  bool checked_ = false;
  std::uint32_t transparentColor_ = kDefaultColor;
};

}  // namespace chatmock
