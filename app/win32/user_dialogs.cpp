#include "app/win32/user_dialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/win32/code_page.h"
#include "app/win32/shell_libraries.h"

namespace chatmock {
namespace {

constexpr char kBoxTitle[] = "chatmock";
// Long enough for any path the ANSI file dialogs give back.
constexpr DWORD kPathBufferChars = 4096;

// "*.png" gives "png".
std::string FirstSuffix(const FileFilter& filter) {
  if (filter.patterns.empty()) return {};
  const std::string_view pattern = filter.patterns.front();
  const std::size_t dot = pattern.find('.');
  return dot == std::string_view::npos ? std::string() : std::string(pattern.substr(dot + 1));
}

// Without comdlg32 there is no dialog to show: as a dialog that failed.
std::optional<std::string> RunDialog(OPENFILENAMEA& dialog, std::vector<char>& path, bool save) {
  dialog.lStructSize = sizeof dialog;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = kPathBufferChars;
  const DialogFunctions* dialogs = Dialogs();
  if (dialogs == nullptr) return std::nullopt;
  const BOOL chosen = save ? dialogs->getSaveFileName(&dialog) : dialogs->getOpenFileName(&dialog);
  if (!chosen) return std::nullopt;
  return std::string(path.data());
}

}  // namespace

std::string DialogFilter(const FileFilter& filter) {
  std::string list = AnsiFromUtf8(FilterLabel(filter, kWindowsPatternSeparator));
  list.push_back('\0');
  list.append(JoinedPatterns(filter, kWindowsPatternSeparator));
  list.push_back('\0');
  list.push_back('\0');
  return list;
}

std::optional<std::string> Win32UserAsking::FileToOpen(const FileFilter& filter) {
  const std::string filterList = DialogFilter(filter);
  std::vector<char> path(kPathBufferChars, '\0');
  OPENFILENAMEA dialog{};
  dialog.hwndOwner = owner_;
  dialog.lpstrFilter = filterList.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  return RunDialog(dialog, path, false);
}

std::optional<std::string> Win32UserAsking::FileToSave(const FileFilter& filter, const std::string& folder,
                                                       std::string_view suggestedName) {
  const std::string filterList = DialogFilter(filter);
  const std::string suffix = FirstSuffix(filter);
  const std::string name = AnsiFromUtf8(suggestedName);
  std::vector<char> path(kPathBufferChars, '\0');
  std::memcpy(path.data(), name.data(), std::min<std::size_t>(name.size(), kPathBufferChars - 1));
  OPENFILENAMEA dialog{};
  dialog.hwndOwner = owner_;
  dialog.lpstrFilter = filterList.c_str();
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrDefExt = suffix.empty() ? nullptr : suffix.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  return RunDialog(dialog, path, true);
}

void Win32UserAsking::Tell(std::string_view text) {
  MessageBoxA(owner_, AnsiFromUtf8(text).c_str(), kBoxTitle, MB_OK | MB_ICONWARNING);
}

std::string Win32UserAsking::ShownName(const std::string& path) { return Utf8FromAnsi(FileNameOfPath(path)); }

}  // namespace chatmock
