#pragma once
// 编辑框: a one-line edit box with a one-pixel static edge.

#include <QLineEdit>

#include <optional>

#include "app/definition.h"
#include "app/qt/property_accessors.h"

namespace chatmock {

class EditBox : public QLineEdit {
  Q_OBJECT
 public:
  EditBox(const ControlDef& def, QWidget* parent);
  static std::span<const PropertyAccessor> Accessors();

  RawValue ReadText() const;
  void WriteText(const RawInput& value);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Where the caret stood and what was selected when the focus left.
  struct Selection {
    int cursor = 0;
    int start = -1;  // -1: nothing selected
    int length = 0;
  };
  Selection CurrentSelection() const;
  void RestoreSelection(const Selection& selection);

  bool hideSelection_;
  // Kept while the box is without the focus; none while a popup borrows it.
  std::optional<Selection> away_;
};

}  // namespace chatmock
