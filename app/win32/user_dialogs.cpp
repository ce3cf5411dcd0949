/*
 * Asks the user on Windows: file open and save through the comdlg32 functions loaded at first use,
 * and warnings through a message box owned by the asking window. Both file methods build a
 * double-null-ended filter list and a 4096-character path buffer, then hand the structure to
 * RunDialog, which calls the dialog and converts the chosen path back to UTF-8.
 */
#include "app/win32/user_dialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "app/win32/shell_libraries.h"
#include "app/win32/wide_text.h"

namespace chatmock {
namespace {

constexpr wchar_t kBoxTitle[] = L"chatmock";
// Long enough for any path the file dialogs give back.
constexpr DWORD kPathBufferChars = 4096;

// "*.png" gives "png".
std::wstring FirstSuffix(const FileFilter& filter) {
  if (filter.patterns.empty()) return {};
  const std::string_view pattern = filter.patterns.front();
  // Takes what follows the first dot, so a pattern without a dot gives no default suffix and the
  // dialog adds none.
  const std::size_t dot = pattern.find('.');
  return dot == std::string_view::npos ? std::wstring() : WideFromUtf8(pattern.substr(dot + 1));
}

// Without comdlg32 there is no dialog to show: as a dialog that failed.
std::optional<std::string> RunDialog(OPENFILENAMEW& dialog, std::vector<wchar_t>& path, bool save) {
  dialog.lStructSize = sizeof dialog;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path.data();
  // The vector always holds kPathBufferChars characters, so the dialog may write that many, its
  // ending null included.
  dialog.nMaxFile = kPathBufferChars;
  const DialogFunctions* dialogs = Dialogs();
  if (dialogs == nullptr) return std::nullopt;
  const BOOL chosen = save ? dialogs->getSaveFileName(&dialog) : dialogs->getOpenFileName(&dialog);
  // A cancelled dialog and a failed one both give nullopt.
  if (!chosen) return std::nullopt;
  return Utf8FromWide(path.data());
}

}  // namespace

std::wstring DialogFilter(const FileFilter& filter) {
  std::wstring list = WideFromUtf8(FilterLabel(filter, kWindowsPatternSeparator));
  // The label and the patterns each end in a null, and one more null ends the list: label L and
  // patterns P give L, null, P, null, null.
  list.push_back(L'\0');
  list.append(WideFromUtf8(JoinedPatterns(filter, kWindowsPatternSeparator)));
  list.push_back(L'\0');
  list.push_back(L'\0');
  return list;
}

std::optional<std::string> Win32UserAsking::FileToOpen(const FileFilter& filter) {
  const std::wstring filterList = DialogFilter(filter);
  std::vector<wchar_t> path(kPathBufferChars, L'\0');
  OPENFILENAMEW dialog{};
  dialog.hwndOwner = owner_;
  dialog.lpstrFilter = filterList.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  return RunDialog(dialog, path, false);
}

std::optional<std::string> Win32UserAsking::FileToSave(const FileFilter& filter, const std::string& folder,
                                                       std::string_view suggestedName) {
  const std::wstring filterList = DialogFilter(filter);
  const std::wstring suffix = FirstSuffix(filter);
  const std::wstring name = WideFromUtf8(suggestedName);
  const std::wstring startFolder = WideFromUtf8(folder);
  std::vector<wchar_t> path(kPathBufferChars, L'\0');
  // The suggested name is cut to leave at least one null at the end, so the buffer stays a
  // terminated string.
  std::copy_n(name.begin(), std::min<std::size_t>(name.size(), kPathBufferChars - 1), path.begin());
  OPENFILENAMEW dialog{};
  dialog.hwndOwner = owner_;
  dialog.lpstrFilter = filterList.c_str();
  // An empty folder or suffix passes null, which leaves the choice to the dialog.
  dialog.lpstrInitialDir = startFolder.empty() ? nullptr : startFolder.c_str();
  dialog.lpstrDefExt = suffix.empty() ? nullptr : suffix.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  return RunDialog(dialog, path, true);
}

void Win32UserAsking::Tell(std::string_view text) {
  MessageBoxW(owner_, WideFromUtf8(text).c_str(), kBoxTitle, MB_OK | MB_ICONWARNING);
}

std::string Win32UserAsking::ShownName(const std::string& path) { return FileNameOfPath(path); }

// Neither separator's byte occurs inside a UTF-8 sequence, so a byte split is a character split.
std::string FileNameOfPath(std::string_view path) {
  const std::size_t lastSeparator = path.find_last_of("\\/");
  return std::string(lastSeparator == std::string_view::npos ? path : path.substr(lastSeparator + 1));
}

}  // namespace chatmock
