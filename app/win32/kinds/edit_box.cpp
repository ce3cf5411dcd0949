#include "app/win32/kinds/edit_box.h"

#include <array>
#include <string>

#include "app/kind_properties.h"
#include "app/win32/gdi_objects.h"
#include "app/win32/look.h"
#include "app/win32/wide_text.h"

namespace chatmock {
namespace {

// The EDIT control's largest limit: a limit of 0 means none.
constexpr WPARAM kNoLengthLimit = 0;

class EditBoxWindow : public KindWindow {
 public:
  explicit EditBoxWindow(const ControlDef& def)
      : KindWindow(def),
        text_(ColorOf(EditBoxDefaults().textColor, COLOR_WINDOWTEXT)),
        back_(ColorOf(EditBoxDefaults().backColor, COLOR_WINDOW)) {}

 protected:
  std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM) override {
    switch (message) {
      // A read-only or disabled EDIT asks with the static request.
      case kReflected + WM_CTLCOLOREDIT:
      case kReflected + WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, text_);
        SetBkColor(dc, back_.Colour());
        return back_.AsResult();
      }
      default:
        return std::nullopt;
    }
  }

 private:
  COLORREF text_;
  SolidBrush back_;
};

// Hiding the selection without the focus is the EDIT control's own rule
// unless ES_NOHIDESEL is given; the caret and selection stay across focus
// changes, as no dialog manager selects the whole text on Tab here.
DWORD EditStyle(const ControlDef& def) {
  DWORD style = ES_LEFT | ES_AUTOHSCROLL;
  if (!EditBoxDefaults().hideSelection) style |= ES_NOHIDESEL;
  if (def.tabStop) style |= WS_TABSTOP;
  return style;
}

RawValue ReadText(HWND control) { return RawValue{0, WindowTextOf(control)}; }

void WriteText(HWND control, const RawInput& value) {
  SetWindowTextOf(control, value.bytes);
}

constexpr std::array kEditBoxRows = {
    PropertyAccessor{props::edit_box::kText, &ReadText, &WriteText},
};

}  // namespace

HWND CreateEditBox(const ControlDef& def, HWND parent) {
  // Border 3, the static edge, is the only one the window's boxes use.
  HWND box = CreateStandardControl(std::make_unique<EditBoxWindow>(def), L"EDIT", EditStyle(def),
                                   WS_EX_STATICEDGE, parent);
  if (box == nullptr) return nullptr;
  SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(def.font)), FALSE);
  const int maxLength = EditBoxDefaults().maxLength;
  SendMessageW(box, EM_SETLIMITTEXT, maxLength > 0 ? static_cast<WPARAM>(maxLength) : kNoLengthLimit,
               0);
  SetWindowTextW(box, WideFromUtf8(def.text).c_str());
  return box;
}

std::span<const PropertyAccessor> EditBoxAccessors() { return kEditBoxRows; }

}  // namespace chatmock
