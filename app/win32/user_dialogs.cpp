#include "app/win32/user_dialogs.h"

namespace chatmock {

namespace {
constexpr char kBoxTitle[] = "chatmock";
}  // namespace

std::string DialogFilter(const std::string& ansiLabel, const std::string& patterns) {
  std::string filter = ansiLabel;
  filter.push_back('\0');
  filter.append(patterns);
  filter.push_back('\0');
  filter.push_back('\0');
  return filter;
}

void TellInMessageBox(HWND owner, const std::string& ansiText) {
  MessageBoxA(owner, ansiText.c_str(), kBoxTitle, MB_OK | MB_ICONWARNING);
}

}  // namespace chatmock
