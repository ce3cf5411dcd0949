/*
 * The Win32 entry point: starts the program and returns FinishRun's result as the exit code.
 */
#include <windows.h>

#include "app/program.h"
#include "app/win32/shell.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  return chatmock::FinishRun(chatmock::StartProgram());
}
