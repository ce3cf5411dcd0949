/*
 * Shrinks a picture of four 8-bit channels by area averaging, in two passes. The first pass
 * shrinks every row across and keeps the source height, storing each channel with 8 fraction bits.
 * The second pass shrinks the columns of that result down to the final height and rounds back to 8
 * bits. SharesAlong computes the weights for each axis once as integer overlaps, so the sums are
 * exact and rounding happens only when dividing. When allocation fails, the result is empty.
 */
#include "pictures/decode/box_shrink.h"

#include <algorithm>
#include <cstddef>

#include "pictures/decode/when_allocation_fails.h"

namespace chatmock::pictures {
namespace {

constexpr int kChannels = 4;
constexpr int kChannelBits = 8;
constexpr std::uint32_t kChannelMask = 0xFF;
// The first pass keeps 8 fraction bits so the second does not round twice.
constexpr int kFractionBits = 8;

// Source pixel `index` and the share of it that falls into one destination
// pixel. Along an axis a destination pixel is `sourceSize` units long and a
// source pixel `destSize` units, so the shares of one destination pixel add
// up to `sourceSize`.
struct Share {
  int index;
  std::uint32_t weight;
};

// The shares of destination pixel i run from shares[first[i]] up to, but not including,
// shares[first[i+1]]; for every pixel their weights add up to `total`.
struct AxisShares {
  std::vector<Share> shares;
  std::vector<std::size_t> first;  // destSize + 1 offsets into `shares`
  std::uint32_t total = 0;         // weights per destination pixel
};

// Both axes are scaled to sourceSize*destSize units. For example, a source of 3 and a destination
// of 2 give 6 units: destination 0 covers [0,3), so it takes source 0 with weight 2 and source 1
// with weight 1; destination 1 covers [3,6), so it takes source 1 with weight 1 and source 2 with
// weight 2, each adding up to 3.
AxisShares SharesAlong(int sourceSize, int destSize) {
  AxisShares axis;
  axis.total = static_cast<std::uint32_t>(sourceSize);
  axis.first.reserve(static_cast<std::size_t>(destSize) + 1);
  const std::int64_t source = sourceSize, dest = destSize;
  for (std::int64_t i = 0; i < dest; ++i) {
    axis.first.push_back(axis.shares.size());
    const std::int64_t begin = i * source, end = (i + 1) * source;
    for (std::int64_t j = begin / dest; j * dest < end; ++j) {
      const std::int64_t overlap = std::min((j + 1) * dest, end) - std::max(j * dest, begin);
      if (overlap > 0) axis.shares.push_back({static_cast<int>(j), static_cast<std::uint32_t>(overlap)});
    }
  }
  axis.first.push_back(axis.shares.size());
  return axis;
}

std::uint32_t Channel(std::uint32_t pixel, int channel) {
  return (pixel >> (channel * kChannelBits)) & kChannelMask;
}

// Rows keep the source height; each pixel becomes kChannels fixed-point means.
std::vector<std::uint32_t> ShrinkRows(std::span<const std::uint32_t> source, int sourceWidth,
                                      int sourceHeight, const AxisShares& across, int width) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * sourceHeight * kChannels);
  // Adding half the divisor before dividing rounds to the nearest value instead of down.
  const std::uint64_t half = across.total / 2;
  for (int y = 0; y < sourceHeight; ++y) {
    const std::uint32_t* row = source.data() + static_cast<std::size_t>(y) * sourceWidth;
    std::uint32_t* to = out.data() + static_cast<std::size_t>(y) * width * kChannels;
    for (int x = 0; x < width; ++x) {
      std::uint64_t sums[kChannels] = {};
      for (std::size_t s = across.first[x]; s < across.first[x + 1]; ++s) {
        const Share& share = across.shares[s];
        for (int c = 0; c < kChannels; ++c) sums[c] += std::uint64_t{Channel(row[share.index], c)} * share.weight;
      }
      for (int c = 0; c < kChannels; ++c) {
        // Each value is round(sum*256/total). For example, weights 2 and 1 on channel values 255
        // and 0 give (510*256 + 1)/3 = 43520, which is 170 with 8 fraction bits.
        to[x * kChannels + c] = static_cast<std::uint32_t>(((sums[c] << kFractionBits) + half) / across.total);
      }
    }
  }
  return out;
}

std::vector<std::uint32_t> ShrinkColumns(const std::vector<std::uint32_t>& rows, int width,
                                         const AxisShares& down, int height) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
  // Dividing by total*256 removes both this pass's weights and the fraction bits the row pass
  // kept.
  const std::uint64_t divisor = std::uint64_t{down.total} << kFractionBits;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint64_t sums[kChannels] = {};
      for (std::size_t s = down.first[y]; s < down.first[y + 1]; ++s) {
        const Share& share = down.shares[s];
        const std::uint32_t* from =
            rows.data() + (static_cast<std::size_t>(share.index) * width + x) * kChannels;
        for (int c = 0; c < kChannels; ++c) sums[c] += std::uint64_t{from[c]} * share.weight;
      }
      std::uint32_t pixel = 0;
      for (int c = 0; c < kChannels; ++c) {
        // Each channel's mean is rounded to the nearest value and held within 8 bits before it is
        // put back into its byte.
        const auto mean = static_cast<std::uint32_t>((sums[c] + divisor / 2) / divisor);
        pixel |= std::min(mean, kChannelMask) << (c * kChannelBits);
      }
      out[static_cast<std::size_t>(y) * width + x] = pixel;
    }
  }
  return out;
}

}  // namespace

std::vector<std::uint32_t> ShrinkByAveraging(std::span<const std::uint32_t> source, int sourceWidth,
                                             int sourceHeight, int width, int height) noexcept {
  // Refuses a zero or negative size, any enlarging, and a source with fewer pixels than its stated
  // sides.
  if (width < 1 || height < 1 || width > sourceWidth || height > sourceHeight ||
      source.size() < static_cast<std::size_t>(sourceWidth) * static_cast<std::size_t>(sourceHeight)) {
    return {};
  }
  return OrWhenAllocationFails(std::vector<std::uint32_t>{}, [&] {
    // The rows pass comes first; its buffer holds width*sourceHeight*4 values and is freed when
    // the columns pass returns.
    const std::vector<std::uint32_t> rows =
        ShrinkRows(source, sourceWidth, sourceHeight, SharesAlong(sourceWidth, width), width);
    return ShrinkColumns(rows, width, SharesAlong(sourceHeight, height), height);
  });
}

}  // namespace chatmock::pictures
