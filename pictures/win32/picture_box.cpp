#include "pictures/win32/picture_box.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/kind_properties.h"
#include "app/win32/look.h"
#include "pictures/decode/decode.h"
#include "pictures/decode/gif_animation.h"
#include "pictures/decode/over_background.h"
#include "pictures/decode/picture_budget.h"
#include "pictures/decode/picture_size.h"
#include "pictures/placement.h"
#include "pictures/win32/animation_worker.h"
#include "app/win32/gdi_objects.h"
#include "pictures/win32/own_picture_menu.h"
#include "pictures/win32/pixel_drawing.h"
#include "pictures/win32/shrunk_pixels.h"

namespace chatmock {
namespace {

constexpr const wchar_t* kClassName = L"ChatmockPictureBox";
constexpr int kLastBorder = 5;

struct BorderStyle {
  DWORD style;
  DWORD exStyle;
};
// None, sunken edge, raised (dialog) frame, static edge, sunken edge inside
// a dialog frame, single line.
constexpr std::array<BorderStyle, kLastBorder + 1> kBorderStyles = {{
    {0, 0},
    {0, WS_EX_CLIENTEDGE},
    {WS_DLGFRAME, 0},
    {0, WS_EX_STATICEDGE},
    {WS_DLGFRAME, WS_EX_CLIENTEDGE},
    {WS_BORDER, 0},
}};
constexpr DWORD kAllBorderStyles = WS_DLGFRAME | WS_BORDER;
constexpr DWORD kAllBorderExStyles = WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;

bool IsIconKind(pictures::PictureKind kind) {
  return kind == pictures::PictureKind::Icon || kind == pictures::PictureKind::Cursor;
}

// A picture with alpha other than an icon (a PNG) is mixed with the
// background colour; the box keeps that mixed copy beside the pixels.
bool MixesWithBackground(const pictures::DecodedPicture& picture) {
  return picture.hasMask && !IsIconKind(picture.kind);
}

std::size_t HeldBytes(const pictures::DecodedPicture& picture) {
  const std::size_t bytes = picture.pixels.size() * pictures::kBytesPerPixel;
  return MixesWithBackground(picture) ? 2 * bytes : bytes;
}

std::uint32_t RgbOf(COLORREF colour) {
  return std::uint32_t{GetRValue(colour)} << 16 | std::uint32_t{GetGValue(colour)} << 8 | GetBValue(colour);
}

std::span<const std::uint8_t> AsBytes(std::string_view bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

std::function<void()>& RepaintGap() {
  static std::function<void()> hook;
  return hook;
}

PictureSize ClientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right - client.left, client.bottom - client.top};
}

class PictureBox final : public KindWindow {
 public:
  explicit PictureBox(const ControlDef& def)
      : KindWindow(def),
        backColor_(def.backColor),
        displayMode_(static_cast<DisplayMode>(std::clamp(def.displayMode, 0, kLastDisplayMode))) {
    SetPicture(StoredPictureBytes(def.picture));
  }
  ~PictureBox() override { StopAnimation(); }

  RawValue ReadBorder() const { return NumberValue(border_); }
  void WriteBorder(const RawInput& value) {
    border_ = std::clamp(value.number, 0, kLastBorder);
    ApplyBorder();
  }
  RawValue ReadBackColor() const { return NumberValue(static_cast<std::int32_t>(backColor_)); }
  void WriteBackColor(const RawInput& value) {
    backColor_ = static_cast<std::uint32_t>(value.number);
    InvalidateRect(Handle(), nullptr, FALSE);
  }
  RawValue ReadPicture() const { return RawValue{0, bytes_}; }
  void WritePicture(const RawInput& value) { SetPicture(AsBytes(value.bytes)); }
  RawValue ReadDisplayMode() const { return NumberValue(static_cast<int>(displayMode_)); }
  void WriteDisplayMode(const RawInput& value) {
    {
      const std::lock_guard<std::mutex> lock(canvasLock_);  // the animation places by it too
      displayMode_ = static_cast<DisplayMode>(std::clamp(value.number, 0, kLastDisplayMode));
    }
    InvalidateRect(Handle(), nullptr, FALSE);
    UpdateWindow(Handle());
  }
  // What the worker runs; a test runs it in the worker's place.
  void StepAnimation() {
    if (animation_ && !animationPending_) DrawNextImage();
  }

  RawValue ReadPlayAnimation() const { return NumberValue(playAnimation_ ? 1 : 0); }
  void WritePlayAnimation(const RawInput& value) { playAnimation_ = value.number != 0; }

  // The window styles that draw the border; the client area is what is left inside.
  void ApplyBorder() {
    const BorderStyle& wanted = kBorderStyles[static_cast<std::size_t>(border_)];
    const auto style = static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(Handle(), GWL_EXSTYLE));
    SetWindowLongW(Handle(), GWL_STYLE, static_cast<LONG>((style & ~kAllBorderStyles) | wanted.style));
    SetWindowLongW(Handle(), GWL_EXSTYLE,
                   static_cast<LONG>((exStyle & ~kAllBorderExStyles) | wanted.exStyle));
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

 protected:
  std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (const std::optional<LRESULT> own = HandleOwnPictureMessage(Handle(), message, wParam, lParam)) return own;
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
      case WM_DESTROY:
        StopAnimation();
        return std::nullopt;
      default:
        return std::nullopt;
    }
  }

 private:
  void SetPicture(std::span<const std::uint8_t> bytes) {
    StopAnimation();
    {
      const std::lock_guard<std::mutex> lock(canvasLock_);
      animation_.reset();
      shrunk_.Forget();
      mixed_.clear();
      mixedOver_.reset();
      ++pixelsVersion_;
    }
    animationPending_ = false;
    icon_.reset();
    decoded_.reset();
    lease_.reset();
    bytes_.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!bytes.empty()) DecodeWithinBudget(bytes);
    // Nothing is drawn here: the next repaint shows the new state.
    if (Handle() != nullptr) InvalidateRect(Handle(), nullptr, FALSE);
  }

  // A picture whose pixels do not fit in what the shared budget has left is
  // no picture; the decoders refuse it before allocating them.
  void DecodeWithinBudget(std::span<const std::uint8_t> bytes) {
    pictures::PictureBudget& budget = pictures::SharedPictureBudget();
    if (playAnimation_ && pictures::DetectPictureKind(bytes) == pictures::PictureKind::Gif) {
      std::optional<pictures::GifAnimation> animation = pictures::GifAnimation::Parse(bytes, budget.Available());
      if (animation && animation->IsAnimated() && (lease_ = budget.Reserve(animation->CanvasBytes()))) {
        const std::lock_guard<std::mutex> lock(canvasLock_);
        animation_ = std::move(animation);
        animationPending_ = true;  // starts at the first repaint
        return;
      }
    }
    decoded_ = pictures::DecodePicture(bytes, budget.Available());
    if (decoded_ && !(lease_ = budget.Reserve(HeldBytes(*decoded_)))) {
      decoded_.reset();
    }
    if (decoded_ && IsIconKind(decoded_->kind)) icon_ = IconFromPicture(*decoded_);
  }

  void StopAnimation() { worker_.reset(); }

  // Called with the canvas lock held: draws the first image and hands the
  // following ones to a worker of this box.
  void StartAnimationIfPending() {
    if (!animationPending_ || !animation_) return;
    animationPending_ = false;
    const auto start = std::chrono::steady_clock::now();
    const int firstDelay = animation_->Advance();
    ++pixelsVersion_;
    worker_ = std::make_unique<AnimationWorker>([this] { return DrawNextImage(); }, start, firstDelay);
  }

  // On the worker: the next image straight into the box.
  int DrawNextImage() {
    int delay = 0;
    {
      const std::lock_guard<std::mutex> lock(canvasLock_);
      delay = animation_->Advance();
      ++pixelsVersion_;
      const WindowDc dc(Handle());
      if (dc.Get() != nullptr) DrawPicture(dc.Get(), ClientSize(Handle()));
    }
    ShowWhatWasDrawn();
    return delay;
  }

  // A window system that composes windows from surfaces of their own (wine's
  // does) brings what a thread drew onto the screen only when some thread
  // looks for messages; the GUI thread may be busy or asleep, so the worker
  // looks itself. Its own queue stays empty: nothing is ever sent to it.
  static void ShowWhatWasDrawn() {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
  }

  // Off-screen first, so that the background never shows alone for a moment.
  void Render(HDC out) {
    const PictureSize size = ClientSize(Handle());
    const OffscreenImage offscreen(out, size.width, size.height);
    const HDC target = offscreen.IsValid() ? offscreen.Dc() : out;
    FillWithColor(target, RECT{0, 0, size.width, size.height}, ColorOf(backColor_, COLOR_BTNFACE));
    std::uint64_t drawnVersion = 0;
    {
      const std::lock_guard<std::mutex> lock(canvasLock_);
      StartAnimationIfPending();
      DrawPicture(target, size);
      drawnVersion = pixelsVersion_;
    }
    if (RepaintGap()) RepaintGap()();
    if (offscreen.IsValid()) BitBlt(out, 0, 0, size.width, size.height, offscreen.Dc(), 0, 0, SRCCOPY);
    // An image the worker drew meanwhile went to the screen first and was
    // just covered by the older copy: the newest one is painted again.
    if (PixelsChangedSince(drawnVersion)) InvalidateRect(Handle(), nullptr, FALSE);
  }

  bool PixelsChangedSince(std::uint64_t version) {
    const std::lock_guard<std::mutex> lock(canvasLock_);
    return pixelsVersion_ != version;
  }

  // Called with the canvas lock held.
  void DrawPicture(HDC dc, PictureSize box) {
    if (animation_) {
      const PictureSize canvas{animation_->Width(), animation_->Height()};
      DrawOpaque(dc, animation_->Canvas(), canvas, PlacePicture(canvas, box, displayMode_));
      return;
    }
    if (!decoded_) return;
    const PicturePlace place = PlacePicture({decoded_->width, decoded_->height}, box, displayMode_);
    if (icon_) {
      DrawIconEx(dc, place.left, place.top, icon_.get(), place.width, place.height, 0, nullptr, DI_NORMAL);
      return;
    }
    DrawOpaque(dc, PixelsToDraw(), {decoded_->width, decoded_->height}, place);
  }

  // Mixed again only when the background colour has changed.
  std::span<const std::uint32_t> PixelsToDraw() {
    if (!MixesWithBackground(*decoded_)) return decoded_->pixels;
    const COLORREF background = ColorOf(backColor_, COLOR_BTNFACE);
    if (mixedOver_ != background) {
      // Without the memory for the mix this repaint shows the background only.
      if (!pictures::DrawOverBackground(decoded_->pixels, RgbOf(background), mixed_)) return {};
      mixedOver_ = background;
      ++pixelsVersion_;
    }
    return mixed_;
  }

  // Where the display averages pixels, a side that shrinks is averaged by
  // the core and the platform's stretching only enlarges.
  void DrawOpaque(HDC dc, std::span<const std::uint32_t> pixels, PictureSize picture, const PicturePlace& place) {
    const PictureSize shrunk{std::min(place.width, picture.width), std::min(place.height, picture.height)};
    const bool shrinks = shrunk.width < picture.width || shrunk.height < picture.height;
    if (shrinks && shrunk.width > 0 && shrunk.height > 0 && UsesHalftone(dc)) {
      const std::span<const std::uint32_t> averaged = shrunk_.For(pixels, picture, shrunk, pixelsVersion_);
      if (!averaged.empty()) {
        DrawPixels(dc, averaged, shrunk.width, shrunk.height, place);
        return;
      }
    }
    DrawPixels(dc, pixels, picture.width, picture.height, place);
  }

  int border_ = 0;
  std::uint32_t backColor_;
  DisplayMode displayMode_;
  bool playAnimation_ = true;
  std::string bytes_;
  // What decoded_ or animation_ holds of the budget all picture boxes share;
  // declared first so that it is given back after they are gone.
  std::optional<pictures::PictureBudget::Lease> lease_;
  std::optional<pictures::DecodedPicture> decoded_;
  OwnedIcon icon_;  // Icon and Cursor pictures, drawn through their mask
  std::vector<std::uint32_t> mixed_;  // a picture with alpha over the background colour
  std::optional<COLORREF> mixedOver_;
  // Held by the worker while it draws and by the repaint; guards the
  // animation's canvas, the shrunk pixels and the display mode.
  std::mutex canvasLock_;
  std::optional<pictures::GifAnimation> animation_;
  ShrunkPixels shrunk_;             // the picture or canvas averaged to the size it is drawn
  std::uint64_t pixelsVersion_ = 0;  // changes whenever the pixels drawn may change
  bool animationPending_ = false;
  std::unique_ptr<AnimationWorker> worker_;  // last: stops before what it draws goes
};

template <RawValue (PictureBox::*Get)() const>
RawValue ReadBox(HWND control) {
  const PictureBox* box = KindOf<PictureBox>(control);
  return box != nullptr ? (box->*Get)() : RawValue{};
}
template <void (PictureBox::*Set)(const RawInput&)>
void WriteBox(HWND control, const RawInput& value) {
  if (PictureBox* box = KindOf<PictureBox>(control)) (box->*Set)(value);
}

namespace rows = props::picture_box;
constexpr std::array kPictureBoxRows = {
    PropertyAccessor{rows::kBorder, &ReadBox<&PictureBox::ReadBorder>, &WriteBox<&PictureBox::WriteBorder>},
    PropertyAccessor{rows::kBackColor, &ReadBox<&PictureBox::ReadBackColor>,
                     &WriteBox<&PictureBox::WriteBackColor>},
    PropertyAccessor{rows::kPicture, &ReadBox<&PictureBox::ReadPicture>, &WriteBox<&PictureBox::WritePicture>},
    PropertyAccessor{rows::kDisplayMode, &ReadBox<&PictureBox::ReadDisplayMode>,
                     &WriteBox<&PictureBox::WriteDisplayMode>},
    PropertyAccessor{rows::kPlayAnimation, &ReadBox<&PictureBox::ReadPlayAnimation>,
                     &WriteBox<&PictureBox::WritePlayAnimation>},
};

}  // namespace

HWND CreatePictureBox(const ControlDef& def, HWND parent) {
  // Redrawn whole when resized: the stretched and centred modes depend on the
  // size. CS_DBLCLKS: the second press of a double-click is no second drag.
  RegisterKindClass(kClassName, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS);
  const DWORD style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (def.visible ? WS_VISIBLE : 0);
  return CreateOwnClassWindow(std::make_unique<PictureBox>(def), kClassName, style, 0, parent);
}

std::span<const PropertyAccessor> PictureBoxAccessors() { return kPictureBoxRows; }

void SetRepaintGapForTesting(std::function<void()> hook) { RepaintGap() = std::move(hook); }

void StepAnimationForTesting(HWND box) {
  if (PictureBox* picture = KindOf<PictureBox>(box)) picture->StepAnimation();
}

}  // namespace chatmock
