#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "pictures/decode/decoded_picture.h"

// One entry point per picture format. Each takes the whole file and returns
// no picture for anything it cannot show; none of them throws.
namespace chatmock::pictures {

// A picture whose pixels would need more than `maxPixelBytes` is none too;
// it is refused before its buffer is allocated.
std::optional<DecodedPicture> DecodeJpeg(std::span<const std::uint8_t> bytes, std::size_t maxPixelBytes);
std::optional<DecodedPicture> DecodeBmp(std::span<const std::uint8_t> bytes, std::size_t maxPixelBytes);
std::optional<DecodedPicture> DecodeIcon(std::span<const std::uint8_t> bytes, PictureKind kind,
                                         std::size_t maxPixelBytes);
std::optional<DecodedPicture> DecodeGifStill(std::span<const std::uint8_t> bytes, std::size_t maxPixelBytes);
std::optional<DecodedPicture> DecodePcx(std::span<const std::uint8_t> bytes, PictureKind kind,
                                        std::size_t maxPixelBytes);
// Every colour type and bit depth, interlaced or not, as 8-bit RGBA.
std::optional<DecodedPicture> DecodePng(std::span<const std::uint8_t> bytes, std::size_t maxPixelBytes);

}  // namespace chatmock::pictures
