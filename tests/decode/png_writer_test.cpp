// The PNG writer: what it writes reads back as the same pixels through our
// decoder and through libpng's own simplified reading.
#include <gtest/gtest.h>

#include <png.h>

#include <vector>

#include "pictures/decode/decode.h"
#include "pictures/decode/picture_size.h"
#include "pictures/decode/png_writer.h"

namespace chatmock::pictures {
namespace {

// Alpha runs (41x + 7y) mod 256, so many levels of transparency appear, with 0 at (0,0); red,
// green and blue come from 5x, 9y and x XOR y. Pixel (1,0) is 0x29050001.
std::vector<std::uint32_t> Pattern(int width, int height) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t alpha = static_cast<std::uint32_t>((x * 41 + y * 7) & 0xFF);
      pixels.push_back(alpha << 24 | static_cast<std::uint32_t>(x * 5 & 0xFF) << 16 |
                       static_cast<std::uint32_t>(y * 9 & 0xFF) << 8 | static_cast<std::uint32_t>((x ^ y) & 0xFF));
    }
  }
  return pixels;
}

// The Drop cases expect the decoder to return each pattern pixel with the bits of kOpaqueBlack
// ORed in.
std::uint32_t Opaque(std::uint32_t pixel) { return pixel | kOpaqueBlack; }

struct LibpngImage {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
  std::vector<std::uint32_t> pixels;
};

// When libpng refuses the file at either step, the result is empty with zero size, so the caller's
// width checks fail.
LibpngImage ReadByLibpng(const std::vector<std::uint8_t>& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  LibpngImage result;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return result;
  // This is read before the format is overwritten below, because only the format taken from the
  // file tells whether the file stores alpha; BGRA always carries alpha.
  result.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_BGRA;
  result.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, result.pixels.data(), 0, nullptr)) return {};
  result.width = static_cast<int>(image.width);
  result.height = static_cast<int>(image.height);
  return result;
}

struct RoundTripCase {
  const char* name;
  int width;
  int height;
  PngAlpha alpha;
};

class PngWriterRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(PngWriterRoundTripTest, ReadsBackAsWritten) {
  const RoundTripCase& c = GetParam();
  const std::vector<std::uint32_t> pixels = Pattern(c.width, c.height);
  const std::optional<std::vector<std::uint8_t>> file = EncodePng(pixels, c.width, c.height, c.alpha);
  ASSERT_TRUE(file.has_value());
  std::vector<std::uint32_t> expected = pixels;
  // With Drop the file holds no alpha, so every pixel must come back opaque.
  if (c.alpha == PngAlpha::Drop) {
    for (std::uint32_t& pixel : expected) pixel = Opaque(pixel);
  }

  const std::optional<DecodedPicture> ours = DecodePicture(*file);
  ASSERT_TRUE(ours.has_value());
  EXPECT_EQ(ours->kind, PictureKind::Png);
  EXPECT_EQ(ours->width, c.width);
  EXPECT_EQ(ours->height, c.height);
  // Our decoder must match every pixel exactly, even the colour of fully clear ones.
  EXPECT_EQ(ours->pixels, expected);

  const LibpngImage theirs = ReadByLibpng(*file);
  EXPECT_EQ(theirs.width, c.width);
  EXPECT_EQ(theirs.height, c.height);
  // Keep must give the file an alpha channel and Drop must leave it out, as libpng sees it.
  EXPECT_EQ(theirs.hasAlpha, c.alpha == PngAlpha::Keep);
  // libpng's reader makes clear pixels black; every other one must agree.
  ASSERT_EQ(theirs.pixels.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // In OnePixelWithAlpha the only pixel, (0,0), has alpha 0, so no libpng pixel is compared
    // there.
    if ((expected[i] >> 24) == 0) continue;
    ASSERT_EQ(theirs.pixels[i], expected[i]) << "pixel " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PngWriterRoundTripTest,
                         ::testing::Values(RoundTripCase{"OnePixelOpaque", 1, 1, PngAlpha::Drop},
                                           RoundTripCase{"OnePixelWithAlpha", 1, 1, PngAlpha::Keep},
                                           RoundTripCase{"ChatWindowOpaque", 544, 512, PngAlpha::Drop},
                                           RoundTripCase{"OddWithAlpha", 37, 3, PngAlpha::Keep}),
                         [](const auto& info) { return info.param.name; });

// Twelve pixels fit only when width times height is 12. 4 by 4 asks for 16, a zero or negative
// side is refused (3 by -4 gives -12), and empty pixels fit no 1 by 1. Both 4 by 3 and 3 by 4 are
// accepted.
TEST(PngWriterTest, RefusesSizesThePixelsDoNotHold) {
  const std::vector<std::uint32_t> pixels(12, kOpaqueWhite);
  EXPECT_FALSE(EncodePng(pixels, 4, 4, PngAlpha::Drop).has_value());
  EXPECT_FALSE(EncodePng(pixels, 0, 3, PngAlpha::Drop).has_value());
  EXPECT_FALSE(EncodePng(pixels, 3, -4, PngAlpha::Drop).has_value());
  EXPECT_FALSE(EncodePng({}, 1, 1, PngAlpha::Keep).has_value());
  EXPECT_TRUE(EncodePng(pixels, 4, 3, PngAlpha::Drop).has_value());
  EXPECT_TRUE(EncodePng(pixels, 3, 4, PngAlpha::Drop).has_value());
}

}  // namespace
}  // namespace chatmock::pictures
