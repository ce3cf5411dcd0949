#pragma once
// Which of its pictures a picture button shows, from its look and state.

#include <array>
#include <cstddef>
#include <optional>

namespace chatmock {

enum class ButtonLook { Normal = 0, Hover = 1, Pressed = 2 };

// The button's four pictures; each kind keeps them in slots in this order.
enum ButtonPicture : std::size_t { kNormalPicture = 0, kHoverPicture, kPressedPicture, kDisabledPicture };
inline constexpr std::size_t kButtonPictureCount = 4;

// For each picture, whether the button holds one: bytes that gave no picture count as none.
using HeldPictures = std::array<bool, kButtonPictureCount>;

// The hover picture for the hover look and the pressed one for the pressed look; while disabled, the
// disabled picture instead, when there is one. The normal picture stands in for a missing one; nullopt
// when that is missing too and nothing is drawn. Toggle mode and Checked play no part.
std::optional<ButtonPicture> ChooseButtonPicture(ButtonLook look, bool enabled, const HeldPictures& held);

}  // namespace chatmock
