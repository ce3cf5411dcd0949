/*
 * Identifies a picture format from its first bytes and gives the bytes to that format's decoder.
 * For most formats detection compares a fixed signature; for icon and cursor directories and for
 * PCX it checks a few header fields. The tests run in a fixed order and the first match wins.
 * DecodePicture runs detection and then decoding, turning a failed allocation into nullopt so that
 * it can stay noexcept.
 */
#include "pictures/decode/decode.h"

#include <array>

#include "pictures/decode/byte_reader.h"
#include "pictures/decode/format_decoders.h"
#include "pictures/decode/when_allocation_fails.h"

namespace chatmock::pictures {
namespace {

// Six bytes are what the icon directory test reads and how long each GIF signature is; shorter
// input is never detected.
constexpr std::size_t kMinDetectableBytes = 6;
constexpr std::uint16_t kIconDirectoryType = 1;
constexpr std::uint16_t kCursorDirectoryType = 2;
constexpr std::uint8_t kPcxManufacturer = 0x0A;
constexpr std::uint8_t kPcxRunLengthEncoding = 0x01;
constexpr std::uint8_t kPcx8HighestVersion = 5;
constexpr std::uint8_t kPcx1Version = 3;

constexpr std::array<std::uint8_t, 2> kBmpMagic = {'B', 'M'};
constexpr std::array<std::uint8_t, 2> kJpegMagic = {0xFF, 0xD8};
constexpr std::array<std::uint8_t, 6> kGif87Magic = {'G', 'I', 'F', '8', '7', 'a'};
constexpr std::array<std::uint8_t, 6> kGif89Magic = {'G', 'I', 'F', '8', '9', 'a'};
constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Reads three 16-bit fields: a reserved field that must be 0, the type (1 for an icon, 2 for a
// cursor) and the image count, which must not be 0.
std::optional<PictureKind> DetectIconDirectory(std::span<const std::uint8_t> bytes) {
  ByteReader reader(bytes);
  const std::uint16_t reserved = reader.U16();
  const std::uint16_t type = reader.U16();
  const std::uint16_t count = reader.U16();
  if (!reader.Ok() || reserved != 0 || count == 0) return std::nullopt;
  if (type == kIconDirectoryType) return PictureKind::Icon;
  if (type == kCursorDirectoryType) return PictureKind::Cursor;
  return std::nullopt;
}

// Needs the PCX manufacturer byte and run-length encoding. 8 bits per pixel is accepted for any
// version up to 5, but 1 bit per pixel only for version 3.
std::optional<PictureKind> DetectPcx(std::span<const std::uint8_t> bytes) {
  ByteReader reader(bytes);
  const std::uint8_t manufacturer = reader.U8();
  const std::uint8_t version = reader.U8();
  const std::uint8_t encoding = reader.U8();
  const std::uint8_t bitsPerPixel = reader.U8();
  if (!reader.Ok() || manufacturer != kPcxManufacturer || encoding != kPcxRunLengthEncoding) {
    return std::nullopt;
  }
  if (version <= kPcx8HighestVersion && bitsPerPixel == 8) return PictureKind::Pcx8;
  if (version == kPcx1Version && bitsPerPixel == 1) return PictureKind::Pcx1;
  return std::nullopt;
}

// Icon and cursor share one decoder, and so do both PCX kinds; the kind is passed on so the
// decoder knows which it has.
std::optional<DecodedPicture> DecodeAs(PictureKind kind, std::span<const std::uint8_t> bytes,
                                       std::size_t maxPixelBytes) {
  switch (kind) {
    case PictureKind::Jpeg: return DecodeJpeg(bytes, maxPixelBytes);
    case PictureKind::Bmp: return DecodeBmp(bytes, maxPixelBytes);
    case PictureKind::Icon:
    case PictureKind::Cursor: return DecodeIcon(bytes, kind, maxPixelBytes);
    case PictureKind::Gif: return DecodeGifStill(bytes, maxPixelBytes);
    case PictureKind::Pcx8:
    case PictureKind::Pcx1: return DecodePcx(bytes, kind, maxPixelBytes);
    case PictureKind::Png: return DecodePng(bytes, maxPixelBytes);
  }
  // Reached only for a value outside the named kinds.
  return std::nullopt;
}

}  // namespace

// The first match wins: bytes that start with "BM" are always taken as BMP, even when they would
// also pass a later test.
std::optional<PictureKind> DetectPictureKind(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kMinDetectableBytes) return std::nullopt;
  const ByteReader start(bytes);
  if (start.StartsWith(kBmpMagic)) return PictureKind::Bmp;
  if (start.StartsWith(kJpegMagic)) return PictureKind::Jpeg;
  if (auto icon = DetectIconDirectory(bytes)) return icon;
  if (start.StartsWith(kGif87Magic) || start.StartsWith(kGif89Magic)) return PictureKind::Gif;
  if (auto pcx = DetectPcx(bytes)) return pcx;
  // Tested last, so that every older format keeps the bytes it had.
  if (start.StartsWith(kPngSignature)) return PictureKind::Png;
  return std::nullopt;
}

std::optional<DecodedPicture> DecodePicture(std::span<const std::uint8_t> bytes,
                                            std::size_t maxPixelBytes) noexcept {
  const std::optional<PictureKind> kind = DetectPictureKind(bytes);
  if (!kind) return std::nullopt;
  // The fallback is written as an optional picture so that it and the lambda's result share one
  // type.
  return OrWhenAllocationFails<std::optional<DecodedPicture>>(
      std::nullopt, [&] { return DecodeAs(*kind, bytes, maxPixelBytes); });
}

}  // namespace chatmock::pictures
