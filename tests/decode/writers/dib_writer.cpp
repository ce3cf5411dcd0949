/*
 * Writes a BMP-style DIB: 40 bytes of header fields padded with zeros up to the plan's header
 * size, then four bytes per palette colour (blue, green, red, zero), then pixel rows, each padded
 * to a multiple of four bytes. Rows are bottom-up unless the plan's height is negative. The caller
 * chooses the row count, so an icon can declare double height yet get only its image rows. Depths
 * up to 8 are packed through PutPackedRow; other depths store blue, green, red and, at 32 bits,
 * the colour's top byte.
 */
#include "tests/decode/writers/dib_writer.h"

#include <cstdlib>

namespace chatmock::testing_support {
namespace {

void PadRow(Bytes& out, std::size_t rowStart) {
  while ((out.size() - rowStart) % 4 != 0) PutU8(out, 0);
}

void PutPackedRow(Bytes& out, int width, int bits, const std::function<std::uint32_t(int)>& value) {
  const std::size_t start = out.size();
  unsigned byte = 0;
  int used = 0;
  for (int x = 0; x < width; ++x) {
    // The leftmost pixel goes to the most significant bits. At depths 1, 2, 4 and 8, used reaches
    // exactly 8 when a byte fills.
    byte = (byte << bits) | (value(x) & ((1u << bits) - 1));
    used += bits;
    if (used == 8) {
      PutU8(out, byte);
      byte = 0;
      used = 0;
    }
  }
  // A partial last byte is left-aligned: at 1 bit and width 13, the last 5 pixels shift up by 3,
  // giving 2 bytes that are padded to 4.
  if (used > 0) PutU8(out, byte << (8 - used));
  PadRow(out, start);
}

}  // namespace

Bytes MakeDib(const DibPlan& plan, int rows) {
  Bytes out;
  PutU32(out, plan.headerSize);
  PutU32(out, static_cast<std::uint32_t>(plan.width));
  PutU32(out, static_cast<std::uint32_t>(plan.height));
  PutU16(out, 1);
  PutU16(out, plan.bits);
  PutU32(out, plan.compression);
  PutU32(out, plan.imageSize);
  PutU32(out, 2835);
  PutU32(out, 2835);
  PutU32(out, plan.colorsUsed);
  PutU32(out, 0);
  while (out.size() < plan.headerSize) PutU8(out, 0);
  for (std::uint32_t colour : plan.palette) {
    PutU8(out, colour & 0xFF);
    PutU8(out, (colour >> 8) & 0xFF);
    PutU8(out, (colour >> 16) & 0xFF);
    PutU8(out, 0);
  }
  const bool topDown = plan.height < 0;
  const int width = std::abs(plan.width);
  for (int fileRow = 0; fileRow < rows; ++fileRow) {
    // Bottom-up files store the picture's last row first.
    const int y = topDown ? fileRow : rows - 1 - fileRow;
    if (plan.bits <= 8) {
      PutPackedRow(out, width, plan.bits, [&](int x) { return plan.pixel(x, y); });
      continue;
    }
    const std::size_t start = out.size();
    for (int x = 0; x < width; ++x) {
      const std::uint32_t colour = plan.pixel(x, y);
      PutU8(out, colour & 0xFF);
      PutU8(out, (colour >> 8) & 0xFF);
      PutU8(out, (colour >> 16) & 0xFF);
      if (plan.bits == 32) PutU8(out, colour >> 24);
    }
    PadRow(out, start);
  }
  return out;
}

Bytes MakeMaskRows(int width, int height, const std::function<bool(int x, int y)>& bit) {
  Bytes out;
  for (int fileRow = 0; fileRow < height; ++fileRow) {
    // Mask rows are bottom-up too, one bit per pixel, padded like the image rows.
    const int y = height - 1 - fileRow;
    PutPackedRow(out, width, 1, [&](int x) { return bit(x, y) ? 1u : 0u; });
  }
  return out;
}

}  // namespace chatmock::testing_support
