#include "pictures/decode/box_shrink.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace chatmock::pictures {
namespace {

using Pixels = std::vector<std::uint32_t>;

std::uint32_t Grey(std::uint32_t level) { return 0xFF000000u | level << 16 | level << 8 | level; }

Pixels Checkerboard(int width, int height) {
  Pixels pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back((x + y) % 2 ? Grey(255) : Grey(0));
  }
  return pixels;
}

int Channel(std::uint32_t pixel, int channel) { return static_cast<int>((pixel >> (8 * channel)) & 0xFF); }

// One pixel of black and one of white everywhere: shrunk into the avatar
// box, every pixel is the same grey; sampling a few pixels instead gives
// bands from black to white.
TEST(BoxShrinkTest, CheckerboardBecomesAnEvenGrey) {
  const Pixels shrunk = ShrinkByAveraging(Checkerboard(500, 500), 500, 500, 64, 63);
  ASSERT_EQ(shrunk.size(), 64u * 63u);
  int lowest = 255, highest = 0;
  for (std::uint32_t pixel : shrunk) {
    for (int c = 0; c < 3; ++c) {
      lowest = std::min(lowest, Channel(pixel, c));
      highest = std::max(highest, Channel(pixel, c));
    }
    ASSERT_EQ(pixel >> 24, 0xFFu);
  }
  EXPECT_GE(lowest, 124);
  EXPECT_LE(highest, 131);
}

struct ShrinkCase {
  std::string name;
  int sourceWidth;
  int sourceHeight;
  Pixels source;
  int width;
  int height;
  Pixels expected;
};

class BoxShrinkCaseTest : public ::testing::TestWithParam<ShrinkCase> {};

TEST_P(BoxShrinkCaseTest, AveragesTheSharesOfEachPixel) {
  const ShrinkCase& c = GetParam();
  EXPECT_EQ(ShrinkByAveraging(c.source, c.sourceWidth, c.sourceHeight, c.width, c.height), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxShrinkCaseTest,
    ::testing::Values(
        // Whole blocks: plain means, each channel (alpha too) on its own.
        ShrinkCase{"HalvedBothWays", 4, 2,
                   {0x00000000, 0x04080C10, 0x10203040, 0x14283C50,
                    0x08101820, 0x0C141C24, 0x00000000, 0x04080C10},
                   2, 1, {0x060B1015, 0x0A141E28}},
        // Three into two: each side gets one whole pixel and half the middle.
        ShrinkCase{"ThreeIntoTwo", 3, 1, {Grey(0), Grey(90), Grey(180)}, 2, 1, {Grey(30), Grey(150)}},
        ShrinkCase{"ColumnIntoOne", 1, 3, {Grey(30), Grey(60), Grey(90)}, 1, 1, {Grey(60)}},
        ShrinkCase{"SameSizeIsUnchanged", 2, 1, {0xFF123456, 0x80ABCDEF}, 2, 1, {0xFF123456, 0x80ABCDEF}},
        ShrinkCase{"FlatStaysFlat", 7, 5, Pixels(35, 0xFF3366CC), 3, 2, Pixels(6, 0xFF3366CC)},
        ShrinkCase{"EnlargingIsRefused", 2, 2, Pixels(4, 0xFF000000), 3, 2, {}},
        ShrinkCase{"EmptySideIsRefused", 2, 2, Pixels(4, 0xFF000000), 0, 2, {}},
        ShrinkCase{"TooFewSourcePixelsIsRefused", 3, 3, Pixels(4, 0xFF000000), 1, 1, {}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace chatmock::pictures
