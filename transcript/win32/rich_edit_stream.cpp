/*
 * Carries bytes between a rich edit control and strings through EM_STREAMOUT and EM_STREAMIN,
 * whose callback the control calls repeatedly while the message is sent. The cookie points at a
 * string that AppendBytes grows, or at a string_view that GiveBytes shortens, so each call resumes
 * where the last stopped. The text functions convert GB18030 to the box's own encoding: UTF-16
 * bytes with SF_UNICODE for the version 2 box, the ANSI code page otherwise.
 */
#include "transcript/win32/rich_edit_stream.h"

#include <richedit.h>

#include <algorithm>
#include <cstring>

#include "app/win32/wide_text.h"

namespace chatmock {
namespace {

// Zero tells the control to keep streaming; a nonzero value would end the transfer.
constexpr DWORD kContinue = 0;

DWORD CALLBACK AppendBytes(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
  auto& bytes = *reinterpret_cast<std::string*>(cookie);
  const LONG taken = std::max<LONG>(count, 0);
  bytes.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(taken));
  *done = taken;
  return kContinue;
}

// Hands out what is left, as much as the control asks for at a time.
DWORD CALLBACK GiveBytes(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
  auto& rest = *reinterpret_cast<std::string_view*>(cookie);
  const std::size_t given = std::min(rest.size(), static_cast<std::size_t>(std::max<LONG>(count, 0)));
  if (given > 0) std::memcpy(buffer, rest.data(), given);
  rest.remove_prefix(given);
  *done = static_cast<LONG>(given);
  return kContinue;
}

}  // namespace

std::string StreamOutBytes(HWND box, UINT format) {
  std::string bytes;
  EDITSTREAM stream{};
  stream.dwCookie = reinterpret_cast<DWORD_PTR>(&bytes);
  stream.pfnCallback = &AppendBytes;
  SendMessageW(box, EM_STREAMOUT, format, reinterpret_cast<LPARAM>(&stream));
  return bytes;
}

void StreamInBytes(HWND box, UINT format, std::string_view bytes) {
  EDITSTREAM stream{};
  stream.dwCookie = reinterpret_cast<DWORD_PTR>(&bytes);
  stream.pfnCallback = &GiveBytes;
  SendMessageW(box, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream));
}

std::string StreamOutText(HWND box, UINT scope, bool wideBox) {
  if (!wideBox) return TextFromAnsi(StreamOutBytes(box, scope | SF_TEXT));
  const std::string units = StreamOutBytes(box, scope | SF_TEXT | SF_UNICODE);
  // A trailing odd byte, which cannot form a whole UTF-16 unit, is left out by the division.
  std::wstring wide(units.size() / sizeof(wchar_t), L'\0');
  std::memcpy(wide.data(), units.data(), wide.size() * sizeof(wchar_t));
  return TextFromWide(wide);
}

void StreamInText(HWND box, UINT scope, std::string_view gb18030, bool wideBox) {
  if (!wideBox) {
    StreamInBytes(box, scope | SF_TEXT, AnsiFromText(gb18030));
    return;
  }
  const std::wstring wide = WideFromText(gb18030);
  StreamInBytes(box, scope | SF_TEXT | SF_UNICODE,
                std::string_view(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t)));
}

}  // namespace chatmock
