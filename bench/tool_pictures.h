#pragma once
// The large pictures the decode-picture tool is timed on, against djpeg and
// gif2rgb: a 3000 x 2000 photo-like JPEG and a 2000 x 1500 still GIF.

#include <cstdint>
#include <vector>

namespace chatmock::bench {

inline constexpr int kLargeJpegWidth = 3000;
inline constexpr int kLargeJpegHeight = 2000;
inline constexpr int kLargeGifWidth = 2000;
inline constexpr int kLargeGifHeight = 1500;

// The chat frame scaled up with a fine grain over it, as a camera leaves;
// baseline, 4:2:0, written by Qt's libjpeg writer. Empty if Qt cannot write JPEG.
std::vector<std::uint8_t> MakeLargeJpeg();

// The show figure scaled up, reduced to the 252-colour cube with ordered
// dithering and written by giflib's encoder: one image, no loop block.
std::vector<std::uint8_t> MakeLargeGif();

}  // namespace chatmock::bench
