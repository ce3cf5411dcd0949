#include <windows.h>

#include "app/program/program.h"
#include "app/win32/shell.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  chatmock::InstallPlatformParts();
  return chatmock::FinishRun(chatmock::StartProgram());
}
