#pragma once
// How both label kinds draw a caption: one line, left-aligned and vertically
// centred, no mnemonic marks, no wrapping, over whatever is already there.

#include <windows.h>

#include <string_view>

namespace chatmock {

void PaintCaption(HDC dc, const RECT& area, HFONT font, COLORREF colour, std::wstring_view caption);

}  // namespace chatmock
