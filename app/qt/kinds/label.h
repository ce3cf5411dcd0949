/*
 * Declares a label that also implements CaptionedWidget, so its caption can be read without
 * knowing its kind. Each property has a Read and Write pair over RawValue and RawInput, and
 * Accessors returns the table that routes property calls to them.
 */
#pragma once
// 标签: fills its area with its background colour and paints its caption.

#include <QString>
#include <QWidget>

#include <cstdint>

#include "app/definition.h"
#include "app/qt/captioned_widget.h"
#include "app/qt/property_accessors.h"

namespace chatmock {

class Label : public QWidget, public CaptionedWidget {
  Q_OBJECT
 public:
  Label(const ControlDef& def, QWidget* parent);
  static std::span<const PropertyAccessor> Accessors();

  // Returns the stored 32-bit value unconverted.
  std::uint32_t TextColor() const { return textColor_; }
  QString Caption() const override { return caption_; }
  RawValue ReadTextColor() const;
  void WriteTextColor(const RawInput& value);
  RawValue ReadBackColor() const;
  void WriteBackColor(const RawInput& value);
  RawValue ReadCaption() const;
  void WriteCaption(const RawInput& value);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  std::uint32_t textColor_;
  std::uint32_t backColor_;
};

}  // namespace chatmock
