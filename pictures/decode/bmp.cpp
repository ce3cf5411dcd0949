/*
 * Decodes a BMP file. The 14-byte file header gives where the pixel rows start, and the shared DIB
 * helpers read the info header and the palette. The rows are then read into a picture that starts
 * opaque black. Any failed read or check gives nullopt, and the size checks come before the pixels
 * are allocated.
 */
#include "pictures/decode/byte_reader.h"
#include "pictures/decode/dib.h"
#include "pictures/decode/format_decoders.h"
#include "pictures/decode/picture_size.h"

namespace chatmock::pictures {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kMagicBytes = 2;
constexpr std::size_t kPaletteEntryBytes = 4;

struct BmpFileHeader {
  std::uint32_t dataOffset = 0;
};

std::optional<BmpFileHeader> ReadFileHeader(ByteReader& reader) {
  reader.Skip(kMagicBytes);  // "BM", checked by detection
  reader.U32();    // file size: often wrong, never needed
  reader.U32();    // reserved
  BmpFileHeader header;
  header.dataOffset = reader.U32();
  if (!reader.Ok()) return std::nullopt;
  return header;
}

}  // namespace

std::optional<DecodedPicture> DecodeBmp(std::span<const std::uint8_t> bytes, std::size_t maxPixelBytes) {
  ByteReader reader(bytes);
  const std::optional<BmpFileHeader> file = ReadFileHeader(reader);
  if (!file) return std::nullopt;
  const std::optional<DibHeader> header = ReadDibHeader(reader);
  if (!header || !IsAllowedPictureSize(header->width, header->height)) return std::nullopt;
  const std::optional<DibPalette> palette = ReadDibPalette(reader, *header);
  if (!palette) return std::nullopt;

  // Pixel data may not begin inside the headers or the palette. For example, a 40-byte header with
  // 256 entries ends at 14 + 40 + 1024 = 1078, so any smaller offset is refused and a larger one
  // is seeked to.
  const std::uint64_t paletteEnd =
      kFileHeaderSize + std::uint64_t{header->headerSize} +
      DibPaletteEntries(*header) * kPaletteEntryBytes;
  if (file->dataOffset < paletteEnd || !reader.Seek(file->dataOffset)) return std::nullopt;
  // Refuse before allocating when the rows cannot all be there.
  const std::int64_t stride = DibRowStride(header->width, header->bitsPerPixel);
  if (static_cast<std::uint64_t>(stride * header->height) > reader.Remaining()) {
    return std::nullopt;
  }

  std::optional<DecodedPicture> picture =
      MakePicture(PictureKind::Bmp, header->width, header->height, kOpaqueBlack, maxPixelBytes);
  if (!picture) return std::nullopt;
  // Rows are read for the header's height straight into the picture's pixels; a failure drops the
  // whole picture instead of returning part of it.
  if (!ReadDibRows(reader, *header, header->height, *palette, false, picture->pixels.data())) {
    return std::nullopt;
  }
  return picture;
}

}  // namespace chatmock::pictures
