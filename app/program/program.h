#pragma once
// The program: its own routines around the shell, and the table that binds
// the definition's handlers to them. It sits above everything else: the
// shell, the kinds and the handlers know nothing of it.

#include <span>

#include "app/routines.h"

namespace chatmock {

// The platform's parts that the shell and the handlers take: the control
// kinds, the HTTP transport and the clock. Each platform's program defines
// it; its entry point calls it before StartProgram.
void InstallPlatformParts();
// The entry routine: prepares the shell with the program's routines, loads
// MainWindow and runs the loop.
int StartProgram();
// The platform's parts and the shell with the program's routines, as
// StartProgram prepares them: for the suites, which load windows of their own.
void InitRuntime();
// The routines the definition's bindings name.
std::span<const BoundRoutine> ProgramRoutines();
// The program keeps no program-wide state, so these have nothing to do.
void InitProgram();
void EndProgram();
void OnMainWindowCreated();
// A label's feedback request carries two integers; nothing here answers it.
void OnNoticeFeedback();

}  // namespace chatmock
