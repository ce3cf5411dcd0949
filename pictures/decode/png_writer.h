#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Pixels to the bytes of a PNG file, for saving and copying what the program
// shows. No platform code: both programs hand it their own pixels.
namespace chatmock::pictures {

enum class PngAlpha {
  Drop,  // the alpha byte is ignored and the file has none (colour type RGB)
  Keep,  // the file has an alpha channel (colour type RGBA), non-premultiplied
};

// `pixels` holds width*height 0xAARRGGBB values, row-major, top row first.
// No bytes when the size is not allowed, the buffer is too small, or the
// encoder fails.
std::optional<std::vector<std::uint8_t>> EncodePng(std::span<const std::uint32_t> pixels, int width,
                                                   int height, PngAlpha alpha);

}  // namespace chatmock::pictures
