#include "app/win32/look.h"

#include "app/win32/wide_text.h"

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace chatmock {
namespace {

struct FontDeleter {
  void operator()(HFONT font) const { DeleteObject(font); }
};
using OwnedFont = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

// The definition's fonts, made at first use; the definition is constant, so
// its addresses name them.
// Controls without a font of their own take the stock GUI font, whose face
// and size follow the system's language: on a Simplified Chinese Windows it
// is the Song face at 12 pixels with the GB2312 character set, which the
// window was drawn for; elsewhere it is a Western face at 11 pixels. That
// font is made here as the Chinese system makes it, so that the window looks
// the same on every Windows. The face is asked for by name; a Chinese
// system's shell dialog face resolves to it.
constexpr FontDef kChineseGuiFont{.face = "宋体",
                                  .pixelHeight = 12,
                                  .weight = 400,
                                  .charSet = 134,
                                  .outPrecision = 0,
                                  .clipPrecision = 0,
                                  .quality = 0,
                                  .pitchAndFamily = 34};

std::map<const FontDef*, OwnedFont>& MadeFonts() {
  static std::map<const FontDef*, OwnedFont> fonts;
  return fonts;
}

}  // namespace

COLORREF ColorOf(std::uint32_t stored, int systemColor) {
  if (stored == kDefaultColor) return GetSysColor(systemColor);
  return static_cast<COLORREF>(stored & 0x00FFFFFF);
}

LOGFONTW LogFontOf(const FontDef& font) {
  LOGFONTW log{};
  log.lfHeight = -font.pixelHeight;
  log.lfWeight = font.weight;
  log.lfItalic = font.italic ? 1 : 0;
  log.lfUnderline = font.underline ? 1 : 0;
  log.lfStrikeOut = font.strikeOut ? 1 : 0;
  log.lfCharSet = static_cast<BYTE>(font.charSet);
  log.lfOutPrecision = static_cast<BYTE>(font.outPrecision);
  log.lfClipPrecision = static_cast<BYTE>(font.clipPrecision);
  log.lfQuality = static_cast<BYTE>(font.quality);
  log.lfPitchAndFamily = static_cast<BYTE>(font.pitchAndFamily);
  const std::wstring face = WideFromUtf8(font.face);
  wcsncpy(log.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  return log;
}

HFONT FontOf(const FontDef* font) {
  if (font == nullptr) font = &kChineseGuiFont;
  OwnedFont& made = MadeFonts()[font];
  if (!made) {
    const LOGFONTW log = LogFontOf(*font);
    made.reset(CreateFontIndirectW(&log));
  }
  if (!made) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  return made.get();
}

}  // namespace chatmock
