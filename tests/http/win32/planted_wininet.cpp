// A DLL that exports every WinINet entry point the fetch resolves, each one failing: what a planted or a
// foreign wininet.dll could look like. The loader tests place it in folders and see whether it is taken.
// wininet.h is left out on purpose: it declares these names as imported.
#include <windows.h>

extern "C" {

void* WINAPI InternetOpenA(const char*, DWORD, const char*, const char*, DWORD) { return nullptr; }
BOOL WINAPI InternetCloseHandle(void*) { return FALSE; }
void* WINAPI InternetConnectA(void*, const char*, WORD, const char*, const char*, DWORD, DWORD, DWORD_PTR) {
  return nullptr;
}
BOOL WINAPI InternetSetOptionA(void*, DWORD, void*, DWORD) { return FALSE; }
void* WINAPI HttpOpenRequestA(void*, const char*, const char*, const char*, const char*, const char**, DWORD,
                              DWORD_PTR) {
  return nullptr;
}
BOOL WINAPI HttpSendRequestA(void*, const char*, DWORD, void*, DWORD) { return FALSE; }
BOOL WINAPI HttpQueryInfoA(void*, DWORD, void*, DWORD*, DWORD*) { return FALSE; }
BOOL WINAPI InternetQueryDataAvailable(void*, DWORD*, DWORD, DWORD_PTR) { return FALSE; }
BOOL WINAPI InternetReadFile(void*, void*, DWORD, DWORD*) { return FALSE; }
BOOL WINAPI InternetCombineUrlA(const char*, const char*, char*, DWORD*, DWORD) { return FALSE; }

}  // extern "C"
