#pragma once
// What the Win32 kinds share of their look: colours with the system's
// defaults and the fonts of the definition.

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "app/definition.h"

namespace chatmock {

// A stored colour 0x00BBGGRR; kDefaultColor stands for the system colour given
// (COLOR_BTNFACE, COLOR_WINDOW, ...).
COLORREF ColorOf(std::uint32_t stored, int systemColor);

// The font a control of the definition uses: its own (made once and kept for
// the life of the process), or, when it has none, the default GUI font of a
// Simplified Chinese Windows (the Song face at 12 pixels) on any Windows.
HFONT FontOf(const FontDef* font);
LOGFONTW LogFontOf(const FontDef& font);

}  // namespace chatmock
