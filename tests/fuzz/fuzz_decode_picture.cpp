// Detection and every decoder, on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "pictures/decode/box_shrink.h"
#include "pictures/decode/decode.h"

namespace {
// Shrinks to a size taken from the picture's own, so uneven shares come up.
constexpr int kShrinkAcross = 3;
constexpr int kShrinkDown = 7;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace chatmock::pictures;
  const std::span<const std::uint8_t> bytes(data, size);
  DetectPictureKind(bytes);
  const std::optional<DecodedPicture> picture = DecodePicture(bytes);
  if (picture) {
    // A picture that breaks its own promises is as bad as a crash.
    const bool sane = picture->width > 0 && picture->height > 0 &&
                      picture->width <= kMaxPictureSide && picture->height <= kMaxPictureSide &&
                      picture->pixels.size() ==
                          static_cast<std::size_t>(picture->width) * picture->height;
    if (!sane) std::abort();
    const int width = picture->width / kShrinkAcross + 1, height = picture->height / kShrinkDown + 1;
    const std::vector<std::uint32_t> shrunk =
        ShrinkByAveraging(picture->pixels, picture->width, picture->height, width, height);
    if (shrunk.size() != static_cast<std::size_t>(width) * height) std::abort();
  }
  return 0;
}
