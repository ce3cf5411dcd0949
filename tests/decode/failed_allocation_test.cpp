// A picture whose memory cannot be had is no picture, and the caller goes
// on: no failed allocation leaves the decoders, the animation or the
// shrinking. The program's operator new is told to refuse the large
// allocations, so no case takes much memory.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pictures/decode/box_shrink.h"
#include "pictures/decode/decode.h"
#include "pictures/decode/gif_animation.h"
#include "pictures/decode/over_background.h"
#include "pictures/decode/picture_size.h"
#include "pictures/decode/png_writer.h"
#include "tests/decode/sized_pictures.h"
#include "tests/support/failing_allocations.h"

namespace chatmock::pictures {
namespace {

using testing_support::AllocationsFailAbove;
using testing_support::Bytes;

// A picture of 256 x 256 needs 256 KiB of pixels; everything else these
// files ask for stays well below the limit.
constexpr int kSide = 256;
constexpr std::size_t kLargestAllocation = 128 * 1024;

using Pixels = std::vector<std::uint32_t>;

Pixels Gradient(int width, int height) {
  Pixels pixels(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0x80000000u | static_cast<std::uint32_t>(i);
  return pixels;
}

Bytes GradientPng(int width, int height) {
  return EncodePng(Gradient(width, height), width, height, PngAlpha::Keep).value_or(Bytes{});
}

// Whether the work gives its result.
struct WorkCase {
  std::string name;
  std::function<bool()> gives;
};

class FailedAllocationTest : public ::testing::TestWithParam<WorkCase> {};

TEST_P(FailedAllocationTest, GivesNothingWhenTheMemoryCannotBeHadAndAgainOnceItCan) {
  ASSERT_TRUE(GetParam().gives());
  bool gave = true;
  {
    const AllocationsFailAbove shortage(kLargestAllocation);
    gave = GetParam().gives();
  }
  EXPECT_FALSE(gave);
  EXPECT_TRUE(GetParam().gives());
}

// Everything a case works on is made beforehand, outside the shortage.
WorkCase Decoding(std::string format, Bytes (*write)(int, int)) {
  const Bytes bytes = write(kSide, kSide);
  return {"Decode" + format, [bytes] { return DecodePicture(bytes).has_value(); }};
}

WorkCase AnimationCanvas() {
  const Bytes bytes = testing_support::GifScreen(kSide, kSide);
  return {"GifAnimationCanvas", [bytes] { return GifAnimation::Parse(bytes).has_value(); }};
}

WorkCase Shrinking() {
  const Pixels pixels = Gradient(kSide, kSide);
  return {"ShrinkByAveraging", [pixels] { return !ShrinkByAveraging(pixels, kSide, kSide, 64, 64).empty(); }};
}

WorkCase MixingOverBackground() {
  const Pixels pixels = Gradient(kSide, kSide);
  return {"DrawOverBackground", [pixels] {
            Pixels mixed;
            return DrawOverBackground(pixels, 0xFFFFFF, mixed) && mixed.size() == pixels.size();
          }};
}

INSTANTIATE_TEST_SUITE_P(
    Work, FailedAllocationTest,
    ::testing::Values(Decoding("Bmp", testing_support::OneBitBmp), Decoding("Png", GradientPng),
                      Decoding("Jpeg", testing_support::GreyJpeg), Decoding("Gif", testing_support::GifScreen),
                      Decoding("Icon", testing_support::OneBitIcon), Decoding("Pcx", testing_support::OneBitPcx),
                      AnimationCanvas(), Shrinking(), MixingOverBackground()),
    [](const auto& info) { return info.param.name; });

// An image whose memory cannot be had is left out: the canvas stays as it
// was, the image keeps its delay, and the next image draws as usual.
TEST(FailedAllocationTest, AnimationLeavesOutTheImageAndGoesOn) {
  std::optional<GifAnimation> animation = GifAnimation::Parse(testing_support::TwoImageGif(kSide, kSide));
  ASSERT_TRUE(animation.has_value());
  int delay = 0;
  {
    const AllocationsFailAbove shortage(1024);  // below one image's indices
    delay = animation->Advance();
  }
  EXPECT_EQ(delay, 70);
  EXPECT_EQ(animation->NextImage(), 1);
  EXPECT_EQ(animation->Canvas().front(), kOpaqueWhite);
  EXPECT_EQ(animation->Advance(), 80);
  EXPECT_EQ(animation->Canvas().front(), 0xFF00FF00u);
}

}  // namespace
}  // namespace chatmock::pictures
