#pragma once
// What the Win32 kind suites share: a control's rows of its property
// table, and the control's painting read back as pixels.

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/property_table.h"
#include "app/win32/kind_window.h"

namespace chatmock::testing_support {

class KindRows {
 public:
  KindRows(HWND control, std::span<const PropertyAccessor> rows) : control_(control), rows_(rows) {}
  RawValue Read(PropertyIndex index) const;
  void WriteNumber(PropertyIndex index, std::int32_t number) const;
  void WriteBytes(PropertyIndex index, std::string_view bytes) const;

 private:
  const PropertyAccessor& Row(PropertyIndex index) const;
  HWND control_;
  std::span<const PropertyAccessor> rows_;
};

// The control's client area as the control paints it: 0x00RRGGBB, top row first.
class Pixels {
 public:
  static Pixels Of(HWND control);
  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint32_t At(int x, int y) const;
  // Every pixel of the rectangle is `colour`.
  bool All(const RECT& area, std::uint32_t colour) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

std::string AsString(const std::vector<std::uint8_t>& bytes);

}  // namespace chatmock::testing_support
