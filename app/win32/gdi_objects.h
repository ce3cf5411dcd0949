#pragma once
// Owners for the GDI objects the Win32 layer makes: each is given back
// exactly once, when its owner goes.

#include <windows.h>

#include <memory>
#include <type_traits>

namespace chatmock {

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using OwnedBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDeleter>;
using OwnedBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiObjectDeleter>;

struct IconDeleter {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

struct MemoryDcDeleter {
  void operator()(HDC dc) const { DeleteDC(dc); }
};
using OwnedMemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, MemoryDcDeleter>;

// A brush of one colour, owned for as long as something paints with it.
class SolidBrush {
 public:
  explicit SolidBrush(COLORREF colour) : colour_(colour), brush_(CreateSolidBrush(colour)) {}
  ~SolidBrush() {
    if (brush_ != nullptr) DeleteObject(brush_);
  }
  SolidBrush(const SolidBrush&) = delete;
  SolidBrush& operator=(const SolidBrush&) = delete;

  COLORREF Colour() const { return colour_; }
  // Null when the system had no brush to give; painting then falls back to
  // the button face's own brush, which the system keeps.
  HBRUSH Get() const {
    return brush_ != nullptr ? brush_ : GetSysColorBrush(COLOR_BTNFACE);
  }
  // A colour request's answer: the brush as the result of the window procedure.
  LRESULT AsResult() const { return reinterpret_cast<LRESULT>(Get()); }

 private:
  COLORREF colour_;
  HBRUSH brush_;
};

// A window's device context from GetDC, released to that window.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// BeginPaint .. EndPaint.
class PaintScope {
 public:
  explicit PaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  ~PaintScope() { EndPaint(window_, &paint_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// An object selected into a device context, put back out when the scope ends.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~SelectedObject() {
    if (previous_ != nullptr && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A memory device context with a bitmap of the given size selected, for
// drawing off-screen and copying to the window in one piece.
class OffscreenImage {
 public:
  OffscreenImage(HDC compatibleWith, int width, int height)
      : dc_(CreateCompatibleDC(compatibleWith)),
        bitmap_(CreateCompatibleBitmap(compatibleWith, width, height)),
        selected_(dc_ && bitmap_ ? std::make_unique<SelectedObject>(dc_.get(), bitmap_.get()) : nullptr) {}
  OffscreenImage(const OffscreenImage&) = delete;
  OffscreenImage& operator=(const OffscreenImage&) = delete;

  bool IsValid() const { return selected_ != nullptr; }
  HDC Dc() const { return dc_.get(); }

 private:
  OwnedMemoryDc dc_;
  OwnedBitmap bitmap_;
  std::unique_ptr<SelectedObject> selected_;  // goes first, before the bitmap and the DC
};

}  // namespace chatmock
