#include "app/win32/user_dialogs.h"

#include "app/win32/look.h"

namespace chatmock {

namespace {
constexpr char kBoxTitle[] = "chatmock";
}  // namespace

std::string DialogFilter(const FileFilter& filter) {
  std::string list = AnsiFromUtf8(FilterLabel(filter, kWindowsPatternSeparator));
  list.push_back('\0');
  list.append(JoinedPatterns(filter, kWindowsPatternSeparator));
  list.push_back('\0');
  list.push_back('\0');
  return list;
}

void TellInMessageBox(HWND owner, const std::string& ansiText) {
  MessageBoxA(owner, ansiText.c_str(), kBoxTitle, MB_OK | MB_ICONWARNING);
}

}  // namespace chatmock
