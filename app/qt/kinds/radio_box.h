#pragma once
// 单选框: an automatic radio button, exclusive within its parent.

#include <QRadioButton>

#include "app/definition.h"
#include "app/qt/property_accessors.h"

namespace chatmock {

class RadioBox : public QRadioButton {
  Q_OBJECT
 public:
  RadioBox(const ControlDef& def, QWidget* parent);
  static std::span<const PropertyAccessor> Accessors();

  // Checks the box (the group unchecks the others) or unchecks it.
  void SetCheckedState(bool checked);
  RawValue ReadChecked() const;
  void WriteChecked(const RawInput& value);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace chatmock
