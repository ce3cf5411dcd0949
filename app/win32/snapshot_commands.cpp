/*
 * Turns the chat-window snapshot into a saved PNG file or clipboard data, and routes the commands
 * that ask for either. Both paths take the picture first; saving asks for a path and writes
 * through a part file moved into place, while copying opens the clipboard and puts a DIB and a
 * registered PNG format on it. Keys reach the commands through RunCommandKey, and a context-menu
 * request does so only on the bare chat-frame picture.
 */
#include "app/win32/snapshot_commands.h"

#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "app/control_ref.h"
#include "app/win32/command_menu.h"
#include "app/win32/look.h"
#include "app/win32/main_window.h"
#include "app/win32/snapshot_image.h"
#include "app/win32/user_dialogs.h"
#include "app/win32/window_snapshot.h"
#include "app/snapshot_file.h"
#include "app/win32/shell_libraries.h"
#include "app/win32/wide_text.h"

namespace chatmock {
namespace {

constexpr wchar_t kPngClipboardFormat[] = L"PNG";
constexpr wchar_t kPartSuffix[] = L".part";

struct FileCloser {
  void operator()(HANDLE file) const { CloseHandle(file); }
};
using OwnedFile = std::unique_ptr<std::remove_pointer_t<HANDLE>, FileCloser>;

LocalDateTime LocalNow() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return {.year = now.wYear, .month = now.wMonth, .day = now.wDay,
          .hour = now.wHour, .minute = now.wMinute, .second = now.wSecond};
}

// Writes at most 1 MiB per call so the count fits a DWORD; a call that writes zero bytes is a
// failure rather than an endless loop. For example, 2.5 MiB goes out as 1, 1 and 0.5 MiB when each
// call writes all it is given.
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
bool WriteWholeFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
  // An empty encoding, which is what a failed PNG gives, counts as a failure, so no empty file is
  // made.
  if (bytes.empty()) return false;
  const std::wstring part = path + kPartSuffix;
  bool written = false;
  {
    HANDLE opened =
        CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return false;
    const OwnedFile file(opened);
    written = WriteAll(file.get(), bytes) && FlushFileBuffers(file.get());
  }
  // MOVEFILE_WRITE_THROUGH returns only once the move is on disk; on any failure the part file is
  // removed and a file already at the target is left as it was.
  if (written && MoveFileExW(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  DeleteFileW(part.c_str());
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

// Opens the clipboard for the owner window and closes it on leaving the scope, but only when the
// open succeeded.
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

// Asks the shell for the folder's current path and keeps it only when it names an existing
// directory; an unloadable shell32, a failed lookup or a missing folder each give an empty string.
std::string FolderOf(int folder) {
  wchar_t path[MAX_PATH] = {};
  const ShellFunctions* shell = Shell();
  if (shell == nullptr || FAILED(shell->getFolderPath(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
  const DWORD attributes = GetFileAttributesW(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return {};
  return Utf8FromWide(path);
}

// Whether the screen point lies on the chat-frame picture itself: the
// deepest shown window under it is the picture.
bool OnBareChatFrame(MainWindow& window, POINT screen) {
  const LiveControl* frame = window.FindControl(controls::图片框1.control);
  if (frame == nullptr || !frame->IsLive()) return false;
  // Walks down from the top window, converting the point into each window's client coordinates,
  // until no visible child lies deeper; any control over the picture then ends the walk on a
  // window other than the frame.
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

}  // namespace

std::string SnapshotFolder() {
  if (std::string pictures = FolderOf(CSIDL_MYPICTURES); !pictures.empty()) return pictures;
  return FolderOf(CSIDL_PERSONAL);
}

void SaveSnapshot(MainWindow& window) {
  // The picture is taken before the dialog covers anything or moves the focus.
  const std::optional<SnapshotPixels> snapshot = TakeChatSnapshot(window);
  // Without a window handle there is no owner for the dialog, so nothing is asked.
  if (!snapshot || window.Handle() == nullptr) return;
  Win32UserAsking platform(window.Handle());
  UserAsking& asking = AskingOr(platform);
  const std::optional<std::string> path =
      asking.FileToSave(kSnapshotFilter, SnapshotFolder(), SnapshotFileName(LocalNow()));
  // A cancelled dialog or an empty path ends quietly.
  if (!path || path->empty()) return;
  if (!WriteWholeFile(WideFromUtf8(*path), PngFileOfSnapshot(*snapshot))) {
    asking.Tell(SnapshotSaveFailedMessage(asking.ShownName(*path)));
  }
}

bool CopySnapshot(MainWindow& window) {
  const std::optional<SnapshotPixels> snapshot = TakeChatSnapshot(window);
  if (!snapshot || window.Handle() == nullptr) return false;
  const std::vector<std::uint8_t> dib = DibOfSnapshot(*snapshot);
  const std::vector<std::uint8_t> png = PngFileOfSnapshot(*snapshot);
  const OpenClipboardScope clipboard(window.Handle());
  // Nothing is put when the clipboard is busy or cannot be emptied.
  if (!clipboard.IsOpen() || !EmptyClipboard()) return false;
  const bool dibPut = PutOnClipboard(CF_DIB, dib);
  const UINT pngFormat = RegisterClipboardFormatW(kPngClipboardFormat);
  // The PNG is tried even when the DIB failed; the result is true only when both went on.
  const bool pngPut = pngFormat != 0 && PutOnClipboard(pngFormat, png);
  return dibPut && pngPut;
}

void RunSnapshotCommand(MainWindow& window, Command command) {
  switch (command) {
    case Command::SaveSnapshot: SaveSnapshot(window); return;
    case Command::CopySnapshot: CopySnapshot(window); return;
    default: return;
  }
}

bool RunCommandKey(MainWindow& window, int keyCode, bool repeated) {
  const std::optional<Command> command = CommandOfKey(keyCode);
  if (!command) return false;
  // A repeated key still counts as handled, so a held key is consumed without running the command
  // again.
  if (!repeated) RunSnapshotCommand(window, *command);
  return true;
}

std::optional<LRESULT> HandleSnapshotMenuRequest(MainWindow& window, WPARAM, LPARAM lParam) {
  // The menu key gives no point: the pointer's place decides.
  POINT at{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
  // An lParam of -1 marks a request from the keyboard, which carries no point, so the cursor
  // position is used.
  if (lParam == -1) GetCursorPos(&at);
  // Nullopt leaves the request to the window's other handling; 0 marks it handled whether or not a
  // command was picked.
  if (!OnBareChatFrame(window, at)) return std::nullopt;
  if (const std::optional<Command> picked = TrackCommandMenu(window.Handle(), CommandMenu::ChatFrame, at)) {
    RunSnapshotCommand(window, *picked);
  }
  return 0;
}

}  // namespace chatmock
