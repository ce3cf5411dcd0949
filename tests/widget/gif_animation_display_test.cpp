// An animated GIF in a picture box advances at its images' delays, loops,
// and stops the moment another picture replaces it.

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QTest>

#include "app/definition.h"
#include "app/properties.h"
#include "pictures/qt/picture_box.h"
#include "tests/widget/picture_bytes.h"
#include "tests/widget/screen_pixels.h"
#include "tests/widget/window_fixture.h"

namespace chatmock::testing_support {
namespace {

constexpr int kSide = 8;
constexpr QRgb kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;
const QRgb kPalette[] = {0xFFFFFFFF, 0xFFFF0000, 0xFF0000FF, 0xFF00FF00};
constexpr std::uint8_t kRedIndex = 1, kBlueIndex = 2;
// Generous: only an animation that never advances runs into it.
constexpr int kGiveUpMs = 5000;
// Timers have millisecond granularity; a delay is never cut shorter than this.
constexpr int kTimerSlackMs = 1;
// The first image stays long enough that the sanitizers' slowness cannot
// pass it before the test has looked at it.
constexpr int kFirstDelayCentiseconds = 30;

// At most three times the stated time plus 100 ms: late timers and repaints
// fit in it, a delay counted several times over does not.
int LatestMs(int statedMs) { return 3 * statedMs + 100; }

Bytes TwoFrameGif(int firstCentiseconds, int secondCentiseconds) {
  const std::vector<std::uint8_t> red(kSide * kSide, kRedIndex), blue(kSide * kSide, kBlueIndex);
  const GifFrame frames[] = {{red, firstCentiseconds}, {blue, secondCentiseconds}};
  return GifBytes(kSide, kSide, kPalette, frames);
}
Bytes TwoFrameGif(int delayCentiseconds) { return TwoFrameGif(delayCentiseconds, delayCentiseconds); }

class GifAnimationDisplayTest : public WindowTest {
 protected:
  PictureBox& Box() { return KindOf<PictureBox>(controls::图片框4); }
  // On screen, so that a frame counts only once it has been painted.
  QRgb Shown() { return RgbAt(OnScreen(Box()), kSide / 2, kSide / 2); }

  void SetPicture(const Bytes& bytes) {
    WriteProperty(controls::图片框4, props::picture_box::kPicture, kWholeValue, ByteValue::Copy(bytes));
  }

  // Runs the event loop until the shown colour is the given one; the
  // milliseconds it took, or -1 when it never came.
  qint64 WaitForColour(QRgb colour, const QElapsedTimer& since) {
    const bool came = QTest::qWaitFor([&] { return Shown() == colour; }, kGiveUpMs);
    return came ? since.elapsed() : -1;
  }
};

struct DelayCase {
  const char* label;
  int delayCentiseconds;  // the second image's
  int expectedMs;
  friend void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.label; }
};

class GifDelayTest : public GifAnimationDisplayTest, public testing::WithParamInterface<DelayCase> {};

// Each change is timed from before the animation starts, so a late look at
// the screen can only make a time longer, never shorter.
TEST_P(GifDelayTest, EachImageStaysForItsDelayThenTheNextComesAndItLoops) {
  const int firstMs = kFirstDelayCentiseconds * 10;
  const int bothMs = firstMs + GetParam().expectedMs;
  QElapsedTimer clock;
  clock.start();  // before the repaint that starts the animation
  SetPicture(TwoFrameGif(kFirstDelayCentiseconds, GetParam().delayCentiseconds));
  ProcessPendingEvents();
  ASSERT_TRUE(Box().IsAnimating());
  EXPECT_EQ(Shown(), kRed);

  const qint64 second = WaitForColour(kBlue, clock);
  ASSERT_GE(second, 0) << "the second image never came";
  EXPECT_GE(second, firstMs - kTimerSlackMs);
  EXPECT_LE(second, LatestMs(firstMs)) << "the first image stayed far longer than its delay";

  const qint64 again = WaitForColour(kRed, clock);
  ASSERT_GE(again, 0) << "the animation does not loop";
  EXPECT_GE(again, bothMs - kTimerSlackMs);
  EXPECT_LE(again, LatestMs(bothMs)) << "the second image stayed far longer than its delay";
  EXPECT_TRUE(Box().IsAnimating());
}

INSTANTIATE_TEST_SUITE_P(Delays, GifDelayTest,
                         testing::Values(DelayCase{"thirty_ms", 3, 30},
                                         DelayCase{"two_hundred_ms", 20, 200},
                                         DelayCase{"zero_means_fifty_ms", 0, 50}),
                         [](const testing::TestParamInfo<DelayCase>& info) {
                           return std::string(info.param.label);
                         });

TEST_F(GifAnimationDisplayTest, AnotherPictureStopsTheAnimationAtOnce) {
  SetPicture(TwoFrameGif(3));
  ProcessPendingEvents();
  ASSERT_TRUE(Box().IsAnimating());
  SetPicture(BmpBytes(SolidImage(kSide, kSide, QColor(kGreen))));
  EXPECT_FALSE(Box().IsAnimating());
  ProcessPendingEvents();
  EXPECT_EQ(Shown(), kGreen);
  QTest::qWait(100);
  EXPECT_FALSE(Box().IsAnimating());
  EXPECT_EQ(Shown(), kGreen) << "a frame of the old animation was drawn";
}

TEST_F(GifAnimationDisplayTest, NoBytesStopTheAnimation) {
  SetPicture(TwoFrameGif(3));
  ProcessPendingEvents();
  WriteProperty(controls::图片框4, props::picture_box::kPicture, kWholeValue, ValueArg::NullBytes());
  EXPECT_FALSE(Box().IsAnimating());
  QTest::qWait(100);
  EXPECT_FALSE(Box().HasPicture());
}

TEST_F(GifAnimationDisplayTest, WithoutPlayAnimationTheFirstImageStaysStill) {
  WriteProperty(controls::图片框4, props::picture_box::kPlayAnimation, kWholeValue, 0);
  SetPicture(TwoFrameGif(3));
  ProcessPendingEvents();
  EXPECT_FALSE(Box().IsAnimating());
  QTest::qWait(100);
  EXPECT_EQ(Shown(), kRed);
}

TEST_F(GifAnimationDisplayTest, ClosingTheWindowWhileAnimatingStopsCleanly) {
  SetPicture(TwoFrameGif(1));
  ProcessPendingEvents();
  ASSERT_TRUE(Box().IsAnimating());
  const QPointer<QWidget> box = &Box();
  Window().close();
  ProcessDeferredDeletes();
  ASSERT_TRUE(box.isNull());
  QTest::qWait(50);  // a timer left behind would fire into freed memory here
}

// Still only when nothing but the trailer follows the first image: a
// comment after it is enough to play the file as an animation.
TEST_F(GifAnimationDisplayTest, OneImageFollowedByAnExtensionIsAnimated) {
  const std::vector<std::uint8_t> red(kSide * kSide, kRedIndex);
  const GifFrame frames[] = {{red, 3}};
  Bytes bytes = GifBytes(kSide, kSide, kPalette, frames);
  SetPicture(bytes);
  ProcessPendingEvents();
  EXPECT_FALSE(Box().IsAnimating()) << "only the trailer follows: a still picture";
  bytes.insert(bytes.end() - 1, {0x21, 0xFE, 0x01, 'x', 0x00});
  SetPicture(bytes);
  ProcessPendingEvents();
  EXPECT_TRUE(Box().IsAnimating());
  EXPECT_EQ(Shown(), kRed);
}

TEST_F(GifAnimationDisplayTest, IdleWindowRunsNoTimersInItsPictureBoxes) {
  QTest::qWait(100);
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  for (PictureBox* box : Window().findChildren<PictureBox*>()) {
    SCOPED_TRACE(box->objectName().toStdString());
    EXPECT_FALSE(box->IsAnimating());
    EXPECT_TRUE(dispatcher->registeredTimers(box).isEmpty());
    for (QObject* child : box->findChildren<QObject*>(Qt::FindDirectChildrenOnly)) {
      EXPECT_TRUE(dispatcher->registeredTimers(child).isEmpty());
    }
  }
}

}  // namespace
}  // namespace chatmock::testing_support
