/*
 * Flattens pixels with alpha onto an opaque background colour. DrawOverBackground first sizes the
 * output through OrWhenAllocationFails, then passes each pixel through OverBackground.
 * OverBackground keeps fully opaque pixels as they are, takes the background for fully transparent
 * ones, and otherwise mixes each colour channel with MixChannel.
 */
#include "pictures/decode/over_background.h"

#include "pictures/decode/picture_size.h"
#include "pictures/decode/when_allocation_fails.h"

namespace chatmock::pictures {
namespace {

constexpr std::uint32_t kFull = 0xFF;

std::uint32_t MixChannel(std::uint32_t pixel, std::uint32_t background, std::uint32_t alpha, int shift) {
  const std::uint32_t front = (pixel >> shift) & kFull;
  const std::uint32_t back = (background >> shift) & kFull;
  // A rounded weighted mix: front 200, back 100 and alpha 128 give (25600 + 12700 + 127) / 255 =
  // 150.
  return ((front * alpha + back * (kFull - alpha) + kFull / 2) / kFull) << shift;
}

std::uint32_t OverBackground(std::uint32_t pixel, std::uint32_t background) {
  const std::uint32_t alpha = pixel >> kAlphaShift;
  if (alpha == kFull) return pixel;
  if (alpha == 0) return kOpaqueBlack | (background & kRgbBits);
  return kOpaqueBlack | MixChannel(pixel, background, alpha, 16) | MixChannel(pixel, background, alpha, 8) |
         MixChannel(pixel, background, alpha, 0);
}

}  // namespace

bool DrawOverBackground(std::span<const std::uint32_t> pixels, std::uint32_t backgroundRgb,
                        std::vector<std::uint32_t>& out) noexcept {
  const bool sized = OrWhenAllocationFails(false, [&] {
    out.resize(pixels.size());
    return true;
  });
  // Clearing on failure means a false result never comes with leftover pixels from an earlier
  // call.
  if (!sized) {
    out.clear();
    return false;
  }
  for (std::size_t i = 0; i < pixels.size(); ++i) out[i] = OverBackground(pixels[i], backgroundRgb);
  return true;
}

}  // namespace chatmock::pictures
