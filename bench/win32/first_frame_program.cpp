// The Windows program as it starts, stopped by the benchmark after its
// first painted frame (and an optional rest): StartProgram's steps, with
// the benchmark's loop in place of RunEventLoop. The loop pre-processes
// each message as the program's own loop does.

#include <windows.h>

#include "app/control_ref.h"
#include "app/program/program.h"
#include "app/win32/preprocess.h"
#include "app/shell.h"
#include "bench/win32/first_frame_loop.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  using namespace chatmock;
  const LONGLONG started = bench::CounterNow();
  const int restMs = bench::RestMsFromCommandLine();
  InitRuntime();
  InitProgram();
  SetExitRoutine(&EndProgram);
  LoadWindow(kMainWindowId);
  const bool painted = bench::RunUntilFirstFrame(restMs, &PreprocessMessage, started);
  FinishRun(0);
  return painted ? 0 : 1;
}
