/*
 * Caches one averaged shrink of a picture and redoes it only when the pixel version or the target
 * size changes.
 */
#include "pictures/win32/shrunk_pixels.h"

#include "pictures/decode/box_shrink.h"

namespace chatmock {

std::span<const std::uint32_t> ShrunkPixels::For(std::span<const std::uint32_t> pixels, PictureSize picture,
                                                  PictureSize size, std::uint64_t version) {
  // An empty cache never counts as current, so a failed shrink, or a call after Forget, is tried
  // again.
  const bool current = !shrunk_.empty() && version_ == version && size_.width == size.width &&
                       size_.height == size.height;
  if (!current) {
    shrunk_ = pictures::ShrinkByAveraging(pixels, picture.width, picture.height, size.width, size.height);
    size_ = size;
    version_ = version;
  }
  return shrunk_;
}

}  // namespace chatmock
