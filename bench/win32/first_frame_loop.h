#pragma once
// The message loop of a benchmark that stops a Windows program after its
// first painted frame (and an optional rest), so that a whole process can
// be timed from its start to its first frame, or measured at rest after it.
//
// The first frame is painted once the thread has handled at least one
// WM_PAINT and then finds its queue empty: the system hands out WM_PAINT
// only when nothing else is waiting, and keeps handing it out while any
// window of the thread still has a part to paint, so an empty queue means
// that every window and control has painted what the first show exposed.

#include <windows.h>

namespace chatmock::bench {

// True when the message was consumed and must not be translated or delivered.
using Preprocessor = bool (*)(const MSG& message);

// The performance counter now: taken first thing in WinMain, it starts the
// in-process time to the first frame.
LONGLONG CounterNow();

// Runs the loop until the first frame is painted and `restMs` more have
// passed, or until the quit request. With "--frame-log=FILE" in the command
// line, appends to FILE the milliseconds from `started` to the first frame,
// the time the process itself spends, without wine's start before WinMain.
// Returns false when the quit request came first (the program ended before
// its first frame).
bool RunUntilFirstFrame(int restMs, Preprocessor preprocess, LONGLONG started);

// "--rest-ms=N" in the command line, else 0.
int RestMsFromCommandLine();

}  // namespace chatmock::bench
