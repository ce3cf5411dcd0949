#pragma once
// Whole pictures that the checks serve, cut or not: the program's own chat
// frame as a JPEG, and a small paletted BMP and a two-frame GIF made by the
// decoder tests' writers.

#include <cstdint>
#include <vector>

namespace chatmock::reliability {

using PictureBytes = std::vector<std::uint8_t>;

PictureBytes ChatFrameJpeg();
// 8 bits a pixel with an odd width, so every row carries padding.
PictureBytes PalettedBmp();
// A full first frame, then an interlaced second frame with its own colour
// table and a transparent index, drawn over part of it. Its pixels are LZW
// literals that never use a table entry.
PictureBytes TwoFrameGif();

}  // namespace chatmock::reliability
