/*
 * Builds tiny files whose headers declare the requested width and height, each in one format, by
 * filling a plan and handing it to that format's writer. The BMP and icon files draw alternating
 * columns in a 1-bit DIB, the PCX repeats 0x55 on every row, and the GIF places a single one-pixel
 * image on a logical screen of the size. The JPEG is grey.
 */
#include "tests/decode/sized_pictures.h"

#include "tests/decode/writers/bmp_writer.h"
#include "tests/decode/writers/gif_writer.h"
#include "tests/decode/writers/icon_writer.h"
#include "tests/decode/writers/jpeg_writer.h"
#include "tests/decode/writers/pcx_writer.h"

namespace chatmock::testing_support {

Bytes OneBitBmp(int width, int height) {
  BmpPlan plan;
  plan.dib.width = width;
  plan.dib.height = height;
  plan.dib.bits = 1;
  plan.dib.palette = {0x000000, 0xFFFFFF};
  // Palette index 0 is black and 1 is white, so the columns alternate.
  plan.dib.pixel = [](int x, int) { return static_cast<std::uint32_t>(x & 1); };
  return MakeBmp(plan);
}

Bytes OneBitPcx(int width, int height) {
  PcxPlan plan;
  plan.version = 3;
  plan.bitsPerPixel = 1;
  plan.xMax = static_cast<unsigned>(width - 1);
  plan.yMax = static_cast<unsigned>(height - 1);
  // Rows are whole bytes of 1-bit pixels, so width 13 needs 2.
  plan.bytesPerLine = static_cast<unsigned>((width + 7) / 8);
  plan.rows.assign(static_cast<std::size_t>(height), Bytes(plan.bytesPerLine, 0x55));
  return MakePcx(plan);
}

Bytes OneBitIcon(int width, int height) {
  DibPlan dib;
  dib.width = width;
  // An icon's DIB height counts image rows plus mask rows. A 4 by 4 icon declares 8, MakeDib
  // writes 4 image rows, and the 4 mask rows are appended after it.
  dib.height = height * 2;
  dib.bits = 1;
  dib.palette = {0x000000, 0xFFFFFF};
  dib.pixel = [](int x, int) { return static_cast<std::uint32_t>(x & 1); };
  IconEntryPlan entry{0, 0, 0, MakeDib(dib, height)};
  PutBytes(entry.image, MakeMaskRows(width, height, [](int, int) { return false; }));
  return MakeIconFile(1, {entry});
}

Bytes GifScreen(int width, int height) {
  GifPlan plan{width, height, {0x000000, 0xFFFFFF}, {}};
  GifFramePlan frame;
  frame.width = 1;
  frame.height = 1;
  frame.indices = {1};
  plan.frames.push_back(frame);
  return MakeGif(plan);
}

Bytes TwoImageGif(int width, int height) {
  GifPlan plan{width, height, {0xFF0000, 0x00FF00}, {}};
  for (const int index : {0, 1}) {
    GifFramePlan frame;
    frame.width = width;
    frame.height = height;
    frame.indices.assign(static_cast<std::size_t>(width) * height, static_cast<std::uint8_t>(index));
    // The first fields, 7 and 8 here, match the 70 ms and 80 ms each image is shown.
    frame.control = GifControl{7 + index, 0, -1};
    plan.frames.push_back(frame);
  }
  return MakeGif(plan);
}

Bytes GreyJpeg(int width, int height) {
  return EncodeJpeg(width, height, JpegLayout::Grey,
                    [](int x, int y, int) { return static_cast<std::uint8_t>(x * 7 + y); });
}

}  // namespace chatmock::testing_support
