/*
 * Converts text between the program's GB18030 bytes, UTF-8, the ANSI code page and the UTF-16 that
 * Win32 wide calls take. GB18030 goes through the core's gb18030 converter as char16_t and is
 * copied unit by unit into wchar_t. UTF-8 and ANSI go through MultiByteToWideChar and
 * WideCharToMultiByte in the two helpers below. Mixed conversions and the window-text calls chain
 * these through UTF-16.
 */
#include "app/win32/wide_text.h"

#include "app/gb18030.h"

namespace chatmock {
namespace {

// wchar_t is a UTF-16 unit on Windows; the core's converter speaks char16_t.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

// Two passes: the first call, with a null buffer, only counts the units, and the second fills a
// string of exactly that size. An empty input or a zero count gives an empty string, and the
// second call's result is not checked.
std::wstring WideFromCodePage(UINT codePage, std::string_view bytes) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  const int units = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
  if (units <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), units);
  return wide;
}

std::string CodePageFromWide(UINT codePage, std::wstring_view wide) {
  if (wide.empty()) return {};
  const int units = static_cast<int>(wide.size());
  const int size = WideCharToMultiByte(codePage, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), units, bytes.data(), size, nullptr, nullptr);
  return bytes;
}

}  // namespace

std::wstring WideFromText(std::string_view gb18030) {
  const std::u16string units = gb18030::ToUtf16(gb18030);
  return std::wstring(units.begin(), units.end());
}

std::string TextFromWide(std::wstring_view wide) {
  return gb18030::FromUtf16(std::u16string(wide.begin(), wide.end()));
}

std::wstring WideFromUtf8(std::string_view utf8) { return WideFromCodePage(CP_UTF8, utf8); }
std::string Utf8FromWide(std::wstring_view wide) { return CodePageFromWide(CP_UTF8, wide); }
std::string TextFromUtf8(std::string_view utf8) { return TextFromWide(WideFromUtf8(utf8)); }

// ANSI and GB18030 meet only through UTF-16, in both directions.
std::string AnsiFromText(std::string_view gb18030) { return CodePageFromWide(CP_ACP, WideFromText(gb18030)); }
std::string TextFromAnsi(std::string_view ansi) { return TextFromWide(WideFromCodePage(CP_ACP, ansi)); }

std::wstring WideWindowTextOf(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return {};
  // One unit more than the length leaves room for the terminating zero that GetWindowTextW writes.
  // The resize then trims to the count actually copied, so a text that shrank meanwhile, or a
  // failed copy returning 0, leaves no trailing zeros.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

std::string WindowTextOf(HWND window) { return TextFromWide(WideWindowTextOf(window)); }

void SetWindowTextOf(HWND window, std::string_view gb18030) {
  SetWindowTextW(window, WideFromText(gb18030).c_str());
}

}  // namespace chatmock
