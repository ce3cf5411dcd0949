/*
 * Converts text between UTF-8 and the ANSI code page by going through UTF-16, reads a window's
 * text as ANSI bytes, and finds the file name at the end of an ANSI path. Each conversion calls
 * the Windows conversion function twice: once to measure, once to fill.
 */
#include "app/win32/code_page.h"

#include <vector>

namespace chatmock {

std::string AnsiFromUtf8(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  // The first call passes no buffer and returns the count of UTF-16 units. The second call fills a
  // buffer of exactly that size. Since the byte count is passed instead of -1, no terminator is
  // converted, so the result has no trailing zero.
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
  // The buffer is one byte longer than the length because GetWindowTextA counts the terminating
  // zero in its size. For example, a length of 5 gives a 6-byte buffer.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(window, text.data(), length + 1);
  // Only the copied bytes are kept, since the length call may report more than is copied. A copy
  // of 0 or less gives an empty string.
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

// The second byte of a double-byte character can be the backslash's byte,
// so the path is walked character by character.
std::string FileNameOfPath(const std::string& path) {
  std::size_t nameStart = 0;
  for (std::size_t at = 0; at < path.size(); ++at) {
    const char byte = path[at];
    // A lead byte skips its trail byte too. A lead byte in the last place has no trail, so it is
    // checked as an ordinary byte.
    if (IsDBCSLeadByte(static_cast<BYTE>(byte)) && at + 1 < path.size()) {
      ++at;
    } else if (byte == '\\' || byte == '/') {
      // For "dir\a.txt", the backslash at index 3 sets the start to 4, giving "a.txt". A path
      // ending in a separator gives an empty name.
      nameStart = at + 1;
    }
  }
  return path.substr(nameStart);
}

std::string Utf8FromAnsi(const std::string& ansi) {
  if (ansi.empty()) return {};
  const int size = static_cast<int>(ansi.size());
  const int wide = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
  // A failed or empty conversion gives an empty string instead of a zero-sized buffer.
  if (wide <= 0) return {};
  std::vector<wchar_t> chars(static_cast<std::size_t>(wide));
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, chars.data(), wide);
  const int utf8 = WideCharToMultiByte(CP_UTF8, 0, chars.data(), wide, nullptr, 0, nullptr, nullptr);
  if (utf8 <= 0) return {};
  std::string result(static_cast<std::size_t>(utf8), '\0');
  WideCharToMultiByte(CP_UTF8, 0, chars.data(), wide, result.data(), utf8, nullptr, nullptr);
  return result;
}

}  // namespace chatmock
