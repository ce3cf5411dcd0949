#include "pictures/picture_button_look.h"

namespace chatmock {
namespace {

// The picture each look asks for, by the look's number; the normal look asks for none of its own.
constexpr std::array<std::optional<ButtonPicture>, 3> kLookPictures = {std::nullopt, kHoverPicture, kPressedPicture};

}  // namespace

std::optional<ButtonPicture> ChooseButtonPicture(ButtonLook look, bool enabled, const HeldPictures& held) {
  std::optional<ButtonPicture> candidate = kLookPictures[static_cast<std::size_t>(look)];
  if (!enabled && held[kDisabledPicture]) candidate = kDisabledPicture;
  if (candidate && held[*candidate]) return candidate;
  if (held[kNormalPicture]) return kNormalPicture;
  return std::nullopt;
}

}  // namespace chatmock
