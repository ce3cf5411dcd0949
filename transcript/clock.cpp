#include "transcript/clock.h"

#include <ctime>
#include <utility>

namespace chatmock {
namespace {

std::function<ClockReading()>& TestClock() {
  static std::function<ClockReading()> clock;
  return clock;
}

// The C library's local time is the same on every platform; only the GUI
// thread reads it, so the shared result of localtime is safe here.
ClockReading ReadLibraryClock() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  if (local == nullptr) return ClockReading{0, 0, 0};
  return ClockReading{local->tm_hour, local->tm_min, local->tm_sec};
}

SystemClock& InstalledClock() {
  static SystemClock clock = &ReadLibraryClock;
  return clock;
}

}  // namespace

ClockReading ReadLocalClock() {
  if (TestClock()) return TestClock()();
  return InstalledClock()();
}

void InstallSystemClock(SystemClock clock) {
  InstalledClock() = clock != nullptr ? clock : &ReadLibraryClock;
}

void SetClockForTesting(std::function<ClockReading()> clock) { TestClock() = std::move(clock); }

}  // namespace chatmock
