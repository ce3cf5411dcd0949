/*
 * Converts the snapshot's 32-bit pixels into a PNG file through the picture encoder, dropping
 * alpha, and into a 24-bit DIB for the clipboard; both give an empty vector unless the pixel count
 * matches width times height.
 */
#include "app/win32/snapshot_image.h"

#include <windows.h>

#include <cstring>

#include "pictures/decode/png_writer.h"

namespace chatmock {
namespace {

constexpr int kDibBitsPerPixel = 24;
constexpr std::size_t kDibBytesPerPixel = 3;
constexpr std::size_t kDibRowAlignment = 4;

// Rejects a zero or negative size and any pixel vector whose length is not exactly width times
// height, so the loops below never read past it.
bool HoldsAllPixels(const SnapshotPixels& snapshot) {
  return snapshot.width > 0 && snapshot.height > 0 &&
         snapshot.pixels.size() == static_cast<std::size_t>(snapshot.width) * static_cast<std::size_t>(snapshot.height);
}

}  // namespace

std::vector<std::uint8_t> PngFileOfSnapshot(const SnapshotPixels& snapshot) {
  if (!HoldsAllPixels(snapshot)) return {};
  std::optional<std::vector<std::uint8_t>> png =
      pictures::EncodePng(snapshot.pixels, snapshot.width, snapshot.height, pictures::PngAlpha::Drop);
  return png ? std::move(*png) : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> DibOfSnapshot(const SnapshotPixels& snapshot) {
  if (!HoldsAllPixels(snapshot)) return {};
  const auto width = static_cast<std::size_t>(snapshot.width);
  const auto height = static_cast<std::size_t>(snapshot.height);
  // Rounds each row up to a multiple of four bytes: a width of 5 needs 15 bytes and gets a stride
  // of 16.
  const std::size_t stride = (width * kDibBytesPerPixel + kDibRowAlignment - 1) / kDibRowAlignment * kDibRowAlignment;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = snapshot.width;
  header.biHeight = snapshot.height;  // bottom row first
  header.biPlanes = 1;
  header.biBitCount = kDibBitsPerPixel;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(stride * height);
  std::vector<std::uint8_t> dib(sizeof header + stride * height, 0);
  std::memcpy(dib.data(), &header, sizeof header);
  for (std::size_t y = 0; y < height; ++y) {
    // Source row y lands at DIB row height-1-y, since a positive height stores the bottom row
    // first.
    std::uint8_t* row = dib.data() + sizeof header + (height - 1 - y) * stride;
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint32_t pixel = snapshot.pixels[y * width + x];
      row[x * 3 + 0] = static_cast<std::uint8_t>(pixel);        // blue
      row[x * 3 + 1] = static_cast<std::uint8_t>(pixel >> 8);   // green
      row[x * 3 + 2] = static_cast<std::uint8_t>(pixel >> 16);  // red
    }
  }
  return dib;
}

}  // namespace chatmock
