#include "app/win32/control_kinds.h"

#include <algorithm>
#include <array>

#include "app/win32/kinds/edit_box.h"
#include "app/win32/kinds/label.h"
#include "app/win32/kinds/push_button.h"
#include "app/win32/kinds/radio_box.h"
#include "app/win32/kinds/transparent_label.h"
#include "pictures/win32/picture_box.h"
#include "pictures/win32/picture_button.h"
#include "transcript/win32/rich_edit.h"

namespace chatmock {
namespace {

struct KindEntry {
  ControlKind kind;
  HWND (*create)(const ControlDef& def, HWND parent);
  std::span<const PropertyAccessor> (*accessors)();
};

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

const KindEntry* FindKind(ControlKind kind) {
  const auto it = std::find_if(kKinds.begin(), kKinds.end(),
                               [kind](const KindEntry& entry) { return entry.kind == kind; });
  return it != kKinds.end() ? &*it : nullptr;
}

}  // namespace

HWND CreateControlWindow(const ControlDef& def, HWND parent) {
  const KindEntry* entry = FindKind(def.kind);
  return entry != nullptr ? entry->create(def, parent) : nullptr;
}

std::span<const PropertyAccessor> AccessorsOf(ControlKind kind) {
  const KindEntry* entry = FindKind(kind);
  return entry != nullptr ? entry->accessors() : std::span<const PropertyAccessor>{};
}

}  // namespace chatmock
