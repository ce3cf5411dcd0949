// Pictures from servers must not be able to make the program allocate
// gigabytes: every decoder refuses sizes past the limits from the header
// alone, even when all the pixel data is there.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pictures/decode/decode.h"
#include "pictures/decode/gif_animation.h"
#include "tests/decode/sized_pictures.h"

namespace chatmock::pictures {
namespace {

using testing_support::Bytes;
using testing_support::GifScreen;
using testing_support::GreyJpeg;
using testing_support::OneBitBmp;
using testing_support::OneBitIcon;
using testing_support::OneBitPcx;

struct Size {
  int width;
  int height;
  bool allowed;
};

const std::vector<Size> kSizes = {
    {kMaxPictureSide, 1, true},     {kMaxPictureSide + 1, 1, false},
    {1, kMaxPictureSide + 1, false}, {8192, 8192, true},
    {8193, 8192, false},  // both sides allowed, pixel count not
};

struct WriterCase {
  std::string name;
  std::function<Bytes(int, int)> write;
};

class SizeLimitTest : public ::testing::TestWithParam<WriterCase> {};

TEST_P(SizeLimitTest, RefusesPastTheLimitsAndAcceptsUpToThem) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    const std::optional<DecodedPicture> picture = DecodePicture(GetParam().write(size.width, size.height));
    ASSERT_EQ(picture.has_value(), size.allowed);
    if (picture) {
      EXPECT_EQ(picture->width, size.width);
      EXPECT_EQ(picture->height, size.height);
    }
  }
}

class PixelByteBoundTest : public ::testing::TestWithParam<WriterCase> {};

// The picture boxes share one budget of pixel bytes and pass what is left
// of it: a picture past it is refused, at the exact byte.
TEST_P(PixelByteBoundTest, RefusesPixelsPastTheGivenBound) {
  constexpr int kWidth = 10, kHeight = 6;
  constexpr std::size_t kPixelBytes = kWidth * kHeight * 4;
  const Bytes bytes = GetParam().write(kWidth, kHeight);
  EXPECT_TRUE(DecodePicture(bytes, kPixelBytes).has_value());
  EXPECT_FALSE(DecodePicture(bytes, kPixelBytes - 1).has_value());
  EXPECT_FALSE(DecodePicture(bytes, 0).has_value());
}

INSTANTIATE_TEST_SUITE_P(Formats, PixelByteBoundTest,
                         ::testing::Values(WriterCase{"Bmp", OneBitBmp}, WriterCase{"Pcx", OneBitPcx},
                                           WriterCase{"Icon", OneBitIcon},
                                           WriterCase{"GifScreen", GifScreen},
                                           WriterCase{"Jpeg", GreyJpeg}),
                         [](const auto& info) { return info.param.name; });

TEST(PixelByteBoundTest, AnimationRefusesACanvasPastTheGivenBound) {
  const Bytes bytes = GifScreen(10, 6);
  ASSERT_TRUE(GifAnimation::Parse(bytes, 10 * 6 * 4).has_value());
  EXPECT_FALSE(GifAnimation::Parse(bytes, 10 * 6 * 4 - 1).has_value());
}

INSTANTIATE_TEST_SUITE_P(Formats, SizeLimitTest,
                         ::testing::Values(WriterCase{"Bmp", OneBitBmp},
                                           WriterCase{"Pcx", OneBitPcx},
                                           WriterCase{"Icon", OneBitIcon},
                                           WriterCase{"GifScreen", GifScreen}),
                         [](const auto& info) { return info.param.name; });

TEST(SizeLimitTest, BmpHeightOfMinusTwoToThe31IsNoPicture) {
  Bytes bytes = OneBitBmp(4, 4);
  bytes[22] = 0;
  bytes[23] = 0;
  bytes[24] = 0;
  bytes[25] = 0x80;
  EXPECT_FALSE(DecodePicture(bytes).has_value());
}

}  // namespace
}  // namespace chatmock::pictures
