#pragma once
// 超级编辑框: a multi-line box in which every character has its own format.
// Positions count characters, a paragraph break counting one.

#include <QTextCharFormat>
#include <QTextEdit>

#include <string>

#include "app/definition.h"
#include "app/qt/property_accessors.h"
#include "transcript/char_format.h"
#include "transcript/rich_edit_rows.h"

namespace chatmock {

class RichEdit : public QTextEdit, public CharFormatTarget, public RichEditRows {
  Q_OBJECT
 public:
  RichEdit(const ControlDef& def, QWidget* parent);
  static std::span<const PropertyAccessor> Accessors();

  // The whole content as plain text, each paragraph break as "\r\n".
  RawValue ReadContext() const;
  void WriteContext(const RawInput& value);
  RawValue ReadSelText() const;
  void WriteSelText(const RawInput& value);

  void ApplyCharFormat(const CharFormat& format) override;
  // The end position: after the last character.
  int EndPosition() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  void SelectCharacters(std::optional<CharacterRange> range) override;
  void LimitInput(std::int32_t maxAllowLength) override;

 private:
  int DocumentPosition(int characters) const;
  bool RoomFor(int characters) const;

  class EncodedText {
   public:
    std::string Encode(const QString& text);

   private:
    QString text_;
    std::string bytes_;
  };

  mutable EncodedText encodedContext_;
};

QTextCharFormat DefaultCharFormat();

}  // namespace chatmock
