// The Qt program's start-up: every control kind, the libcurl transport and
// the program's routines, handed to the shell.

#include <QWidget>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/program/program.h"
#include "app/qt/control_kinds.h"
#include "app/qt/kinds/edit_box.h"
#include "app/qt/kinds/label.h"
#include "app/qt/kinds/push_button.h"
#include "app/qt/kinds/radio_box.h"
#include "app/qt/kinds/transparent_label.h"
#include "app/shell.h"
#include "pictures/http/http_get.h"
#include "pictures/http_get_bytes.h"
#include "pictures/qt/own_picture_menu.h"
#include "pictures/qt/picture_box.h"
#include "pictures/qt/picture_button.h"
#include "transcript/qt/rich_edit.h"

namespace chatmock {
namespace {

// Makes a new widget, parented to `parent`, for the definition's kind; Window gets nullptr, which
// CreateControlWidget returns at once without setting a name, place or focus policy.
QWidget* NewWidgetOfKind(const ControlDef& def, QWidget* parent) {
  switch (def.kind) {
    case ControlKind::EditBox: return new EditBox(def, parent);
    case ControlKind::TransparentLabel: return new TransparentLabel(def, parent);
    case ControlKind::Label: return new Label(def, parent);
    case ControlKind::PushButton: return new PushButton(def, parent);
    case ControlKind::RadioBox: return new RadioBox(def, parent);
    case ControlKind::PictureBox: return new PictureBox(def, parent);
    case ControlKind::PictureButton: return new PictureButton(def, parent);
    case ControlKind::RichEdit: return new RichEdit(def, parent);
    case ControlKind::Window: break;
  }
  return nullptr;
}

// Hands back the kind class's own accessor table; Window gets an empty span, so it has no own
// property a platform accessor could serve.
std::span<const PropertyAccessor> AccessorsOfKind(ControlKind kind) {
  switch (kind) {
    case ControlKind::EditBox: return EditBox::Accessors();
    case ControlKind::TransparentLabel: return TransparentLabel::Accessors();
    case ControlKind::Label: return Label::Accessors();
    case ControlKind::PushButton: return PushButton::Accessors();
    case ControlKind::RadioBox: return RadioBox::Accessors();
    case ControlKind::PictureBox: return PictureBox::Accessors();
    case ControlKind::PictureButton: return PictureButton::Accessors();
    case ControlKind::RichEdit: return RichEdit::Accessors();
    case ControlKind::Window: break;
  }
  return {};
}

// libcurl is the transport on Linux; it is loaded at the first fetch.
std::optional<std::vector<std::uint8_t>> FetchWithCurl(std::string_view address) {
  // Passes the address straight through and returns HttpGet's optional byte vector unchanged.
  return pictures::HttpGet(address);
}

}  // namespace

// The kind factory, accessor lookup and picture-menu attacher are installed together, then the
// HTTP transport; this must come before any window loads, since CreateControlWidget treats missing
// kinds as a fatal error.
void InstallPlatformParts() {
  ControlKinds::Install({&NewWidgetOfKind, &AccessorsOfKind, &AttachOwnPictureMenus});
  SetHttpTransport(&FetchWithCurl);
}

// Platform parts go in first, so the shell gets the program's routines only once the kinds and
// transport are in place.
void InitRuntime() {
  InstallPlatformParts();
  InitShell(ProgramRoutines());
}

}  // namespace chatmock
