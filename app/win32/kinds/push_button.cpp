#include "app/win32/kinds/push_button.h"

#include <array>
#include <string>

#include "app/dispatch.h"
#include "app/kind_properties.h"
#include "app/win32/look.h"
#include "app/win32/wide_text.h"

namespace chatmock {
namespace {

// Never of the default type, so Enter never clicks it; the caption is
// centred both ways and may break onto several lines.
constexpr DWORD kPushButtonStyle = BS_PUSHBUTTON | BS_MULTILINE | BS_CENTER | BS_VCENTER;

class PushButtonWindow : public KindWindow {
 public:
  using KindWindow::KindWindow;

 protected:
  std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM) override {
    if (message == kReflected + WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
      RaiseEvent(Def().id, events::kClicked);
      return 0;
    }
    // The arrow keys are ordinary keys on a push button: it neither moves
    // the focus nor does anything with them. The BUTTON control leaves them
    // alone as long as no dialog manager runs, and none does here.
    return std::nullopt;
  }
};

RawValue ReadCaption(HWND control) { return RawValue{0, WindowTextOf(control)}; }

void WriteCaption(HWND control, const RawInput& value) {
  SetWindowTextOf(control, value.bytes);
}

constexpr std::array kPushButtonRows = {
    PropertyAccessor{props::push_button::kCaption, &ReadCaption, &WriteCaption},
};

}  // namespace

HWND CreatePushButton(const ControlDef& def, HWND parent) {
  const DWORD style = kPushButtonStyle | (def.tabStop ? WS_TABSTOP : 0);
  HWND button =
      CreateStandardControl(std::make_unique<PushButtonWindow>(def), L"BUTTON", style, 0, parent);
  if (button == nullptr) return nullptr;
  SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(def.font)), FALSE);
  SetWindowTextW(button, WideFromUtf8(def.text).c_str());
  return button;
}

std::span<const PropertyAccessor> PushButtonAccessors() { return kPushButtonRows; }

}  // namespace chatmock
