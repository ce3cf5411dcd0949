/*
 * Reads the hour, minute and second of Windows' local time for the core's clock.
 */
#include "transcript/win32/local_clock.h"

#include <windows.h>

namespace chatmock {

ClockReading ReadWindowsLocalClock() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return ClockReading{now.wHour, now.wMinute, now.wSecond};
}

}  // namespace chatmock
