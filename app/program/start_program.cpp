/*
 * Runs the program: shell routines, program start, exit routine, the main window, then the event
 * loop.
 */
#include "app/program/program.h"

#include "app/definition.h"
#include "app/shell.h"

namespace chatmock {

int StartProgram() {
  InitShell(ProgramRoutines());
  InitProgram();
  SetExitRoutine(&EndProgram);
  LoadWindow(MainWindowDef().id);
  RunEventLoop();
  return 0;
}

}  // namespace chatmock
