// Pixels with alpha laid over a background colour, as the Windows picture
// box draws a PNG's alpha.
#include <gtest/gtest.h>

#include <vector>

#include "pictures/decode/over_background.h"

namespace chatmock::pictures {
namespace {

// pixel carries alpha in its top byte. The top byte of background is not used. shown is the
// expected opaque result.
struct MixCase {
  const char* label;
  std::uint32_t pixel;
  std::uint32_t background;
  std::uint32_t shown;
};

class OverBackgroundTest : public ::testing::TestWithParam<MixCase> {};

TEST_P(OverBackgroundTest, MixesByAlpha) {
  std::vector<std::uint32_t> out;
  const std::uint32_t pixel = GetParam().pixel;
  // The single pixel is passed as a one-element span built from its address.
  DrawOverBackground({&pixel, 1}, GetParam().background, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], GetParam().shown);
}

// In HalfRedOverBlue, alpha 0x80 = 128 gives red 255 x 128 / 255 = 128 and blue 255 x 127 / 255 =
// 127, which is 0xFF80007F. QuarterWhiteOverBlack gives 0x40 on each channel.
INSTANTIATE_TEST_SUITE_P(
    Pixels, OverBackgroundTest,
    ::testing::Values(MixCase{"Opaque", 0xFF123456u, 0x0000FFu, 0xFF123456u},
                      MixCase{"ClearShowsTheBackground", 0x00123456u, 0x0000FFu, 0xFF0000FFu},
                      MixCase{"HalfRedOverBlue", 0x80FF0000u, 0x0000FFu, 0xFF80007Fu},
                      MixCase{"QuarterWhiteOverBlack", 0x40FFFFFFu, 0x000000u, 0xFF404040u},
                      MixCase{"BackgroundsHighByteIgnored", 0x00000000u, 0xAB102030u, 0xFF102030u}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(OverBackgroundTest, FillsTheOutputToTheInputsSize) {
  const std::vector<std::uint32_t> pixels(7, 0x80FFFFFFu);
  // out starts with 100 entries but must end with exactly 7, so earlier contents are not kept.
  std::vector<std::uint32_t> out(100, 0);
  DrawOverBackground(pixels, 0, out);
  EXPECT_EQ(out, std::vector<std::uint32_t>(7, 0xFF808080u));
}

}  // namespace
}  // namespace chatmock::pictures
