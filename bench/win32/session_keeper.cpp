// Keeps a wine session's desktop up between the whole-process benchmark
// runs, as a Windows desktop always is: wine ends its desktop process
// soon after the last program that used it, and each run would then pay
// for starting it again. Runs until it is killed.

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Asking for the desktop window connects the process to the desktop.
  if (GetDesktopWindow() == nullptr) return 1;
  Sleep(INFINITE);
  return 0;
}
