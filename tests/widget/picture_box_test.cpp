// A picture box shows the picture it is given, placed by its display mode,
// over its background; bytes that are no picture show the background alone.

#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <cstdlib>
#include <functional>

#include "app/definition.h"
#include "app/qt/look.h"
#include "app/properties.h"
#include "pictures/decode/picture_budget.h"
#include "pictures/qt/picture_box.h"
#include "tests/widget/picture_bytes.h"
#include "tests/widget/screen_pixels.h"
#include "tests/widget/window_fixture.h"

namespace chatmock::testing_support {
namespace {

// JPEG and smoothing may move a channel by a few steps inside a flat area.
constexpr int kColourTolerance = 10;

// Any two of these four colours differ by at least 0x70 in some channel, so a tolerance of 10
// cannot mistake one quarter for another.
const QColor kTopLeft(0xC0, 0x20, 0x20), kTopRight(0x20, 0x20, 0xC0), kBottomLeft(0x20, 0xA0, 0x20),
    kBottomRight(0x30, 0x30, 0x30);

// Each channel must lie within kColourTolerance; alpha is ignored. For example, an actual red of
// 0xB8 against 0xC0 differs by 8 and passes.
bool CloseTo(QRgb actual, const QColor& expected) {
  return std::abs(qRed(actual) - expected.red()) <= kColourTolerance &&
         std::abs(qGreen(actual) - expected.green()) <= kColourTolerance &&
         std::abs(qBlue(actual) - expected.blue()) <= kColourTolerance;
}

// Counts the paint events the widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  // Returns false, so every paint still reaches the widget; counting does not change what is
  // drawn.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

class PictureBoxTest : public WindowTest {
 protected:
  PictureBox& Box(ControlRef ref) { return KindOf<PictureBox>(ref); }

  // Width and height are written as separate properties, so the box passes through a mixed size
  // between the two writes.
  void SetBoxSize(ControlRef ref, QSize size) {
    WriteProperty(ref, common::kWidth, kWholeValue, size.width());
    WriteProperty(ref, common::kHeight, kWholeValue, size.height());
  }

  void SetPicture(ControlRef ref, const Bytes& bytes) {
    WriteProperty(ref, props::picture_box::kPicture, kWholeValue, ByteValue::Copy(bytes));
  }

  // Every pixel of the image is the colour.
  static void ExpectAll(const QImage& image, QRgb colour) {
    // Counts wrong pixels rather than failing on each one, so a bad image gives one failure with
    // the expected colour in hex.
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) wrong += RgbAt(image, x, y) != colour ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0) << "pixels other than " << std::hex << colour;
  }
};

enum class Encoding { Bmp, Jpeg };

struct ModeCase {
  const char* label;
  ControlRef box;
  // Cases keep the size of the stored definition when this is empty.
  QSize boxSize;  // empty: as stored
  int mode;       // -1: as stored
  QSize picture;
  Encoding encoding;
  // The expected PictureRect, in box coordinates.
  QRect drawn;
  friend void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.label; }
};

class DisplayModeTest : public PictureBoxTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(DisplayModeTest, DrawsThePictureAtItsPlaceOverTheBackground) {
  const ModeCase& c = GetParam();
  // The size and mode are written only when the case gives them; otherwise the box keeps the
  // values from the stored definition.
  if (!c.boxSize.isEmpty()) SetBoxSize(c.box, c.boxSize);
  if (c.mode >= 0) WriteProperty(c.box, props::picture_box::kDisplayMode, kWholeValue, c.mode);
  const QImage source = QuartersImage(c.picture.width(), c.picture.height(), kTopLeft, kTopRight,
                                      kBottomLeft, kBottomRight);
  SetPicture(c.box, c.encoding == Encoding::Bmp ? BmpBytes(source) : JpegBytes(source));
  PictureBox& box = Box(c.box);
  ASSERT_TRUE(box.HasPicture());
  EXPECT_EQ(box.PictureRect(), c.drawn);

  const QImage shown = Rendered(box);
  const QRect r = c.drawn;
  // Samples a quarter of the rect in from each corner, well clear of the quarter borders where
  // smoothing or JPEG blur mixes colours. For {0, 25, 100, 50}: qx = 25 and qy = 12, giving (25,
  // 37), (74, 37), (25, 62) and (74, 62), since right() is 99 and bottom() is 74.
  const int qx = r.width() / 4, qy = r.height() / 4;
  EXPECT_TRUE(CloseTo(shown.pixel(r.left() + qx, r.top() + qy), kTopLeft));
  EXPECT_TRUE(CloseTo(shown.pixel(r.right() - qx, r.top() + qy), kTopRight));
  EXPECT_TRUE(CloseTo(shown.pixel(r.left() + qx, r.bottom() - qy), kBottomLeft));
  EXPECT_TRUE(CloseTo(shown.pixel(r.right() - qx, r.bottom() - qy), kBottomRight));
  // Just outside the picture, where the box has room: the background.
  const QRgb background = RgbOf(ButtonFaceColor());
  const QPoint centre = r.center();
  // Each side is checked only if at least one row or column of the rendered image lies outside the
  // rect there.
  if (r.top() > 0) {
    EXPECT_EQ(RgbAt(shown, centre.x(), r.top() - 1), background);
  }
  if (r.bottom() < shown.height() - 1) {
    EXPECT_EQ(RgbAt(shown, centre.x(), r.bottom() + 1), background);
  }
  if (r.left() > 0) {
    EXPECT_EQ(RgbAt(shown, r.left() - 1, centre.y()), background);
  }
  if (r.right() < shown.width() - 1) {
    EXPECT_EQ(RgbAt(shown, r.right() + 1, centre.y()), background);
  }
}

// For example, 200 x 100 in a 100 x 100 box with mode 2 scales to 100 x 50, centred at y = (100 -
// 50) / 2 = 25; 50 x 40 stays its size at ((100 - 50) / 2, (100 - 40) / 2) = (25, 30). Each avatar
// case fills the whole 64 x 63 box, and 图片框3 places its picture at the origin.
INSTANTIATE_TEST_SUITE_P(
    Modes, DisplayModeTest,
    testing::Values(
        ModeCase{"wide_shrunk_and_centred", controls::图片框4, {100, 100}, 2, {200, 100}, Encoding::Bmp,
                 {0, 25, 100, 50}},
        ModeCase{"wide_jpeg_shrunk_and_centred", controls::图片框4, {100, 100}, 2, {200, 100},
                 Encoding::Jpeg, {0, 25, 100, 50}},
        ModeCase{"small_centred", controls::图片框4, {100, 100}, 2, {50, 40}, Encoding::Bmp, {25, 30, 50, 40}},
        ModeCase{"avatar_stretched", controls::图片框2, {}, -1, {50, 50}, Encoding::Bmp, {0, 0, 64, 63}},
        ModeCase{"avatar_stretched_from_jpeg", controls::图片框2, {}, -1, {50, 50}, Encoding::Jpeg,
                 {0, 0, 64, 63}},
        ModeCase{"show_figure_top_left", controls::图片框3, {}, -1, {100, 100}, Encoding::Bmp,
                 {0, 0, 100, 100}}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.label); });

TEST_F(PictureBoxTest, TopLeftModeShowsTheTopLeftOfALargerPicture) {
  SetPicture(controls::图片框3, BmpBytes(CoordinateImage(200, 400)));
  PictureBox& box = Box(controls::图片框3);
  // The stored size of 图片框3 is 143 x 228. The rect keeps the full 200 x 400 picture at the origin,
  // so only its top-left part can show; each visible pixel is compared with the coordinate colour,
  // with alpha masked off.
  ASSERT_EQ(box.size(), QSize(143, 228));
  EXPECT_EQ(box.PictureRect(), QRect(0, 0, 200, 400));
  const QImage shown = Rendered(box);
  int wrong = 0;
  for (int y = 0; y < 228; ++y) {
    for (int x = 0; x < 143; ++x) wrong += RgbAt(shown, x, y) != (CoordinateColour(x, y) & 0xFFFFFFu);
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(RgbAt(shown, 142, 227), CoordinateColour(142, 227) & 0xFFFFFFu);
}

TEST_F(PictureBoxTest, SmallerPictureLeavesButtonFaceRightAndBelow) {
  SetPicture(controls::图片框3, BmpBytes(CoordinateImage(100, 100)));
  const QImage shown = Rendered(Box(controls::图片框3));
  // With 100 x 100 in 143 x 228, the strip x 100..142 (43 wide) over the full height and the strip
  // y 100..227 (128 tall) over the full width must both be background.
  ExpectAll(shown.copy(100, 0, 43, 228), RgbOf(ButtonFaceColor()));
  ExpectAll(shown.copy(0, 100, 143, 128), RgbOf(ButtonFaceColor()));
  EXPECT_EQ(RgbAt(shown, 99, 99), CoordinateColour(99, 99) & 0xFFFFFFu);
  EXPECT_EQ(RgbAt(shown, 0, 0), CoordinateColour(0, 0) & 0xFFFFFFu);
}

TEST_F(PictureBoxTest, NoBytesClearToTheBackground) {
  SetPicture(controls::图片框3, BmpBytes(SolidImage(50, 50, Qt::red)));
  // Null bytes clear the picture, even when a valid one was stored just before.
  WriteProperty(controls::图片框3, props::picture_box::kPicture, kWholeValue, ValueArg::NullBytes());
  EXPECT_FALSE(Box(controls::图片框3).HasPicture());
  EXPECT_TRUE(Box(controls::图片框3).PictureRect().isEmpty());
  ExpectAll(Rendered(Box(controls::图片框3)), RgbOf(ButtonFaceColor()));
}

TEST_F(PictureBoxTest, PngIsAPicture) {
  SetPicture(controls::图片框3, BmpBytes(SolidImage(50, 50, Qt::red)));
  const Bytes png = PngBytes(SolidImage(50, 50, Qt::blue));
  SetPicture(controls::图片框3, png);
  ASSERT_TRUE(Box(controls::图片框3).HasPicture());
  const QImage shown = Rendered(Box(controls::图片框3));
  ExpectAll(shown.copy(0, 0, 50, 50), 0x0000FFu);
  ExpectAll(shown.copy(50, 0, 93, 228), RgbOf(ButtonFaceColor()));
  const ByteValue read = ReadProperty(controls::图片框3, props::picture_box::kPicture, kWholeValue).TakeBytes();
  // Reading the property back gives the PNG exactly as written, not converted to another format.
  EXPECT_EQ(Bytes(read.Bytes().begin(), read.Bytes().end()), png);
}

// Half-transparent pixels mix with the background colour; clear ones show it.
TEST_F(PictureBoxTest, PngAlphaIsDrawnOverTheBackColor) {
  WriteProperty(controls::图片框4, props::picture_box::kBackColor, kWholeValue, 0x00FF0000);  // blue
  QImage picture(20, 10, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  QPainter(&picture).fillRect(0, 0, 10, 10, QColor(0xFF, 0, 0, 0x80));
  SetPicture(controls::图片框4, PngBytes(picture));
  ASSERT_TRUE(Box(controls::图片框4).HasPicture());
  const QImage shown = Rendered(Box(controls::图片框4));
  const QRgb mixed = RgbAt(shown, 5, 5);
  // Red at alpha 0x80 over blue: red is about 0xFF x 0x80 / 0xFF = 0x80, and blue is about 0xFF x
  // (1 - 0x80 / 0xFF) = 0x7F; 2 steps of rounding are allowed.
  EXPECT_NEAR(qRed(mixed), 0x80, 2);
  EXPECT_EQ(qGreen(mixed), 0);
  EXPECT_NEAR(qBlue(mixed), 0x7F, 2);
  EXPECT_EQ(RgbAt(shown, 15, 5), 0x0000FFu) << "the clear half shows the background";
  EXPECT_EQ(RgbAt(shown, 30, 30), 0x0000FFu);
}

TEST_F(PictureBoxTest, DamagedBytesAreNoPicture) {
  Bytes bmp = BmpBytes(SolidImage(50, 50, Qt::red));
  // A BMP truncated to 60 bytes, then a 4-byte header alone: neither counts as a picture, and only
  // the background is drawn.
  bmp.resize(60);
  SetPicture(controls::图片框3, bmp);
  EXPECT_FALSE(Box(controls::图片框3).HasPicture());
  SetPicture(controls::图片框3, Bytes{'B', 'M', 0, 0});
  EXPECT_FALSE(Box(controls::图片框3).HasPicture());
  ExpectAll(Rendered(Box(controls::图片框3)), RgbOf(ButtonFaceColor()));
}

TEST_F(PictureBoxTest, IconIsDrawnWithItsMaskOverTheBackground) {
  WriteProperty(controls::图片框4, props::picture_box::kBackColor, kWholeValue, 0x00FF0000);  // blue
  QImage icon(16, 16, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  // The left half is opaque and the right half fully transparent, so the icon's mask must leave
  // the background showing on the right.
  QPainter(&icon).fillRect(0, 0, 8, 16, QColor(0xC0, 0x20, 0x20));
  SetPicture(controls::图片框4, IconBytes(icon));
  ASSERT_TRUE(Box(controls::图片框4).HasPicture());
  const QImage shown = Rendered(Box(controls::图片框4));
  EXPECT_EQ(RgbAt(shown, 3, 8), 0xC02020u);
  EXPECT_EQ(RgbAt(shown, 12, 8), 0x0000FFu) << "the masked half shows the background";
  EXPECT_EQ(RgbAt(shown, 30, 30), 0x0000FFu);
}

// The offscreen screen is 32 bits deep: a stretched picture is averaged,
// so between a black and a white pixel there are greys.
TEST_F(PictureBoxTest, StretchingSmoothsOnADeepDisplay) {
  // A precondition: the smoothing asserted below is expected only on displays more than 16 bits
  // deep.
  ASSERT_GT(Box(controls::图片框2).screen()->depth(), 16);
  SetPicture(controls::图片框2, BmpBytes(HalvesImage(2, 1, Qt::black, Qt::white)));
  const QImage shown = Rendered(Box(controls::图片框2));
  int greys = 0;
  for (int x = 0; x < shown.width(); ++x) {
    // Row 30 of the 2 x 1 black-and-white picture stretched across 64 pixels: more than 4 greys
    // must lie between the dark left end and the light right end.
    const int level = qRed(shown.pixel(x, 30));
    greys += level > 0x20 && level < 0xE0 ? 1 : 0;
  }
  EXPECT_GT(greys, 4);
  EXPECT_LT(qRed(shown.pixel(0, 30)), 0x40);
  EXPECT_GT(qRed(shown.pixel(63, 30)), 0xC0);
}

struct ShrinkCase {
  const char* label;
  ControlRef box;
  QSize boxSize;  // empty: as stored
  int mode;       // -1: as stored
  QSize picture;
  QRect drawn;
  friend void PrintTo(const ShrinkCase& c, std::ostream* os) { *os << c.label; }
};

class ShrinkAveragesTest : public PictureBoxTest, public testing::WithParamInterface<ShrinkCase> {};

// Shrinking averages all the pixels that fall into a drawn pixel: a
// one-pixel checkerboard comes out an even grey, where sampling 2 x 2
// pixels per drawn pixel would give bands from black to white.
TEST_P(ShrinkAveragesTest, OnePixelCheckerboardBecomesAnEvenGrey) {
  const ShrinkCase& c = GetParam();
  if (!c.boxSize.isEmpty()) SetBoxSize(c.box, c.boxSize);
  if (c.mode >= 0) WriteProperty(c.box, props::picture_box::kDisplayMode, kWholeValue, c.mode);
  SetPicture(c.box, BmpBytes(CheckerboardImage(c.picture.width(), c.picture.height())));
  PictureBox& box = Box(c.box);
  ASSERT_TRUE(box.HasPicture());
  ASSERT_EQ(box.PictureRect(), c.drawn);
  const QImage shown = Rendered(box).copy(c.drawn);
  int lowest = 255, highest = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const QRgb pixel = shown.pixel(x, y);
      for (int level : {qRed(pixel), qGreen(pixel), qBlue(pixel)}) {
        lowest = std::min(lowest, level);
        highest = std::max(highest, level);
      }
    }
  }
  // Every channel must lie within 8 steps of mid grey 0x80. In the centred case 500 x 300 scales
  // to 100 x 60, placed at y = (100 - 60) / 2 = 20.
  EXPECT_GE(lowest, 0x78);
  EXPECT_LE(highest, 0x88);
}

INSTANTIATE_TEST_SUITE_P(
    Shrinks, ShrinkAveragesTest,
    testing::Values(ShrinkCase{"avatar_stretched", controls::图片框2, {}, -1, {500, 500}, {0, 0, 64, 63}},
                    ShrinkCase{"centred_and_shrunk", controls::图片框4, {100, 100}, 2, {500, 300},
                               {0, 20, 100, 60}},
                    // Narrower and taller at once: averaged across, smoothed down.
                    ShrinkCase{"shrunk_across_enlarged_down", controls::图片框2, {}, -1, {500, 20},
                               {0, 0, 64, 63}}),
    [](const testing::TestParamInfo<ShrinkCase>& info) { return std::string(info.param.label); });

// Pictures within the per-picture cap can still add up: all picture boxes
// together hold at most one budget of decoded pixels, and a picture past
// it is no picture.
class PictureBudgetTest : public PictureBoxTest {
 protected:
  // Bytes currently held by every picture box together in the shared budget.
  static std::size_t Held() { return pictures::SharedPictureBudget().Held(); }
};

// 16384 x 2049 pixels: a little over half the budget, so two never fit.
constexpr int kWideSide = 16384;
constexpr int kOverHalfTheBudgetRows = 2049;
// 16384 x 2049 x 4 = 134283264 bytes.
constexpr std::size_t kOverHalfTheBudget = std::size_t{kWideSide} * kOverHalfTheBudgetRows * 4;

TEST_F(PictureBudgetTest, BoxesShareOneBudgetAndClearingGivesItBack) {
  const std::size_t before = Held();
  // A precondition: one big picture must fit beside whatever is already held, such as the frame
  // picture.
  ASSERT_LT(before + kOverHalfTheBudget, pictures::kPictureBudgetBytes);
  const Bytes big = BigScreenGif(kWideSide, kOverHalfTheBudgetRows, 2);
  SetPicture(controls::图片框2, big);
  ASSERT_TRUE(Box(controls::图片框2).HasPicture());
  EXPECT_EQ(Held(), before + kOverHalfTheBudget);
  // The second copy does not fit. It is refused without taking bytes, and the first box keeps its
  // share.
  SetPicture(controls::图片框3, big);
  EXPECT_FALSE(Box(controls::图片框3).HasPicture());
  ExpectAll(Rendered(Box(controls::图片框3)), RgbOf(ButtonFaceColor()));
  EXPECT_EQ(Held(), before + kOverHalfTheBudget);

  // Clearing gives back exactly the first picture's share; then the same bytes fit in 图片框3.
  WriteProperty(controls::图片框2, props::picture_box::kPicture, kWholeValue, ValueArg::NullBytes());
  EXPECT_EQ(Held(), before);
  SetPicture(controls::图片框3, big);
  EXPECT_TRUE(Box(controls::图片框3).HasPicture());
  SetPicture(controls::图片框3, BmpBytes(SolidImage(10, 10, Qt::red)));
  // Replacing the big picture releases its share, leaving only 10 x 10 x 4 = 400 bytes added.
  EXPECT_EQ(Held(), before + 10 * 10 * 4);
}

// Three hostile GIFs, each at the largest canvas a picture may have: with
// the frame picture held already, none of them fits. As a still picture
// (one image) or as an animation, each is refused before its canvas is made.
TEST_F(PictureBudgetTest, HostileScreensPastTheBudgetAreNoPicture) {
  const std::size_t before = Held();
  ASSERT_GT(before, 0u) << "the frame picture is held";
  const ControlRef boxes[] = {controls::图片框2, controls::图片框3, controls::图片框4};
  for (int images : {1, 2}) {
    for (ControlRef box : boxes) {
      SetPicture(box, BigScreenGif(16384, 4096, images));
      EXPECT_FALSE(Box(box).HasPicture()) << images << " images";
    }
  }
  // Events are processed first, so an animation that was started and later dropped would show up
  // in Held or IsAnimating.
  ProcessPendingEvents();
  EXPECT_EQ(Held(), before);
  for (ControlRef box : boxes) {
    EXPECT_FALSE(Box(box).IsAnimating());
    ExpectAll(Rendered(Box(box)), RgbOf(ButtonFaceColor()));
  }
}

TEST_F(PictureBoxTest, BoxWithItsOwnBackgroundShowsIt) {
  // 图片框5 renders all white with no picture set.
  ExpectAll(Rendered(Box(controls::图片框5)), 0xFFFFFFu);
}

struct DeferredWrite {
  const char* label;
  // Runs the write under test on 图片框4.
  std::function<void()> write;
  // The expected RGB at the box's centre after repainting.
  QRgb shownAtCentre;
  friend void PrintTo(const DeferredWrite& c, std::ostream* os) { *os << c.label; }
};

class DeferredRepaintTest : public PictureBoxTest, public testing::WithParamInterface<DeferredWrite> {};

// A write marks the box for repainting: nothing is drawn inside the call,
// and the next repaint shows the new state on screen.
TEST_P(DeferredRepaintTest, WriteMarksTheBoxAndTheNextRepaintShowsIt) {
  PictureBox& box = Box(controls::图片框4);
  // The red 20 x 20 picture is painted first, and the filter is installed after that, so no
  // earlier paint is counted.
  SetPicture(controls::图片框4, BmpBytes(SolidImage(20, 20, Qt::red)));
  ProcessPendingEvents();
  PaintCounter counter;
  box.installEventFilter(&counter);
  GetParam().write();
  // No paint may happen inside the write; at least one must follow once events run.
  EXPECT_EQ(counter.paints, 0);
  ProcessPendingEvents();
  box.removeEventFilter(&counter);
  EXPECT_GE(counter.paints, 1);
  // Captures what is on screen after the repaint, rather than rendering the box anew.
  const QImage shown = OnScreen(box);
  EXPECT_EQ(RgbAt(shown, box.width() / 2, box.height() / 2), GetParam().shownAtCentre);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, DeferredRepaintTest,
    testing::Values(
        DeferredWrite{"picture",
                      [] {
                        // A blue 140 x 142 picture covers the centre of the box.
                        WriteProperty(controls::图片框4, props::picture_box::kPicture, kWholeValue,
                                      ByteValue::Copy(BmpBytes(SolidImage(140, 142, Qt::blue))));
                      },
                      0x0000FFu},
        DeferredWrite{"display_mode",
                      [] { WriteProperty(controls::图片框4, props::picture_box::kDisplayMode, kWholeValue, 1); }, 0xFF0000u},
        DeferredWrite{"back_colour",
                      [] { WriteProperty(controls::图片框4, props::picture_box::kBackColor, kWholeValue, 0x0000FF00); },
                      0x00FF00u}),
    [](const testing::TestParamInfo<DeferredWrite>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace chatmock::testing_support
