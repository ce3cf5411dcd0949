#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

#include "transcript/clock.h"
#include "transcript/win32/local_clock.h"

namespace chatmock {
namespace {

bool operator==(const ClockReading& a, const ClockReading& b) {
  return a.hour == b.hour && a.minute == b.minute && a.second == b.second;
}

ClockReading FromSystemTime(const SYSTEMTIME& time) {
  return ClockReading{time.wHour, time.wMinute, time.wSecond};
}

// A reading taken between two of Windows' own that agree: a second that
// turns between them makes the pair useless, so it is tried again.
std::optional<ClockReading> ReadingWithinTheSameSecond(ClockReading (*read)()) {
  constexpr int kTries = 5;
  for (int i = 0; i < kTries; ++i) {
    SYSTEMTIME before{};
    SYSTEMTIME after{};
    GetLocalTime(&before);
    const ClockReading reading = read();
    GetLocalTime(&after);
    if (FromSystemTime(before) == FromSystemTime(after)) {
      EXPECT_TRUE(reading == FromSystemTime(before));
      return reading;
    }
  }
  return std::nullopt;
}

class LocalClockTest : public testing::Test {
 protected:
  void SetUp() override { InstallSystemClock(&ReadWindowsLocalClock); }
  void TearDown() override {
    SetClockForTesting({});
    InstallSystemClock(nullptr);
  }
};

TEST_F(LocalClockTest, TheInstalledClockReadsWindowsLocalTime) {
  EXPECT_TRUE(ReadingWithinTheSameSecond(&ReadLocalClock).has_value());
}

TEST_F(LocalClockTest, ATestClockWinsUntilItIsCleared) {
  SetClockForTesting([] { return ClockReading{23, 59, 59}; });
  EXPECT_TRUE(ReadLocalClock() == (ClockReading{23, 59, 59}));
  SetClockForTesting({});
  EXPECT_TRUE(ReadingWithinTheSameSecond(&ReadLocalClock).has_value());
}

TEST_F(LocalClockTest, InstallingNoClockPutsTheLibrarysBack) {
  InstallSystemClock([] { return ClockReading{1, 2, 3}; });
  EXPECT_TRUE(ReadLocalClock() == (ClockReading{1, 2, 3}));
  InstallSystemClock(nullptr);
  // The C library's local time agrees with Windows' own.
  EXPECT_TRUE(ReadingWithinTheSameSecond(&ReadLocalClock).has_value());
}

}  // namespace
}  // namespace chatmock
