#include "bench/win32/first_frame_loop.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace chatmock::bench {
namespace {

constexpr char kRestFlag[] = "--rest-ms=";
constexpr char kLogFlag[] = "--frame-log=";

// The value of "--flag=VALUE" in the command line, up to the next space; empty without it.
std::string FlagValue(const char* flag, std::size_t flagLength) {
  const char* line = GetCommandLineA();
  const char* found = line != nullptr ? std::strstr(line, flag) : nullptr;
  if (found == nullptr) return {};
  const char* value = found + flagLength;
  return std::string(value, std::strcspn(value, " \"\t"));
}

void LogFirstFrame(LONGLONG started) {
  const std::string path = FlagValue(kLogFlag, sizeof kLogFlag - 1);
  if (path.empty()) return;
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  const double ms = static_cast<double>(CounterNow() - started) * 1e3 / static_cast<double>(frequency.QuadPart);
  if (std::FILE* log = std::fopen(path.c_str(), "a")) {
    std::fprintf(log, "%.3f\n", ms);
    std::fclose(log);
  }
}

enum class Drained { Empty, Quit };

// Handles every message waiting now; counts the paints among them.
Drained DrainQueue(Preprocessor preprocess, int& paints) {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) return Drained::Quit;
    if (message.message == WM_PAINT) ++paints;
    if (preprocess != nullptr && preprocess(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return Drained::Empty;
}

}  // namespace

LONGLONG CounterNow() {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

bool RunUntilFirstFrame(int restMs, Preprocessor preprocess, LONGLONG started) {
  int paints = 0;
  for (;;) {
    if (DrainQueue(preprocess, paints) == Drained::Quit) return false;
    if (paints > 0) break;
    WaitMessage();
  }
  LogFirstFrame(started);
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

int RestMsFromCommandLine() { return std::atoi(FlagValue(kRestFlag, sizeof kRestFlag - 1).c_str()); }

}  // namespace chatmock::bench
