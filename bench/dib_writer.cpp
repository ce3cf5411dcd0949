/*
 * Turns benchmark pictures into BMP and ICO bytes by filling plans for the test writers, which lay
 * out the file. Each encoder sets the size, bit depth, optional palette and a pixel callback that
 * the writer calls for each (x, y). The callbacks capture the image or frame by reference, so each
 * plan must be written before its source goes away; every function here writes its plan before
 * returning. Both icon encoders go through IconFile, which adds the AND mask and wraps the DIB in
 * a one-entry icon file.
 */
#include "bench/dib_writer.h"

#include "tests/decode/writers/bmp_writer.h"
#include "tests/decode/writers/icon_writer.h"

namespace chatmock::bench {
namespace {

namespace writers = testing_support;

constexpr int kTableEntries = 256;
// Alpha below 128 of 255 counts as mostly transparent and is masked.
constexpr int kMostlyTransparent = 128;
// Type 1 in the ICO header marks an icon rather than a cursor.
constexpr unsigned kIconType = 1;

// For example, red 0x12, green 0x34 and blue 0x56 pack to 0x123456, the palette's 0x00RRGGBB form.
std::uint32_t Packed(const Rgb& colour) {
  return static_cast<std::uint32_t>(colour.red) << 16 | static_cast<std::uint32_t>(colour.green) << 8 |
         colour.blue;
}

std::vector<std::uint32_t> PackedTable(const std::vector<Rgb>& table) {
  std::vector<std::uint32_t> packed;
  packed.reserve(table.size());
  for (const Rgb& colour : table) packed.push_back(Packed(colour));
  return packed;
}

// The image's 0xAARRGGBB at (x, y), top row first.
std::function<std::uint32_t(int, int)> ArgbOf(const QImage& image) {
  return [&image](int x, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]; };
}

std::function<std::uint32_t(int, int)> IndexOf(const IndexedFrame& pixels) {
  return [&pixels](int x, int y) {
    return std::uint32_t{pixels.indices[static_cast<std::size_t>(y) * pixels.width + x]};
  };
}

// Colours, then the mask that hides the pixels with less alpha than alphaLimit.
std::vector<std::uint8_t> IconFile(writers::DibPlan colours, int bits, const QImage& image, int alphaLimit) {
  const int side = image.width();
  colours.width = side;
  // An icon's DIB header states twice the picture's height, covering the colour rows and the mask
  // rows after them.
  colours.height = side * 2;  // colours and mask
  colours.bits = bits;
  writers::Bytes dib = writers::MakeDib(colours, side);
  writers::PutBytes(dib, writers::MakeMaskRows(side, side, [&image, alphaLimit](int x, int y) {
                      return qAlpha(image.pixel(x, y)) < alphaLimit;
                    }));
  // The entry's colour-count byte cannot hold 256, so a table of 256 or more entries writes 0; a
  // 32-bit icon's empty palette also writes 0.
  const int colourByte = colours.palette.size() < kTableEntries ? static_cast<int>(colours.palette.size()) : 0;
  const writers::IconEntryPlan entry{static_cast<std::uint8_t>(side), static_cast<std::uint8_t>(side),
                                     static_cast<std::uint8_t>(colourByte), std::move(dib),
                                     static_cast<unsigned>(bits)};
  return writers::MakeIconFile(kIconType, {entry});
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp24(const QImage& source) {
  // The conversion gives one QRgb per pixel on every scan line, as ArgbOf reads it.
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  writers::BmpPlan plan;
  plan.dib.width = image.width();
  plan.dib.height = image.height();
  plan.dib.bits = 24;
  plan.dib.pixel = ArgbOf(image);
  return writers::MakeBmp(plan);
}

std::vector<std::uint8_t> EncodeBmp8(const IndexedFrame& pixels, const std::vector<Rgb>& table) {
  writers::BmpPlan plan;
  plan.dib.width = pixels.width;
  plan.dib.height = pixels.height;
  plan.dib.bits = 8;
  plan.dib.colorsUsed = static_cast<std::uint32_t>(table.size());
  plan.dib.palette = PackedTable(table);
  plan.dib.pixel = IndexOf(pixels);
  return writers::MakeBmp(plan);
}

std::vector<std::uint8_t> EncodeIcon32(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  writers::DibPlan colours;
  colours.pixel = ArgbOf(image);
  // With a limit of 1, only pixels whose alpha is exactly zero are masked.
  return IconFile(std::move(colours), 32, image, 1);
}

std::vector<std::uint8_t> EncodeIcon8(const QImage& source, const ColourCube& cube) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  // Each pixel becomes an index into the cube, whose first 256 colours are the palette.
  const IndexedFrame pixels = ReduceToCube(image, cube);
  writers::DibPlan colours;
  colours.colorsUsed = kTableEntries;
  colours.palette = PackedTable(CubeColours(cube, kTableEntries));
  colours.pixel = IndexOf(pixels);
  return IconFile(std::move(colours), 8, image, kMostlyTransparent);
}

}  // namespace chatmock::bench
