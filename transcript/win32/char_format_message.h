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
CHARFORMATA CharFormatMessageFor(const CharFormat& record);

// 宋体, 9 points, the automatic colour, the default character set, no effects.
CHARFORMATA DefaultCharFormatMessage();

// The face name's bytes that reach the box: at most kMaxFaceNameBytes, cut
// before a two-byte character that would not fit whole; empty for null.
std::string FaceNameBytes(TextRef name);

// Points to twentieths of a point, held to the sizes a box shows.
LONG SizeTwips(std::int32_t points);
LONG OffsetTwips(std::int32_t points);

}  // namespace chatmock
