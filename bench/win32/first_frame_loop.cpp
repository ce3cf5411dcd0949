#include "bench/win32/first_frame_loop.h"

#include <cstdlib>
#include <cstring>

namespace chatmock::bench {
namespace {

constexpr char kRestFlag[] = "--rest-ms=";

enum class Drained { Empty, Quit };

// Handles every message waiting now; counts the paints among them.
Drained DrainQueue(Preprocessor preprocess, int& paints) {
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) return Drained::Quit;
    if (message.message == WM_PAINT) ++paints;
    if (preprocess != nullptr && preprocess(message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return Drained::Empty;
}

}  // namespace

bool RunUntilFirstFrame(int restMs, Preprocessor preprocess) {
  int paints = 0;
  for (;;) {
    if (DrainQueue(preprocess, paints) == Drained::Quit) return false;
    if (paints > 0) break;
    WaitMessage();
  }
  if (restMs <= 0) return true;
  // At rest the program keeps running as it would: its timers, its caret
  // and whatever its workers post are handled until the rest is over.
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(restMs);
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    if (DrainQueue(preprocess, paints) == Drained::Quit) return false;
  }
  return true;
}

int RestMsFromCommandLine() {
  const char* line = GetCommandLineA();
  const char* flag = line != nullptr ? std::strstr(line, kRestFlag) : nullptr;
  return flag != nullptr ? std::atoi(flag + sizeof kRestFlag - 1) : 0;
}

}  // namespace chatmock::bench
