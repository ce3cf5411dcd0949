/*
 * Tests PCX decoding through DecodePicture, using files that MakePcx builds from a PcxPlan. A plan
 * holds the header window, bytes per line, the scan rows and an optional trailing palette.
 * Eight-bit pictures are checked against the palette or, without one, as grey, and one-bit
 * pictures are white for set bits. Raw run data shows runs crossing line ends, and a set of header
 * changes and short files must each yield no picture.
 */
#include <gtest/gtest.h>

#include <string>

#include "pictures/decode/decode.h"
#include "tests/decode/writers/pcx_writer.h"

namespace chatmock::pictures {
namespace {

using testing_support::Bytes;
using testing_support::MakePcx;
using testing_support::PcxPlan;

// Entry i is red (i * 7) % 256, green 255 - i and blue (i * 3) % 256, so entry 1 is 0x07FE03.
// There is no alpha, so the tests OR in 0xFF000000.
std::vector<std::uint32_t> Palette() {
  std::vector<std::uint32_t> palette;
  for (std::uint32_t i = 0; i < 256; ++i) palette.push_back(((i * 7) % 256) << 16 | (255 - i) << 8 | ((i * 3) % 256));
  return palette;
}

// 5 x 3 in a window that does not start at 0; one padding byte per line.
PcxPlan EightBitPlan() {
  PcxPlan plan;
  plan.xMin = 10;
  plan.xMax = 14;
  plan.yMin = 20;
  plan.yMax = 22;
  // The window is 14 - 10 + 1 = 5 pixels wide, so each 6-byte line ends in one byte that is never
  // shown.
  plan.bytesPerLine = 6;
  plan.rows = {{1, 1, 1, 200, 250, 0}, {7, 8, 9, 9, 9, 0}, {255, 254, 193, 192, 0, 0}};
  return plan;
}

// This uses EXPECT rather than ASSERT, because googletest's ASSERT macros work only in functions
// returning void. A failure returns an empty picture.
DecodedPicture DecodeOrFail(const Bytes& bytes, PictureKind kind) {
  std::optional<DecodedPicture> picture = DecodePicture(bytes);
  EXPECT_TRUE(picture.has_value());
  if (!picture) return DecodedPicture{};
  EXPECT_EQ(picture->kind, kind);
  return std::move(*picture);
}

TEST(PcxTest, EightBitsUseTheTrailingPalette) {
  PcxPlan plan = EightBitPlan();
  plan.palette = Palette();
  const DecodedPicture picture = DecodeOrFail(MakePcx(plan), PictureKind::Pcx8);
  ASSERT_EQ(picture.width, 5);
  ASSERT_EQ(picture.height, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      // Each pixel is the palette entry chosen by its stored byte. The padding byte at x = 5 is
      // never read.
      ASSERT_EQ(picture.pixels[y * 5 + x], 0xFF000000u | (*plan.palette)[plan.rows[y][x]]) << x << "," << y;
    }
  }
}

TEST(PcxTest, EightBitsWithoutPaletteAreGrey) {
  const PcxPlan plan = EightBitPlan();
  const DecodedPicture picture = DecodeOrFail(MakePcx(plan), PictureKind::Pcx8);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      const std::uint32_t grey = plan.rows[y][x];
      ASSERT_EQ(picture.pixels[y * 5 + x], 0xFF000000u | grey << 16 | grey << 8 | grey);
    }
  }
}

TEST(PcxTest, OneBitIsWhiteForSetBitsMostSignificantFirst) {
  PcxPlan plan;
  plan.version = 3;
  plan.bitsPerPixel = 1;
  // With xMin left at its default, xMax 10 gives 11 pixels. The first row's bits 1011 0000 011
  // read as X.XX.....XX, and the second row's bits 0000 0001 101 read as .......XX.X.
  plan.xMax = 10;  // 11 pixels: the second byte is used in part
  plan.yMax = 1;
  plan.bytesPerLine = 2;
  plan.rows = {{0b10110000, 0b01111111}, {0b00000001, 0b10100000}};
  const DecodedPicture picture = DecodeOrFail(MakePcx(plan), PictureKind::Pcx1);
  ASSERT_EQ(picture.width, 11);
  ASSERT_EQ(picture.height, 2);
  const std::string expected = "X.XX.....XX" ".......XX.X";
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(picture.pixels[i], expected[i] == 'X' ? 0xFFFFFFFFu : 0xFF000000u) << i;
  }
}

// Rebuilds the plan with no rows and no palette, then appends the given bytes unchanged, so the
// test controls the run encoding exactly. The initialiser follows PcxPlan's field order.
Bytes WithRawData(const PcxPlan& plan, const Bytes& data) {
  Bytes bytes = MakePcx(PcxPlan{plan.version, plan.bitsPerPixel, plan.planes, plan.xMin, plan.yMin,
                                plan.xMax, plan.yMax, plan.bytesPerLine, {}, std::nullopt});
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

TEST(PcxTest, RunsMayGoOnIntoTheNextLineAndByte192IsItself) {
  PcxPlan plan;
  plan.xMax = 3;
  plan.yMax = 1;
  plan.bytesPerLine = 4;
  // A run of six 5s spans both lines; 192 is not a run marker; 193 is a run of one.
  const DecodedPicture picture = DecodeOrFail(WithRawData(plan, {192, 0xC6, 5, 0xC1, 77}), PictureKind::Pcx8);
  // There are two lines of 4 pixels: 192, then 0xC6 repeats 5 six times across the line end, then
  // 0xC1 gives a single 77. With no palette the pixels are grey, so only the low byte is compared.
  const std::vector<std::uint32_t> expected = {192, 5, 5, 5, 5, 5, 5, 77};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(picture.pixels[i] & 0xFF, expected[i]) << i;
  }
}

struct RejectedCase {
  std::string name;
  std::function<void(PcxPlan&)> change;
};

class PcxRejectedTest : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(PcxRejectedTest, IsNoPicture) {
  PcxPlan plan = EightBitPlan();
  GetParam().change(plan);
  EXPECT_FALSE(DecodePicture(MakePcx(plan)).has_value());
}

// WindowTooWide is 16385 pixels wide with lines just long enough, so only the width is at fault.
// LinesShorterThanWidth gives 4 bytes per line for 5 pixels.
INSTANTIATE_TEST_SUITE_P(
    Headers, PcxRejectedTest,
    ::testing::Values(RejectedCase{"XEndBeforeStart", [](PcxPlan& s) { s.xMax = 9; }},
                      RejectedCase{"YEndBeforeStart", [](PcxPlan& s) { s.yMax = 19; }},
                      RejectedCase{"ThreePlanes", [](PcxPlan& s) { s.planes = 3; }},
                      RejectedCase{"NoPlanes", [](PcxPlan& s) { s.planes = 0; }},
                      RejectedCase{"LinesShorterThanWidth", [](PcxPlan& s) { s.bytesPerLine = 4; }},
                      RejectedCase{"DataRunsOut", [](PcxPlan& s) { s.rows.pop_back(); }},
                      RejectedCase{"WindowTooWide", [](PcxPlan& s) { s.xMin = 0; s.xMax = 16384; s.bytesPerLine = 16385; }}),
    [](const auto& info) { return info.param.name; });

TEST(PcxTest, OneBitWithFourPlanesIsNoPicture) {
  PcxPlan plan;
  plan.version = 3;
  plan.bitsPerPixel = 1;
  plan.planes = 4;
  plan.xMax = 7;
  plan.bytesPerLine = 1;
  // With four one-bit planes, each line is stored as four one-byte rows.
  plan.rows = {{1}, {2}, {3}, {4}};
  EXPECT_FALSE(DecodePicture(MakePcx(plan)).has_value());
}

TEST(PcxTest, HeaderOfExactly128BytesIsNoPicture) {
  Bytes bytes = MakePcx(EightBitPlan());
  // This keeps the header and drops all the scan data.
  bytes.resize(128);
  EXPECT_FALSE(DecodePicture(bytes).has_value());
  bytes.push_back(0);  // one data byte is not enough for 3 lines either
  EXPECT_FALSE(DecodePicture(bytes).has_value());
}

}  // namespace
}  // namespace chatmock::pictures
