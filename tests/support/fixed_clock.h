#pragma once
// The local clock set for a test, put back when it ends.

#include <functional>
#include <utility>

#include "transcript/clock.h"

namespace chatmock::testing_support {

class FixedClock {
 public:
  explicit FixedClock(ClockReading reading) { Set(reading); }
  ~FixedClock() { SetClockForTesting({}); }
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;

  void Set(ClockReading reading) {
    SetClockForTesting([reading] { return reading; });
  }
  // Each reading asks the function afresh.
  void Run(std::function<ClockReading()> clock) { SetClockForTesting(std::move(clock)); }
};

}  // namespace chatmock::testing_support
