#include "app/win32/look.h"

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
std::map<const FontDef*, OwnedFont>& MadeFonts() {
  static std::map<const FontDef*, OwnedFont> fonts;
  return fonts;
}

}  // namespace

COLORREF ColorOf(std::uint32_t stored, int systemColor) {
  if (stored == kDefaultColor) return GetSysColor(systemColor);
  return static_cast<COLORREF>(stored & 0x00FFFFFF);
}

LOGFONTA LogFontOf(const FontDef& font) {
  LOGFONTA log{};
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
  const std::string face = AnsiFromUtf8(font.face);
  strncpy(log.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  return log;
}

HFONT FontOf(const FontDef* font) {
  if (font == nullptr) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  OwnedFont& made = MadeFonts()[font];
  if (!made) {
    const LOGFONTA log = LogFontOf(*font);
    made.reset(CreateFontIndirectA(&log));
  }
  if (!made) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  return made.get();
}

std::string AnsiFromUtf8(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::vector<wchar_t> chars(static_cast<std::size_t>(wide));
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, chars.data(), wide);
  const int ansi = WideCharToMultiByte(CP_ACP, 0, chars.data(), wide, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(ansi), '\0');
  WideCharToMultiByte(CP_ACP, 0, chars.data(), wide, result.data(), ansi, nullptr, nullptr);
  return result;
}

std::string WindowTextOf(HWND window) {
  const int length = GetWindowTextLengthA(window);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

}  // namespace chatmock
