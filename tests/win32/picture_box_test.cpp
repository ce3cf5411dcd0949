#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <utility>
#include <thread>

#include "app/kind_properties.h"
#include "pictures/decode/png_writer.h"
#include "pictures/win32/picture_box.h"
#include "tests/decode/writers/bmp_writer.h"
#include "tests/decode/writers/gif_writer.h"
#include "tests/decode/writers/icon_writer.h"
#include "tests/win32/host_window.h"
#include "tests/win32/kind_test_support.h"

namespace chatmock {
namespace {

using testing_support::Bytes;
using testing_support::AsString;
using testing_support::Pixels;
namespace rows = props::picture_box;

constexpr std::uint32_t kBlue = 0x00FF0000;  // as stored, 0x00BBGGRR
constexpr std::uint32_t kBluePixel = 0x0000FF;
constexpr std::uint32_t kRedPixel = 0xFF0000;
constexpr std::uint32_t kGreenPixel = 0x00FF00;
constexpr std::uint32_t kWhitePixel = 0xFFFFFF;

ControlDef BoxDef(int width, int height, int displayMode) {
  ControlDef def{"图片框9", 0x16010099, ControlKind::PictureBox, kWindowItself, 10, 10, width, height, true, false};
  def.backColor = kBlue;
  def.displayMode = displayMode;
  return def;
}

Bytes SolidBmp(int width, int height, std::uint32_t rgb) {
  testing_support::BmpPlan plan;
  plan.dib.width = width;
  plan.dib.height = height;
  plan.dib.bits = 24;
  plan.dib.pixel = [rgb](int, int) { return rgb; };
  return MakeBmp(plan);
}

class PictureBoxTest : public ::testing::Test {
 protected:
  HWND MakeBox(const ControlDef& def) {
    def_ = def;
    box_ = CreatePictureBox(def_, host_.Get());
    return box_;
  }
  testing_support::KindRows Rows() const { return {box_, PictureBoxAccessors()}; }
  void TearDown() override {
    if (box_ != nullptr) DestroyWindow(box_);
  }

  testing_support::HostWindow host_;
  ControlDef def_{};  // the window keeps a reference to its definition
  HWND box_ = nullptr;
};

struct PlacementCase {
  const char* name;
  int boxWidth, boxHeight, displayMode;
  int pictureWidth, pictureHeight;
  RECT drawn;
};

// A one-colour picture: wherever it lands is red, the rest of the box its
// background, whatever the scaling does inside.
const PlacementCase kPlacements[] = {
    {"natural size at the top left", 143, 228, 0, 100, 100, {0, 0, 100, 100}},
    {"cut off at the box", 143, 228, 0, 200, 400, {0, 0, 143, 228}},
    {"stretched to the box", 64, 63, 1, 50, 50, {0, 0, 64, 63}},
    {"wide picture shrunk and centred", 100, 100, 2, 200, 100, {0, 25, 100, 75}},
    {"small picture centred at natural size", 100, 100, 2, 50, 40, {25, 30, 75, 70}},
};

TEST_F(PictureBoxTest, WrittenPictureIsPlacedByDisplayMode) {
  for (const PlacementCase& c : kPlacements) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(MakeBox(BoxDef(c.boxWidth, c.boxHeight, c.displayMode)), nullptr);
    Rows().WriteBytes(rows::kPicture, AsString(SolidBmp(c.pictureWidth, c.pictureHeight, kRedPixel)));
    const Pixels shot = Pixels::Of(box_);
    ASSERT_EQ(shot.Width(), c.boxWidth);
    EXPECT_TRUE(shot.All(c.drawn, kRedPixel));
    EXPECT_TRUE(shot.All({c.drawn.right, 0, c.boxWidth, c.boxHeight}, kBluePixel));
    EXPECT_TRUE(shot.All({0, c.drawn.bottom, c.boxWidth, c.boxHeight}, kBluePixel));
    EXPECT_TRUE(shot.All({0, 0, c.drawn.left, c.boxHeight}, kBluePixel));
    EXPECT_TRUE(shot.All({0, 0, c.boxWidth, c.drawn.top}, kBluePixel));
    DestroyWindow(box_);
    box_ = nullptr;
  }
}

// Shrinking averages the pixels that fall into each drawn pixel: a fine
// black and white pattern becomes grey, not bands of black or white.
TEST_F(PictureBoxTest, ShrunkPictureAveragesItsPixels) {
  MakeBox(BoxDef(64, 63, 1));
  testing_support::BmpPlan plan;
  plan.dib.width = 200;
  plan.dib.height = 200;
  plan.dib.pixel = [](int x, int y) { return (x + y) % 2 == 0 ? 0xFFFFFFu : 0x000000u; };
  Rows().WriteBytes(rows::kPicture, AsString(MakeBmp(plan)));
  const Pixels shot = Pixels::Of(box_);
  constexpr int kGrey = 0x80, kRoom = 0x30;
  int offGrey = 0;
  for (int y = 0; y < 63; ++y) {
    for (int x = 0; x < 64; ++x) {
      const int green = static_cast<int>((shot.At(x, y) >> 8) & 0xFF);
      if (green < kGrey - kRoom || green > kGrey + kRoom) ++offGrey;
    }
  }
  EXPECT_EQ(offGrey, 0) << "pixels far from grey; (0, 0) is " << std::hex << shot.At(0, 0);
}

TEST_F(PictureBoxTest, ChangedDisplayModePlacesThePictureAgain) {
  MakeBox(BoxDef(100, 100, 0));
  Rows().WriteBytes(rows::kPicture, AsString(SolidBmp(50, 40, kRedPixel)));
  Rows().WriteNumber(rows::kDisplayMode, 2);
  EXPECT_TRUE(Pixels::Of(box_).All({25, 30, 75, 70}, kRedPixel));
  EXPECT_EQ(Pixels::Of(box_).At(10, 10), kBluePixel);
}

TEST_F(PictureBoxTest, BytesReadBackAsWrittenWhetherOrNotAPicture) {
  MakeBox(BoxDef(64, 63, 1));
  const std::string picture = AsString(SolidBmp(8, 8, kRedPixel));
  const std::string html = "<html><body>Not Found</body></html>";
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  for (const std::string& bytes : {picture, html, png, std::string()}) {
    Rows().WriteBytes(rows::kPicture, bytes);
    EXPECT_EQ(Rows().Read(rows::kPicture).bytes, bytes);
  }
}

// A PNG's alpha mixes with the box's background colour, and again when that
// colour changes; clear pixels show it.
TEST_F(PictureBoxTest, PngAlphaIsDrawnOverTheBackColor) {
  MakeBox(BoxDef(40, 20, 0));
  std::vector<std::uint32_t> pixels(20 * 10, 0x00000000u);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) pixels[static_cast<std::size_t>(y) * 20 + x] = 0x80FF0000u;  // half red
  }
  const std::optional<Bytes> png = pictures::EncodePng(pixels, 20, 10, pictures::PngAlpha::Keep);
  ASSERT_TRUE(png.has_value());
  Rows().WriteBytes(rows::kPicture, AsString(*png));
  EXPECT_EQ(Pixels::Of(box_).At(5, 5), 0x80007Fu);
  EXPECT_EQ(Pixels::Of(box_).At(15, 5), kBluePixel);
  EXPECT_EQ(Pixels::Of(box_).At(30, 15), kBluePixel);
  Rows().WriteNumber(rows::kBackColor, 0x0000FF00);  // green
  EXPECT_EQ(Pixels::Of(box_).At(5, 5), 0x807F00u);
  EXPECT_EQ(Pixels::Of(box_).At(15, 5), kGreenPixel);
}

TEST_F(PictureBoxTest, NoPictureLeavesOnlyTheBackground) {
  MakeBox(BoxDef(64, 63, 1));
  const std::string picture = AsString(SolidBmp(8, 8, kRedPixel));
  for (const std::string& bytes : {std::string("<html></html>"), std::string(), picture.substr(0, 60)}) {
    Rows().WriteBytes(rows::kPicture, picture);
    ASSERT_EQ(Pixels::Of(box_).At(0, 0), kRedPixel);
    Rows().WriteBytes(rows::kPicture, bytes);
    EXPECT_TRUE(Pixels::Of(box_).All({0, 0, 64, 63}, kBluePixel));
  }
}

TEST_F(PictureBoxTest, DefaultBackColorIsTheButtonFace) {
  ControlDef def = BoxDef(20, 20, 0);
  def.backColor = kDefaultColor;
  MakeBox(def);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const std::uint32_t facePixel = GetRValue(face) << 16 | GetGValue(face) << 8 | GetBValue(face);
  EXPECT_TRUE(Pixels::Of(box_).All({0, 0, 20, 20}, facePixel));
  EXPECT_EQ(Rows().Read(rows::kBackColor).number, static_cast<std::int32_t>(kDefaultColor));
}

struct ChoiceCase {
  PropertyIndex index;
  std::int32_t written;
  std::int32_t read;
};

TEST_F(PictureBoxTest, ChoicesAreClampedToTheirRange) {
  MakeBox(BoxDef(40, 40, 0));
  const ChoiceCase cases[] = {
      {rows::kBorder, 9, 5},      {rows::kBorder, -2, 0},      {rows::kBorder, 3, 3},
      {rows::kDisplayMode, 7, 2}, {rows::kDisplayMode, -1, 0}, {rows::kDisplayMode, 1, 1},
      {rows::kPlayAnimation, 5, 1}, {rows::kPlayAnimation, 0, 0},
  };
  for (const ChoiceCase& c : cases) {
    Rows().WriteNumber(c.index, c.written);
    EXPECT_EQ(Rows().Read(c.index).number, c.read) << "row " << c.index << " written " << c.written;
  }
}

TEST_F(PictureBoxTest, BorderNarrowsTheClientArea) {
  MakeBox(BoxDef(40, 40, 0));
  Rows().WriteNumber(rows::kBorder, 5);
  RECT client{};
  GetClientRect(box_, &client);
  EXPECT_EQ(client.right, 38);
  Rows().WriteNumber(rows::kBorder, 0);
  GetClientRect(box_, &client);
  EXPECT_EQ(client.right, 40);
}

// A 32 x 32 icon whose left half the mask leaves out.
Bytes HalfMaskedIcon() {
  constexpr int kSide = 32;
  testing_support::DibPlan dib;
  dib.width = kSide;
  dib.height = kSide * 2;
  dib.bits = 24;
  dib.pixel = [](int, int) { return kGreenPixel; };
  testing_support::IconEntryPlan entry{kSide, kSide, 16, MakeDib(dib, kSide)};
  testing_support::PutBytes(entry.image,
                              testing_support::MakeMaskRows(kSide, kSide, [](int x, int) { return x < kSide / 2; }));
  return testing_support::MakeIconFile(1, {entry});
}

TEST_F(PictureBoxTest, IconShowsTheBackgroundThroughItsMask) {
  MakeBox(BoxDef(40, 40, 0));
  Rows().WriteBytes(rows::kPicture, AsString(HalfMaskedIcon()));
  const Pixels shot = Pixels::Of(box_);
  EXPECT_TRUE(shot.All({0, 0, 16, 32}, kBluePixel));
  EXPECT_TRUE(shot.All({16, 0, 32, 32}, kGreenPixel));
  EXPECT_TRUE(shot.All({32, 0, 40, 40}, kBluePixel));
}

// Two images filling a 4 x 2 screen, red then green; a delay of 0 shows
// each for 50 ms.
Bytes RedThenGreenGif(int redCentiseconds = 0, int greenCentiseconds = 0) {
  testing_support::GifPlan plan;
  plan.width = 4;
  plan.height = 2;
  plan.globalTable = {0xFF0000, 0x00FF00};
  for (const auto& [index, delay] : {std::pair{0, redCentiseconds}, std::pair{1, greenCentiseconds}}) {
    testing_support::GifFramePlan frame;
    frame.width = 4;
    frame.height = 2;
    frame.indices.assign(8, static_cast<std::uint8_t>(index));
    frame.control = testing_support::GifControl{delay, 0, -1};
    plan.frames.push_back(frame);
  }
  return MakeGif(plan);
}

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;
// Only an animation that never advances runs into it.
constexpr auto kGiveUp = std::chrono::seconds(5);

// Repaints until the box shows `colour` at its origin; when that was, or
// none when it did not come before the give-up time.
std::optional<Clock::time_point> WhenShown(HWND box, std::uint32_t colour) {
  const auto end = Clock::now() + kGiveUp;
  while (Clock::now() < end) {
    if (Pixels::Of(box).At(0, 0) == colour) return Clock::now();
    std::this_thread::sleep_for(Milliseconds(5));
  }
  return std::nullopt;
}

bool ShowsWithin(HWND box, std::uint32_t colour) { return WhenShown(box, colour).has_value(); }

// At most three times the stated time plus 100 ms: a late wake-up and the
// repaint fit in it, a delay counted several times over does not.
Milliseconds Latest(Milliseconds stated) { return 3 * stated + Milliseconds(100); }

TEST_F(PictureBoxTest, AnimatedGifStartsAtTheFirstRepaintAndRepeats) {
  MakeBox(BoxDef(4, 2, 0));
  Rows().WriteBytes(rows::kPicture, AsString(RedThenGreenGif()));
  // The images do not advance before the box is first painted: the first
  // repaint shows the first image, however long after the write.
  std::this_thread::sleep_for(std::chrono::milliseconds(175));
  EXPECT_TRUE(Pixels::Of(box_).All({0, 0, 4, 2}, kRedPixel));
  EXPECT_TRUE(ShowsWithin(box_, kGreenPixel));
  EXPECT_TRUE(ShowsWithin(box_, kRedPixel));
  EXPECT_TRUE(ShowsWithin(box_, kGreenPixel));
}

// Each change is timed from just before the repaint that starts the
// animation, so a late look can only make a time longer, never shorter.
TEST_F(PictureBoxTest, EachGifImageStaysForItsDelay) {
  constexpr Milliseconds kRedStays(300), kGreenStays(200);
  MakeBox(BoxDef(4, 2, 0));
  Rows().WriteBytes(rows::kPicture, AsString(RedThenGreenGif(30, 20)));
  const Clock::time_point start = Clock::now();
  EXPECT_TRUE(Pixels::Of(box_).All({0, 0, 4, 2}, kRedPixel));

  const std::optional<Clock::time_point> green = WhenShown(box_, kGreenPixel);
  ASSERT_TRUE(green.has_value()) << "the second image never came";
  const auto greenAfter = std::chrono::duration_cast<Milliseconds>(*green - start);
  EXPECT_GE(greenAfter, kRedStays) << greenAfter.count() << " ms";
  EXPECT_LE(greenAfter, Latest(kRedStays)) << greenAfter.count() << " ms";

  const std::optional<Clock::time_point> red = WhenShown(box_, kRedPixel);
  ASSERT_TRUE(red.has_value()) << "the animation does not loop";
  const auto redAfter = std::chrono::duration_cast<Milliseconds>(*red - start);
  EXPECT_GE(redAfter, kRedStays + kGreenStays) << redAfter.count() << " ms";
  EXPECT_LE(redAfter, Latest(kRedStays + kGreenStays)) << redAfter.count() << " ms";
}

TEST_F(PictureBoxTest, GifIsAStillPictureWithoutPlayAnimation) {
  MakeBox(BoxDef(4, 2, 0));
  Rows().WriteNumber(rows::kPlayAnimation, 0);
  Rows().WriteBytes(rows::kPicture, AsString(RedThenGreenGif()));
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(Pixels::Of(box_).All({0, 0, 4, 2}, kRedPixel));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
}

TEST_F(PictureBoxTest, AnimationStopsForANewPictureAndWithTheBox) {
  MakeBox(BoxDef(4, 2, 0));
  for (int round = 0; round < 20; ++round) {
    Rows().WriteBytes(rows::kPicture, AsString(RedThenGreenGif()));
    Pixels::Of(box_);  // starts it
  }
  Rows().WriteBytes(rows::kPicture, AsString(SolidBmp(4, 2, kWhitePixel)));
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(Pixels::Of(box_).All({0, 0, 4, 2}, kWhitePixel));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  Rows().WriteBytes(rows::kPicture, AsString(RedThenGreenGif()));
  Pixels::Of(box_);
  EXPECT_TRUE(DestroyWindow(box_));  // joins the worker while it draws
  box_ = nullptr;
}


// What the box shows on the screen at its origin, as far as its window's
// surface keeps it.
std::uint32_t OnScreen(HWND box) {
  HDC dc = GetDC(box);
  const COLORREF colour = GetPixel(dc, 0, 0);
  ReleaseDC(box, dc);
  return std::uint32_t{GetRValue(colour)} << 16 | std::uint32_t{GetGValue(colour)} << 8 | GetBValue(colour);
}

// The worker draws the next image between the repaint's copy of the canvas
// and its putting that copy on the screen: the newest image still ends up
// there. Images stay ten seconds, so only the step the test runs happens.
TEST_F(PictureBoxTest, AnImageDrawnWhileARepaintIsUnderWayIsNotCoveredByTheOlderOne) {
  MakeBox(BoxDef(4, 2, 0));
  Rows().WriteBytes(rows::kPicture, AsString(RedThenGreenGif(1000, 1000)));
  UpdateWindow(box_);  // starts the animation on red
  ASSERT_EQ(OnScreen(box_), kRedPixel);
  bool stepped = false;
  SetRepaintGapForTesting([&] {
    if (!std::exchange(stepped, true)) StepAnimationForTesting(box_);
  });
  InvalidateRect(box_, nullptr, FALSE);
  UpdateWindow(box_);
  SetRepaintGapForTesting({});
  ASSERT_TRUE(stepped);
  UpdateWindow(box_);
  EXPECT_EQ(OnScreen(box_), kGreenPixel);
}

}  // namespace
}  // namespace chatmock
