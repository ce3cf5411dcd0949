#pragma once
// Texts between the program's UTF-8 and the ANSI code page that the
// Windows program's controls, dialogs and file names use.

#include <windows.h>

#include <string>
#include <string_view>

namespace chatmock {

// The definition's texts are UTF-8; the controls take the ANSI code page's bytes.
std::string AnsiFromUtf8(std::string_view utf8);
// ANSI code page bytes as UTF-8.
std::string Utf8FromAnsi(const std::string& ansi);

// A window's text in the ANSI code page, as it is now.
std::string WindowTextOf(HWND window);

// The last part of an ANSI path, after its last backslash or slash (not a
// byte of that value inside a double-byte character).
std::string FileNameOfPath(const std::string& path);

}  // namespace chatmock
