#pragma once
// The shell: start-up, the loaded windows, the event loop and the end of
// the run. Declared once here; each platform's shell defines it (Qt's
// application and event filter, Win32's message loop).

#include <cstdint>
#include <span>

#include "app/routines.h"

namespace chatmock {

// Each platform's live window.
class MainWindow;

using ExitRoutine = void (*)();

// Prepares the shell: the platform's fatal box and the value heap's failure
// path, and the definition's handlers bound to the routines given.
void InitShell(std::span<const BoundRoutine> routines);
// Records the end-of-program routine; a later call replaces it.
void SetExitRoutine(ExitRoutine routine);
// Creates and shows the window with this id from its stored definition.
void LoadWindow(std::uint32_t windowId);
// Runs until the last loaded window has been destroyed; the input goes
// through the window rules' pre-processing first.
void RunEventLoop();
// The end of a normal run: destroys any window left, calls the end-of-program
// routine once, releases the shell. Returns the exit code.
int FinishRun(int code);

MainWindow* FindLoadedWindow(std::uint32_t windowId);

}  // namespace chatmock
