#pragma once
// Texts between the program's own encodings and the UTF-16 that the Windows
// program's windows, controls, dialogs and file names take. Values are
// GB18030 bytes, the definition's texts and the messages UTF-8; every
// conversion between them and Windows happens here.

#include <windows.h>

#include <string>
#include <string_view>

namespace chatmock {

// A value's GB18030 bytes as UTF-16, through the core's converter (Windows'
// own for code page 54936 is missing under wine).
std::wstring WideFromText(std::string_view gb18030);
std::string TextFromWide(std::wstring_view wide);

// The definition's and the messages' UTF-8.
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);
// UTF-8 as a value's GB18030 bytes.
std::string TextFromUtf8(std::string_view utf8);

// For the one control without a wide form (version 1 rich edit): a value as
// the ANSI code page's bytes, and back. Characters the code page lacks
// become "?".
std::string AnsiFromText(std::string_view gb18030);
std::string TextFromAnsi(std::string_view ansi);

// A window's text as it is now: as Windows holds it, and as GB18030 bytes.
std::wstring WideWindowTextOf(HWND window);
std::string WindowTextOf(HWND window);
// Sets a window's text from GB18030 bytes (up to the first zero byte, as a
// window's text ends there).
void SetWindowTextOf(HWND window, std::string_view gb18030);

}  // namespace chatmock
