#pragma once
// The shell on Win32: start-up, the loaded windows, the message loop, the
// end of the run and the fatal path.

#include <cstdint>

#include "app/fatal_error.h"

namespace chatmock {

class MainWindow;

using ExitRoutine = void (*)();

// Prepares the shell: the fatal box, the value heap's failure path, the
// HTTP transport, and the definition's handlers bound to the program's routines.
void InitRuntime();
// Records the end-of-program routine; a later call replaces it.
void SetExitRoutine(ExitRoutine routine);
// Creates and shows the window with this id from its stored definition.
void LoadWindow(std::uint32_t windowId);
// The message loop with the window's pre-processing; runs until the last
// loaded window has been destroyed.
void RunEventLoop();
// The end of a normal run: destroys any window left, calls the end-of-program
// routine once, releases the shell. Returns the exit code.
int FinishRun(int code);

MainWindow* FindLoadedWindow(std::uint32_t windowId);

}  // namespace chatmock
