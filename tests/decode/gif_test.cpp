/*
 * Checks still GIF decoding through DecodePicture, using pictures built by MakeGif from plans of
 * screen size, colour tables and frames. Results are compared pixel by pixel against the plan:
 * inside the first frame each index maps through its table and is made opaque, and outside it the
 * pixel is white. Cases cover ImageMagick fixtures, LZW streams that fill the code table,
 * interlacing at every small height, table choice, screen and image size rules, cut image data,
 * and damaged headers that must give no picture.
 */
#include <gtest/gtest.h>

#include <string>

#include "pictures/decode/decode.h"
#include "tests/decode/fixture_files.h"
#include "tests/decode/pattern_picture.h"
#include "tests/decode/writers/gif_writer.h"

namespace chatmock::pictures {
namespace {

using testing_support::Bytes;
using testing_support::GifFramePlan;
using testing_support::GifPlan;
using testing_support::MakeGif;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

// Colours differ from entry to entry, each channel following its own formula, so an index mixed up
// with another shows as a wrong colour.
std::vector<std::uint32_t> Table(std::size_t entries) {
  std::vector<std::uint32_t> table;
  for (std::size_t i = 0; i < entries; ++i) {
    table.push_back(static_cast<std::uint32_t>(((i * 97) % 256) << 16 | ((i * 13 + 40) % 256) << 8 | ((255 - i) % 256)));
  }
  return table;
}

// The index pattern repeats modulo `colours`, so every index stays inside a table of that size;
// `seed` shifts the pattern.
std::vector<std::uint8_t> Indices(int width, int height, int colours, int seed = 0) {
  std::vector<std::uint8_t> indices;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) indices.push_back(static_cast<std::uint8_t>((x * 5 + y * 3 + seed) % colours));
  }
  return indices;
}

// The frame keeps its default offset and has no local table or control block; callers change these
// fields afterwards.
GifFramePlan Frame(int width, int height, int colours, int seed = 0) {
  GifFramePlan frame;
  frame.width = width;
  frame.height = height;
  frame.indices = Indices(width, height, colours, seed);
  return frame;
}

// After a failed expectation this returns an empty picture, so the caller's loops see zero size
// and the test ends without reading missing pixels.
DecodedPicture DecodeOrFail(const Bytes& bytes) {
  std::optional<DecodedPicture> picture = DecodePicture(bytes);
  EXPECT_TRUE(picture.has_value());
  if (!picture) return DecodedPicture{};
  EXPECT_EQ(picture->kind, PictureKind::Gif);
  EXPECT_FALSE(picture->hasMask);
  return std::move(*picture);
}

// The frame's offset is ignored, since the still decoder draws the first image at the top left;
// pixels past its right or bottom edge must be white.
void ExpectFrameAtTopLeft(const DecodedPicture& picture, const GifFramePlan& frame,
                          const std::vector<std::uint32_t>& table) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const bool inside = x < frame.width && y < frame.height;
      const std::uint32_t expected =
          inside ? (kBlack | table[frame.indices[y * frame.width + x]]) : kWhite;
      ASSERT_EQ(picture.pixels[y * picture.width + x], expected) << x << "," << y;
    }
  }
}

class GifFixtureTest : public ::testing::TestWithParam<std::string> {};

// ImageMagick's LZW coder, clearing the table when it fills up.
TEST_P(GifFixtureTest, HoldsThePattern) {
  // Each fixture must hold the shared pattern from pattern_picture.h at every pixel, both plain
  // and interlaced.
  const DecodedPicture picture = DecodeOrFail(testing_support::ReadFixture(GetParam()));
  ASSERT_GT(picture.width, 0);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      ASSERT_EQ(picture.pixels[y * picture.width + x], testing_support::PatternColour(testing_support::PatternIndex(x, y)))
          << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ImageMagick, GifFixtureTest,
                         ::testing::Values("pattern.gif", "pattern-interlaced.gif"));

struct LzwCase {
  std::string name;
  int width;
  int height;
  int colours;
  bool clearWhenFull;
};

class GifLzwTest : public ::testing::TestWithParam<LzwCase> {};

TEST_P(GifLzwTest, DecodesWhatWasCoded) {
  const LzwCase& c = GetParam();
  GifPlan plan{c.width, c.height, Table(c.colours), {Frame(c.width, c.height, c.colours)}};
  // Pseudo-random indices defeat the coder so the table fills.
  std::uint32_t state = 12345;
  for (std::uint8_t& index : plan.frames[0].indices) {
    // Linear congruential step; the higher bits of the state are used because its low bits cycle
    // quickly.
    state = state * 1103515245u + 12345u;
    index = static_cast<std::uint8_t>((state >> 16) % c.colours);
  }
  // With false the coder keeps its full table and goes on writing codes at the widest size, so the
  // decoder must not grow the code width past it.
  plan.clearWhenFull = c.clearWhenFull;
  ExpectFrameAtTopLeft(DecodeOrFail(MakeGif(plan)), plan.frames[0], plan.globalTable);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, GifLzwTest,
    ::testing::Values(LzwCase{"TwoColours", 37, 11, 2, true}, LzwCase{"FourColours", 64, 64, 4, true},
                      LzwCase{"FullTableCleared", 120, 100, 256, true},
                      LzwCase{"FullTableKeptAtTwelveBits", 120, 100, 256, false},
                      LzwCase{"FullTableKeptSmallCodes", 200, 200, 16, false},
                      LzwCase{"OnePixel", 1, 1, 2, true}),
    [](const auto& info) { return info.param.name; });

class GifInterlaceTest : public ::testing::TestWithParam<int> {};

// Heights up to 9 cover every pass being empty or ending early.
TEST_P(GifInterlaceTest, RowsComeBackInPlace) {
  const int height = GetParam();
  GifPlan plan{5, height, Table(16), {Frame(5, height, 16)}};
  for (int y = 0; y < height; ++y) {
    // Every row is filled with its own row number as the index, so a row put back in the wrong
    // place shows the wrong colour.
    for (int x = 0; x < 5; ++x) plan.frames[0].indices[y * 5 + x] = static_cast<std::uint8_t>(y);
  }
  plan.frames[0].interlaced = true;
  ExpectFrameAtTopLeft(DecodeOrFail(MakeGif(plan)), plan.frames[0], plan.globalTable);
}

// Range's end is exclusive: heights 1 to 9.
INSTANTIATE_TEST_SUITE_P(Heights, GifInterlaceTest, ::testing::Range(1, 10));

TEST(GifStillTest, LocalTableOverridesGlobalTable) {
  GifPlan plan{6, 4, Table(8), {Frame(6, 4, 8)}};
  std::vector<std::uint32_t> local = Table(8);
  // XOR flips the green and blue bytes, so every local colour differs from its global twin and a
  // lookup in the wrong table fails.
  for (std::uint32_t& colour : local) colour ^= 0x00FFFF;
  plan.frames[0].localTable = local;
  ExpectFrameAtTopLeft(DecodeOrFail(MakeGif(plan)), plan.frames[0], local);
}

TEST(GifStillTest, ImageSmallerThanScreenIsDrawnTopLeftOnWhiteIgnoringItsOffset) {
  GifPlan plan{9, 7, Table(4), {Frame(4, 3, 4)}};
  // The offset is written into the descriptor, but the expectation below still puts the image at
  // (0, 0).
  plan.frames[0].left = 3;
  plan.frames[0].top = 2;
  const DecodedPicture picture = DecodeOrFail(MakeGif(plan));
  ASSERT_EQ(picture.width, 9);
  ASSERT_EQ(picture.height, 7);
  ExpectFrameAtTopLeft(picture, plan.frames[0], plan.globalTable);
}

TEST(GifStillTest, ImageLargerThanScreenIsCut) {
  // The 5 x 4 image is larger than the 3 x 2 screen; the check walks only the picture's 3 x 2
  // pixels, which must be the image's top left corner.
  GifPlan plan{3, 2, Table(4), {Frame(5, 4, 4)}};
  const DecodedPicture picture = DecodeOrFail(MakeGif(plan));
  ASSERT_EQ(picture.width, 3);
  ASSERT_EQ(picture.height, 2);
  ExpectFrameAtTopLeft(picture, plan.frames[0], plan.globalTable);
}

TEST(GifStillTest, TransparentIndexShowsItsPaletteColour) {
  GifPlan plan{4, 4, Table(4), {Frame(4, 4, 4)}};
  // The third field makes index 2 transparent; a still picture still shows that index's table
  // colour rather than leaving it out.
  plan.frames[0].control = testing_support::GifControl{10, 0, 2};
  ExpectFrameAtTopLeft(DecodeOrFail(MakeGif(plan)), plan.frames[0], plan.globalTable);
}

struct ZeroScreenCase {
  int width;
  int height;
};

class GifZeroScreenTest : public ::testing::TestWithParam<ZeroScreenCase> {};

TEST_P(GifZeroScreenTest, TakesTheFirstImagesSize) {
  // A zero screen width or height, either one alone or both, makes the picture take the image's 5
  // x 3.
  GifPlan plan{GetParam().width, GetParam().height, Table(4), {Frame(5, 3, 4)}};
  const DecodedPicture picture = DecodeOrFail(MakeGif(plan));
  EXPECT_EQ(picture.width, 5);
  EXPECT_EQ(picture.height, 3);
}

INSTANTIATE_TEST_SUITE_P(Screens, GifZeroScreenTest,
                         ::testing::Values(ZeroScreenCase{0, 0}, ZeroScreenCase{0, 9}, ZeroScreenCase{9, 0}));

TEST(GifStillTest, NoColourTableGivesAGreyRamp) {
  // An empty global table and no local one: index i comes out as opaque grey with i in each
  // channel.
  GifPlan plan{4, 4, {}, {Frame(4, 4, 4)}};
  const DecodedPicture picture = DecodeOrFail(MakeGif(plan));
  for (int i = 0; i < 16; ++i) {
    const std::uint32_t grey = plan.frames[0].indices[i];
    ASSERT_EQ(picture.pixels[i], kBlack | grey << 16 | grey << 8 | grey);
  }
}

TEST(GifStillTest, IndexPastTheTableIsBlack) {
  // Indices 2 and 3 fall past a 2-entry table and must decode as opaque black rather than read
  // past it.
  GifPlan plan{4, 1, Table(2), {Frame(4, 1, 4)}};  // indices 0..3, table of 2
  plan.frames[0].indices = {0, 1, 2, 3};
  const DecodedPicture picture = DecodeOrFail(MakeGif(plan));
  EXPECT_EQ(picture.pixels[0], kBlack | plan.globalTable[0]);
  EXPECT_EQ(picture.pixels[1], kBlack | plan.globalTable[1]);
  EXPECT_EQ(picture.pixels[2], kBlack);
  EXPECT_EQ(picture.pixels[3], kBlack);
}

// Replaces the first image's data with its first `keep` bytes, properly
// terminated, as a server that cut the stream short might.
Bytes CutLzwData(const GifPlan& plan, std::size_t keep) {
  // The plan's header and descriptor are written with no pixels and no trailer, so the tail of
  // `out` is only the empty image's data.
  GifPlan headerOnlyPlan = plan;
  headerOnlyPlan.frames[0].indices.clear();
  headerOnlyPlan.trailer = false;
  Bytes out = MakeGif(headerOnlyPlan);
  // The LZW code size byte stays; only the sub-blocks after it go.
  out.resize(out.size() - 4);  // the empty image's data: size byte, two code bytes, terminator
  const int codeSize = 4;
  // Code size 4 fits the 16-colour tables of the plans this helper gets.
  const Bytes codes = testing_support::EncodeGifLzw(plan.frames[0].indices, codeSize, true);
  // All kept bytes go in one sub-block, so `keep` must fit its size byte; the test checks this
  // with ASSERT_LE.
  out.push_back(static_cast<std::uint8_t>(keep));
  out.insert(out.end(), codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(keep));
  out.push_back(0);
  out.push_back(0x3B);
  return out;
}

// Like a cut BMP, a first image whose data ends before its last pixel is no
// picture, whether the codes stop early or the file itself ends.
constexpr std::size_t kAllCodes = SIZE_MAX;
// Both are markers no real byte count reaches; the test replaces them with the full encoded
// length, or that length less kLastCodeBytesLeftOut.
constexpr std::size_t kAllButTheLastCodes = SIZE_MAX - 1;  // the bottom rows go missing
constexpr std::size_t kLastCodeBytesLeftOut = 8;

struct CutCase {
  std::string name;
  int screenHeight;         // below the image's 16 rows: the cut part is off the screen
  std::size_t keep;         // code bytes kept
  bool fileEndsThere;       // no terminator and no trailer after them
  bool picture;
};

class GifCutFirstImageTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(GifCutFirstImageTest, IsNoPicture) {
  const CutCase& c = GetParam();
  // Indices become 1..15, so no pixel holds index 0 and a pixel the decoder leaves at 0 cannot
  // pass as correct.
  GifPlan plan{16, c.screenHeight, Table(16), {Frame(16, 16, 16)}};
  for (std::uint8_t& index : plan.frames[0].indices) index = static_cast<std::uint8_t>(1 + index % 15);
  // Encoding the same indices here gives the byte count CutLzwData will slice from.
  const std::size_t allCodes = testing_support::EncodeGifLzw(plan.frames[0].indices, 4, true).size();
  ASSERT_LE(allCodes, 255u);  // one sub-block
  std::size_t keep = c.keep;
  if (keep == kAllCodes) keep = allCodes;
  if (keep == kAllButTheLastCodes) keep = allCodes - kLastCodeBytesLeftOut;
  Bytes bytes = CutLzwData(plan, keep);
  // Drops the sub-block terminator and the trailer, so the file ends right after the last kept
  // code byte.
  if (c.fileEndsThere) bytes.resize(bytes.size() - 2);
  const std::optional<DecodedPicture> picture = DecodePicture(bytes);
  EXPECT_EQ(picture.has_value(), c.picture);
  // Only when a picture is expected is every one of its pixels checked against the plan.
  if (picture) ExpectFrameAtTopLeft(*picture, plan.frames[0], plan.globalTable);
}

// CutRowsBelowTheScreen shows that a first image missing rows is refused even when the 4-row
// screen would never show them.
INSTANTIATE_TEST_SUITE_P(
    Cuts, GifCutFirstImageTest,
    ::testing::Values(CutCase{"Whole", 16, kAllCodes, false, true},
                      CutCase{"WholeWithoutTerminator", 16, kAllCodes, true, true},
                      CutCase{"CodesStopEarly", 16, 40, false, false},
                      CutCase{"FileEndsInsideData", 16, 40, true, false},
                      CutCase{"FirstCodeOnly", 16, 1, false, false},
                      CutCase{"CutRowsBelowTheScreen", 4, kAllButTheLastCodes, false, false}),
    [](const auto& info) { return info.param.name; });

// Each case damages a good 4 x 4 file in place.
struct BrokenCase {
  std::string name;
  std::function<void(Bytes&)> damage;
};

class GifBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

// The unchanged file is a valid picture, so any refusal comes from the single damaged field.
TEST_P(GifBrokenTest, IsNoPicture) {
  GifPlan plan{4, 4, Table(4), {Frame(4, 4, 4)}};
  Bytes bytes = MakeGif(plan);
  GetParam().damage(bytes);
  EXPECT_FALSE(DecodePicture(bytes).has_value());
}

// Layout: 6 signature, 7 screen, 12 table (4 entries), then the image
// descriptor at 25: introducer, left, top, width, height, packed, code size.
INSTANTIATE_TEST_SUITE_P(
    Damage, GifBrokenTest,
    ::testing::Values(BrokenCase{"ScreenCutShort", [](Bytes& b) { b.resize(10); }},
                      BrokenCase{"GlobalTableCutShort", [](Bytes& b) { b.resize(20); }},
                      BrokenCase{"NoImage", [](Bytes& b) { b.resize(25); b.push_back(0x3B); }},
                      BrokenCase{"DescriptorCutShort", [](Bytes& b) { b.resize(30); }},
                      BrokenCase{"ZeroWidthImage", [](Bytes& b) { b[30] = 0; b[31] = 0; }},
                      BrokenCase{"CodeSizeOne", [](Bytes& b) { b[35] = 1; }},
                      BrokenCase{"CodeSizeNine", [](Bytes& b) { b[35] = 9; }},
                      BrokenCase{"OversizedScreen", [](Bytes& b) { b[6] = 0x01; b[7] = 0x41; b[8] = 1; }},
                      BrokenCase{"OversizedImage", [](Bytes& b) { b[30] = 0xFF; b[31] = 0xFF; b[32] = 0xFF; b[33] = 0xFF; }},
                      BrokenCase{"UnknownBlockBeforeImage", [](Bytes& b) { b[25] = 0x99; }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace chatmock::pictures
