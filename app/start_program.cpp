/*
 * Runs start-up in order: runtime, program, exit routine, main window, then the event loop.
 */
#include "app/definition.h"
#include "app/program.h"
#include "app/shell.h"

namespace chatmock {

int StartProgram() {
  InitRuntime();
  InitProgram();
  SetExitRoutine(&EndProgram);
  LoadWindow(MainWindowDef().id);
  RunEventLoop();
  return 0;
}

}  // namespace chatmock
