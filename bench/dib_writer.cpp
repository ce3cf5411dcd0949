#include "bench/dib_writer.h"

#include "tests/decode/writers/byte_sink.h"

namespace chatmock::bench {
namespace {

using pictures::testing::Bytes;
using pictures::testing::PadFrom;
using pictures::testing::PutI32;
using pictures::testing::PutU16;
using pictures::testing::PutU32;
using pictures::testing::PutU8;

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kIconDirectorySize = 6 + 16;
constexpr std::size_t kRowAlignment = 4;
constexpr int kTableEntries = 256;
constexpr int kMostlyTransparent = 128;
constexpr std::int32_t kPixelsPerMetre = 3780;  // 96 dpi

std::uint32_t RowStride(int width, int bits) {
  return static_cast<std::uint32_t>((width * bits + 31) / 32 * 4);
}

void PutInfoHeader(Bytes& out, int width, int height, int bits, int colours) {
  PutU32(out, kInfoHeaderSize);
  PutI32(out, width);
  PutI32(out, height);
  PutU16(out, 1);  // planes
  PutU16(out, static_cast<std::uint32_t>(bits));
  PutU32(out, 0);  // uncompressed
  PutU32(out, 0);  // image size: may be zero when uncompressed
  PutI32(out, kPixelsPerMetre);
  PutI32(out, kPixelsPerMetre);
  PutU32(out, static_cast<std::uint32_t>(colours));
  PutU32(out, 0);
}

void PutTable(Bytes& out, const std::vector<Rgb>& table) {
  for (const Rgb& colour : table) {
    PutU8(out, colour.blue);
    PutU8(out, colour.green);
    PutU8(out, colour.red);
    PutU8(out, 0);
  }
}

void PutFileHeader(Bytes& out, std::uint32_t fileSize, std::uint32_t dataOffset) {
  PutU8(out, 'B');
  PutU8(out, 'M');
  PutU32(out, fileSize);
  PutU32(out, 0);
  PutU32(out, dataOffset);
}

void PutIconDirectory(Bytes& out, int side, int colours, int bits, std::uint32_t size) {
  PutU16(out, 0);
  PutU16(out, 1);  // icon
  PutU16(out, 1);  // one entry
  PutU8(out, static_cast<std::uint32_t>(side));
  PutU8(out, static_cast<std::uint32_t>(side));
  PutU8(out, static_cast<std::uint32_t>(colours < kTableEntries ? colours : 0));
  PutU8(out, 0);
  PutU16(out, 1);
  PutU16(out, static_cast<std::uint32_t>(bits));
  PutU32(out, size);
  PutU32(out, kIconDirectorySize);
}

// Mask bit 1 hides the pixel; rows bottom-up like the colours.
void PutMask(Bytes& out, const QImage& image, int alphaLimit) {
  for (int y = image.height() - 1; y >= 0; --y) {
    const std::size_t rowStart = out.size();
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    std::uint32_t byte = 0;
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(row[x]) < alphaLimit) byte |= 0x80u >> (x % 8);
      if (x % 8 == 7) {
        PutU8(out, byte);
        byte = 0;
      }
    }
    if (image.width() % 8 != 0) PutU8(out, byte);
    PadFrom(out, rowStart, kRowAlignment);
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp24(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const std::uint32_t stride = RowStride(image.width(), 24);
  const std::uint32_t dataOffset = kFileHeaderSize + kInfoHeaderSize;
  Bytes out;
  PutFileHeader(out, dataOffset + stride * image.height(), dataOffset);
  PutInfoHeader(out, image.width(), image.height(), 24, 0);
  for (int y = image.height() - 1; y >= 0; --y) {
    const std::size_t rowStart = out.size();
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      PutU8(out, qBlue(row[x]));
      PutU8(out, qGreen(row[x]));
      PutU8(out, qRed(row[x]));
    }
    PadFrom(out, rowStart, kRowAlignment);
  }
  return out;
}

std::vector<std::uint8_t> EncodeBmp8(const IndexedFrame& pixels, const std::vector<Rgb>& table) {
  const std::uint32_t stride = RowStride(pixels.width, 8);
  const auto tableBytes = static_cast<std::uint32_t>(table.size() * 4);
  const std::uint32_t dataOffset = kFileHeaderSize + kInfoHeaderSize + tableBytes;
  Bytes out;
  PutFileHeader(out, dataOffset + stride * pixels.height, dataOffset);
  PutInfoHeader(out, pixels.width, pixels.height, 8, static_cast<int>(table.size()));
  PutTable(out, table);
  for (int y = pixels.height - 1; y >= 0; --y) {
    const std::size_t rowStart = out.size();
    for (int x = 0; x < pixels.width; ++x) {
      PutU8(out, pixels.indices[static_cast<std::size_t>(y) * pixels.width + x]);
    }
    PadFrom(out, rowStart, kRowAlignment);
  }
  return out;
}

std::vector<std::uint8_t> EncodeIcon32(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const int side = image.width();
  const std::uint32_t size =
      kInfoHeaderSize + (RowStride(side, 32) + RowStride(side, 1)) * static_cast<std::uint32_t>(side);
  Bytes out;
  PutIconDirectory(out, side, 0, 32, size);
  PutInfoHeader(out, side, side * 2, 32, 0);
  for (int y = side - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < side; ++x) {
      PutU8(out, qBlue(row[x]));
      PutU8(out, qGreen(row[x]));
      PutU8(out, qRed(row[x]));
      PutU8(out, qAlpha(row[x]));
    }
  }
  PutMask(out, image, 1);
  return out;
}

std::vector<std::uint8_t> EncodeIcon8(const QImage& source, const ColourCube& cube) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const int side = image.width();
  const IndexedFrame pixels = ReduceToCube(image, cube);
  const std::vector<Rgb> table = CubeColours(cube, kTableEntries);
  const std::uint32_t size = kInfoHeaderSize + kTableEntries * 4 +
                             (RowStride(side, 8) + RowStride(side, 1)) * static_cast<std::uint32_t>(side);
  Bytes out;
  PutIconDirectory(out, side, kTableEntries, 8, size);
  PutInfoHeader(out, side, side * 2, 8, kTableEntries);
  PutTable(out, table);
  for (int y = side - 1; y >= 0; --y) {
    const std::size_t rowStart = out.size();
    for (int x = 0; x < side; ++x) PutU8(out, pixels.indices[static_cast<std::size_t>(y) * side + x]);
    PadFrom(out, rowStart, kRowAlignment);
  }
  PutMask(out, image, kMostlyTransparent);
  return out;
}

}  // namespace chatmock::bench
