#include "pictures/win32/own_picture_menu.h"

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/win32/look.h"
#include "app/win32/main_window.h"
#include "app/win32/user_dialogs.h"
#include "pictures/own_picture.h"
#include "pictures/win32/shell_libraries.h"

namespace chatmock {
namespace {

// Drops are given back to the system once they are read (when shell32,
// which reads them, could be loaded at all).
class DropScope {
 public:
  explicit DropScope(HDROP drop) : drop_(drop) {}
  ~DropScope() {
    if (const ShellFunctions* shell = Shell()) shell->dragFinish(drop_);
  }
  DropScope(const DropScope&) = delete;
  DropScope& operator=(const DropScope&) = delete;
  HDROP Get() const { return drop_; }

 private:
  HDROP drop_;
};

HWND OwnerOf(HWND box) {
  HWND root = GetAncestor(box, GA_ROOT);
  return root != nullptr ? root : box;
}

std::optional<std::string> ChooseWithOpenDialog(HWND owner) {
  const std::string filter = DialogFilter(kOwnPictureFilter);
  std::vector<char> path(kPathBufferChars, '\0');
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = kPathBufferChars;
  dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  // Without comdlg32 there is no dialog to show: as a dialog that failed.
  const DialogFunctions* dialogs = Dialogs();
  if (dialogs == nullptr || !dialogs->getOpenFileName(&dialog)) return std::nullopt;
  return std::string(path.data());
}

OwnPictureAsking& Asking() {
  static OwnPictureAsking asking = PlatformOwnPictureAsking();
  return asking;
}

std::optional<std::string> DroppedFile(HDROP drop) {
  const ShellFunctions* shell = Shell();
  if (shell == nullptr) return std::nullopt;
  const UINT length = shell->dragQueryFile(drop, 0, nullptr, 0);
  if (length == 0) return std::nullopt;
  std::string path(static_cast<std::size_t>(length) + 1, '\0');
  const UINT copied = shell->dragQueryFile(drop, 0, path.data(), length + 1);
  if (copied == 0 || copied > length) return std::nullopt;
  path.resize(copied);
  return path;
}

// Where the menu opens: at the pointer, or at the box's corner for the
// keyboard's menu key, which gives no point.
POINT MenuPoint(HWND box, LPARAM lParam) {
  if (lParam != -1) return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
  POINT corner{0, 0};
  ClientToScreen(box, &corner);
  return corner;
}

void ShowOwnPictureMenu(HWND box, POINT at) {
  OwnedMenu menu(CreatePopupMenu());
  if (!menu) return;
  const std::string choose = AnsiFromUtf8(kChooseOwnPictureText);
  const std::string clear = AnsiFromUtf8(kClearOwnPictureText);
  AppendMenuA(menu.get(), MF_STRING, static_cast<UINT_PTR>(OwnPictureCommand::Choose), choose.c_str());
  AppendMenuA(menu.get(), MF_STRING, static_cast<UINT_PTR>(OwnPictureCommand::Clear), clear.c_str());
  const UINT picked = static_cast<UINT>(TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                                       at.x, at.y, 0, OwnerOf(box), nullptr));
  if (picked == static_cast<UINT>(OwnPictureCommand::Choose) || picked == static_cast<UINT>(OwnPictureCommand::Clear)) {
    RunOwnPictureCommand(box, static_cast<OwnPictureCommand>(picked));
  }
}

}  // namespace

const OwnPictureAsking& PlatformOwnPictureAsking() {
  static constexpr OwnPictureAsking platform{&ChooseWithOpenDialog, &TellInMessageBox};
  return platform;
}

void SetOwnPictureAsking(const OwnPictureAsking& asking) { Asking() = asking; }

std::optional<ControlRef> OwnPictureBoxOf(HWND box) {
  MainWindow* window = MainWindowOf(box);
  if (window == nullptr) return std::nullopt;
  const LiveControl* control = window->ControlOfWindow(box);
  if (control == nullptr || control->hwnd != box) return std::nullopt;
  const ControlRef ref{window->Id(), control->def->id};
  if (!TakesOwnPicture(ref)) return std::nullopt;
  return ref;
}

// The extended style is all that accepting drops takes; setting it here
// spares loading shell32 at every start for DragAcceptFiles.
void AcceptOwnPictureDrops(HWND box) {
  if (!OwnPictureBoxOf(box)) return;
  const LONG exStyle = GetWindowLongA(box, GWL_EXSTYLE);
  if ((exStyle & WS_EX_ACCEPTFILES) == 0) SetWindowLongA(box, GWL_EXSTYLE, exStyle | WS_EX_ACCEPTFILES);
}

bool PutOwnPictureFile(HWND box, const std::string& ansiPath) {
  const std::optional<ControlRef> ref = OwnPictureBoxOf(box);
  if (!ref) return false;
  NamedFileSource source(ansiPath);
  const OwnPictureOutcome outcome = ReadOwnPicture(Utf8FromAnsi(FileNameOfPath(ansiPath)), source);
  if (!outcome.Accepted()) {
    Asking().tell(OwnerOf(box), AnsiFromUtf8(outcome.message));
    return false;
  }
  WriteOwnPicture(*ref, outcome.bytes);
  return true;
}

void RunOwnPictureCommand(HWND box, OwnPictureCommand command) {
  const std::optional<ControlRef> ref = OwnPictureBoxOf(box);
  if (!ref) return;
  switch (command) {
    case OwnPictureCommand::Choose:
      // The dialog runs its own message loop: the box may be gone after it.
      if (const std::optional<std::string> path = Asking().chooseFile(OwnerOf(box)); path && IsWindow(box)) {
        PutOwnPictureFile(box, *path);
      }
      return;
    case OwnPictureCommand::Clear:
      ClearOwnPicture(*ref);
      return;
  }
}

std::optional<LRESULT> HandleOwnPictureMessage(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_CONTEXTMENU && message != WM_DROPFILES) return std::nullopt;
  if (message == WM_DROPFILES) {
    const DropScope drop(reinterpret_cast<HDROP>(wParam));
    if (!OwnPictureBoxOf(box)) return 0;
    if (const std::optional<std::string> path = DroppedFile(drop.Get())) PutOwnPictureFile(box, *path);
    return 0;
  }
  // A menu request that bubbled up from a window inside the box is not the box's.
  if (reinterpret_cast<HWND>(wParam) != box || !OwnPictureBoxOf(box)) return std::nullopt;
  ShowOwnPictureMenu(box, MenuPoint(box, lParam));
  return 0;
}

// The second byte of a double-byte character can be the backslash's byte,
// so the path is walked character by character.
std::string FileNameOfPath(const std::string& path) {
  std::size_t nameStart = 0;
  for (std::size_t at = 0; at < path.size(); ++at) {
    const char byte = path[at];
    if (IsDBCSLeadByte(static_cast<BYTE>(byte)) && at + 1 < path.size()) {
      ++at;
    } else if (byte == '\\' || byte == '/') {
      nameStart = at + 1;
    }
  }
  return path.substr(nameStart);
}

std::string Utf8FromAnsi(const std::string& ansi) {
  if (ansi.empty()) return {};
  const int size = static_cast<int>(ansi.size());
  const int wide = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
  if (wide <= 0) return {};
  std::vector<wchar_t> chars(static_cast<std::size_t>(wide));
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, chars.data(), wide);
  const int utf8 = WideCharToMultiByte(CP_UTF8, 0, chars.data(), wide, nullptr, 0, nullptr, nullptr);
  if (utf8 <= 0) return {};
  std::string result(static_cast<std::size_t>(utf8), '\0');
  WideCharToMultiByte(CP_UTF8, 0, chars.data(), wide, result.data(), utf8, nullptr, nullptr);
  return result;
}

}  // namespace chatmock
