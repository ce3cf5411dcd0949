// The code page conversions at the boundary between controls and Qt, and
// the converter under them, on arbitrary bytes.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/gb18030.h"
#include "app/qt/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace chatmock;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Whatever the bytes, one round trip settles them: decoding what was
  // encoded gives back the same text.
  const QString text = DecodeCodePage(bytes);
  const std::string encoded = EncodeCodePage(text);
  if (DecodeCodePage(encoded) != text) std::abort();
  // A text value holds the bytes up to the first zero; an empty text is null.
  const TextValue value = TextFromQString(text);
  if (value.IsNull() != text.isEmpty()) std::abort();
  // The same bytes read as UTF-16 units, unpaired surrogates and all: the
  // encoding decodes back to them, with "?" for each unpaired surrogate.
  std::u16string units(size / 2, u'\0');
  for (std::size_t at = 0; at < units.size(); ++at) {
    units[at] = static_cast<char16_t>(data[2 * at] | (data[2 * at + 1] << 8));
  }
  const std::u16string back = gb18030::ToUtf16(gb18030::FromUtf16(units));
  if (back.size() != units.size()) std::abort();
  for (std::size_t at = 0; at < units.size(); ++at) {
    if (back[at] != units[at] && back[at] != u'?') std::abort();
  }
  return 0;
}
