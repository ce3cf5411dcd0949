/*
 * Tests the picture button made by CreatePictureButton inside a host window. Each test writes
 * pictures into the button's rows through KindRows and drives the button with mouse messages sent
 * straight to it. It then reads back the painted pixels with Pixels. The fixture gives every test
 * a green normal picture smaller than the button and a red pressed picture larger than it, and
 * counts clicked events with a bound handler. Hovering or pressing makes the button take the mouse
 * capture; releasing, leaving or losing the capture brings back the normal look.
 */
#include <gtest/gtest.h>

#include "app/dispatch.h"
#include "app/kind_properties.h"
#include "pictures/win32/picture_button.h"
#include "tests/decode/writers/bmp_writer.h"
#include "tests/decode/writers/icon_writer.h"
#include "tests/win32/host_window.h"
#include "tests/win32/kind_test_support.h"

namespace chatmock {
namespace {

using testing_support::Bytes;
using testing_support::AsString;
using testing_support::Pixels;
namespace rows = props::picture_button;

constexpr std::uint32_t kButtonId = 0x16010098;
// The button's client size. The 12x6 normal picture fits inside it and the 30x30 pressed picture
// overruns it both ways, so the tests can tell drawing at natural size from drawing cut at the
// edge.
constexpr int kWidth = 20, kHeight = 10;
// Colours in 0xRRGGBB order, the form that SolidBmp's pixel callback takes and Pixels::At returns.
constexpr std::uint32_t kBlackPixel = 0x000000;
constexpr std::uint32_t kWhitePixel = 0xFFFFFF;
constexpr std::uint32_t kRedPixel = 0xFF0000;
constexpr std::uint32_t kGreenPixel = 0x00FF00;
constexpr std::uint32_t kBluePixel = 0x0000FF;
constexpr std::uint32_t kGreyPixel = 0x808080;

// Builds a 24-bit BMP in which every pixel is rgb. The callback ignores its coordinates, so only
// width and height decide how much of the button the picture covers.
Bytes SolidBmp(int width, int height, std::uint32_t rgb) {
  testing_support::BmpPlan plan;
  plan.dib.width = width;
  plan.dib.height = height;
  plan.dib.bits = 24;
  plan.dib.pixel = [rgb](int, int) { return rgb; };
  return MakeBmp(plan);
}

// Packs client coordinates into a mouse LPARAM. A negative value such as -30 keeps only its low 16
// bits, which a signed read of the LPARAM turns back into -30, a point above and left of the
// button.
LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

class PictureButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Placed at (50, 50) in the host's client area. The press-forwarding test depends on this
    // offset to predict the point the host receives.
    def_ = ControlDef{"图形按钮9", kButtonId, ControlKind::PictureButton, kWindowItself, 50, 50, kWidth, kHeight,
                      true, false};
    button_ = CreatePictureButton(def_, host_.Get());
    ASSERT_NE(button_, nullptr);
    // The normal picture is 12x6 on a 20x10 button, so part of the button stays uncovered and
    // shows what the button paints behind a picture.
    Rows().WriteBytes(rows::kPicNormal, AsString(SolidBmp(12, 6, kGreenPixel)));
    Rows().WriteBytes(rows::kPicPressed, AsString(SolidBmp(30, 30, kRedPixel)));
    // Counts each clicked event. The tests compare clicks_ with the number of presses that were
    // completed inside the button.
    BindHandler(kButtonId, events::kClicked, [this] {
      ++clicks_;
      return std::nullopt;
    });
  }
  void TearDown() override {
    // Unbinding first means no handler still holds this fixture's pointer once the window is gone.
    UnbindAllHandlers();
    if (button_ != nullptr) DestroyWindow(button_);
  }
  // Builds a fresh view on each call, tied to the current button handle and the picture button's
  // property table.
  testing_support::KindRows Rows() const { return {button_, PictureButtonAccessors()}; }
  void Send(UINT message, WPARAM keys, LPARAM point) const { SendMessageW(button_, message, keys, point); }
  // Samples pixel (0, 0), which every picture used here covers. Its colour tells which picture is
  // being drawn.
  std::uint32_t Shown() const { return Pixels::Of(button_).At(0, 0); }

  testing_support::HostWindow host_;
  ControlDef def_{};
  HWND button_ = nullptr;
  int clicks_ = 0;
};

// Green fills only the 12x6 top-left corner. The strip right of x=12 and the band below y=6 stay
// black, so the picture is neither stretched nor centred.
TEST_F(PictureButtonTest, PictureAtNaturalSizeOnBlack) {
  const Pixels shot = Pixels::Of(button_);
  EXPECT_TRUE(shot.All({0, 0, 12, 6}, kGreenPixel));
  EXPECT_TRUE(shot.All({12, 0, kWidth, kHeight}, kBlackPixel));
  EXPECT_TRUE(shot.All({0, 6, kWidth, kHeight}, kBlackPixel));
}

TEST_F(PictureButtonTest, PressShowsThePressedPictureCutAtTheButton) {
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  // The 30x30 red picture covers all 20x10 pixels: it is drawn from the corner and cut at the
  // button's edge.
  EXPECT_TRUE(Pixels::Of(button_).All({0, 0, kWidth, kHeight}, kRedPixel));
  EXPECT_EQ(GetCapture(), button_);
  Send(WM_LBUTTONUP, 0, At(5, 5));
  EXPECT_EQ(Shown(), kGreenPixel);
  EXPECT_EQ(clicks_, 1);
  EXPECT_NE(GetCapture(), button_);
}

// Moving off while held brings back the normal look but keeps the capture, and moving back shows
// the pressed look again. A release counts as a click only when the last move ended inside, as the
// second press shows.
TEST_F(PictureButtonTest, ReleaseOutsidePostsNothingAndMovingBackInPressesAgain) {
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  Send(WM_MOUSEMOVE, MK_LBUTTON, At(-30, -30));
  EXPECT_EQ(Shown(), kGreenPixel);
  EXPECT_EQ(GetCapture(), button_);  // still held: the button keeps the mouse
  Send(WM_MOUSEMOVE, MK_LBUTTON, At(4, 4));
  EXPECT_EQ(Shown(), kRedPixel);
  Send(WM_MOUSEMOVE, MK_LBUTTON, At(-30, -30));
  Send(WM_LBUTTONUP, 0, At(-30, -30));
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(Shown(), kGreenPixel);

  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  Send(WM_MOUSEMOVE, MK_LBUTTON, At(-30, -30));
  Send(WM_MOUSEMOVE, MK_LBUTTON, At(6, 6));
  Send(WM_LBUTTONUP, 0, At(6, 6));
  EXPECT_EQ(clicks_, 1);
}

TEST_F(PictureButtonTest, DoubleClickMakesTwoClicks) {
  // Without CS_DBLCLKS the second press of a double click comes as a press.
  EXPECT_EQ(GetClassLongA(button_, GCL_STYLE) & CS_DBLCLKS, 0u);
  // Each pass is a full press and release, so two passes must count two clicks, not one.
  for (int i = 0; i < 2; ++i) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    Send(WM_LBUTTONUP, 0, At(5, 5));
  }
  EXPECT_EQ(clicks_, 2);
}

TEST_F(PictureButtonTest, HoverPictureWhileOverTheButtonWithTheLeftButtonUp) {
  Rows().WriteBytes(rows::kPicHover, AsString(SolidBmp(4, 4, kBluePixel)));
  Send(WM_MOUSEMOVE, 0, At(5, 5));
  EXPECT_EQ(Shown(), kBluePixel);
  // Hovering alone, with the left button up, already makes the button take the capture.
  EXPECT_EQ(GetCapture(), button_);  // to see the mouse leave
  Send(WM_MOUSEMOVE, 0, At(-30, -30));
  EXPECT_EQ(Shown(), kGreenPixel);
  EXPECT_NE(GetCapture(), button_);
}

TEST_F(PictureButtonTest, DisabledButtonShowsItsDisabledPictureAndTakesNoPress) {
  Rows().WriteBytes(rows::kPicDisabled, AsString(SolidBmp(4, 4, kGreyPixel)));
  // Disabling the button switches it to the grey picture, and presses then raise no click.
  // Re-enabling restores the normal picture.
  EnableWindow(button_, FALSE);
  EXPECT_EQ(Shown(), kGreyPixel);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  Send(WM_LBUTTONUP, 0, At(5, 5));
  EXPECT_EQ(clicks_, 0);
  EnableWindow(button_, TRUE);
  EXPECT_EQ(Shown(), kGreenPixel);
}

TEST_F(PictureButtonTest, NoUsablePictureLeavesTheButtonBlack) {
  // Bytes that cannot be decoded, and no bytes at all, are both stored unchanged yet draw nothing,
  // so the whole 20x10 button stays black.
  for (const std::string& bytes : {std::string("GIF89a broken"), std::string()}) {
    Rows().WriteBytes(rows::kPicNormal, bytes);
    EXPECT_EQ(Rows().Read(rows::kPicNormal).bytes, bytes);
    EXPECT_TRUE(Pixels::Of(button_).All({0, 0, kWidth, kHeight}, kBlackPixel));
  }
}

TEST_F(PictureButtonTest, IconIsLaidOverWhite) {
  constexpr int kSide = 16;
  testing_support::DibPlan dib;
  dib.width = kSide;
  // An icon's DIB height is twice its side because it holds the colour rows followed by the mask
  // rows.
  dib.height = kSide * 2;
  dib.bits = 24;
  dib.pixel = [](int, int) { return kRedPixel; };
  testing_support::IconEntryPlan entry{kSide, kSide, 16, MakeDib(dib, kSide)};
  testing_support::PutBytes(entry.image,
                              testing_support::MakeMaskRows(kSide, kSide, [](int x, int) { return x < 8; }));
  Rows().WriteBytes(rows::kPicNormal, AsString(testing_support::MakeIconFile(1, {entry})));
  const Pixels shot = Pixels::Of(button_);
  EXPECT_TRUE(shot.All({0, 0, 8, kHeight}, kWhitePixel));
  EXPECT_TRUE(shot.All({8, 0, kSide, kHeight}, kRedPixel));
  // Past the 16-pixel icon, the rest of the 20-pixel-wide button stays black as for any picture.
  EXPECT_TRUE(shot.All({kSide, 0, kWidth, kHeight}, kBlackPixel));
}

TEST_F(PictureButtonTest, SettingsAtRestReadBackAsWritten) {
  // Writing 4 or 7 reads back as 1, so these two rows keep any nonzero value as 1. The transparent
  // colour is kept exactly as written.
  Rows().WriteNumber(rows::kToggleMode, 4);
  EXPECT_EQ(Rows().Read(rows::kToggleMode).number, 1);
  Rows().WriteNumber(rows::kChecked, 7);
  EXPECT_EQ(Rows().Read(rows::kChecked).number, 1);
  Rows().WriteNumber(rows::kTransparentColor, 0x00123456);
  EXPECT_EQ(Rows().Read(rows::kTransparentColor).number, 0x00123456);
}


// The button holds the capture while the pointer is over it, so a press
// that lands elsewhere reaches it first: it is not the button's, and goes on
// to the window under the point.
TEST_F(PictureButtonTest, APressOutsideWhileHoveringLeavesTheLookAndGoesOnToTheWindowUnderIt) {
  Rows().WriteBytes(rows::kPicHover, AsString(SolidBmp(4, 4, kBluePixel)));
  Send(WM_MOUSEMOVE, 0, At(5, 5));
  // An assert rather than an expect, because the press below only reaches the button through this
  // capture.
  ASSERT_EQ(GetCapture(), button_);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(-30, -30));
  EXPECT_EQ(Shown(), kGreenPixel);
  EXPECT_NE(GetCapture(), button_);
  MSG passedOn{};
  // The button re-posts the press to the host in the host's client coordinates. (-30, -30) in a
  // button at (50, 50) becomes (20, 20).
  ASSERT_TRUE(PeekMessageA(&passedOn, host_.Get(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
  EXPECT_EQ(passedOn.wParam, static_cast<WPARAM>(MK_LBUTTON));
  EXPECT_EQ(passedOn.lParam, At(50 - 30, 50 - 30));  // the host's client point
  Send(WM_LBUTTONUP, 0, At(-30, -30));
  // The release that follows the passed-on press belongs to no press of the button, so it counts
  // no click.
  EXPECT_EQ(clicks_, 0);
}

// Another window taking the mouse ends the hover and the pressed look alike.
TEST_F(PictureButtonTest, LosingTheCaptureLeavesNoStaleLook) {
  Rows().WriteBytes(rows::kPicHover, AsString(SolidBmp(4, 4, kBluePixel)));
  struct Case {
    const char* label;
    UINT message;
    WPARAM keys;
    std::uint32_t shownBefore;
  };
  for (const Case& c : {Case{"hover", WM_MOUSEMOVE, 0, kBluePixel},
                        Case{"pressed", WM_LBUTTONDOWN, MK_LBUTTON, kRedPixel}}) {
    Send(c.message, c.keys, At(5, 5));
    ASSERT_EQ(GetCapture(), button_) << c.label;
    EXPECT_EQ(Shown(), c.shownBefore) << c.label;
    // Taking the capture away must drop the hover or pressed look at once. ReleaseCapture then
    // frees the mouse before the next case.
    SetCapture(host_.Get());
    EXPECT_EQ(Shown(), kGreenPixel) << c.label;
    ReleaseCapture();
  }
  // Neither case counts a click: the pressed case never got its release.
  EXPECT_EQ(clicks_, 0);
}

}  // namespace
}  // namespace chatmock
