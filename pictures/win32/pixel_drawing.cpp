/*
 * Turns decoded 32-bit pixels into GDI output in three ways. DrawPixels hands the buffer straight
 * to StretchDIBits as a top-down DIB. IconFromPicture builds a colour bitmap and a monochrome mask
 * from the alpha channel and joins them with CreateIconIndirect. DeviceBitmapOverWhite flattens
 * masked pixels onto white, then copies them into a bitmap compatible with the screen. Every
 * public path first checks with HoldsPixels that the buffer covers width*height, and each one
 * describes the pixels through the same TopDownInfo header. When memory or GDI fails, the result
 * is a null handle rather than a partial one.
 */
#include "pictures/win32/pixel_drawing.h"

#include <memory>
#include <new>

namespace chatmock {
namespace {

// Compared against bits per pixel times planes, so 16-bit displays fall below it and get
// COLORONCOLOR, while 24- and 32-bit displays reach it.
constexpr int kHalftoneMinimumDepth = 17;
constexpr std::uint32_t kAlphaMask = 0xFF000000u;
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr int kMaskRowAlignBits = 16;  // monochrome bitmaps of CreateBitmap pad rows to words

BITMAPINFO TopDownInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first, as the decoders give them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

bool HoldsPixels(std::span<const std::uint32_t> pixels, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  // Dividing instead of multiplying means a large width*height cannot overflow. For example, 11
  // pixels at width 4 hold 2 whole rows, which is short of height 3, so the picture is refused.
  return pixels.size() / static_cast<std::size_t>(width) >= static_cast<std::size_t>(height);
}

std::uint32_t Blend(std::uint32_t colour, std::uint32_t alpha, int shift) {
  const std::uint32_t channel = (colour >> shift) & 0xFF;
  // Mixes one channel with white at the given alpha, rounding to nearest, and shifts the result
  // back into place: channel 0x00 at alpha 0x80 gives (0 + 255*127 + 127) / 255 = 127.
  return ((channel * alpha + 0xFF * (0xFF - alpha) + 0x7F) / 0xFF) << shift;
}

// The pixel as it shows over white.
std::uint32_t OverWhite(std::uint32_t pixel) {
  const std::uint32_t alpha = pixel >> 24;
  // Fully opaque and fully transparent pixels skip the arithmetic; for these two alphas the blend
  // would give the same colour anyway.
  if (alpha == 0xFF) return pixel;
  if (alpha == 0) return kOpaqueWhite;
  return kAlphaMask | Blend(pixel, alpha, 16) | Blend(pixel, alpha, 8) | Blend(pixel, alpha, 0);
}

// Set bits are the pixels the icon leaves out. A mask whose memory cannot
// be had is none, and so is the icon.
OwnedBitmap MaskOf(const pictures::DecodedPicture& picture) {
  // Each mask row is padded to a whole 16-bit word, so width 17 gives (17 + 15) / 16 * 2 = 4
  // bytes.
  const int rowBytes = (picture.width + kMaskRowAlignBits - 1) / kMaskRowAlignBits * 2;
  // The buffer is zero-filled, so every pixel starts as shown. Using nothrow turns a failed
  // allocation into a null mask instead of an exception.
  const std::unique_ptr<BYTE[]> bits(new (std::nothrow) BYTE[static_cast<std::size_t>(rowBytes) * picture.height]());
  if (!bits) return nullptr;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t pixel = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
      if ((pixel & kAlphaMask) == 0) {
        // Bits run from the most significant end of each byte, so x = 10 sets bit 0x20 of byte 1
        // in its row.
        bits[static_cast<std::size_t>(y) * rowBytes + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
      }
    }
  }
  // One plane at one bit per pixel, read in the word-padded row layout built above.
  return OwnedBitmap(CreateBitmap(picture.width, picture.height, 1, 1, bits.get()));
}

// A 32-bit colour bitmap that keeps the alpha, black where the mask leaves
// the pixel out (so that drawing through the mask alone shows the background).
OwnedBitmap IconColourOf(const pictures::DecodedPicture& picture) {
  const BITMAPINFO info = TopDownInfo(picture.width, picture.height);
  void* bits = nullptr;
  // Giving the section the picture's own size and top-down layout lets the pixels below be copied
  // index for index.
  OwnedBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || bits == nullptr) return nullptr;
  auto* target = static_cast<std::uint32_t*>(bits);
  const std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t pixel = picture.pixels[i];
    target[i] = (pixel & kAlphaMask) == 0 ? 0 : pixel;
  }
  // Flushes the thread's batched GDI calls, because the section's memory was written directly
  // before GDI uses the bitmap.
  GdiFlush();
  return bitmap;
}

}  // namespace

bool UsesHalftone(HDC dc) {
  return GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES) >= kHalftoneMinimumDepth;
}

void FillWithColor(HDC dc, const RECT& area, COLORREF color) {
  const OwnedBrush brush(CreateSolidBrush(color));
  // A brush that cannot be made leaves the area unpainted.
  if (brush) FillRect(dc, &area, brush.get());
}

void DrawPixels(HDC dc, std::span<const std::uint32_t> pixels, int width, int height,
                const PicturePlace& place) {
  // An empty target place draws nothing.
  if (!HoldsPixels(pixels, width, height) || place.width <= 0 || place.height <= 0) return;
  if (UsesHalftone(dc)) {
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);  // HALFTONE leaves the brush origin undefined
  } else {
    SetStretchBltMode(dc, COLORONCOLOR);
  }
  const BITMAPINFO info = TopDownInfo(width, height);
  // The source rectangle is the whole picture, scaled onto the place with the stretch mode chosen
  // above.
  StretchDIBits(dc, place.left, place.top, place.width, place.height, 0, 0, width, height,
                pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

OwnedIcon IconFromPicture(const pictures::DecodedPicture& picture) {
  if (!HoldsPixels(picture.pixels, picture.width, picture.height)) return nullptr;
  const OwnedBitmap colour = IconColourOf(picture);
  const OwnedBitmap mask = MaskOf(picture);
  // Both bitmaps are released when the function returns, after CreateIconIndirect has made its own
  // copies.
  if (!colour || !mask) return nullptr;
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour.get();
  info.hbmMask = mask.get();
  return OwnedIcon(CreateIconIndirect(&info));  // copies both bitmaps
}

OwnedBitmap DeviceBitmapOverWhite(const pictures::DecodedPicture& picture) {
  if (!HoldsPixels(picture.pixels, picture.width, picture.height)) return nullptr;
  std::unique_ptr<std::uint32_t[]> opaque;
  std::span<const std::uint32_t> pixels = picture.pixels;
  // Only a picture with a mask needs flattening; otherwise its own pixels go straight to
  // SetDIBits.
  if (picture.hasMask) {
    const std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
    opaque.reset(new (std::nothrow) std::uint32_t[count]);
    if (!opaque) return nullptr;  // as when the system cannot make the bitmap
    for (std::size_t i = 0; i < count; ++i) opaque[i] = OverWhite(picture.pixels[i]);
    pixels = {opaque.get(), count};
  }
  // The screen DC gives the bitmap the display's format, and SetDIBits converts the 32-bit pixels
  // into it.
  const WindowDc screen(nullptr);
  if (screen.Get() == nullptr) return nullptr;
  OwnedBitmap bitmap(CreateCompatibleBitmap(screen.Get(), picture.width, picture.height));
  if (!bitmap) return nullptr;
  const BITMAPINFO info = TopDownInfo(picture.width, picture.height);
  // A zero return means no scan lines were copied, and OwnedBitmap frees the half-made bitmap on
  // return.
  if (SetDIBits(screen.Get(), bitmap.get(), 0, static_cast<UINT>(picture.height), pixels.data(), &info,
                DIB_RGB_COLORS) == 0) {
    return nullptr;
  }
  return bitmap;
}

}  // namespace chatmock
