/*
 * Builds the whole pictures that the reliability checks serve. The JPEG is read from the file
 * named by CHATMOCK_CHAT_FRAME_JPEG. The BMP and the GIF are described as plans and handed to the
 * decoder tests' writers (MakeBmp, MakeGif), which produce the bytes. Each call builds a fresh
 * vector, so callers may cut or change what they get.
 */
#include "tests/reliability/picture_samples.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/decode/writers/bmp_writer.h"
#include "tests/decode/writers/gif_writer.h"

namespace chatmock::reliability {
namespace {

namespace writers = testing_support;

// 37 is odd, so each row takes 40 bytes; imageSize below is 40 * 23 = 920.
constexpr int kBmpWidth = 37, kBmpHeight = 23;
constexpr int kBmpBits = 8;
constexpr int kBmpRowBytes = (kBmpWidth + 3) / 4 * 4;
const std::vector<std::uint32_t> kBmpPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                                                0xFFFF00, 0x00FFFF, 0xFF00FF, 0xFFFFFF};

constexpr int kGifWidth = 31, kGifHeight = 19;
constexpr int kInnerLeft = 5, kInnerTop = 4, kInnerWidth = 17, kInnerHeight = 9;
constexpr int kDelayCs = 5;
constexpr int kDisposeToBackground = 2;
constexpr int kTransparentIndex = 1;
const std::vector<std::uint32_t> kGifGlobalTable = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                                                    0xFFFF00, 0x00FFFF, 0xFF00FF, 0xFFFFFF};
const std::vector<std::uint32_t> kGifLocalTable = {0x101010, 0x808080, 0xF0F0F0, 0x204060};

// Diagonal bands three pixels wide, top row first.
std::vector<std::uint8_t> Stripes(int width, int height, std::size_t colours, int shift) {
  std::vector<std::uint8_t> rows;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) rows.push_back(static_cast<std::uint8_t>((x / 3 + y + shift) % colours));
  }
  return rows;
}

}  // namespace

PictureBytes ChatFrameJpeg() {
  std::ifstream file(CHATMOCK_CHAT_FRAME_JPEG, std::ios::binary);
  // Throws if the file is missing, and the message names the path, so a test fails at once rather
  // than serving an empty body.
  if (!file) throw std::runtime_error("cannot open " CHATMOCK_CHAT_FRAME_JPEG);
  // Reads the whole file through the stream buffer, which copies every byte as it is, with no
  // skipping of whitespace.
  return PictureBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

PictureBytes PalettedBmp() {
  writers::BmpPlan plan;
  plan.dib.width = kBmpWidth;
  plan.dib.height = kBmpHeight;  // positive: bottom row first
  plan.dib.bits = kBmpBits;
  plan.dib.colorsUsed = static_cast<std::uint32_t>(kBmpPalette.size());
  plan.dib.imageSize = kBmpRowBytes * kBmpHeight;
  plan.dib.palette = kBmpPalette;
  // Uses the same pattern as the hand-written BMP: (x + 2y) modulo the 8 palette entries.
  plan.dib.pixel = [](int x, int y) { return static_cast<std::uint32_t>(x + 2 * y) % kBmpPalette.size(); };
  return writers::MakeBmp(plan);
}

PictureBytes TwoFrameGif() {
  writers::GifPlan plan;
  plan.width = kGifWidth;
  plan.height = kGifHeight;
  plan.globalTable = kGifGlobalTable;
  plan.literalCodes = true;

  writers::GifFramePlan whole;
  whole.width = kGifWidth;
  whole.height = kGifHeight;
  whole.indices = Stripes(kGifWidth, kGifHeight, kGifGlobalTable.size(), 0);
  // The first frame covers the whole 31 x 19 screen and is disposed to background. Its third
  // control field is -1, where the second frame's holds its transparent index.
  whole.control = writers::GifControl{kDelayCs, kDisposeToBackground, -1};
  plan.frames.push_back(std::move(whole));

  writers::GifFramePlan inner;
  inner.left = kInnerLeft;
  inner.top = kInnerTop;
  inner.width = kInnerWidth;
  inner.height = kInnerHeight;
  // The inner frame covers columns 5 to 21 and rows 4 to 12 of the screen. Its indices run over
  // the 4 local colours with a shift of 3, so its bands differ from the first frame's.
  inner.indices = Stripes(kInnerWidth, kInnerHeight, kGifLocalTable.size(), 3);
  inner.localTable = kGifLocalTable;
  // The indices are given top row first; interlacing is only requested here, and the rows are not
  // reordered in this function.
  inner.interlaced = true;
  inner.control = writers::GifControl{kDelayCs, 0, kTransparentIndex};
  plan.frames.push_back(std::move(inner));
  return writers::MakeGif(plan);
}

}  // namespace chatmock::reliability
