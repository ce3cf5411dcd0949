#pragma once
// Ctrl, Shift and Alt held down or let up in the thread's keyboard state,
// where the pre-processing and the kinds read them, for as long as it lives.

#include <windows.h>

#include <array>

namespace chatmock::testing_support {

class HeldModifiers {
 public:
  HeldModifiers(bool ctrl, bool shift, bool alt = false);
  ~HeldModifiers();
  HeldModifiers(const HeldModifiers&) = delete;
  HeldModifiers& operator=(const HeldModifiers&) = delete;

 private:
  std::array<BYTE, 256> saved_{};
};

}  // namespace chatmock::testing_support
