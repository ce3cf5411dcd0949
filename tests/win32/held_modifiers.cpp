#include "tests/win32/held_modifiers.h"

namespace chatmock::testing_support {
namespace {

constexpr BYTE kDown = 0x80;

}  // namespace

// Each modifier with its left-hand key, as a keyboard sets both.
HeldModifiers::HeldModifiers(bool ctrl, bool shift, bool alt) {
  GetKeyboardState(saved_.data());
  std::array<BYTE, 256> state = saved_;
  const auto hold = [&state](int key, bool down) { state[key] = down ? kDown : 0; };
  hold(VK_CONTROL, ctrl);
  hold(VK_LCONTROL, ctrl);
  hold(VK_SHIFT, shift);
  hold(VK_LSHIFT, shift);
  hold(VK_MENU, alt);
  hold(VK_LMENU, alt);
  SetKeyboardState(state.data());
}

HeldModifiers::~HeldModifiers() { SetKeyboardState(saved_.data()); }

}  // namespace chatmock::testing_support
