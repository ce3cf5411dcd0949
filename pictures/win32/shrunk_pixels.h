#pragma once
// A picture shrunk by averaging, kept for the size and the version of the
// pixels it was made from. Wine's HALFTONE stretching filters between
// neighbouring pixels instead of averaging all that fall into a drawn pixel,
// which turns a fine pattern into bands; the core's averaging does not, and
// HALFTONE is left only the sides that grow (or nothing, at the shrunk size).

#include <cstdint>
#include <span>
#include <vector>

#include "pictures/placement.h"

namespace chatmock {

class ShrunkPixels {
 public:
  // The pixels shrunk to `size` (each side at most the picture's); empty
  // when they cannot be made. `version` changes whenever the pixels do.
  std::span<const std::uint32_t> For(std::span<const std::uint32_t> pixels, PictureSize picture,
                                     PictureSize size, std::uint64_t version);
  void Forget() { shrunk_.clear(); }

 private:
  std::vector<std::uint32_t> shrunk_;
  PictureSize size_{};
  std::uint64_t version_ = 0;
};

}  // namespace chatmock
