#include "app/qt/kinds/edit_box.h"

#include <QFocusEvent>

#include <algorithm>
#include <array>
#include <limits>

#include "app/kind_properties.h"
#include "app/qt/codepage.h"
#include "app/qt/look.h"

namespace chatmock {
namespace {

constexpr int kNoLengthLimit = std::numeric_limits<int>::max();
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

EditBox::EditBox(const ControlDef& def, QWidget* parent)
    : QLineEdit(parent), hideSelection_(EditBoxDefaults().hideSelection) {
  const EditBoxSettings& settings = EditBoxDefaults();
  setStyleSheet(EdgeStyle(settings));
  setFont(DefaultGuiFont());
  // A maximum length of 0 means none; QLineEdit's own default would cut at 32767.
  setMaxLength(settings.maxLength > 0 ? settings.maxLength : kNoLengthLimit);
  setText(QString::fromUtf8(def.text));
  away_ = CurrentSelection();
}

std::span<const PropertyAccessor> EditBox::Accessors() { return kEditBoxRows; }

RawValue EditBox::ReadText() const { return RawValue{0, EncodeCodePage(text())}; }

void EditBox::WriteText(const RawInput& value) {
  setText(DecodeCodePage(value.bytes));
  // New text leaves no selection, also for when the focus comes back.
  if (away_) away_ = CurrentSelection();
}

// QLineEdit drops the selection when the focus leaves and selects all when
// Tab brings it back; this box keeps what the user had and shows it only
// while it has the focus. A popup (its context menu) only borrows the focus,
// and its Copy and Cut need the selection where it is.
void EditBox::focusOutEvent(QFocusEvent* event) {
  if (event->reason() == Qt::PopupFocusReason) {
    QLineEdit::focusOutEvent(event);
    return;
  }
  const Selection selection = CurrentSelection();
  QLineEdit::focusOutEvent(event);
  away_ = selection;
  if (hideSelection_) {
    setCursorPosition(selection.cursor);  // drops the selection, keeps the caret
  } else {
    RestoreSelection(selection);
  }
}

void EditBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (!away_) return;
  RestoreSelection(*away_);
  away_.reset();
}

EditBox::Selection EditBox::CurrentSelection() const {
  return Selection{cursorPosition(), selectionStart(), selectionLength()};
}

void EditBox::RestoreSelection(const Selection& selection) {
  const int length = static_cast<int>(text().size());
  const int cursor = std::clamp(selection.cursor, 0, length);
  if (selection.start < 0 || selection.length <= 0) {
    setCursorPosition(cursor);
    return;
  }
  const int start = std::clamp(selection.start, 0, length);
  const int end = std::clamp(selection.start + selection.length, start, length);
  // The caret goes back to the end of the selection it stood at.
  if (cursor == start) {
    setSelection(end, start - end);
  } else {
    setSelection(start, end - start);
  }
}

}  // namespace chatmock
