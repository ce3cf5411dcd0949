// A small 8-bit paletted BMP: an odd width, so every row carries padding.

#include <cstdint>

#include "tests/decode/writers/byte_sink.h"
#include "tests/reliability/picture_samples.h"

namespace chatmock::reliability {
namespace {

using pictures::testing::PutU8;
using pictures::testing::PutU16;
using pictures::testing::PutU32;

// An odd width of 37 needs (37 + 3) / 4 * 4 = 40 bytes a row, so each row ends in 3 bytes of
// padding.
constexpr int kWidth = 37, kHeight = 23;
constexpr unsigned kFileHeaderBytes = 14, kInfoHeaderBytes = 40;
constexpr unsigned kPaletteEntries = 8, kPaletteEntryBytes = 4;
constexpr unsigned kBitsPerPixel = 8;
constexpr std::uint32_t kPixelsPerMetre = 2835;
constexpr std::uint32_t kPalette[kPaletteEntries] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                                                     0xFFFF00, 0x00FFFF, 0xFF00FF, 0xFFFFFF};

// Rounds the width up to a multiple of four, because BMP rows are aligned to 4 bytes: 37 gives 40.
unsigned RowBytes() { return (kWidth + 3) / 4 * 4; }

}  // namespace

PictureBytes PalettedBmp() {
  // The pixels start at 14 + 40 + 8 * 4 = 86 bytes, there are 40 * 23 = 920 pixel bytes, and the
  // file size written next is 1006.
  const unsigned pixelOffset = kFileHeaderBytes + kInfoHeaderBytes + kPaletteEntries * kPaletteEntryBytes;
  const unsigned pixelBytes = RowBytes() * kHeight;
  PictureBytes out = {'B', 'M'};
  PutU32(out, pixelOffset + pixelBytes);
  PutU32(out, 0);
  PutU32(out, pixelOffset);
  PutU32(out, kInfoHeaderBytes);
  PutU32(out, kWidth);
  PutU32(out, kHeight);  // positive: bottom row first
  PutU16(out, 1);
  PutU16(out, kBitsPerPixel);
  PutU32(out, 0);  // no compression
  PutU32(out, pixelBytes);
  PutU32(out, kPixelsPerMetre);
  PutU32(out, kPixelsPerMetre);
  PutU32(out, kPaletteEntries);
  PutU32(out, 0);
  // Each palette entry is written blue, green, red, then a zero byte, taken from the low byte of
  // the 0xRRGGBB constant upwards.
  for (const std::uint32_t colour : kPalette) {
    PutU8(out, colour);
    PutU8(out, colour >> 8);
    PutU8(out, colour >> 16);
    PutU8(out, 0);
  }
  // The rows go out last to first because the height is positive. Pixel (x, y) is (x + 2y) % 8, so
  // each row's pattern is shifted two places from the row above.
  for (int row = kHeight - 1; row >= 0; --row) {
    for (int x = 0; x < kWidth; ++x) PutU8(out, static_cast<unsigned>(x + 2 * row) % kPaletteEntries);
    for (unsigned pad = kWidth; pad < RowBytes(); ++pad) PutU8(out, 0);
  }
  return out;
}

}  // namespace chatmock::reliability
