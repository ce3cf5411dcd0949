// A picture whose memory cannot be had leaves its box empty and the window
// running, as bytes that are no picture do; a shrink that cannot get its
// memory draws the picture unshrunk.

#include <gtest/gtest.h>

#include "app/definition.h"
#include "app/properties.h"
#include "app/qt/look.h"
#include "pictures/qt/picture_box.h"
#include "tests/support/failing_allocations.h"
#include "tests/widget/picture_bytes.h"
#include "tests/widget/screen_pixels.h"
#include "tests/widget/window_fixture.h"

namespace chatmock::testing_support {
namespace {

// 1 MiB of pixels, refused; the files themselves pass through malloc.
constexpr int kSide = 512;
constexpr std::size_t kLargestAllocation = 256 * 1024;
const QColor kRed(0xFF, 0, 0);
const QRgb kPalette[] = {0xFFFF0000, 0xFF0000FF};

struct ShortageCase {
  const char* label;
  Bytes (*write)();
  friend void PrintTo(const ShortageCase& c, std::ostream* os) { *os << c.label; }
};

Bytes TwoImageGif() {
  const std::vector<std::uint8_t> red(kSide * kSide, 0), blue(kSide * kSide, 1);
  const GifFrame frames[] = {{red, 10}, {blue, 10}};
  return GifBytes(kSide, kSide, kPalette, frames);
}

const ShortageCase kCases[] = {
    {"Bmp", [] { return BmpBytes(SolidImage(kSide, kSide, kRed)); }},
    {"Jpeg", [] { return JpegBytes(SolidImage(kSide, kSide, kRed)); }},
    {"Png", [] { return PngBytes(SolidImage(kSide, kSide, kRed)); }},
    {"AnimatedGif", &TwoImageGif},
};

class PictureMemoryTest : public WindowTest, public ::testing::WithParamInterface<ShortageCase> {
 protected:
  static constexpr ControlRef kBox = controls::图片框3;
  PictureBox& Box() { return KindOf<PictureBox>(kBox); }

  void SetPicture(const ByteValue& picture) {
    WriteProperty(kBox, props::picture_box::kPicture, kWholeValue, picture);
  }
};

TEST_P(PictureMemoryTest, BoxStaysEmptyAndTheWindowGoesOn) {
  const ByteValue picture = ByteValue::Copy(GetParam().write());
  {
    const AllocationsFailAbove shortage(kLargestAllocation);
    SetPicture(picture);
    ProcessPendingEvents();
  }
  EXPECT_FALSE(Box().HasPicture());
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(RgbAt(OnScreen(Box()), 10, 10), RgbOf(ButtonFaceColor()));

  SetPicture(picture);  // the same bytes, once the memory is there
  ProcessPendingEvents();
  EXPECT_TRUE(Box().HasPicture());
  EXPECT_NE(RgbAt(OnScreen(Box()), 10, 10), RgbOf(ButtonFaceColor()));
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureMemoryTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

class ShrinkMemoryTest : public PictureMemoryTest {};

TEST_F(ShrinkMemoryTest, PictureShrunkToFitIsDrawnUnshrunkWithoutTheMemory) {
  SetPicture(ByteValue::Copy(BmpBytes(SolidImage(kSide, kSide, kRed))));
  WriteProperty(kBox, props::picture_box::kDisplayMode, kWholeValue, 2);  // centred, shrunk to fit
  ProcessPendingEvents();
  const AllocationsFailAbove shortage(kLargestAllocation);
  const QImage shown = Rendered(Box());
  EXPECT_TRUE(Box().HasPicture());
  EXPECT_EQ(RgbAt(shown, shown.width() / 2, shown.height() / 2), RgbOf(kRed));
}

}  // namespace
}  // namespace chatmock::testing_support
