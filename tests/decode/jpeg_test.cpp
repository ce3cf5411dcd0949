/*
 * Tests the JPEG decoder in two ways: DecodePicture, which returns a whole picture of packed
 * 32-bit pixels, and DecodeJpegRows, which streams rows into a JpegRowSink in bands. Fixture files
 * are compared with reference PPM pixels within a small per-channel tolerance. Files built by
 * EncodeJpeg check the side limit, how CMYK inks are shown and the RGB channel order, and
 * SetFrameSize patches a header so that it claims a larger frame. RecordingSink logs every Begin,
 * LendBand and TakeBand call, so the streaming tests can check call order, band counts and that
 * the joined rows equal the whole decoding's pixels. It can also refuse the size, stop early or
 * lend bad bands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "pictures/decode/decode.h"
#include "pictures/decode/jpeg_rows.h"
#include "tests/decode/fixture_files.h"
#include "tests/decode/writers/jpeg_writer.h"

namespace chatmock::pictures {
namespace {

using testing_support::ParsePpm;
using testing_support::ReadFixture;

// ImageMagick decodes with the same libjpeg; a little slack covers another
// rounding in its colour conversion.
constexpr int kTolerance = 2;

// Returns the largest absolute difference between matching bytes of two packed pixels, alpha
// included. For example, 0xFF102030 against 0xFF121F30 gives the byte differences 0, 1, 2 and 0,
// so the result is 2.
int ChannelDistance(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  // The shifts 0, 8, 16 and 24 reach each of the four bytes in turn.
  for (int shift = 0; shift <= 24; shift += 8) {
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                     static_cast<int>((b >> shift) & 0xFF)));
  }
  return worst;
}

// The parameter is a fixture base name, and both name.jpg and name.ppm are read for it.
class JpegFixtureTest : public ::testing::TestWithParam<std::string> {};

TEST_P(JpegFixtureTest, MatchesImageMagicksPixels) {
  const std::string name = GetParam();
  const testing_support::RgbPicture expected = ParsePpm(ReadFixture(name + ".ppm"));
  // Without this check, an empty or unparsed reference would leave the loop below nothing to
  // compare, and the test would pass.
  ASSERT_GT(expected.width, 0);
  const std::optional<DecodedPicture> picture = DecodePicture(ReadFixture(name + ".jpg"));
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->kind, PictureKind::Jpeg);
  EXPECT_FALSE(picture->hasMask);
  // These are ASSERTs rather than EXPECTs, so that the loop never indexes a decoded picture of
  // another size past its end.
  ASSERT_EQ(picture->width, expected.width);
  ASSERT_EQ(picture->height, expected.height);
  int worst = 0;
  for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
    worst = std::max(worst, ChannelDistance(picture->pixels[i], expected.pixels[i]));
  }
  // This is one worst-case figure over every pixel and channel, so a single bad byte anywhere
  // fails the test.
  EXPECT_LE(worst, kTolerance);  // alpha is in the comparison too: it must be 0xFF
}

// Each name needs both a .jpg and a .ppm fixture.
INSTANTIATE_TEST_SUITE_P(Fixtures, JpegFixtureTest,
                         ::testing::Values("photo", "grey", "cmyk", "progressive"));

TEST(JpegTest, GreyscaleHasEqualChannels) {
  const std::optional<DecodedPicture> picture = DecodePicture(ReadFixture("grey.jpg"));
  ASSERT_TRUE(picture.has_value());
  for (std::uint32_t pixel : picture->pixels) {
    // Red and green are each compared with blue, so all three channels must be equal.
    ASSERT_EQ((pixel >> 16) & 0xFF, pixel & 0xFF);
    ASSERT_EQ((pixel >> 8) & 0xFF, pixel & 0xFF);
  }
}

// Cutting the file in half drops part of the scan, and the decoder must give no picture rather
// than a partial one.
TEST(JpegTest, TruncatedFileIsNoPicture) {
  std::vector<std::uint8_t> bytes = ReadFixture("photo.jpg");
  bytes.resize(bytes.size() / 2);
  EXPECT_FALSE(DecodePicture(bytes).has_value());
}

TEST(JpegTest, HeaderOnlyIsNoPicture) {
  std::vector<std::uint8_t> bytes = ReadFixture("photo.jpg");
  bytes.resize(300);  // tables, but not all of the scan
  EXPECT_FALSE(DecodePicture(bytes).has_value());
}

// Finds the start-of-frame marker and writes new dimensions into it.
void SetFrameSize(std::vector<std::uint8_t>& bytes, unsigned width, unsigned height) {
  // The scan starts at index 2 to skip the start-of-image marker. The bound i + 9 < size keeps
  // every write up to i + 8 inside the vector. Only the 0xC0 and 0xC2 start-of-frame markers are
  // matched.
  for (std::size_t i = 2; i + 9 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
      // After the two marker bytes come a two-byte length and a one-byte precision. Height sits at
      // i + 5..6 and width at i + 7..8, both big-endian.
      bytes[i + 5] = static_cast<std::uint8_t>(height >> 8);
      bytes[i + 6] = static_cast<std::uint8_t>(height);
      bytes[i + 7] = static_cast<std::uint8_t>(width >> 8);
      bytes[i + 8] = static_cast<std::uint8_t>(width);
      return;
    }
  }
  // FAIL records the failure and returns from this function, which is allowed only because the
  // function returns void.
  FAIL() << "no frame marker";
}

struct SizeCase {
  unsigned width;
  unsigned height;
};

class JpegSizeLimitTest : public ::testing::TestWithParam<SizeCase> {};

// The header alone must be enough to refuse: the scan data of a small file
// cannot fill such a picture, and it must not be allocated first.
TEST_P(JpegSizeLimitTest, OversizedFrameIsNoPicture) {
  std::vector<std::uint8_t> bytes = ReadFixture("progressive.jpg");
  // Only the frame header changes, and the scan data still describes the fixture's own small
  // picture.
  SetFrameSize(bytes, GetParam().width, GetParam().height);
  EXPECT_FALSE(DecodePicture(bytes).has_value());
}

// 16385 is one past 16384 on either side. A 9000 x 9000 frame has each side within that limit, but
// its 81,000,000 pixels exceed 16384 x 4096 = 67,108,864. 65535 is the largest value a two-byte
// header field holds.
INSTANTIATE_TEST_SUITE_P(Sizes, JpegSizeLimitTest,
                         ::testing::Values(SizeCase{16385, 8}, SizeCase{8, 16385},
                                           SizeCase{9000, 9000}, SizeCase{65535, 65535}));

using testing_support::EncodeJpeg;
using testing_support::JpegLayout;

// Gives every sample the value 128, whatever the position or channel.
std::uint8_t Flat(int, int, int) { return 128; }

struct WideCase {
  int width;
  int height;
  bool decodes;
};

class JpegSideLimitTest : public ::testing::TestWithParam<WideCase> {};

TEST_P(JpegSideLimitTest, SideAboveLimitIsNoPictureEvenWhenComplete) {
  const auto [width, height, decodes] = GetParam();
  const std::optional<DecodedPicture> picture =
      DecodePicture(EncodeJpeg(width, height, JpegLayout::Grey, Flat));
  // A picture must exist exactly when the case expects one, and its width is compared only then.
  ASSERT_EQ(picture.has_value(), decodes);
  if (decodes) {
    EXPECT_EQ(picture->width, width);
  }
}

// The scan here is complete, so 16384 passes while 16385 on either side is refused by the limit
// alone.
INSTANTIATE_TEST_SUITE_P(Sides, JpegSideLimitTest,
                         ::testing::Values(WideCase{16384, 8, true}, WideCase{16385, 8, false},
                                           WideCase{8, 16385, false}));

struct InkCase {
  std::string name;
  JpegLayout layout;
  // The name is used as the test name suffix. The rgb field is the expected colour without alpha,
  // and the test ORs in 0xFF000000.
  std::array<std::uint8_t, 4> stored;  // C, M, Y, K as written into the file
  std::uint32_t rgb;
};

class JpegInkTest : public ::testing::TestWithParam<InkCase> {};

// Adobe's files hold 255 - ink; files without the Adobe marker hold the ink.
TEST_P(JpegInkTest, ShowsTheColourOfTheInk) {
  const InkCase& ink = GetParam();
  const std::optional<DecodedPicture> picture = DecodePicture(
      EncodeJpeg(16, 16, ink.layout, [&](int, int, int c) { return ink.stored[c]; }));
  ASSERT_TRUE(picture.has_value());
  // Index 8 * 16 + 8 is pixel (8, 8), near the centre of the 16 x 16 picture. The expected alpha
  // is 0xFF, so the decoded pixel must also be opaque.
  EXPECT_LE(ChannelDistance(picture->pixels[8 * 16 + 8], 0xFF000000u | ink.rgb), kTolerance);
}

// Following the comment above the test: AdobeRed stores {255, 0, 0, 255}, which is the ink C 0, M
// 255, Y 255, K 0 that PlainRed stores directly. AdobeHalfBlack stores K 128, which is ink 127,
// and 255 - 127 = 128 = 0x80 on each channel. AdobeCyanOnGrey is full cyan ink with that same K,
// so red is 0 while green and blue keep 0x80.
INSTANTIATE_TEST_SUITE_P(
    Inks, JpegInkTest,
    ::testing::Values(InkCase{"AdobeRed", JpegLayout::CmykAdobe, {255, 0, 0, 255}, 0xFF0000},
                      InkCase{"PlainRed", JpegLayout::CmykPlain, {0, 255, 255, 0}, 0xFF0000},
                      InkCase{"AdobeHalfBlack", JpegLayout::CmykAdobe, {255, 255, 255, 128}, 0x808080},
                      InkCase{"PlainHalfBlack", JpegLayout::CmykPlain, {0, 0, 0, 127}, 0x808080},
                      InkCase{"AdobeCyanOnGrey", JpegLayout::CmykAdobe, {0, 255, 255, 128}, 0x008080}),
    [](const auto& info) { return info.param.name; });

TEST(JpegTest, RgbFromLibjpegRoundTrips) {
  // Red is x * 8 and green is y * 8, so column or row 31 gives 248. Blue is a flat 200.
  auto sample = [](int x, int y, int c) { return static_cast<std::uint8_t>(c == 0 ? x * 8 : c == 1 ? y * 8 : 200); };
  const std::optional<DecodedPicture> picture =
      DecodePicture(EncodeJpeg(32, 32, JpegLayout::Rgb, sample));
  ASSERT_TRUE(picture.has_value());
  // Red grows to the right and green downwards, so a swapped channel order
  // or a flipped picture shows in these two corners.
  const std::uint32_t corner = picture->pixels[31 * 32 + 31];
  EXPECT_NEAR(static_cast<int>((corner >> 16) & 0xFF), 248, 6);
  EXPECT_NEAR(static_cast<int>((corner >> 8) & 0xFF), 248, 6);
  EXPECT_NEAR(static_cast<int>(corner & 0xFF), 200, 6);
  EXPECT_EQ(corner >> 24, 0xFFu);
  // Index 31 is (31, 0), so red is 248 while green stays near 0.
  const std::uint32_t topRight = picture->pixels[31];
  EXPECT_NEAR(static_cast<int>((topRight >> 16) & 0xFF), 248, 6);
  EXPECT_NEAR(static_cast<int>((topRight >> 8) & 0xFF), 0, 6);
}

// Lends a band of its own of at most `bandRows` rows, filled with a poison
// byte so rows the decoder skips show, and keeps every row it takes.
class RecordingSink final : public JpegRowSink {
 public:
  // bandRows caps how many rows each lend offers.
  RecordingSink(JpegPixelLayout layout, int bandRows) : layout_(layout), bandRows_(bandRows) {}

  // The width stored here sizes RowBytes, so Begin must come before any lend. Returning
  // acceptBegin lets a test refuse the picture's size.
  bool Begin(int width, int height) override {
    ++begins;
    this->width = width;
    this->height = height;
    return acceptBegin;
  }
  // Each lend must start where the last band ended. With bands of 7 over 29 rows, the lends are 7,
  // 7, 7, 7 and then 1. The band is refilled with kPoison every time.
  JpegBand LendBand(int firstRow, int rowsLeft) override {
    ++lends;
    EXPECT_EQ(firstRow, nextRow_);
    lent_ = std::min(bandRows_, rowsLeft);
    band_.assign(static_cast<std::size_t>(lent_) * RowBytes(), kPoison);
    // An override receives the fresh buffer and may return any band at all, but lent_ still holds
    // the honest row count that TakeBand checks against.
    if (lendOverride) return lendOverride(band_.data(), rowsLeft);
    return {band_.data(), lent_};
  }
  // The decoder must return exactly the rows it was lent. Those rows are copied out of band_
  // before the next lend reassigns it.
  bool TakeBand(int firstRow, int rows) override {
    EXPECT_EQ(firstRow, nextRow_);
    EXPECT_EQ(rows, lent_);
    bytes.insert(bytes.end(), band_.begin(), band_.begin() + static_cast<std::ptrdiff_t>(rows * RowBytes()));
    nextRow_ += rows;
    ++bands;
    // The default stopAfterBands of -1 is never reached by a count that starts at 1, so by default
    // the sink never stops the decoding.
    return bands != stopAfterBands;
  }

  // This is the fill value for each fresh band, so any row the decoder leaves unwritten keeps it
  // and breaks the comparison with ExpectedRows.
  static constexpr std::uint8_t kPoison = 0xA5;
  int begins = 0;
  int lends = 0;
  int bands = 0;
  int width = 0;
  int height = 0;
  bool acceptBegin = true;
  int stopAfterBands = -1;
  // When this is empty, LendBand lends honestly.
  std::function<JpegBand(std::uint8_t*, int)> lendOverride;
  // This holds every taken row, joined in the order the bands arrived.
  std::vector<std::uint8_t> bytes;

 private:
  // Gives width times the layout's bytes per pixel, and is zero until Begin has set the width.
  std::size_t RowBytes() const { return static_cast<std::size_t>(width) * JpegBytesPerPixel(layout_); }

  JpegPixelLayout layout_;
  int bandRows_;
  // This is the row the next lend and the next take must both start at.
  int nextRow_ = 0;
  int lent_ = 0;
  // This is the only memory the sink lends. It is reassigned on each lend, so the decoder must not
  // keep using an earlier band.
  std::vector<std::uint8_t> band_;
};

// The bytes a sink of `layout` should end up with for the whole picture.
std::vector<std::uint8_t> ExpectedRows(const DecodedPicture& picture, JpegPixelLayout layout) {
  std::vector<std::uint8_t> bytes;
  // For Bgra, the raw memory bytes of the 32-bit pixels are copied, which are B, G, R, A on a
  // little-endian host.
  if (layout == JpegPixelLayout::Bgra) {
    bytes.resize(picture.pixels.size() * sizeof(std::uint32_t));
    std::memcpy(bytes.data(), picture.pixels.data(), bytes.size());
    return bytes;
  }
  // For Rgb, each pixel gives three bytes (red, green, blue) and alpha is dropped. For example,
  // 0xFF123456 becomes 12 34 56.
  for (std::uint32_t pixel : picture.pixels) {
    for (int shift : {16, 8, 0}) bytes.push_back(static_cast<std::uint8_t>(pixel >> shift));
  }
  return bytes;
}

// The value changes with x, y and channel, so misplaced rows or channels show up, and the cast
// wraps the sum into 0..255. For example, (1, 2, 0) gives 7 + 26 = 33.
std::uint8_t Pattern(int x, int y, int c) { return static_cast<std::uint8_t>(x * 7 + y * 13 + c * 71); }

struct StreamCase {
  std::string name;
  // The bytes are built only when a test asks for them.
  std::function<std::vector<std::uint8_t>()> bytes;
};

// Lets googletest print a case by its name instead of dumping its function object.
void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name; }

class JpegRowsTest : public ::testing::TestWithParam<StreamCase> {};

// Whatever the band size and layout, the rows are the whole picture's, in
// order, each written once; odd sizes leave a short last band.
TEST_P(JpegRowsTest, BandsHoldTheWholePicturesRows) {
  const std::vector<std::uint8_t> bytes = GetParam().bytes();
  const std::optional<DecodedPicture> whole = DecodePicture(bytes);
  ASSERT_TRUE(whole.has_value());
  for (JpegPixelLayout layout : {JpegPixelLayout::Bgra, JpegPixelLayout::Rgb}) {
    for (int bandRows : {1, 7, INT_MAX}) {
      SCOPED_TRACE("layout " + std::to_string(static_cast<int>(layout)) + ", bands of " +
                   std::to_string(bandRows));
      // INT_MAX is clamped to the height, which means a single band. A height of 29 with bands of
      // 7 gives (29 + 6) / 7 = 5 bands, and the last one holds 1 row.
      const int rowsPerBand = std::min(bandRows, whole->height);
      RecordingSink sink(layout, bandRows);
      ASSERT_TRUE(DecodeJpegRows(bytes, kNoPixelByteLimit, layout, sink));
      EXPECT_EQ(sink.begins, 1);
      EXPECT_EQ(sink.width, whole->width);
      EXPECT_EQ(sink.height, whole->height);
      EXPECT_EQ(sink.bands, (whole->height + rowsPerBand - 1) / rowsPerBand);
      // Comparing each byte against the whole decoding also catches any poison bytes left in a
      // row.
      EXPECT_TRUE(sink.bytes == ExpectedRows(*whole, layout));
    }
  }
}

// The odd sizes leave short last bands with bands of 7: 29 rows end in a band of 1, 41 rows in a
// band of 6 and 11 rows in a band of 4.
INSTANTIATE_TEST_SUITE_P(
    Pictures, JpegRowsTest,
    ::testing::Values(
        StreamCase{"Photo", [] { return ReadFixture("photo.jpg"); }},
        StreamCase{"Grey", [] { return ReadFixture("grey.jpg"); }},
        StreamCase{"Cmyk", [] { return ReadFixture("cmyk.jpg"); }},
        StreamCase{"Progressive", [] { return ReadFixture("progressive.jpg"); }},
        StreamCase{"OddRgb", [] { return EncodeJpeg(37, 29, JpegLayout::Rgb, Pattern); }},
        StreamCase{"OddGrey", [] { return EncodeJpeg(23, 41, JpegLayout::Grey, Pattern); }},
        StreamCase{"OddAdobeInk", [] { return EncodeJpeg(19, 11, JpegLayout::CmykAdobe, Pattern); }}),
    [](const auto& info) { return info.param.name; });

TEST(JpegRowsTest, RefusesWhatTheWholeDecodingRefuses) {
  std::vector<std::uint8_t> truncated = ReadFixture("photo.jpg");
  truncated.resize(truncated.size() / 2);
  std::vector<std::uint8_t> headerOnly = ReadFixture("photo.jpg");
  headerOnly.resize(300);
  std::vector<std::uint8_t> tooWide = ReadFixture("progressive.jpg");
  SetFrameSize(tooWide, 16385, 8);
  for (const std::vector<std::uint8_t>* bytes : {&truncated, &headerOnly, &tooWide}) {
    // This first confirms that the whole decoding refuses the input, so the streaming result has
    // something to match.
    ASSERT_FALSE(DecodePicture(*bytes).has_value());
    for (JpegPixelLayout layout : {JpegPixelLayout::Bgra, JpegPixelLayout::Rgb}) {
      RecordingSink sink(layout, 4);
      EXPECT_FALSE(DecodeJpegRows(*bytes, kNoPixelByteLimit, layout, sink));
    }
  }
}

// The bound is on the whole picture's 4-byte pixels in either layout, and
// a refused picture reaches no sink.
TEST(JpegRowsTest, ByteBoundIsTheWholePicturesAtTheExactByte) {
  const std::vector<std::uint8_t> bytes = ReadFixture("photo.jpg");  // 48 x 32
  // This is 48 * 32 * 4 = 6144 bytes, the same for the Rgb layout even though that layout delivers
  // 3 bytes per pixel.
  constexpr std::size_t kPictureBytes = 48 * 32 * 4;
  for (JpegPixelLayout layout : {JpegPixelLayout::Bgra, JpegPixelLayout::Rgb}) {
    RecordingSink under(layout, 4);
    // A limit of 6143, one byte short, is refused.
    EXPECT_FALSE(DecodeJpegRows(bytes, kPictureBytes - 1, layout, under));
    EXPECT_EQ(under.begins, 0);
    RecordingSink exact(layout, 4);
    EXPECT_TRUE(DecodeJpegRows(bytes, kPictureBytes, layout, exact));
  }
}

TEST(JpegRowsTest, SinkThatSaysStopEndsTheDecoding) {
  const std::vector<std::uint8_t> bytes = ReadFixture("photo.jpg");  // 32 rows
  RecordingSink refusesSize(JpegPixelLayout::Rgb, 4);
  refusesSize.acceptBegin = false;
  EXPECT_FALSE(DecodeJpegRows(bytes, kNoPixelByteLimit, JpegPixelLayout::Rgb, refusesSize));
  // Refusing in Begin means no band is ever lent.
  EXPECT_EQ(refusesSize.lends, 0);

  RecordingSink stopsAfterTwo(JpegPixelLayout::Rgb, 4);
  // Bands of 4 rows over 32 rows would make 8 bands. Returning false on the second take must end
  // the decoding before a third lend.
  stopsAfterTwo.stopAfterBands = 2;
  EXPECT_FALSE(DecodeJpegRows(bytes, kNoPixelByteLimit, JpegPixelLayout::Rgb, stopsAfterTwo));
  EXPECT_EQ(stopsAfterTwo.bands, 2);
  EXPECT_EQ(stopsAfterTwo.lends, 2);
}

struct BadLendCase {
  std::string name;
  std::function<JpegBand(std::uint8_t*, int)> lend;
};

void PrintTo(const BadLendCase& c, std::ostream* out) { *out << c.name; }

class JpegBadLendTest : public ::testing::TestWithParam<BadLendCase> {};

// A band that is no memory, or holds more rows than are left, is never
// written to: the decoding ends there.
TEST_P(JpegBadLendTest, EndsTheDecodingBeforeAnyRowIsWritten) {
  // With INT_MAX band rows, the first lend asks for all 32 rows, and the override then replaces
  // that band.
  RecordingSink sink(JpegPixelLayout::Bgra, INT_MAX);
  sink.lendOverride = GetParam().lend;
  EXPECT_FALSE(DecodeJpegRows(ReadFixture("photo.jpg"), kNoPixelByteLimit, JpegPixelLayout::Bgra, sink));
  // No TakeBand happened, so nothing was written back through the sink.
  EXPECT_EQ(sink.bands, 0);
}

// The cases are a null pointer with the right row count, zero rows, a negative row count, and one
// row more than remain.
INSTANTIATE_TEST_SUITE_P(
    Lends, JpegBadLendTest,
    ::testing::Values(
        BadLendCase{"NoMemory", [](std::uint8_t*, int rowsLeft) { return JpegBand{nullptr, rowsLeft}; }},
        BadLendCase{"NoRows", [](std::uint8_t* data, int) { return JpegBand{data, 0}; }},
        BadLendCase{"NegativeRows", [](std::uint8_t* data, int) { return JpegBand{data, -1}; }},
        BadLendCase{"MoreRowsThanLeft", [](std::uint8_t* data, int rowsLeft) { return JpegBand{data, rowsLeft + 1}; }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace chatmock::pictures
