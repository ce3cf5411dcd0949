// A DLL that exports every shell32 and comdlg32 entry point the program
// resolves, each one failing: what a planted copy could look like. The
// loader tests place it in folders and see whether it is taken. The lean
// header leaves out the shell and dialog headers on purpose: they declare
// these names as imported.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

extern "C" {

UINT WINAPI DragQueryFileW(void*, UINT, wchar_t*, UINT) { return 0; }
void WINAPI DragFinish(void*) {}
HRESULT WINAPI SHGetFolderPathW(HWND, int, HANDLE, DWORD, wchar_t*) { return E_FAIL; }
BOOL WINAPI GetOpenFileNameW(void*) { return FALSE; }
BOOL WINAPI GetSaveFileNameW(void*) { return FALSE; }

}  // extern "C"
