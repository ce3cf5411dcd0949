// A picture whose memory cannot be had leaves its box showing the
// background and the box working, as bytes that are no picture do; a
// repaint that cannot get the memory for mixing or shrinking goes on too.

#include <gtest/gtest.h>

#include <string>

#include "app/kind_properties.h"
#include "pictures/decode/png_writer.h"
#include "pictures/win32/picture_box.h"
#include "tests/decode/sized_pictures.h"
#include "tests/support/failing_allocations.h"
#include "tests/win32/host_window.h"
#include "tests/win32/kind_test_support.h"

namespace chatmock {
namespace {

using testing_support::AllocationsFailAbove;
using testing_support::AsString;
using testing_support::Bytes;
using testing_support::Pixels;
namespace rows = props::picture_box;

// 1 MiB of pixels, refused; the files are smaller than the limit, as the
// box keeps a copy of them.
constexpr int kSide = 512;
constexpr std::size_t kLargestAllocation = 256 * 1024;
constexpr int kBoxSide = 64;
constexpr std::uint32_t kBlue = 0x00FF0000;  // as stored, 0x00BBGGRR
constexpr std::uint32_t kBluePixel = 0x0000FF;
const RECT kWholeBox{0, 0, kBoxSide, kBoxSide};

Bytes HalfRedPng(int side) {
  const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side, 0x80FF0000u);
  return pictures::EncodePng(pixels, side, side, pictures::PngAlpha::Keep).value_or(Bytes{});
}

struct ShortageCase {
  const char* label;
  Bytes (*write)(int side);
  friend void PrintTo(const ShortageCase& c, std::ostream* os) { *os << c.label; }
};

const ShortageCase kCases[] = {
    {"Bmp", [](int side) { return testing_support::OneBitBmp(side, side); }},
    {"Jpeg", [](int side) { return testing_support::GreyJpeg(side, side); }},
    {"Png", &HalfRedPng},
    {"Gif", [](int side) { return testing_support::GifScreen(side, side); }},
    {"AnimatedGif", [](int side) { return testing_support::TwoImageGif(side, side); }},
    {"Icon", [](int side) { return testing_support::OneBitIcon(side, side); }},
};

class PictureMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    def_ = ControlDef{"图片框9", 0x16010099, ControlKind::PictureBox, kWindowItself, 10, 10,
                      kBoxSide, kBoxSide, true, false};
    def_.backColor = kBlue;
    box_ = CreatePictureBox(def_, host_.Get());
    ASSERT_NE(box_, nullptr);
  }
  void TearDown() override {
    if (box_ != nullptr) DestroyWindow(box_);
  }
  testing_support::KindRows Rows() const { return {box_, PictureBoxAccessors()}; }
  // All() reports the first pixel that differs, so the picture is looked
  // for at the box's centre.
  bool ShowsBackgroundOnly() const { return Pixels::Of(box_).All(kWholeBox, kBluePixel); }
  bool ShowsThePicture() const { return Pixels::Of(box_).At(kBoxSide / 2, kBoxSide / 2) != kBluePixel; }

  testing_support::HostWindow host_;
  ControlDef def_{};  // the window keeps a reference to its definition
  HWND box_ = nullptr;
};

TEST_F(PictureMemoryTest, PictureWhoseMemoryCannotBeHadLeavesTheBoxEmpty) {
  for (const ShortageCase& c : kCases) {
    SCOPED_TRACE(c.label);
    const std::string bytes = AsString(c.write(kSide));
    {
      const AllocationsFailAbove shortage(kLargestAllocation);
      Rows().WriteBytes(rows::kPicture, bytes);
    }
    EXPECT_TRUE(IsWindow(box_));
    EXPECT_TRUE(ShowsBackgroundOnly());
    EXPECT_EQ(Rows().Read(rows::kPicture).bytes, bytes);
    Rows().WriteBytes(rows::kPicture, bytes);  // the same bytes, once the memory is there
    EXPECT_TRUE(ShowsThePicture());
    Rows().WriteBytes(rows::kPicture, {});
  }
}

// A picture with alpha is mixed with the background at the repaint, and a
// large one is shrunk there: without the memory for the mix the repaint
// shows the background, without the memory to shrink it draws unshrunk.
TEST_F(PictureMemoryTest, RepaintWithoutTheMemoryGoesOn) {
  struct RepaintCase {
    const char* label;
    Bytes bytes;
    int displayMode;
    bool showsThePicture;
  };
  const RepaintCase cases[] = {
      {"mixed over the background", HalfRedPng(kSide), 0, false},
      {"shrunk to fit", testing_support::OneBitBmp(kSide, kSide), 2, true},
  };
  for (const RepaintCase& c : cases) {
    SCOPED_TRACE(c.label);
    Rows().WriteNumber(rows::kDisplayMode, c.displayMode);
    Rows().WriteBytes(rows::kPicture, AsString(c.bytes));
    const AllocationsFailAbove shortage(kLargestAllocation);
    EXPECT_EQ(ShowsThePicture(), c.showsThePicture);
    EXPECT_TRUE(IsWindow(box_));
  }
}

}  // namespace
}  // namespace chatmock
