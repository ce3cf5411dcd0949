#pragma once
// The local time as Windows keeps it, for the core's clock seam
// (InstallSystemClock in transcript/clock.h).

#include "transcript/clock.h"

namespace chatmock {

ClockReading ReadWindowsLocalClock();

}  // namespace chatmock
