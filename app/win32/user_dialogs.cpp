#include "app/win32/user_dialogs.h"

namespace chatmock {

namespace {
constexpr char kBoxTitle[] = "chatmock";
}  // namespace

void TellInMessageBox(HWND owner, const std::string& ansiText) {
  MessageBoxA(owner, ansiText.c_str(), kBoxTitle, MB_OK | MB_ICONWARNING);
}

}  // namespace chatmock
