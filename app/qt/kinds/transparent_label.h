#pragma once
// 透明标签: paints its caption and nothing behind it, so whatever lies
// beneath shows through between the letters.

#include <QString>
#include <QWidget>

#include "app/definition.h"
#include "app/qt/captioned_widget.h"
#include "app/qt/property_accessors.h"

namespace chatmock {

class TransparentLabel : public QWidget, public CaptionedWidget {
  Q_OBJECT
 public:
  TransparentLabel(const ControlDef& def, QWidget* parent);
  static std::span<const PropertyAccessor> Accessors();

  QString Caption() const override { return caption_; }
  RawValue ReadCaption() const;
  void WriteCaption(const RawInput& value);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QString caption_;
};

}  // namespace chatmock
