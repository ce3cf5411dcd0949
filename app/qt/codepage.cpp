/*
 * Converts between QString and the program's GB18030 bytes by way of UTF-16, through the shared
 * converter; an empty QString becomes an empty TextValue rather than a copy.
 */
#include "app/qt/codepage.h"

#include <QStringView>

#include "app/gb18030.h"

namespace chatmock {

QString DecodeCodePage(std::string_view bytes) {
  const std::u16string text = gb18030::ToUtf16(bytes);
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::string EncodeCodePage(const QString& text) {
  const QStringView view(text);
  return gb18030::FromUtf16(std::u16string_view(view.utf16(), static_cast<std::size_t>(view.size())));
}

TextValue TextFromQString(const QString& text) {
  if (text.isEmpty()) return TextValue();
  return TextValue::Copy(EncodeCodePage(text));
}

}  // namespace chatmock
