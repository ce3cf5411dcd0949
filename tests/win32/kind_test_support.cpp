/*
 * KindRows finds a property row by its index with a linear search, then calls that row's read or
 * write on the control it was built with. Pixels has the control paint its client area into a
 * 32-bit top-down memory bitmap and keeps a copy of those pixels with the top byte cleared. At and
 * All read that copy, and All reports the first pixel that differs as a test failure.
 */
#include "tests/win32/kind_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "app/win32/gdi_objects.h"

namespace chatmock::testing_support {

const PropertyAccessor& KindRows::Row(PropertyIndex index) const {
  const auto it = std::find_if(rows_.begin(), rows_.end(),
                               [index](const PropertyAccessor& row) { return row.index == index; });
  // An index the span does not hold throws instead of falling back to some other row.
  if (it == rows_.end()) throw std::out_of_range("no such row");
  return *it;
}

RawValue KindRows::Read(PropertyIndex index) const { return Row(index).read(control_); }

void KindRows::WriteNumber(PropertyIndex index, std::int32_t number) const {
  // A number write leaves the bytes empty, and WriteBytes below passes 0 as the number, so each
  // row sees only the part it uses.
  Row(index).write(control_, RawInput{number, {}});
}

void KindRows::WriteBytes(PropertyIndex index, std::string_view bytes) const {
  Row(index).write(control_, RawInput{0, bytes});
}

Pixels Pixels::Of(HWND control) {
  RECT client{};
  GetClientRect(control, &client);
  Pixels result;
  result.width_ = client.right;
  result.height_ = client.bottom;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = result.width_;
  // A negative height makes the bitmap top-down, so memory row 0 is the top row, which matches the
  // y that At takes.
  info.bmiHeader.biHeight = -result.height_;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const OwnedMemoryDc dc(CreateCompatibleDC(nullptr));
  const OwnedBitmap bitmap(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  // If any GDI object fails, the result keeps its size but has no pixels.
  if (!dc || !bitmap || bits == nullptr) return result;
  {
    const SelectedObject selected(dc.get(), bitmap.get());
    // WM_PRINTCLIENT has the control paint its client area into the memory DC. GdiFlush makes sure
    // that drawing has reached the bits before they are copied.
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
    GdiFlush();
  }
  const auto* first = static_cast<const std::uint32_t*>(bits);
  result.pixels_.assign(first, first + static_cast<std::size_t>(result.width_) * result.height_);
  // With BI_RGB the top byte carries no colour, so it is cleared to let pixels compare equal to
  // 0x00RRGGBB values.
  for (std::uint32_t& pixel : result.pixels_) pixel &= 0x00FFFFFF;
  return result;
}

std::uint32_t Pixels::At(int x, int y) const {
  // A point outside the picture gives 0xFFFFFFFF, which no masked pixel can equal, so an area that
  // runs past an edge fails All.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFFFFFFFFu;
  // Row-major order: with width 10, the point (3, 2) is element 2 * 10 + 3 = 23.
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

bool Pixels::All(const RECT& area, std::uint32_t colour) const {
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (At(x, y) != colour) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << At(x, y) << ", not "
                      << colour;
        return false;
      }
    }
  }
  return true;
}

std::string AsString(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace chatmock::testing_support
