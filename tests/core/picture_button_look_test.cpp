// Which picture a picture button shows for each look and state, on every
// platform: the look's own, the disabled one while disabled, the normal one
// in place of a missing one.

#include <gtest/gtest.h>

#include <optional>

#include "pictures/picture_button_look.h"

namespace chatmock {
namespace {

// These name the enabled argument so the cases read plainly.
constexpr bool kEnabled = true, kDisabled = false;
// Which of normal, hover, pressed and disabled the button holds.
constexpr HeldPictures kAll = {true, true, true, true}, kNone = {false, false, false, false},
                       kNormalOnly = {true, false, false, false}, kAllButNormal = {false, true, true, true},
                       kNoDisabled = {true, true, true, false};

// shown is nullopt when the button draws nothing.
struct LookCase {
  const char* label;
  ButtonLook look;
  bool enabled;
  HeldPictures held;
  std::optional<ButtonPicture> shown;
  friend void PrintTo(const LookCase& c, std::ostream* os) { *os << c.label; }
};

class PictureButtonLookTest : public testing::TestWithParam<LookCase> {};

// Following the cases: while disabled, the disabled picture is shown if held, else the look's own
// picture, else the normal one. While enabled, the look's own picture is shown, else the normal
// one, and with neither, nothing.
TEST_P(PictureButtonLookTest, ShowsThisPicture) {
  const LookCase& c = GetParam();
  EXPECT_EQ(ChooseButtonPicture(c.look, c.enabled, c.held), c.shown);
}

// "enabled_ignores_the_disabled_picture" holds only the disabled picture, and the result is
// nothing. So the disabled picture never stands in for a missing one while the button is enabled.
INSTANTIATE_TEST_SUITE_P(
    Looks, PictureButtonLookTest,
    testing::Values(
        LookCase{"normal_look", ButtonLook::Normal, kEnabled, kAll, kNormalPicture},
        LookCase{"hover_look", ButtonLook::Hover, kEnabled, kAll, kHoverPicture},
        LookCase{"pressed_look", ButtonLook::Pressed, kEnabled, kAll, kPressedPicture},
        LookCase{"hover_without_its_picture", ButtonLook::Hover, kEnabled, kNormalOnly, kNormalPicture},
        LookCase{"pressed_without_its_picture", ButtonLook::Pressed, kEnabled, kNormalOnly, kNormalPicture},
        LookCase{"disabled_at_rest", ButtonLook::Normal, kDisabled, kAll, kDisabledPicture},
        LookCase{"disabled_outranks_pressed", ButtonLook::Pressed, kDisabled, kAll, kDisabledPicture},
        LookCase{"disabled_outranks_hover", ButtonLook::Hover, kDisabled, kAll, kDisabledPicture},
        LookCase{"disabled_without_its_picture_keeps_the_look", ButtonLook::Pressed, kDisabled, kNoDisabled,
                 kPressedPicture},
        LookCase{"disabled_without_any_but_normal", ButtonLook::Normal, kDisabled, kNormalOnly, kNormalPicture},
        LookCase{"enabled_ignores_the_disabled_picture", ButtonLook::Normal, kEnabled,
                 HeldPictures{false, false, false, true}, std::nullopt},
        LookCase{"normal_look_without_normal_shows_nothing", ButtonLook::Normal, kEnabled, kAllButNormal,
                 std::nullopt},
        LookCase{"look_with_its_picture_needs_no_normal", ButtonLook::Hover, kEnabled, kAllButNormal, kHoverPicture},
        LookCase{"nothing_held", ButtonLook::Pressed, kDisabled, kNone, std::nullopt}),
    [](const testing::TestParamInfo<LookCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace chatmock
