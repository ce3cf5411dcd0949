#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Shrinking by averaging ("halftone"): each destination pixel is the mean of
// the source pixels that fall into it, each weighted by how much of it falls
// there. A fine pattern becomes its mean colour instead of the bands that
// sampling a few pixels per destination pixel leaves.
namespace chatmock::pictures {

// `source` holds sourceWidth*sourceHeight pixels of four 8-bit channels,
// top row first; all four channels are averaged alike, so pixels with alpha
// must be premultiplied. The result has width*height pixels. Each side of
// the result must be between 1 and the source's side (no enlarging);
// otherwise the result is empty. It is empty too when the memory for it
// cannot be had; the caller then draws the picture unshrunk.
std::vector<std::uint32_t> ShrinkByAveraging(std::span<const std::uint32_t> source, int sourceWidth,
                                             int sourceHeight, int width, int height) noexcept;

}  // namespace chatmock::pictures
