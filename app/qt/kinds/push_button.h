#pragma once
// 按钮: an ordinary push button, never a default button, so Enter never clicks it.

#include <QPushButton>

#include "app/definition.h"
#include "app/qt/property_accessors.h"

namespace chatmock {

class PushButton : public QPushButton {
  Q_OBJECT
 public:
  PushButton(const ControlDef& def, QWidget* parent);
  static std::span<const PropertyAccessor> Accessors();

  RawValue ReadCaption() const;
  void WriteCaption(const RawInput& value);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace chatmock
