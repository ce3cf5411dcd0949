// A program whose start breaks a precondition: it asks for a window the
// definition does not have, which takes it down the fatal path.

#include <windows.h>

#include <cstdint>

#include "app/program/program.h"
#include "app/shell.h"

namespace {
constexpr std::uint32_t kWindowNotInTheDefinition = 0x52010099;
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  chatmock::InitRuntime();
  chatmock::LoadWindow(kWindowNotInTheDefinition);
  return 0;  // only reached when the fatal path failed to end the program
}
