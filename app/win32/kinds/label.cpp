/*
 * Implements the label kind: a window of our own class that keeps its text and back colours in its
 * KindWindow object. It paints its whole area on WM_PAINT and WM_PRINTCLIENT. Its property rows
 * read and write the caption through the window text and the colours through the object, and each
 * change repaints the label. A label also answers a feedback request by raising its feedback
 * event.
 */
#include "app/win32/kinds/label.h"

#include <array>
#include <cstdint>
#include <string>

#include "app/dispatch.h"
#include "app/kind_properties.h"
#include "app/win32/gdi_objects.h"
#include "app/win32/kinds/caption_paint.h"
#include "app/win32/look.h"
#include "app/win32/wide_text.h"

namespace chatmock {
namespace {

constexpr const wchar_t* kLabelClass = L"chatmock.Label";

class LabelWindow : public KindWindow {
 public:
  explicit LabelWindow(const ControlDef& def)
      : KindWindow(def), textColor_(def.textColor), backColor_(def.backColor) {}

  std::uint32_t TextColor() const { return textColor_; }
  std::uint32_t BackColor() const { return backColor_; }
  void ChangeTextColor(std::uint32_t colour) {
    textColor_ = colour;
    // FALSE asks for no erase, since painting covers the whole area anyway.
    InvalidateRect(Handle(), nullptr, FALSE);
  }
  void ChangeBackColor(std::uint32_t colour) {
    backColor_ = colour;
    InvalidateRect(Handle(), nullptr, FALSE);
  }

 protected:
  std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills the whole area
      case WM_PAINT:
        Paint();
        return 0;
      // WM_PRINTCLIENT gives a device context in wParam, so the label is drawn into it the same
      // way it paints itself.
      case WM_PRINTCLIENT:
        PaintInto(reinterpret_cast<HDC>(wParam));
        return 0;
      case kLabelFeedbackRequest:
        // The two integers are the handler's to ignore; it gives no result.
        (void)wParam;
        (void)lParam;
        RaiseEvent(Def().id, events::kFeedback);
        return 0;
      default:
        return std::nullopt;
    }
  }

 private:
  // PaintScope pairs BeginPaint with EndPaint, so the update region is validated even when the
  // context is null and nothing is drawn.
  void Paint() {
    const PaintScope paint(Handle());
    PaintInto(paint.Get());
  }

  void PaintInto(HDC dc) {
    if (dc == nullptr) return;
    RECT area{};
    GetClientRect(Handle(), &area);
    // A new brush is made for each paint and deleted when this scope ends.
    const SolidBrush back(ColorOf(backColor_, COLOR_BTNFACE));
    FillRect(dc, &area, back.Get());
    PaintCaption(dc, area, FontOf(Def().font), ColorOf(textColor_, COLOR_BTNTEXT),
                 WideWindowTextOf(Handle()));
  }

  std::uint32_t textColor_;
  std::uint32_t backColor_;
};

// Returns null for a window that is not a label, through dynamic_cast, so every accessor below
// checks the result.
LabelWindow* LabelOf(HWND control) { return KindOf<LabelWindow>(control); }

// The caption is the window's text, so the mnemonic rule reads it as for
// any other control.
RawValue ReadCaption(HWND control) { return RawValue{0, WindowTextOf(control)}; }

void WriteCaption(HWND control, const RawInput& value) {
  SetWindowTextOf(control, value.bytes);
  // This class draws the caption only while painting, so the label is marked for repainting after
  // its text changes.
  InvalidateRect(control, nullptr, FALSE);
}

RawValue ReadTextColor(HWND control) {
  const LabelWindow* label = LabelOf(control);
  // A window that is not a label reads as 0. The stored 32-bit colour is given as a signed number;
  // for example, 0xFF000000 reads as -16777216.
  return NumberValue(label != nullptr ? static_cast<std::int32_t>(label->TextColor()) : 0);
}

void WriteTextColor(HWND control, const RawInput& value) {
  if (LabelWindow* label = LabelOf(control)) {
    // The number's bits are kept as they are, so -16777216 is stored as 0xFF000000 again.
    label->ChangeTextColor(static_cast<std::uint32_t>(value.number));
  }
}

RawValue ReadBackColor(HWND control) {
  const LabelWindow* label = LabelOf(control);
  return NumberValue(label != nullptr ? static_cast<std::int32_t>(label->BackColor()) : 0);
}

void WriteBackColor(HWND control, const RawInput& value) {
  if (LabelWindow* label = LabelOf(control)) {
    label->ChangeBackColor(static_cast<std::uint32_t>(value.number));
  }
}

// The rows through which the property table reaches the label's caption, back colour and text
// colour.
constexpr std::array kLabelRows = {
    PropertyAccessor{props::label::kCaption, &ReadCaption, &WriteCaption},
    PropertyAccessor{props::label::kBackColor, &ReadBackColor, &WriteBackColor},
    PropertyAccessor{props::label::kTextColor, &ReadTextColor, &WriteTextColor},
};

}  // namespace

// Registers the class on first use, then creates the label with no extra styles. The text is set
// afterwards because CreateOwnClassWindow creates the window with an empty one.
HWND CreateLabel(const ControlDef& def, HWND parent) {
  // CS_DBLCLKS: the second press of a double-click is no second drag.
  RegisterKindClass(kLabelClass, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS);
  HWND label = CreateOwnClassWindow(std::make_unique<LabelWindow>(def), kLabelClass, 0, 0, parent);
  if (label == nullptr) return nullptr;
  SetWindowTextW(label, WideFromUtf8(def.text).c_str());
  return label;
}

std::span<const PropertyAccessor> LabelAccessors() { return kLabelRows; }

}  // namespace chatmock
