#pragma once
// Moving bytes in and out of a rich edit control through its stream
// messages: no buffer to size beforehand, and paragraph breaks come out as
// "\r\n" in plain text. Plain text is GB18030 on this side; the box holds
// it as UTF-16, or in the ANSI code page when it is the version 1 box,
// which has no wide form.

#include <windows.h>

#include <string>
#include <string_view>

namespace chatmock {

// EM_STREAMOUT with the given format (SF_TEXT or SF_RTF, with SFF_SELECTION
// for the selection only).
std::string StreamOutBytes(HWND box, UINT format);

// EM_STREAMIN with the given format: the whole content, or the selection
// with SFF_SELECTION.
void StreamInBytes(HWND box, UINT format, std::string_view bytes);

// Plain text out of and into the box (the whole content, or the selection
// with SFF_SELECTION in `scope`).
std::string StreamOutText(HWND box, UINT scope, bool wideBox);
void StreamInText(HWND box, UINT scope, std::string_view gb18030, bool wideBox);

}  // namespace chatmock
