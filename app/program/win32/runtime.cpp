// The Windows program's start-up: every control kind, the WinINet
// transport, the system's local clock and the program's routines, handed
// to the shell.

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/program/program.h"
#include "app/shell.h"
#include "app/win32/control_kinds.h"
#include "app/win32/kinds/edit_box.h"
#include "app/win32/kinds/label.h"
#include "app/win32/kinds/push_button.h"
#include "app/win32/kinds/radio_box.h"
#include "app/win32/kinds/transparent_label.h"
#include "app/win32/main_window.h"
#include "pictures/http/http_get.h"
#include "pictures/http_get_bytes.h"
#include "pictures/win32/own_picture_menu.h"
#include "pictures/win32/picture_box.h"
#include "pictures/win32/picture_button.h"
#include "transcript/clock.h"
#include "transcript/win32/local_clock.h"
#include "transcript/win32/rich_edit.h"

namespace chatmock {
namespace {

// One row of the kind table: the kind, the function that creates its window and the function that
// lists its accessors.
struct KindEntry {
  ControlKind kind;
  HWND (*create)(const ControlDef& def, HWND parent);
  std::span<const PropertyAccessor> (*accessors)();
};

// Window has no row, so FindKind gives nullptr for it and both lookups below fall back to nothing.
constexpr std::array kKinds = {
    KindEntry{ControlKind::EditBox, &CreateEditBox, &EditBoxAccessors},
    KindEntry{ControlKind::TransparentLabel, &CreateTransparentLabel, &TransparentLabelAccessors},
    KindEntry{ControlKind::Label, &CreateLabel, &LabelAccessors},
    KindEntry{ControlKind::PushButton, &CreatePushButton, &PushButtonAccessors},
    KindEntry{ControlKind::RadioBox, &CreateRadioBox, &RadioBoxAccessors},
    KindEntry{ControlKind::PictureBox, &CreatePictureBox, &PictureBoxAccessors},
    KindEntry{ControlKind::PictureButton, &CreatePictureButton, &PictureButtonAccessors},
    KindEntry{ControlKind::RichEdit, &CreateRichEdit, &RichEditAccessors},
};

// A linear search over the eight rows; returns a pointer into the static table, which lives for
// the whole run, or nullptr for an unlisted kind.
const KindEntry* FindKind(ControlKind kind) {
  const auto it = std::find_if(kKinds.begin(), kKinds.end(),
                               [kind](const KindEntry& entry) { return entry.kind == kind; });
  return it != kKinds.end() ? &*it : nullptr;
}


// Creates the control's window through its kind's row; an unlisted kind such as Window yields a
// null handle.
HWND CreateOfKind(const ControlDef& def, HWND parent) {
  const KindEntry* entry = FindKind(def.kind);
  return entry != nullptr ? entry->create(def, parent) : nullptr;
}

// An unlisted kind gets an empty span, as Window does on Qt.
std::span<const PropertyAccessor> AccessorsOfKind(ControlKind kind) {
  const KindEntry* entry = FindKind(kind);
  return entry != nullptr ? entry->accessors() : std::span<const PropertyAccessor>{};
}

// A box that takes own pictures accepts dropped files.
void AcceptDropsOnPictureBoxes(MainWindow& window) {
  // Calls AcceptOwnPictureDrops on the handle of every control of the window, whatever its kind.
  for (LiveControl& control : window.Controls()) AcceptOwnPictureDrops(control.hwnd);
}

// WinINet is the transport on Windows.
std::optional<std::vector<std::uint8_t>> FetchWithWinInet(std::string_view address) {
  return pictures::HttpGet(address);
}

}  // namespace

// Same order as on Qt, plus the Windows local clock; WinMain runs this before StartProgram loads a
// window.
void InstallPlatformParts() {
  ControlKinds::Install({&CreateOfKind, &AccessorsOfKind, &AcceptDropsOnPictureBoxes});
  SetHttpTransport(&FetchWithWinInet);
  InstallSystemClock(&ReadWindowsLocalClock);
}

void InitRuntime() {
  InstallPlatformParts();
  InitShell(ProgramRoutines());
}

}  // namespace chatmock
