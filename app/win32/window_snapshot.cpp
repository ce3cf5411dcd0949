#include "app/win32/window_snapshot.h"

#include "app/control_ref.h"
#include "app/definition.h"
#include "app/win32/gdi_objects.h"
#include "app/win32/look.h"
#include "app/win32/main_window.h"

namespace chatmock {
namespace {

constexpr std::uint32_t kColourBits = 0x00FFFFFF;

// The DC's state (origin, clipping) as it was, once a window has painted.
class SavedDcState {
 public:
  explicit SavedDcState(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
  ~SavedDcState() { RestoreDC(dc_, saved_); }
  SavedDcState(const SavedDcState&) = delete;
  SavedDcState& operator=(const SavedDcState&) = delete;

 private:
  HDC dc_;
  int saved_;
};

// The focus leaves the controls for the time of the capture: a caption
// editor ends (its lost-focus handler runs), and no caret, selection or
// focus frame is drawn. It comes back when the capture is over.
class FocusAway {
 public:
  explicit FocusAway(MainWindow& window) : window_(window), focused_(window.FocusedControl()) {
    if (focused_ != nullptr) SetFocus(window.Handle());
  }
  ~FocusAway() {
    if (window_.IsOpen() && focused_ != nullptr) RestoreFocus(window_, focused_);
  }
  FocusAway(const FocusAway&) = delete;
  FocusAway& operator=(const FocusAway&) = delete;

 private:
  MainWindow& window_;
  ControlPeer* focused_;
};

// Where a window's outer and client rectangles lie in the coordinates of `in`.
RECT OuterRectIn(HWND window, HWND in) {
  RECT outer{};
  GetWindowRect(window, &outer);
  MapWindowPoints(nullptr, in, reinterpret_cast<POINT*>(&outer), 2);
  return outer;
}
POINT ClientOriginIn(HWND window, HWND in) {
  POINT origin{0, 0};
  MapWindowPoints(window, in, &origin, 1);
  return origin;
}

// The window's frame, then its client area, then its children from the
// bottom of their stacking order up, each at its place in the image whose
// top-left is `imageOrigin` in the root's client coordinates.
void PaintWindowInto(HDC dc, HWND window, HWND root, POINT imageOrigin, const RECT& area);

// The rich edit control prints only its formatting rectangle, not the
// margin around it that its painting on the screen fills: the margin gets
// the box's background first. Its background is the definition's, as no
// property changes it.
void FillUnprintedMargin(HDC dc, HWND window, HWND root, const RECT& client) {
  MainWindow* owner = MainWindowOf(root);
  const LiveControl* control = owner != nullptr ? owner->ControlOfWindow(window) : nullptr;
  if (control == nullptr || control->hwnd != window || control->def->kind != ControlKind::RichEdit) return;
  const SolidBrush background(ColorOf(RichEditDefaults().backColor, COLOR_WINDOW));
  FillRect(dc, &client, background.Get());
}

void PaintChildrenInto(HDC dc, HWND parent, HWND root, POINT imageOrigin, const RECT& area) {
  HWND first = GetWindow(parent, GW_CHILD);
  if (first == nullptr) return;
  for (HWND child = GetWindow(first, GW_HWNDLAST); child != nullptr; child = GetWindow(child, GW_HWNDPREV)) {
    if ((GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) == 0) continue;
    PaintWindowInto(dc, child, root, imageOrigin, area);
  }
}

void PaintWindowInto(HDC dc, HWND window, HWND root, POINT imageOrigin, const RECT& area) {
  const RECT outer = OuterRectIn(window, root);
  RECT visible{};
  if (!IntersectRect(&visible, &outer, &area)) return;
  const POINT client = ClientOriginIn(window, root);
  RECT clientRect{};
  GetClientRect(window, &clientRect);
  {
    const SavedDcState state(dc);
    SetViewportOrgEx(dc, outer.left - imageOrigin.x, outer.top - imageOrigin.y, nullptr);
    IntersectClipRect(dc, 0, 0, outer.right - outer.left, outer.bottom - outer.top);
    if (outer.left != client.x || outer.top != client.y ||
        outer.right - outer.left != clientRect.right || outer.bottom - outer.top != clientRect.bottom) {
      SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT);
    }
  }
  {
    const SavedDcState state(dc);
    SetViewportOrgEx(dc, client.x - imageOrigin.x, client.y - imageOrigin.y, nullptr);
    IntersectClipRect(dc, 0, 0, clientRect.right, clientRect.bottom);
    FillUnprintedMargin(dc, window, root, clientRect);
    SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  }
  PaintChildrenInto(dc, window, root, imageOrigin, area);
}

HWND ChatFrameOf(MainWindow& window) {
  const LiveControl* frame = window.FindControl(controls::图片框1.control);
  return frame != nullptr && frame->IsLive() ? frame->hwnd : nullptr;
}

}  // namespace

std::optional<RECT> ChatSnapshotArea(MainWindow& window) {
  HWND frame = ChatFrameOf(window);
  if (frame == nullptr || window.Handle() == nullptr) return std::nullopt;
  return OuterRectIn(frame, window.Handle());
}

std::optional<SnapshotPixels> TakeChatSnapshot(MainWindow& window) {
  if (!ChatSnapshotArea(window)) return std::nullopt;
  const FocusAway focusAway(window);
  // The lost-focus handler that just ran may have changed what lies over the frame.
  const std::optional<RECT> area = ChatSnapshotArea(window);
  if (!area) return std::nullopt;
  const int width = area->right - area->left;
  const int height = area->bottom - area->top;
  if (width <= 0 || height <= 0) return std::nullopt;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const OwnedMemoryDc dc(CreateCompatibleDC(nullptr));
  if (!dc) return std::nullopt;
  const OwnedBitmap image(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!image || bits == nullptr) return std::nullopt;

  const HGDIOBJ before = SelectObject(dc.get(), image.get());
  {
    // The window's own background first, for any part no control covers.
    const SolidBrush background(ColorOf(window.Def().backColor, COLOR_BTNFACE));
    const RECT whole{0, 0, width, height};
    FillRect(dc.get(), &whole, background.Get());
  }
  PaintChildrenInto(dc.get(), window.Handle(), window.Handle(), POINT{area->left, area->top}, *area);
  GdiFlush();
  SelectObject(dc.get(), before);

  SnapshotPixels snapshot{width, height, {}};
  const auto* first = static_cast<const std::uint32_t*>(bits);
  snapshot.pixels.assign(first, first + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::uint32_t& pixel : snapshot.pixels) pixel &= kColourBits;
  return snapshot;
}

}  // namespace chatmock
