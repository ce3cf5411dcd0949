/*
 * The Windows entry point installs platform parts, then runs and finishes the program.
 */
#include <windows.h>

#include "app/program/program.h"
#include "app/shell.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  chatmock::InstallPlatformParts();
  return chatmock::FinishRun(chatmock::StartProgram());
}
