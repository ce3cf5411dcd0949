// The picture button's looks follow the mouse, and a release inside posts
// one click after the normal look is back on screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include "app/definition.h"
#include "app/dispatch.h"
#include "app/properties.h"
#include "pictures/qt/picture_button.h"
#include "tests/widget/picture_bytes.h"
#include "tests/widget/screen_pixels.h"
#include "tests/widget/window_fixture.h"

namespace chatmock::testing_support {
namespace {

// Solid colours that are easy to tell apart, so one pixel is enough to show which picture is
// drawn.
constexpr QRgb kNormalColour = 0x20A020, kPressedColour = 0xC02020;
// Inside the 81 x 22 picture area.
const QPoint kInside(40, 11);
// To the right of the button; the release-outside tests rely on this.
const QPoint kOutside(120, 11);

class PictureButtonTest : public WindowTest {
 protected:
  // Both pictures are the same size and solid, so the pixel at (10, 10) shows which look is drawn.
  // The handler records the look and the on-screen pixel at the moment of each click, and returns
  // an empty optional. Events are processed last, so each test starts from a painted normal look.
  void SetUp() override {
    WindowTest::SetUp();
    button_ = &KindOf<PictureButton>(controls::图形按钮1);
    WriteProperty(controls::图形按钮1, props::picture_button::kPicNormal, kWholeValue,
                  ByteValue::Copy(BmpBytes(SolidImage(81, 22, QColor(kNormalColour)))));
    WriteProperty(controls::图形按钮1, props::picture_button::kPicPressed, kWholeValue,
                  ByteValue::Copy(BmpBytes(SolidImage(81, 22, QColor(kPressedColour)))));
    // The send routine would post the message box's text; the tests only count.
    BindHandler(controls::图形按钮1.control, events::kClicked, [this] {
      ++clicks_;
      looksAtClick_.push_back(button_->Look());
      shownAtClick_.push_back(RgbAt(OnScreen(*button_), 10, 10));
      return std::optional<bool>();
    });
    ProcessPendingEvents();
  }

  // The on-screen pixel at (10, 10), inside every picture used here.
  QRgb Shown() { return RgbAt(OnScreen(*button_), 10, 10); }

  PictureButton* button_ = nullptr;
  int clicks_ = 0;
  std::vector<ButtonLook> looksAtClick_;
  std::vector<QRgb> shownAtClick_;
};

TEST_F(PictureButtonTest, NormalLookAtRest) {
  EXPECT_EQ(button_->Look(), ButtonLook::Normal);
  EXPECT_EQ(Shown(), kNormalColour);
}

TEST_F(PictureButtonTest, PressShowsThePressedLookAtOnce) {
  QTest::mousePress(button_, Qt::LeftButton, Qt::NoModifier, kInside);
  EXPECT_EQ(button_->Look(), ButtonLook::Pressed);
  // The pressed look is read before any events run, so it must be drawn during the press itself.
  EXPECT_EQ(Shown(), kPressedColour) << "drawn inside the press, not at a later repaint";
  QTest::mouseRelease(button_, Qt::LeftButton, Qt::NoModifier, kInside);
}

TEST_F(PictureButtonTest, LeavingWhileHeldShowsNormalAndComingBackShowsPressed) {
  QTest::mousePress(button_, Qt::LeftButton, Qt::NoModifier, kInside);
  // While the button is held, moving outside turns the look back to normal, and a release back
  // inside still clicks.
  QTest::mouseMove(button_, kOutside);
  EXPECT_EQ(button_->Look(), ButtonLook::Normal);
  EXPECT_EQ(Shown(), kNormalColour);
  QTest::mouseMove(button_, kInside);
  EXPECT_EQ(button_->Look(), ButtonLook::Pressed);
  EXPECT_EQ(Shown(), kPressedColour);
  QTest::mouseRelease(button_, Qt::LeftButton, Qt::NoModifier, kInside);
  ProcessPendingEvents();
  EXPECT_EQ(clicks_, 1);
}

TEST_F(PictureButtonTest, ReleaseInsidePostsOneClickAfterTheNormalLookIsDrawn) {
  QTest::mousePress(button_, Qt::LeftButton, Qt::NoModifier, kInside);
  QTest::mouseRelease(button_, Qt::LeftButton, Qt::NoModifier, kInside);
  ProcessPendingEvents();
  EXPECT_EQ(clicks_, 1);
  // At the click the look is already normal and the screen already shows it, so the repaint must
  // come before the queued click runs.
  EXPECT_EQ(looksAtClick_, std::vector<ButtonLook>{ButtonLook::Normal});
  EXPECT_EQ(shownAtClick_, std::vector<QRgb>{kNormalColour});
  EXPECT_EQ(Shown(), kNormalColour);
}

TEST_F(PictureButtonTest, ReleaseOutsidePostsNoClick) {
  QTest::mousePress(button_, Qt::LeftButton, Qt::NoModifier, kInside);
  QTest::mouseMove(button_, kOutside);
  QTest::mouseRelease(button_, Qt::LeftButton, Qt::NoModifier, kOutside);
  ProcessPendingEvents();
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(button_->Look(), ButtonLook::Normal);
  EXPECT_EQ(Shown(), kNormalColour);
}

TEST_F(PictureButtonTest, DoubleClickPostsTwoClicks) {
  QTest::mousePress(button_, Qt::LeftButton, Qt::NoModifier, kInside);
  QTest::mouseRelease(button_, Qt::LeftButton, Qt::NoModifier, kInside);
  // The first press-release clicks once; the double-click event presses again, and its release
  // makes the second click.
  QTest::mouseDClick(button_, Qt::LeftButton, Qt::NoModifier, kInside);
  EXPECT_EQ(button_->Look(), ButtonLook::Pressed);
  QTest::mouseRelease(button_, Qt::LeftButton, Qt::NoModifier, kInside);
  ProcessPendingEvents();
  EXPECT_EQ(clicks_, 2);
}

TEST_F(PictureButtonTest, RightButtonNeitherPressesNorClicks) {
  // Only the left button presses or clicks.
  QTest::mousePress(button_, Qt::RightButton, Qt::NoModifier, kInside);
  EXPECT_EQ(button_->Look(), ButtonLook::Normal);
  QTest::mouseRelease(button_, Qt::RightButton, Qt::NoModifier, kInside);
  ProcessPendingEvents();
  EXPECT_EQ(clicks_, 0);
}

TEST_F(PictureButtonTest, DisabledButtonIgnoresTheMouse) {
  // Written before the press, so the disabled state takes effect while the mouse is used.
  WriteProperty(controls::图形按钮1, common::kDisable, kWholeValue, 1);
  QTest::mousePress(button_, Qt::LeftButton, Qt::NoModifier, kInside);
  EXPECT_EQ(button_->Look(), ButtonLook::Normal);
  QTest::mouseRelease(button_, Qt::LeftButton, Qt::NoModifier, kInside);
  ProcessPendingEvents();
  EXPECT_EQ(clicks_, 0);
}

TEST_F(PictureButtonTest, PaintsBlackWherePictureDoesNotReach) {
  WriteProperty(controls::图形按钮1, props::picture_button::kPicNormal, kWholeValue,
                ByteValue::Copy(BmpBytes(SolidImage(40, 10, QColor(kNormalColour)))));
  ProcessPendingEvents();
  const QImage shown = OnScreen(*button_);
  EXPECT_EQ(RgbAt(shown, 5, 5), kNormalColour);
  // The 40 x 10 picture: (60, 5) lies to its right and (5, 15) below it, and both are black.
  EXPECT_EQ(RgbAt(shown, 60, 5), 0u);
  EXPECT_EQ(RgbAt(shown, 5, 15), 0u);
}

TEST_F(PictureButtonTest, IconPictureIsDrawnOntoWhite) {
  QImage icon(16, 16, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter(&icon).fillRect(0, 0, 8, 16, QColor(kNormalColour));
  WriteProperty(controls::图形按钮1, props::picture_button::kPicNormal, kWholeValue, ByteValue::Copy(IconBytes(icon)));
  ProcessPendingEvents();
  const QImage shown = OnScreen(*button_);
  EXPECT_EQ(RgbAt(shown, 3, 8), kNormalColour);
  // An icon's masked pixels become white, while the area past the picture stays black.
  EXPECT_EQ(RgbAt(shown, 12, 8), 0xFFFFFFu) << "the icon's masked half is white, not black";
  EXPECT_EQ(RgbAt(shown, 30, 8), 0u) << "beyond the picture the button is black";
}

struct LookCase {
  const char* label;
  // Which looks get a picture of their own; a missing one is written as an empty ByteValue.
  bool hoverPicture, pressedPicture, disabledPicture;
  // The state set up before the pixel is read.
  bool hovering, pressing, disabled;
  QRgb shown;
  friend void PrintTo(const LookCase& c, std::ostream* os) { *os << c.label; }
};

constexpr QRgb kHoverColour = 0x2020C0, kDisabledColour = 0x808080;

class PictureChoiceTest : public PictureButtonTest, public testing::WithParamInterface<LookCase> {};

// Each look shows its own picture when it has one, the normal one otherwise.
TEST_P(PictureChoiceTest, LookAndStatePickThePicture) {
  const LookCase& c = GetParam();
  // Writes a solid picture of the look's colour, or an empty ByteValue, which leaves the look
  // without a picture.
  const auto slot = [](PropertyIndex index, bool present, QRgb colour) {
    WriteProperty(controls::图形按钮1, index, kWholeValue,
                  present ? ByteValue::Copy(BmpBytes(SolidImage(81, 22, QColor(colour)))) : ByteValue());
  };
  slot(props::picture_button::kPicHover, c.hoverPicture, kHoverColour);
  slot(props::picture_button::kPicPressed, c.pressedPicture, kPressedColour);
  slot(props::picture_button::kPicDisabled, c.disabledPicture, kDisabledColour);
  if (c.disabled) WriteProperty(controls::图形按钮1, common::kDisable, kWholeValue, 1);
  if (c.hovering) {
    // A plain move with no button held, sent straight to the button, sets the hover state without
    // pressing.
    QMouseEvent move(QEvent::MouseMove, QPointF(kInside), button_->mapToGlobal(QPointF(kInside)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button_, &move);
  }
  if (c.pressing) QTest::mousePress(button_, Qt::LeftButton, Qt::NoModifier, kInside);
  ProcessPendingEvents();
  EXPECT_EQ(Shown(), c.shown);
  // The release is outside the button, so the pressing cases post no click.
  if (c.pressing) QTest::mouseRelease(button_, Qt::LeftButton, Qt::NoModifier, kOutside);
}

INSTANTIATE_TEST_SUITE_P(
    Looks, PictureChoiceTest,
    testing::Values(LookCase{"hover_with_its_picture", true, true, false, true, false, false, kHoverColour},
                    LookCase{"hover_without_falls_back", false, true, false, true, false, false, kNormalColour},
                    LookCase{"pressed_with_its_picture", true, true, false, false, true, false, kPressedColour},
                    LookCase{"pressed_without_falls_back", false, false, false, false, true, false, kNormalColour},
                    LookCase{"disabled_with_its_picture", false, true, true, false, false, true, kDisabledColour},
                    LookCase{"disabled_without_falls_back", false, true, false, false, false, true, kNormalColour}),
    [](const testing::TestParamInfo<LookCase>& info) { return std::string(info.param.label); });

TEST_F(PictureButtonTest, StoredSendButtonPicturesAreShown) {
  // The definition's own pictures, before this fixture replaced them.
  WriteProperty(controls::图形按钮1, props::picture_button::kPicNormal, kWholeValue,
                ByteValue::Copy(StoredPictureBytes(StoredPicture::SendButton)));
  WriteProperty(controls::图形按钮1, props::picture_button::kPicPressed, kWholeValue,
                ByteValue::Copy(StoredPictureBytes(StoredPicture::SendButtonPressed)));
  // A precondition: a picture must be chosen for the normal look.
  ASSERT_NE(button_->ChosenPicture(), nullptr);
  const QImage normal = Rendered(*button_);
  QTest::mousePress(button_, Qt::LeftButton, Qt::NoModifier, kInside);
  const QImage pressed = Rendered(*button_);
  // The release is outside, so no click is posted; the test only needs the pressed rendering to
  // differ from the normal one.
  QTest::mouseRelease(button_, Qt::LeftButton, Qt::NoModifier, kOutside);
  EXPECT_NE(normal, pressed);
}

}  // namespace
}  // namespace chatmock::testing_support
