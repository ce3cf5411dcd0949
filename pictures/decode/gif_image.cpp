/*
 * Turns one scanned GIF image into a palette and rows of colour indices. ReadGifPalette builds a
 * 256-entry colour array from the table offset found by the scan. DecodeGifIndices runs the LZW
 * decoder from the image's data offset, undoing interlacing through a full-size scratch buffer.
 * IsGifImageComplete runs the same decoder with no output, only to count pixels.
 */
#include "pictures/decode/gif_image.h"

#include <algorithm>
#include <cstring>

#include "pictures/decode/byte_reader.h"
#include "pictures/decode/gif_lzw.h"
#include "pictures/decode/picture_size.h"

namespace chatmock::pictures {
namespace {

struct InterlacePass {
  int firstRow;
  int step;
};
// Each pass gives the first row it sends and the step between its rows.
constexpr std::array<InterlacePass, 4> kInterlacePasses = {{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};

// Interlaced data sends rows 0, 8, 16...; then 4, 12...; then 2, 6...; then
// the odd rows.
void Deinterlace(std::span<const std::uint8_t> sent, int width, int height, int rows,
                 std::vector<std::uint8_t>& out) {
  const std::size_t rowBytes = static_cast<std::size_t>(width);
  std::size_t sentRow = 0;
  for (const InterlacePass& pass : kInterlacePasses) {
    // sentRow advances even for skipped rows, because scratch holds every sent row in order.
    // Example with height 10: rows 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7 and 9 are sent
    // rows 0 to 9.
    for (int y = pass.firstRow; y < height; y += pass.step, ++sentRow) {
      if (y >= rows) continue;
      std::memcpy(out.data() + static_cast<std::size_t>(y) * rowBytes,
                  sent.data() + sentRow * rowBytes, rowBytes);
    }
  }
}

}  // namespace

GifPalette ReadGifPalette(std::span<const std::uint8_t> bytes, const GifImage& image) {
  GifPalette palette;
  if (image.tableEntries == 0) {
    for (std::size_t i = 0; i < palette.size(); ++i) {
      const auto grey = static_cast<std::uint32_t>(i);
      palette[i] = OpaqueRgb(grey, grey, grey);
    }
    return palette;
  }
  palette.fill(kOpaqueBlack);
  ByteReader reader(bytes);
  reader.Seek(image.tableOffset);
  // A table holds at most 256 entries (2 << 7); a cut-off table stops early, and its missing
  // entries stay black.
  const std::size_t entries = std::min<std::size_t>(image.tableEntries, palette.size());
  for (std::size_t i = 0; i < entries; ++i) {
    const std::uint32_t red = reader.U8();
    const std::uint32_t green = reader.U8();
    const std::uint32_t blue = reader.U8();
    if (!reader.Ok()) break;
    palette[i] = OpaqueRgb(red, green, blue);
  }
  return palette;
}

bool DecodeGifIndices(std::span<const std::uint8_t> bytes, const GifImage& image, int rows,
                      std::vector<std::uint8_t>& indices, std::vector<std::uint8_t>& scratch) {
  rows = std::clamp(rows, 0, image.height);
  const std::size_t width = static_cast<std::size_t>(image.width);
  const std::size_t whole = width * static_cast<std::size_t>(image.height);
  ByteReader data(bytes);
  data.Seek(image.dataOffset);
  if (!image.interlaced) {
    // Example: a 20x10 image asked for 4 rows gets 80 indices, yet the decoder counts on to all
    // 200 pixels to report whether the image is complete.
    indices.assign(width * rows, 0);
    return DecodeGifLzw(data, image.minCodeSize, indices, whole) == whole;
  }
  // Any row may come last in interlaced order, so all of them are decoded.
  scratch.assign(whole, 0);
  const bool complete = DecodeGifLzw(data, image.minCodeSize, scratch) == whole;
  indices.resize(width * rows);
  Deinterlace(scratch, image.width, image.height, rows, indices);
  return complete;
}

bool IsGifImageComplete(std::span<const std::uint8_t> bytes, const GifImage& image) {
  const std::size_t whole = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  ByteReader data(bytes);
  data.Seek(image.dataOffset);
  return DecodeGifLzw(data, image.minCodeSize, {}, whole) == whole;
}

}  // namespace chatmock::pictures
