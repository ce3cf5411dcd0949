#include "pictures/win32/picture_button.h"

#include <windowsx.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/dispatch.h"
#include "app/kind_properties.h"
#include "pictures/decode/decode.h"
#include "pictures/decode/picture_budget.h"
#include "pictures/decode/picture_size.h"
#include "app/win32/gdi_objects.h"
#include "pictures/picture_button_look.h"
#include "pictures/win32/pixel_drawing.h"

namespace chatmock {
namespace {

constexpr const wchar_t* kClassName = L"ChatmockPictureButton";
constexpr int kLastToggleMode = 1;

// One of the button's pictures: the bytes as set and, when they are a
// picture, a device bitmap of its natural size made once from them.
struct SlotPicture {
  std::string bytes;
  std::optional<pictures::PictureBudget::Lease> lease;  // what the bitmap holds of the shared budget
  OwnedBitmap bitmap;
  SIZE size{};
};

std::span<const std::uint8_t> AsBytes(std::string_view bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// A GIF is its still picture; icons are laid over white.
void MakeSlotPicture(SlotPicture& slot, std::span<const std::uint8_t> bytes) {
  slot.bitmap.reset();
  slot.lease.reset();
  slot.bytes.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (bytes.empty()) return;
  pictures::PictureBudget& budget = pictures::SharedPictureBudget();
  const std::optional<pictures::DecodedPicture> decoded = pictures::DecodePicture(bytes, budget.Available());
  if (!decoded) return;
  slot.lease = budget.Reserve(decoded->pixels.size() * pictures::kBytesPerPixel);
  if (!slot.lease) return;
  slot.bitmap = DeviceBitmapOverWhite(*decoded);
  slot.size = SIZE{decoded->width, decoded->height};
  if (!slot.bitmap) slot.lease.reset();
}

bool IsInside(HWND window, POINT clientPoint) {
  RECT client{};
  GetClientRect(window, &client);
  return PtInRect(&client, clientPoint) != FALSE;
}

POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

class PictureButton final : public KindWindow {
 public:
  explicit PictureButton(const ControlDef& def) : KindWindow(def) {
    MakeSlotPicture(slots_[kNormalPicture], StoredPictureBytes(def.picture));
    MakeSlotPicture(slots_[kPressedPicture], StoredPictureBytes(def.pressedPicture));
  }

  RawValue ReadToggleMode() const { return NumberValue(toggleMode_); }
  void WriteToggleMode(const RawInput& value) { toggleMode_ = std::clamp(value.number, 0, kLastToggleMode); }
  RawValue ReadChecked() const { return NumberValue(checked_ ? 1 : 0); }
  void WriteChecked(const RawInput& value) { checked_ = value.number != 0; }
  RawValue ReadTransparentColor() const { return NumberValue(static_cast<std::int32_t>(transparentColor_)); }
  void WriteTransparentColor(const RawInput& value) { transparentColor_ = static_cast<std::uint32_t>(value.number); }

  template <ButtonPicture S>
  RawValue ReadSlot() const {
    return RawValue{0, slots_[S].bytes};
  }
  template <ButtonPicture S>
  void WriteSlot(const RawInput& value) {
    const SlotPicture* before = ChosenPicture();
    MakeSlotPicture(slots_[S], AsBytes(value.bytes));
    if (before == &slots_[S] || ChosenPicture() == &slots_[S]) RedrawNow();
  }

 protected:
  std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_ERASEBKGND:
        return 1;  // WM_PAINT covers every pixel
      case WM_PAINT: {
        const PaintScope paint(Handle());
        Render(paint.Get());
        return 0;
      }
      case WM_PRINTCLIENT:
        Render(reinterpret_cast<HDC>(wParam));
        return 0;
      case WM_LBUTTONDOWN:
        PressAt(PointOf(lParam), wParam);
        return 0;
      case WM_MOUSEMOVE:
        MoveTo(PointOf(lParam), (wParam & MK_LBUTTON) != 0);
        return 0;
      case WM_LBUTTONUP:
        ReleaseAt(PointOf(lParam));
        return 0;
      case WM_ENABLE:
        RedrawNow();
        return 0;
      case WM_CAPTURECHANGED:
        // Another window took the mouse: nothing holds the hover or the
        // pressed look any more.
        if (reinterpret_cast<HWND>(lParam) != Handle()) SetLook(ButtonLook::Normal);
        return 0;
      default:
        return std::nullopt;
    }
  }

 private:
  bool IsEnabled() const { return IsWindowEnabled(Handle()) != FALSE; }

  // Null when the choice finds no picture to draw.
  const SlotPicture* ChosenPicture() const {
    HeldPictures held{};
    std::transform(slots_.begin(), slots_.end(), held.begin(),
                   [](const SlotPicture& slot) { return static_cast<bool>(slot.bitmap); });
    const std::optional<ButtonPicture> chosen = ChooseButtonPicture(look_, IsEnabled(), held);
    return chosen ? &slots_[*chosen] : nullptr;
  }

  void RedrawNow() {
    InvalidateRect(Handle(), nullptr, FALSE);
    UpdateWindow(Handle());
  }

  void SetLook(ButtonLook look) {
    if (look == look_) return;
    look_ = look;
    RedrawNow();  // every change of look shows at once
  }

  // A class without CS_DBLCLKS: the second press of a double click comes as
  // a press too, so a double click makes two clicks. A press outside reaches
  // the button only through the capture it holds while the pointer is over
  // it; that press is not the button's.
  void PressAt(POINT clientPoint, WPARAM keys) {
    if (!IsInside(Handle(), clientPoint)) {
      SetLook(ButtonLook::Normal);
      if (GetCapture() == Handle()) ReleaseCapture();
      PassPressOn(clientPoint, keys);
      return;
    }
    if (!IsEnabled()) return;
    SetLook(ButtonLook::Pressed);
    SetCapture(Handle());
  }

  // Posts the press to the window of ours under the point, as the system
  // would have delivered it without the capture; it then comes through the
  // message loop and its pre-processing as any press.
  void PassPressOn(POINT clientPoint, WPARAM keys) const {
    POINT screenPoint = clientPoint;
    ClientToScreen(Handle(), &screenPoint);
    const HWND under = WindowFromPoint(screenPoint);
    if (under == nullptr || under == Handle()) return;
    if (GetWindowThreadProcessId(under, nullptr) != GetCurrentThreadId()) return;
    const LPARAM screenAt = MAKELPARAM(static_cast<WORD>(screenPoint.x), static_cast<WORD>(screenPoint.y));
    const LRESULT hit = SendMessageW(under, WM_NCHITTEST, 0, screenAt);
    if (hit != HTCLIENT) {
      PostMessageW(under, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), screenAt);
      return;
    }
    POINT underPoint = screenPoint;
    ScreenToClient(under, &underPoint);
    PostMessageW(under, WM_LBUTTONDOWN, keys,
                 MAKELPARAM(static_cast<WORD>(underPoint.x), static_cast<WORD>(underPoint.y)));
  }

  // Over the button: the window under the point is the button itself, or no
  // window at all and the point lies inside it.
  bool IsOver(POINT clientPoint) const {
    POINT screenPoint = clientPoint;
    ClientToScreen(Handle(), &screenPoint);
    const HWND under = WindowFromPoint(screenPoint);
    return under == Handle() || (under == nullptr && IsInside(Handle(), clientPoint));
  }

  void MoveTo(POINT clientPoint, bool leftHeld) {
    const bool captured = GetCapture() == Handle();
    if (!IsEnabled()) {
      if (captured) ReleaseCapture();
      return;
    }
    if (IsOver(clientPoint)) {
      if (!captured) SetCapture(Handle());  // to see the mouse leave
      SetLook(leftHeld ? ButtonLook::Pressed : ButtonLook::Hover);
      return;
    }
    SetLook(ButtonLook::Normal);
    if (captured && !leftHeld) ReleaseCapture();
  }

  void ReleaseAt(POINT clientPoint) {
    if (GetCapture() == Handle()) ReleaseCapture();
    const bool click = IsInside(Handle(), clientPoint) && IsEnabled();
    SetLook(ButtonLook::Normal);
    if (click) RaiseEvent(Def().id, events::kClicked);
  }

  // Through an off-screen image, so that a change of look does not flicker.
  void Render(HDC out) {
    RECT client{};
    GetClientRect(Handle(), &client);
    const OffscreenImage offscreen(out, client.right, client.bottom);
    const HDC target = offscreen.IsValid() ? offscreen.Dc() : out;
    FillRect(target, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (const SlotPicture* picture = ChosenPicture()) DrawSlot(target, *picture);
    if (offscreen.IsValid()) BitBlt(out, 0, 0, client.right, client.bottom, offscreen.Dc(), 0, 0, SRCCOPY);
  }

  // At the top-left corner at natural size, cut off where it does not fit.
  static void DrawSlot(HDC target, const SlotPicture& picture) {
    const OwnedMemoryDc source(CreateCompatibleDC(target));
    if (!source) return;
    const SelectedObject selected(source.get(), picture.bitmap.get());
    BitBlt(target, 0, 0, picture.size.cx, picture.size.cy, source.get(), 0, 0, SRCCOPY);
  }

  std::array<SlotPicture, kButtonPictureCount> slots_;
  ButtonLook look_ = ButtonLook::Normal;
  int toggleMode_ = 0;
  bool checked_ = false;
  std::uint32_t transparentColor_ = kDefaultColor;
};

template <RawValue (PictureButton::*Get)() const>
RawValue ReadButton(HWND control) {
  const PictureButton* button = KindOf<PictureButton>(control);
  return button != nullptr ? (button->*Get)() : RawValue{};
}
template <void (PictureButton::*Set)(const RawInput&)>
void WriteButton(HWND control, const RawInput& value) {
  if (PictureButton* button = KindOf<PictureButton>(control)) (button->*Set)(value);
}

using PB = PictureButton;
namespace rows = props::picture_button;
constexpr std::array kPictureButtonRows = {
    PropertyAccessor{rows::kToggleMode, &ReadButton<&PB::ReadToggleMode>, &WriteButton<&PB::WriteToggleMode>},
    PropertyAccessor{rows::kChecked, &ReadButton<&PB::ReadChecked>, &WriteButton<&PB::WriteChecked>},
    PropertyAccessor{rows::kPicNormal, &ReadButton<&PB::ReadSlot<kNormalPicture>>,
                     &WriteButton<&PB::WriteSlot<kNormalPicture>>},
    PropertyAccessor{rows::kPicHover, &ReadButton<&PB::ReadSlot<kHoverPicture>>,
                     &WriteButton<&PB::WriteSlot<kHoverPicture>>},
    PropertyAccessor{rows::kPicPressed, &ReadButton<&PB::ReadSlot<kPressedPicture>>,
                     &WriteButton<&PB::WriteSlot<kPressedPicture>>},
    PropertyAccessor{rows::kPicDisabled, &ReadButton<&PB::ReadSlot<kDisabledPicture>>,
                     &WriteButton<&PB::WriteSlot<kDisabledPicture>>},
    PropertyAccessor{rows::kTransparentColor, &ReadButton<&PB::ReadTransparentColor>,
                     &WriteButton<&PB::WriteTransparentColor>},
};

}  // namespace

HWND CreatePictureButton(const ControlDef& def, HWND parent) {
  RegisterKindClass(kClassName, 0);
  const DWORD style = WS_CLIPSIBLINGS | (def.visible ? WS_VISIBLE : 0);
  return CreateOwnClassWindow(std::make_unique<PictureButton>(def), kClassName, style, 0, parent);
}

std::span<const PropertyAccessor> PictureButtonAccessors() { return kPictureButtonRows; }

}  // namespace chatmock
