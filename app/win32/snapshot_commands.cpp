#include "app/win32/snapshot_commands.h"

#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "app/control_ref.h"
#include "app/input_rules.h"
#include "app/win32/look.h"
#include "app/win32/main_window.h"
#include "app/win32/snapshot_image.h"
#include "app/win32/user_dialogs.h"
#include "app/win32/window_snapshot.h"
#include "pictures/own_picture.h"
#include "pictures/win32/own_picture_menu.h"
#include "pictures/win32/shell_libraries.h"

namespace chatmock {
namespace {

constexpr int kSaveKeys = keys::kCtrl | 'S';
constexpr int kCopyKeys = keys::kCtrl | keys::kShift | 'C';
constexpr char kSaveKeysText[] = "\tCtrl+S";
constexpr char kCopyKeysText[] = "\tCtrl+Shift+C";
constexpr char kPngExtension[] = "png";
constexpr char kPngClipboardFormat[] = "PNG";
constexpr char kPartSuffix[] = ".part";

struct FileCloser {
  void operator()(HANDLE file) const { CloseHandle(file); }
};
using OwnedFile = std::unique_ptr<std::remove_pointer_t<HANDLE>, FileCloser>;

std::optional<std::string> ChooseWithSaveDialog(HWND owner, const std::string& folder, const std::string& name) {
  std::vector<char> path(kPathBufferChars, '\0');
  std::memcpy(path.data(), name.data(), std::min<std::size_t>(name.size(), kPathBufferChars - 1));
  const std::string filter = DialogFilter(kSnapshotFilter);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = kPathBufferChars;
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrDefExt = kPngExtension;
  dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  // Without comdlg32 there is no dialog to show: as a dialog that failed.
  const DialogFunctions* dialogs = Dialogs();
  if (dialogs == nullptr || !dialogs->getSaveFileName(&dialog)) return std::nullopt;
  return std::string(path.data());
}

SnapshotAsking& Asking() {
  static SnapshotAsking asking = PlatformSnapshotAsking();
  return asking;
}

LocalDateTime LocalNow() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return {.year = now.wYear, .month = now.wMonth, .day = now.wDay,
          .hour = now.wHour, .minute = now.wMinute, .second = now.wSecond};
}

bool WriteAll(HANDLE file, const std::vector<std::uint8_t>& bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - at, 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + at, want, &written, nullptr) || written == 0) return false;
    at += written;
  }
  return true;
}

// Written beside the target first and moved over it only when complete, so
// that a failed write leaves no half file and keeps a file it would replace.
bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return false;
  const std::string part = path + kPartSuffix;
  bool written = false;
  {
    HANDLE opened =
        CreateFileA(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return false;
    const OwnedFile file(opened);
    written = WriteAll(file.get(), bytes) && FlushFileBuffers(file.get());
  }
  if (written && MoveFileExA(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  DeleteFileA(part.c_str());
  return false;
}

// A block of global memory holding the bytes, for the clipboard to own.
HGLOBAL GlobalCopy(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return nullptr;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (block == nullptr) return nullptr;
  void* at = GlobalLock(block);
  if (at == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(at, bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

// The clipboard takes the block when it accepts it; otherwise it is freed here.
bool PutOnClipboard(UINT format, const std::vector<std::uint8_t>& bytes) {
  HGLOBAL block = GlobalCopy(bytes);
  if (block == nullptr) return false;
  if (SetClipboardData(format, block) == nullptr) {
    GlobalFree(block);
    return false;
  }
  return true;
}

class OpenClipboardScope {
 public:
  explicit OpenClipboardScope(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  ~OpenClipboardScope() {
    if (open_) CloseClipboard();
  }
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
  bool IsOpen() const { return open_; }

 private:
  bool open_;
};

std::string FolderOf(int folder) {
  char path[MAX_PATH] = {};
  const ShellFunctions* shell = Shell();
  if (shell == nullptr || FAILED(shell->getFolderPath(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return {};
  return path;
}

// Whether the screen point lies on the chat-frame picture itself: the
// deepest shown window under it is the picture.
bool OnBareChatFrame(MainWindow& window, POINT screen) {
  const LiveControl* frame = window.FindControl(controls::图片框1.control);
  if (frame == nullptr || !frame->IsLive()) return false;
  HWND deepest = window.Handle();
  for (;;) {
    POINT local = screen;
    ScreenToClient(deepest, &local);
    HWND child = ChildWindowFromPointEx(deepest, local, CWP_SKIPINVISIBLE);
    if (child == nullptr || child == deepest) break;
    deepest = child;
  }
  return deepest == frame->hwnd;
}

void ShowSnapshotMenu(MainWindow& window, POINT at) {
  OwnedMenu menu(CreatePopupMenu());
  if (!menu) return;
  const std::string save = AnsiFromUtf8(kSaveSnapshotText) + kSaveKeysText;
  const std::string copy = AnsiFromUtf8(kCopySnapshotText) + kCopyKeysText;
  AppendMenuA(menu.get(), MF_STRING, static_cast<UINT_PTR>(SnapshotCommand::Save), save.c_str());
  AppendMenuA(menu.get(), MF_STRING, static_cast<UINT_PTR>(SnapshotCommand::Copy), copy.c_str());
  const UINT picked = static_cast<UINT>(
      TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, window.Handle(), nullptr));
  if (picked == static_cast<UINT>(SnapshotCommand::Save) || picked == static_cast<UINT>(SnapshotCommand::Copy)) {
    RunSnapshotCommand(window, static_cast<SnapshotCommand>(picked));
  }
}

}  // namespace

const SnapshotAsking& PlatformSnapshotAsking() {
  static constexpr SnapshotAsking platform{&ChooseWithSaveDialog, &TellInMessageBox};
  return platform;
}

void SetSnapshotAsking(const SnapshotAsking& asking) { Asking() = asking; }

std::string SnapshotFolder() {
  if (std::string pictures = FolderOf(CSIDL_MYPICTURES); !pictures.empty()) return pictures;
  return FolderOf(CSIDL_PERSONAL);
}

void SaveSnapshot(MainWindow& window) {
  // The picture is taken before the dialog covers anything or moves the focus.
  const std::optional<SnapshotPixels> snapshot = TakeChatSnapshot(window);
  if (!snapshot || window.Handle() == nullptr) return;
  const std::string name = AnsiFromUtf8(SnapshotFileName(LocalNow()));
  const std::optional<std::string> path = Asking().choosePath(window.Handle(), SnapshotFolder(), name);
  if (!path || path->empty()) return;
  if (!WriteWholeFile(*path, PngFileOfSnapshot(*snapshot))) {
    const std::string shownName = Utf8FromAnsi(FileNameOfPath(*path));
    Asking().tell(window.Handle(), AnsiFromUtf8(SnapshotSaveFailedMessage(shownName)));
  }
}

bool CopySnapshot(MainWindow& window) {
  const std::optional<SnapshotPixels> snapshot = TakeChatSnapshot(window);
  if (!snapshot || window.Handle() == nullptr) return false;
  const std::vector<std::uint8_t> dib = DibOfSnapshot(*snapshot);
  const std::vector<std::uint8_t> png = PngFileOfSnapshot(*snapshot);
  const OpenClipboardScope clipboard(window.Handle());
  if (!clipboard.IsOpen() || !EmptyClipboard()) return false;
  const bool dibPut = PutOnClipboard(CF_DIB, dib);
  const UINT pngFormat = RegisterClipboardFormatA(kPngClipboardFormat);
  const bool pngPut = pngFormat != 0 && PutOnClipboard(pngFormat, png);
  return dibPut && pngPut;
}

void RunSnapshotCommand(MainWindow& window, SnapshotCommand command) {
  switch (command) {
    case SnapshotCommand::Save: SaveSnapshot(window); return;
    case SnapshotCommand::Copy: CopySnapshot(window); return;
  }
}

bool HandleSnapshotKey(MainWindow& window, int keyCode, bool repeated) {
  if (keyCode != kSaveKeys && keyCode != kCopyKeys) return false;
  if (!repeated) RunSnapshotCommand(window, keyCode == kSaveKeys ? SnapshotCommand::Save : SnapshotCommand::Copy);
  return true;
}

std::optional<LRESULT> HandleSnapshotMenuRequest(MainWindow& window, WPARAM, LPARAM lParam) {
  // The menu key gives no point: the pointer's place decides.
  POINT at{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
  if (lParam == -1) GetCursorPos(&at);
  if (!OnBareChatFrame(window, at)) return std::nullopt;
  ShowSnapshotMenu(window, at);
  return 0;
}

}  // namespace chatmock
