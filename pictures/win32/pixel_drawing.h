#pragma once
// Decoded pixels onto GDI: copied (scaled where the place asks for it) from a
// 32-bit top-down DIB that is the pixel buffer itself, made into an icon with
// its mask, or into a device bitmap laid over white.

#include <windows.h>

#include <cstdint>
#include <span>

#include "pictures/decode/decoded_picture.h"
#include "pictures/placement.h"
#include "app/win32/gdi_objects.h"

namespace chatmock {

// Averaging pixels (HALFTONE) only on a display with more than 16 bits per
// pixel; below that whole pixels are kept or dropped (COLORONCOLOR).
bool UsesHalftone(HDC dc);

void FillWithColor(HDC dc, const RECT& area, COLORREF color);

// Copies width*height pixels (0xAARRGGBB, top row first, alpha ignored)
// opaquely onto `place`. Nothing is drawn when the buffer is smaller than
// the size says.
void DrawPixels(HDC dc, std::span<const std::uint32_t> pixels, int width, int height,
                const PicturePlace& place);

// An icon whose mask leaves out the pixels the picture's alpha hides;
// null when the system cannot make it.
OwnedIcon IconFromPicture(const pictures::DecodedPicture& picture);

// A device bitmap of the picture's natural size; a picture with a mask is
// laid over white first. Null when the system cannot make it.
OwnedBitmap DeviceBitmapOverWhite(const pictures::DecodedPicture& picture);

}  // namespace chatmock
