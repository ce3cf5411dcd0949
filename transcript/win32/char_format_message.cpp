#include "transcript/win32/char_format_message.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "app/definition.h"
#include "app/win32/look.h"
#include "app/win32/wide_text.h"

namespace chatmock {
namespace {

constexpr std::int64_t kTwipsPerPoint = 20;
// The sizes a rich edit box shows, 1 to 1638 points (its largest size in
// twentieths of a point still fits the control's 16-bit arithmetic); a size
// or an offset past them is taken at the nearer end, so that no product
// overflows and a zero or negative size is still a size, never "keep what
// was there".
constexpr std::int64_t kSmallestTwips = 1 * kTwipsPerPoint;
constexpr std::int64_t kLargestTwips = 1638 * kTwipsPerPoint;

constexpr DWORD kWholeFormatMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT |
                                   CFM_PROTECTED | CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_OFFSET;

struct EffectBit {
  std::int32_t record;
  DWORD control;
};
constexpr EffectBit kEffects[] = {
    {effects::kBold, CFE_BOLD},           {effects::kItalic, CFE_ITALIC},
    {effects::kUnderline, CFE_UNDERLINE}, {effects::kStrikeout, CFE_STRIKEOUT},
    {effects::kProtected, CFE_PROTECTED},
};

// A face name cut inside a character ends in the converter's stand-in, which is dropped.
constexpr wchar_t kCutCharacter = 0xFFFD;

std::int64_t Twips(std::int32_t points) { return std::int64_t{points} * kTwipsPerPoint; }

template <class Format, class Char>
void CopyFace(Format& format, std::basic_string_view<Char> face) {
  const std::size_t length = std::min(face.size(), std::size(format.szFaceName) - 1);
  std::copy_n(face.data(), length, format.szFaceName);
  format.szFaceName[length] = Char{};
}

}  // namespace

LONG SizeTwips(std::int32_t points) {
  return static_cast<LONG>(std::clamp(Twips(points), kSmallestTwips, kLargestTwips));
}

LONG OffsetTwips(std::int32_t points) {
  return static_cast<LONG>(std::clamp(Twips(points), -kLargestTwips, kLargestTwips));
}

std::wstring FaceName(TextRef name) {
  const std::string_view bytes = name.Data() != nullptr ? std::string_view(name.Data()) : std::string_view();
  if (bytes.size() <= kMaxFaceNameBytes) return WideFromText(bytes);
  std::wstring face = WideFromText(bytes.substr(0, kMaxFaceNameBytes));
  if (!face.empty() && face.back() == kCutCharacter) face.pop_back();
  return face;
}

CHARFORMATW CharFormatMessageFor(const CharFormat& record) {
  CHARFORMATW format{};
  format.cbSize = sizeof format;
  format.dwMask = kWholeFormatMask;
  for (const EffectBit& effect : kEffects) {
    if ((record.Effects & effect.record) != 0) format.dwEffects |= effect.control;
  }
  if (record.Color == kAutomaticColor) {
    format.dwEffects |= CFE_AUTOCOLOR;
  } else {
    format.crTextColor = static_cast<COLORREF>(record.Color & 0x00FFFFFF);
  }
  format.yHeight = SizeTwips(record.FontSize);
  format.yOffset = OffsetTwips(record.Offset);
  CopyFace(format, std::wstring_view(FaceName(record.FontName)));
  return format;
}

CHARFORMATW DefaultCharFormatMessage() {
  const RichEditSettings& settings = RichEditDefaults();
  CHARFORMATW format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_COLOR |
                  CFM_FACE | CFM_CHARSET;
  format.dwEffects = CFE_AUTOCOLOR;
  format.yHeight = SizeTwips(settings.fontPoints);
  format.bCharSet = DEFAULT_CHARSET;
  CopyFace(format, std::wstring_view(WideFromUtf8(settings.fontFace)));
  return format;
}

CHARFORMATA AnsiCharFormat(const CHARFORMATW& wide) {
  CHARFORMATA format{};
  format.cbSize = sizeof format;
  format.dwMask = wide.dwMask;
  format.dwEffects = wide.dwEffects;
  format.yHeight = wide.yHeight;
  format.yOffset = wide.yOffset;
  format.crTextColor = wide.crTextColor;
  format.bCharSet = wide.bCharSet;
  format.bPitchAndFamily = wide.bPitchAndFamily;
  CopyFace(format, std::string_view(AnsiFromText(TextFromWide(wide.szFaceName))));
  return format;
}

}  // namespace chatmock
