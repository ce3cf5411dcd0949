/*
 * Builds the two large pictures. The JPEG is the chat-frame fixture decoded, stretched, given a
 * per-channel grain and encoded again by Qt at quality 90. The GIF is the show figure stretched,
 * reduced to the global colour cube and encoded as a single frame by the GIF writer helper. Each
 * AddGrain call starts a fresh Grain, so the bytes come out the same on every run.
 */
#include "bench/tool_pictures.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>

#include "bench/decode_fixtures.h"
#include "bench/gif_writer.h"
#include "bench/indexed_frame.h"
#include "bench/show_figure.h"

namespace chatmock::bench {
namespace {

constexpr int kJpegQuality = 90;
constexpr int kGrainSpread = 17;  // -8 .. +8 per channel
constexpr int kTableEntries = 256;

// A fixed linear congruential sequence: the same grain on every run.
class Grain {
 public:
  int Next() {
    state_ = state_ * 1664525u + 1013904223u;
    // Only the top byte is used: a top byte of 0 gives -8, and 16 gives +8.
    return static_cast<int>((state_ >> 24) % kGrainSpread) - kGrainSpread / 2;
  }

 private:
  std::uint32_t state_ = 12345u;
};

int Clamp(int value) { return std::clamp(value, 0, 255); }

// Takes three draws per pixel, in red, green, blue order; qRgb also writes the alpha back as
// opaque.
void AddGrain(QImage& image) {
  Grain grain;
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = row[x];
      row[x] = qRgb(Clamp(qRed(pixel) + grain.Next()), Clamp(qGreen(pixel) + grain.Next()),
                    Clamp(qBlue(pixel) + grain.Next()));
    }
  }
}

std::vector<std::uint8_t> ToBytes(const QByteArray& array) {
  return std::vector<std::uint8_t>(array.begin(), array.end());
}

}  // namespace

std::vector<std::uint8_t> MakeLargeJpeg() {
  const std::span<const std::uint8_t> frame = ChatFrameJpeg();
  // RGB32 lets AddGrain read each scan line as QRgb values.
  QImage image = QImage::fromData(frame.data(), static_cast<int>(frame.size()), "JPEG")
                     .scaled(kLargeJpegWidth, kLargeJpegHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_RGB32);
  AddGrain(image);
  QByteArray written;
  QBuffer buffer(&written);
  buffer.open(QIODevice::WriteOnly);
  // An empty result is what the tool's main treats as a picture it could not make.
  if (!image.save(&buffer, "JPEG", kJpegQuality)) return {};
  return ToBytes(written);
}

std::vector<std::uint8_t> MakeLargeGif() {
  const QImage figure = DrawShowFigure(0, 1).scaled(kLargeGifWidth, kLargeGifHeight, Qt::IgnoreAspectRatio,
                                                     Qt::SmoothTransformation);
  GifMovie movie;
  movie.width = kLargeGifWidth;
  movie.height = kLargeGifHeight;
  // The table has 256 entries so that any index the cube reduction yields has a colour.
  movie.globalTable = CubeColours(kGlobalCube, kTableEntries);
  movie.loops = false;
  GifFrame frame;
  frame.pixels = ReduceToCube(figure, kGlobalCube);
  // A single frame with no delay, and no loop block, makes a still image.
  frame.delayCs = 0;
  movie.frames.push_back(std::move(frame));
  return EncodeGif(movie);
}

}  // namespace chatmock::bench
