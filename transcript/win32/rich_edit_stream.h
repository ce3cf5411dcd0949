#pragma once
// Moving bytes in and out of a rich edit control through its stream
// messages: no buffer to size beforehand, and paragraph breaks come out as
// "\r\n" in plain text.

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

}  // namespace chatmock
