#include "pictures/win32/own_picture_menu.h"

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/win32/command_menu.h"
#include "app/win32/main_window.h"
#include "app/win32/user_dialogs.h"
#include "pictures/own_picture.h"
#include "app/win32/shell_libraries.h"
#include "app/win32/wide_text.h"
#include "pictures/win32/wide_file_source.h"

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

std::optional<std::string> DroppedFile(HDROP drop) {
  const ShellFunctions* shell = Shell();
  if (shell == nullptr) return std::nullopt;
  const UINT length = shell->dragQueryFile(drop, 0, nullptr, 0);
  if (length == 0) return std::nullopt;
  std::wstring path(static_cast<std::size_t>(length) + 1, L'\0');
  const UINT copied = shell->dragQueryFile(drop, 0, path.data(), length + 1);
  if (copied == 0 || copied > length) return std::nullopt;
  path.resize(copied);
  return Utf8FromWide(path);
}

// Where the menu opens: at the pointer, or at the box's corner for the
// keyboard's menu key, which gives no point.
POINT MenuPoint(HWND box, LPARAM lParam) {
  if (lParam != -1) return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
  POINT corner{0, 0};
  ClientToScreen(box, &corner);
  return corner;
}

}  // namespace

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
  const LONG exStyle = GetWindowLongW(box, GWL_EXSTYLE);
  if ((exStyle & WS_EX_ACCEPTFILES) == 0) SetWindowLongW(box, GWL_EXSTYLE, exStyle | WS_EX_ACCEPTFILES);
}

bool PutOwnPictureFile(HWND box, const std::string& path) {
  const std::optional<ControlRef> ref = OwnPictureBoxOf(box);
  if (!ref) return false;
  Win32UserAsking platform(OwnerOf(box));
  return TakeOwnPictureFile(*ref, path, AskingOr(platform), &OpenWideFile);
}

void RunOwnPictureCommand(HWND box, Command command) {
  const std::optional<ControlRef> ref = OwnPictureBoxOf(box);
  if (!ref) return;
  Win32UserAsking platform(OwnerOf(box));
  if (command == Command::ChooseOwnPicture) ChooseOwnPicture(*ref, AskingOr(platform), &OpenWideFile);
  if (command == Command::ClearOwnPicture) ClearOwnPicture(*ref);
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
  if (const std::optional<Command> picked = TrackCommandMenu(OwnerOf(box), CommandMenu::OwnPictureBox, MenuPoint(box, lParam))) {
    RunOwnPictureCommand(box, *picked);
  }
  return 0;
}

}  // namespace chatmock
