#include "app/win32/kinds/radio_box.h"

#include <array>
#include <optional>
#include <string>

#include "app/dispatch.h"
#include "app/kind_properties.h"
#include "app/win32/gdi_objects.h"
#include "app/win32/look.h"
#include "app/win32/wide_text.h"

namespace chatmock {
namespace {

// A plain radio button: the control draws the circle left of the caption
// but leaves checking to us, so the group rule below is the only one.
constexpr DWORD kRadioBoxStyle = BS_RADIOBUTTON | BS_LEFT | BS_VCENTER;

class RadioBoxWindow : public KindWindow {
 public:
  using KindWindow::KindWindow;

  // Checks this box and unchecks every other radio box of the same parent,
  // whatever the platform's grouping would have done.
  void CheckAlone() {
    for (HWND sibling = GetWindow(GetParent(Handle()), GW_CHILD); sibling != nullptr;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
      if (sibling != Handle() && KindOf<RadioBoxWindow>(sibling) != nullptr) {
        SendMessageW(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
      }
    }
    SendMessageW(Handle(), BM_SETCHECK, BST_CHECKED, 0);
  }

 protected:
  std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      // The ways a user or a program clicks the box; the control reports
      // BN_CLICKED while it handles them.
      case WM_LBUTTONUP:
      case WM_KEYUP:
      case BM_CLICK: {
        clicking_ = true;
        const LRESULT result = CallDefault(message, wParam, lParam);
        clicking_ = false;
        return result;
      }
      case BM_SETCHECK: {
        // The control moves WS_TABSTOP to the checked radio button of a
        // group, as a dialog's Tab wants; here every radio box keeps the
        // tab stop of its definition.
        const LRESULT result = CallDefault(message, wParam, lParam);
        KeepTabStop();
        return result;
      }
      case kReflected + WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED) return std::nullopt;
        // The control also reports a click when an unchecked radio button
        // merely gets the focus; Tab onto a box must not check it.
        if (!clicking_) return 0;
        CheckAlone();
        RaiseEvent(Def().id, events::kClicked);
        return 0;
      case kReflected + WM_CTLCOLORSTATIC:
      case kReflected + WM_CTLCOLORBTN: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        const SolidBrush& back = BackBrush();
        SetTextColor(dc, ColorOf(Def().textColor, COLOR_BTNTEXT));
        SetBkColor(dc, back.Colour());
        return back.AsResult();
      }
      default:
        return std::nullopt;
    }
  }

 private:
  void KeepTabStop() {
    const LONG style = GetWindowLongW(Handle(), GWL_STYLE);
    const LONG wanted = Def().tabStop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
    if (wanted != style) SetWindowLongW(Handle(), GWL_STYLE, wanted);
  }

  // The colours are read at every request, as the other kinds read theirs
  // at every paint: a default one follows the system's, which the user can
  // change while the window is open. The brush is made again only then.
  const SolidBrush& BackBrush() {
    const COLORREF wanted = ColorOf(Def().backColor, COLOR_BTNFACE);
    if (!back_ || back_->Colour() != wanted) back_.emplace(wanted);
    return *back_;
  }

  std::optional<SolidBrush> back_;
  bool clicking_ = false;
};

RawValue ReadChecked(HWND control) {
  return NumberValue(SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
}

// Checking one box unchecks the others of its parent, as a click does.
void WriteChecked(HWND control, const RawInput& value) {
  RadioBoxWindow* box = KindOf<RadioBoxWindow>(control);
  if (value.number != 0 && box != nullptr) {
    box->CheckAlone();
    return;
  }
  SendMessageW(control, BM_SETCHECK, value.number != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
}

constexpr std::array kRadioBoxRows = {
    PropertyAccessor{props::radio_box::kChecked, &ReadChecked, &WriteChecked},
};

}  // namespace

HWND CreateRadioBox(const ControlDef& def, HWND parent) {
  const DWORD style = kRadioBoxStyle | (def.tabStop ? WS_TABSTOP : 0);
  HWND box = CreateStandardControl(std::make_unique<RadioBoxWindow>(def), L"BUTTON", style, 0, parent);
  if (box == nullptr) return nullptr;
  SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(def.font)), FALSE);
  SetWindowTextW(box, WideFromUtf8(def.text).c_str());
  SendMessageW(box, BM_SETCHECK, BST_UNCHECKED, 0);
  return box;
}

std::span<const PropertyAccessor> RadioBoxAccessors() { return kRadioBoxRows; }

}  // namespace chatmock
