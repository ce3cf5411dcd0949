/*
 * Builds small picture files byte by byte in memory (BMP, one-entry ICO and GIF89a), makes JPEG
 * and PNG through Qt's writers, and draws a few QImage patterns whose pixels a test can predict.
 * The hand-built formats share little-endian helpers that append to one Bytes vector, so each
 * builder writes its headers and then its pixel data in the order the format lays them out. GIF
 * frames pass their palette indices through LzwCodes, which emits one 9-bit code per index with
 * periodic clear codes. PutSubBlocks then cuts that code stream into length-prefixed blocks.
 */
#include "tests/widget/picture_bytes.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>

namespace chatmock::testing_support {
namespace {

// The 14-byte file header plus the 40-byte info header. Pixel data starts right after them, so
// this value is both the pixel-data offset and the non-pixel part of the file size.
constexpr int kBmpHeaderSize = 14 + 40;
constexpr int kGifPaletteEntries = 256;
constexpr int kGifMinCodeSize = 8;
// With minimum code size 8, codes 0 to 255 are the palette indices themselves, 256 clears the
// table and 257 ends the data.
constexpr int kGifClearCode = 1 << kGifMinCodeSize;
constexpr int kGifEndCode = kGifClearCode + 1;
// Codes written between two clear codes: the table never reaches the next
// code width, so every code stays 9 bits wide.
constexpr int kGifCodesPerClear = 250;
// Nine bits reach 511. After a clear, table entries start at 258 and grow by at most one per code,
// so 250 codes stay below 512.
constexpr int kGifCodeBits = kGifMinCodeSize + 1;
// A sub-block's length is a single byte.
constexpr int kGifSubBlockMax = 255;

// Appends the low 16 bits, low byte first; any higher bits of value are dropped.
void PutLe16(Bytes& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// The low half goes first, then the high half, each low byte first, so 0x12345678 becomes 78 56 34
// 12.
void PutLe32(Bytes& out, std::uint32_t value) {
  PutLe16(out, value & 0xFFFF);
  PutLe16(out, value >> 16);
}

// Copies the characters without the terminating zero, as the format signatures need.
void PutText(Bytes& out, const char* text) {
  for (; *text != '\0'; ++text) out.push_back(static_cast<std::uint8_t>(*text));
}

// Saves through QImage::save into a QBuffer over a QByteArray, then copies the bytes out. The
// quality value is passed to the writer as given.
Bytes WrittenByQt(const QImage& image, const char* format, int quality) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format, quality);
  return Bytes(data.begin(), data.end());
}

// Packs codes of any width into bytes least significant bit first, as GIF's LZW stream expects.
// Example: Put(256, 9) stores 0x100, emits byte 0x00 and keeps one bit, 1, for the next code.
class LsbBitWriter {
 public:
  void Put(int code, int bits) {
    // Bits of code above `bits` are not masked, so a caller must pass codes that fit. Because
    // filled_ is under 8 here, a code of up to 24 bits fits the 32-bit accumulator.
    accumulator_ |= static_cast<std::uint32_t>(code) << filled_;
    filled_ += bits;
    while (filled_ >= 8) {
      bytes_.push_back(static_cast<std::uint8_t>(accumulator_ & 0xFF));
      accumulator_ >>= 8;
      filled_ -= 8;
    }
  }
  // Flushes a last partial byte, with its unused high bits zero, and hands the bytes over.
  Bytes Finish() {
    if (filled_ > 0) bytes_.push_back(static_cast<std::uint8_t>(accumulator_ & 0xFF));
    return std::move(bytes_);
  }

 private:
  Bytes bytes_;
  std::uint32_t accumulator_ = 0;
  int filled_ = 0;
};

// Valid LZW without compression: each index is its own code.
Bytes LzwCodes(const std::vector<std::uint8_t>& indices) {
  LsbBitWriter writer;
  // Starting at the limit makes the first index emit a clear code. With no indices, only the end
  // code is written.
  int sinceClear = kGifCodesPerClear;
  for (const std::uint8_t index : indices) {
    if (sinceClear == kGifCodesPerClear) {
      writer.Put(kGifClearCode, kGifCodeBits);
      sinceClear = 0;
    }
    writer.Put(index, kGifCodeBits);
    ++sinceClear;
  }
  writer.Put(kGifEndCode, kGifCodeBits);
  return writer.Finish();
}

void PutSubBlocks(Bytes& out, const Bytes& data) {
  // Example: 600 bytes become blocks of 255, 255 and 90, each after its length byte. Empty data
  // gives only the terminator.
  for (std::size_t at = 0; at < data.size(); at += kGifSubBlockMax) {
    const std::size_t length = std::min<std::size_t>(kGifSubBlockMax, data.size() - at);
    out.push_back(static_cast<std::uint8_t>(length));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + length));
  }
  // The zero-length block ends the image data.
  out.push_back(0);
}

void PutGifFrame(Bytes& out, int width, int height, const GifFrame& frame) {
  // Graphic control: disposal 1 (leave in place), no transparency.
  out.insert(out.end(), {0x21, 0xF9, 0x04, 0x04});
  // The delay is in hundredths of a second, low byte first.
  PutLe16(out, static_cast<unsigned>(frame.delayCentiseconds));
  // The transparent colour index, unused here, then the block terminator.
  out.insert(out.end(), {0x00, 0x00});
  // Image descriptor over the whole screen, no local table, not interlaced.
  out.push_back(0x2C);
  PutLe16(out, 0);
  PutLe16(out, 0);
  PutLe16(out, static_cast<unsigned>(width));
  PutLe16(out, static_cast<unsigned>(height));
  out.push_back(0x00);
  // The minimum code size byte, matching the 8-bit indices that LzwCodes writes.
  out.push_back(kGifMinCodeSize);
  PutSubBlocks(out, LzwCodes(frame.indices));
}

}  // namespace

Bytes BmpBytes(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  // Each 24-bit row is padded to a multiple of 4 bytes: width 3 gives 9 bytes, rounded up to 12.
  const int rowBytes = (image.width() * 3 + 3) / 4 * 4;
  const auto pixelBytes = static_cast<std::uint32_t>(rowBytes * image.height());
  Bytes out;
  PutText(out, "BM");
  // The file size, then four reserved zero bytes, then the offset of the pixel data.
  PutLe32(out, kBmpHeaderSize + pixelBytes);
  PutLe32(out, 0);
  PutLe32(out, kBmpHeaderSize);
  PutLe32(out, 40);
  PutLe32(out, static_cast<std::uint32_t>(image.width()));
  // A positive height tells readers that the rows are stored bottom row first, which the loop
  // below follows.
  PutLe32(out, static_cast<std::uint32_t>(image.height()));
  PutLe16(out, 1);
  PutLe16(out, 24);
  // No compression, then the size of the pixel data.
  PutLe32(out, 0);
  PutLe32(out, pixelBytes);
  // Horizontal and vertical resolution, then zero colours used and zero important, since a 24-bit
  // image has no palette.
  PutLe32(out, 2835);
  PutLe32(out, 2835);
  PutLe32(out, 0);
  PutLe32(out, 0);
  for (int y = image.height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      out.insert(out.end(), {static_cast<std::uint8_t>(qBlue(pixel)),
                             static_cast<std::uint8_t>(qGreen(pixel)),
                             static_cast<std::uint8_t>(qRed(pixel))});
    }
    // Zero bytes pad the row out to rowBytes.
    out.resize(out.size() + static_cast<std::size_t>(rowBytes - image.width() * 3), 0);
  }
  return out;
}

Bytes IconBytes(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const int width = image.width(), height = image.height();
  // Mask rows hold 1 bit per pixel, padded to 32 bits: widths 1 to 32 give 4 bytes, and 33 gives
  // 8.
  const int maskRowBytes = (width + 31) / 32 * 4;
  // The entry's image size: the 40-byte header, 4 bytes per pixel, then the mask.
  const auto imageBytes = static_cast<std::uint32_t>(40 + width * height * 4 + maskRowBytes * height);
  Bytes out;
  PutLe16(out, 0);
  PutLe16(out, 1);  // icon
  PutLe16(out, 1);  // one entry
  // Width and height take one byte each, so 256 wraps to 0, which the format reads as 256. These
  // are followed by a zero palette count and a reserved byte.
  out.insert(out.end(), {static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(height), 0, 0});
  PutLe16(out, 1);
  PutLe16(out, 32);
  PutLe32(out, imageBytes);
  // The image data follows the 6-byte directory header and its single 16-byte entry.
  PutLe32(out, 6 + 16);
  PutLe32(out, 40);
  PutLe32(out, static_cast<std::uint32_t>(width));
  PutLe32(out, static_cast<std::uint32_t>(height * 2));  // colour image and mask
  PutLe16(out, 1);
  PutLe16(out, 32);
  // Compression, image size, the two resolutions and both colour counts, all zero.
  for (int i = 0; i < 6; ++i) PutLe32(out, 0);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const QRgb pixel = image.pixel(x, y);
      out.insert(out.end(), {static_cast<std::uint8_t>(qBlue(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
                             static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qAlpha(pixel))});
    }
  }
  for (int y = height - 1; y >= 0; --y) {
    Bytes row(static_cast<std::size_t>(maskRowBytes), 0);
    for (int x = 0; x < width; ++x) {
      // Mask bits run from the high bit of each byte: x = 9 sets 0x40 in byte 1.
      if (qAlpha(image.pixel(x, y)) == 0) row[static_cast<std::size_t>(x / 8)] |= 0x80 >> (x % 8);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

Bytes JpegBytes(const QImage& image) { return WrittenByQt(image, "JPG", 100); }
Bytes PngBytes(const QImage& image) { return WrittenByQt(image, "PNG", -1); }

Bytes GifBytes(int width, int height, std::span<const QRgb> palette, std::span<const GifFrame> frames) {
  Bytes out;
  PutText(out, "GIF89a");
  PutLe16(out, static_cast<unsigned>(width));
  PutLe16(out, static_cast<unsigned>(height));
  out.insert(out.end(), {0xF7, 0x00, 0x00});  // global table of 256 entries
  for (int i = 0; i < kGifPaletteEntries; ++i) {
    // Entries past the end of the palette are black, and palette entries beyond 256 are ignored.
    const QRgb colour = i < static_cast<int>(palette.size()) ? palette[static_cast<std::size_t>(i)] : 0;
    out.insert(out.end(), {static_cast<std::uint8_t>(qRed(colour)),
                           static_cast<std::uint8_t>(qGreen(colour)),
                           static_cast<std::uint8_t>(qBlue(colour))});
  }
  // Loop forever.
  out.insert(out.end(), {0x21, 0xFF, 0x0B});
  PutText(out, "NETSCAPE2.0");
  // The loop sub-block with a loop count of 0, then the block terminator.
  out.insert(out.end(), {0x03, 0x01, 0x00, 0x00, 0x00});
  // Every frame covers the whole screen from 0,0, so frames are drawn one over another, each after
  // its own delay.
  for (const GifFrame& frame : frames) PutGifFrame(out, width, height, frame);
  // The GIF trailer.
  out.push_back(0x3B);
  return out;
}

Bytes BigScreenGif(int screenWidth, int screenHeight, int images) {
  Bytes out;
  PutText(out, "GIF89a");
  PutLe16(out, static_cast<unsigned>(screenWidth));
  PutLe16(out, static_cast<unsigned>(screenHeight));
  out.insert(out.end(), {0x80, 0x00, 0x00});  // global table of 2 entries
  out.insert(out.end(), {0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF});
  for (int i = 0; i < images; ++i) {
    // An image descriptor at position 0,0, sized 1 by 1, with no local table.
    out.insert(out.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x00});
    // Code size 2, then clear, index 0, end in three-bit codes.
    out.insert(out.end(), {0x02, 0x02, 0x44, 0x01, 0x00});
  }
  out.push_back(0x3B);
  return out;
}

QImage CheckerboardImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    // Pixels where x + y is odd are white, so the pixel at 0,0 is black.
    for (int x = 0; x < width; ++x) image.setPixel(x, y, (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u);
  }
  return image;
}

QImage SolidImage(int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

QImage HalvesImage(int width, int height, QColor left, QColor right) {
  QImage image = SolidImage(width, height, left);
  // The right part starts at width / 2 and takes the extra column when width is odd: width 5 gives
  // a left part of 2 and a right part of 3. The temporary painter finishes at the end of the
  // statement.
  QPainter(&image).fillRect(width / 2, 0, width - width / 2, height, right);
  return image;
}

QImage QuartersImage(int width, int height, QColor topLeft, QColor topRight, QColor bottomLeft,
                     QColor bottomRight) {
  QImage image = SolidImage(width, height, topLeft);
  QPainter painter(&image);
  // With odd sizes, the extra column goes to the right quarters and the extra row to the bottom
  // ones.
  const int midX = width / 2, midY = height / 2;
  painter.fillRect(midX, 0, width - midX, midY, topRight);
  painter.fillRect(0, midY, midX, height - midY, bottomLeft);
  painter.fillRect(midX, midY, width - midX, height - midY, bottomRight);
  return image;
}

QRgb CoordinateColour(int x, int y) {
  // Red is x's low byte and green is y's low byte. Blue holds bits 8 to 11 of x in its high nibble
  // and of y in its low nibble, so every place under 4096 by 4096 gets its own colour. Example:
  // (300, 5) gives red 44, green 5, blue 0x10.
  return qRgb(x & 0xFF, y & 0xFF, (((x >> 8) & 0xF) << 4) | ((y >> 8) & 0xF));
}

QImage CoordinateImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, CoordinateColour(x, y));
  }
  return image;
}

}  // namespace chatmock::testing_support
