#pragma once
// A brush of one colour that a kind owns for as long as it paints with it.

#include <windows.h>

namespace chatmock {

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

}  // namespace chatmock
