#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace chatmock::pictures {

// Pixels with alpha (0xAARRGGBB, non-premultiplied) as they show over an
// opaque background colour (0xRRGGBB): opaque pixels, each channel mixed by
// the pixel's alpha and rounded. False, with `out` empty, when the memory
// for them cannot be had.
bool DrawOverBackground(std::span<const std::uint32_t> pixels, std::uint32_t backgroundRgb,
                        std::vector<std::uint32_t>& out) noexcept;

}  // namespace chatmock::pictures
