#pragma once
// Where one send click's time goes: the handler's steps taken one by one,
// in its order, each timed alone (diagnosis, not a figure of its own).

#include <windows.h>

#include <string>
#include <vector>

namespace chatmock::bench {

struct StepTimes {
  std::string name;
  std::vector<double> us;
};

// Takes the steps `clicks` times on the transcript as it is, removing the
// entry after each time.
std::vector<StepTimes> BreakDownClicks(HWND transcript, int clicks);

}  // namespace chatmock::bench
