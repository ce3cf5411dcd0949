#include "app/win32/kinds/transparent_label.h"

#include <array>
#include <string>

#include "app/kind_properties.h"
#include "app/win32/gdi_objects.h"
#include "app/win32/kinds/caption_paint.h"
#include "app/win32/look.h"
#include "app/win32/wide_text.h"

namespace chatmock {
namespace {

constexpr const wchar_t* kTransparentLabelClass = L"chatmock.TransparentLabel";
constexpr COLORREF kCaptionColour = RGB(0, 0, 0);

// A request the label posts to itself: paint again once the siblings
// beneath it have painted.
constexpr UINT kPaintAfterSiblings = WM_APP + 0x52;
// Deferred paints in a row before the label paints anyway, so a sibling
// that never validates cannot keep the label posting to itself.
constexpr int kMostDeferrals = 3;

// Whether a visible, opaque sibling beneath the label still waits for a
// paint of part of what the label covers. Transparent siblings are left out:
// they paint after the opaque ones in any case.
bool SiblingBeneathNeedsPaint(HWND label) {
  RECT covered{};
  GetWindowRect(label, &covered);
  for (HWND sibling = GetWindow(label, GW_HWNDNEXT); sibling != nullptr;
       sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    if (!IsWindowVisible(sibling)) continue;
    if ((GetWindowLongW(sibling, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0) continue;
    RECT pending{};
    if (!GetUpdateRect(sibling, &pending, FALSE)) continue;
    MapWindowPoints(sibling, nullptr, reinterpret_cast<POINT*>(&pending), 2);
    RECT common{};
    if (IntersectRect(&common, &pending, &covered)) return true;
  }
  return false;
}

// WS_EX_TRANSPARENT leaves the label out of its parent's clipping, so all it
// paints is its letters over what lies beneath. The message loop hands it
// its WM_PAINT only after the siblings beneath; a paint done at once
// (UpdateWindow, RDW_UPDATENOW) goes from the top of the stacking order
// down, and a sibling beneath would then cover the letters. The label
// defers such a paint until the siblings have had theirs.
class TransparentLabelWindow : public KindWindow {
 public:
  using KindWindow::KindWindow;

 protected:
  std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM) override {
    switch (message) {
      case WM_ERASEBKGND:
        return 1;
      case WM_PRINTCLIENT:
        PaintInto(reinterpret_cast<HDC>(wParam));
        return 0;
      case WM_PAINT:
        if (deferrals_ < kMostDeferrals && SiblingBeneathNeedsPaint(Handle())) {
          ++deferrals_;
          ValidateRect(Handle(), nullptr);
          PostMessageW(Handle(), kPaintAfterSiblings, 0, 0);
          return 0;
        }
        deferrals_ = 0;
        Paint();
        return 0;
      case kPaintAfterSiblings:
        InvalidateRect(Handle(), nullptr, FALSE);
        return 0;
      default:
        return std::nullopt;
    }
  }

 private:
  void Paint() {
    const PaintScope paint(Handle());
    PaintInto(paint.Get());
  }

  void PaintInto(HDC dc) {
    if (dc == nullptr) return;
    RECT area{};
    GetClientRect(Handle(), &area);
    PaintCaption(dc, area, FontOf(Def().font), kCaptionColour, WideWindowTextOf(Handle()));
  }

  int deferrals_ = 0;
};

// The label has no background of its own: what it covers is painted again
// from the top-level window down (its background, every control beneath,
// then the label), so nothing of a longer old caption remains. The paints
// come from the message loop, in that order.
void RepaintFromWindowDown(HWND label) {
  HWND root = GetAncestor(label, GA_ROOT);
  if (root == nullptr) root = label;
  RECT covered{};
  GetWindowRect(label, &covered);
  MapWindowPoints(nullptr, root, reinterpret_cast<POINT*>(&covered), 2);
  RedrawWindow(root, &covered, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

RawValue ReadCaption(HWND control) { return RawValue{0, WindowTextOf(control)}; }

void WriteCaption(HWND control, const RawInput& value) {
  SetWindowTextOf(control, value.bytes);
  RepaintFromWindowDown(control);
}

constexpr std::array kTransparentLabelRows = {
    PropertyAccessor{props::transparent_label::kCaption, &ReadCaption, &WriteCaption},
};

}  // namespace

HWND CreateTransparentLabel(const ControlDef& def, HWND parent) {
  // CS_DBLCLKS: the second press of a double-click is no second press event,
  // which would open a caption's editor again.
  RegisterKindClass(kTransparentLabelClass, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS);
  HWND label = CreateOwnClassWindow(std::make_unique<TransparentLabelWindow>(def),
                                    kTransparentLabelClass, WS_CLIPSIBLINGS, WS_EX_TRANSPARENT, parent);
  if (label == nullptr) return nullptr;
  SetWindowTextW(label, WideFromUtf8(def.text).c_str());
  return label;
}

std::span<const PropertyAccessor> TransparentLabelAccessors() { return kTransparentLabelRows; }

}  // namespace chatmock
