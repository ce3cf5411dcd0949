#pragma once
// The rich edit control's CHARFORMAT for a character format record, and for
// the format a box starts with.

#include <windows.h>
#include <richedit.h>

#include <string>

#include "app/values.h"
#include "transcript/char_format.h"

namespace chatmock {

// Face, size, offset, all five effects and the colour, set together.
CHARFORMATW CharFormatMessageFor(const CharFormat& record);

// 宋体, 9 points, the automatic colour, the default character set, no effects.
CHARFORMATW DefaultCharFormatMessage();

// The same format for the version 1 box, which has no wide form: the face
// name in the ANSI code page.
CHARFORMATA AnsiCharFormat(const CHARFORMATW& wide);

// The face name that reaches the box: from at most kMaxFaceNameBytes of its
// bytes, cut before a character that would not fit whole; empty for null.
std::wstring FaceName(TextRef name);

// Points to twentieths of a point, held to the sizes a box shows.
LONG SizeTwips(std::int32_t points);
LONG OffsetTwips(std::int32_t points);

}  // namespace chatmock
