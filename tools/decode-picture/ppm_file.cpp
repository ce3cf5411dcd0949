#include "tools/decode-picture/ppm_file.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace chatmock::tools {
namespace {

constexpr unsigned kFull = 255;
constexpr std::size_t kBytesPerPixel = kPpmBytesPerPixel;

std::uint8_t BlendOnWhite(std::uint32_t channel, std::uint32_t alpha) {
  return static_cast<std::uint8_t>((channel * alpha + kFull * (kFull - alpha) + kFull / 2) / kFull);
}

std::uint8_t* BlendPixel(std::uint32_t pixel, std::uint8_t* out) {
  const std::uint32_t alpha = pixel >> 24;
  out[0] = BlendOnWhite((pixel >> 16) & 0xFF, alpha);
  out[1] = BlendOnWhite((pixel >> 8) & 0xFF, alpha);
  out[2] = BlendOnWhite(pixel & 0xFF, alpha);
  return out + kBytesPerPixel;
}

// Blending an opaque channel gives the channel itself.
std::uint8_t* CopyOpaquePixel(std::uint32_t pixel, std::uint8_t* out) {
  out[0] = static_cast<std::uint8_t>(pixel >> 16);
  out[1] = static_cast<std::uint8_t>(pixel >> 8);
  out[2] = static_cast<std::uint8_t>(pixel);
  return out + kBytesPerPixel;
}

std::uint32_t Red(std::uint32_t pixel) { return (pixel >> 16) & 0xFF; }
std::uint32_t Green(std::uint32_t pixel) { return (pixel >> 8) & 0xFF; }
std::uint32_t Blue(std::uint32_t pixel) { return pixel & 0xFF; }

// Copies the pixels as if all were opaque and tells whether they were. On
// a little-endian machine one word store puts red, green and blue in place;
// its fourth byte is overwritten by the next pixel, so the last pixel goes
// byte by byte.
bool CopyIfOpaque(std::span<const std::uint32_t> pixels, std::uint8_t* out) {
  std::uint32_t common = 0xFFFFFFFFu;
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 1 < pixels.size(); ++i) {
      const std::uint32_t pixel = pixels[i];
      common &= pixel;
      const std::uint32_t rgb = Red(pixel) | Green(pixel) << 8 | Blue(pixel) << 16;
      std::memcpy(out, &rgb, sizeof rgb);
      out += kBytesPerPixel;
    }
  }
  for (; i < pixels.size(); ++i) {
    common &= pixels[i];
    out = CopyOpaquePixel(pixels[i], out);
  }
  return (common >> 24) == kFull;
}

// Almost every block of a photo or a GIF is opaque throughout and is done
// by the plain copy; only the others look at each pixel's alpha.
void ConvertPixels(std::span<const std::uint32_t> pixels, std::uint8_t* out) {
  if (CopyIfOpaque(pixels, out)) return;
  for (std::uint32_t pixel : pixels) {
    out = (pixel >> 24) == kFull ? CopyOpaquePixel(pixel, out) : BlendPixel(pixel, out);
  }
}

bool WriteBytes(std::FILE* file, const std::uint8_t* bytes, std::size_t size) {
  return std::fwrite(bytes, 1, size, file) == size;
}

bool WriteHeader(std::FILE* file, int width, int height) {
  const std::string header = "P6\n" + std::to_string(width) + ' ' + std::to_string(height) + "\n255\n";
  return WriteBytes(file, reinterpret_cast<const std::uint8_t*>(header.data()), header.size());
}

}  // namespace

bool PpmFile::Open(const std::string& path, int width, int height) {
  if (width < 0 || height < 0) return false;
  file_.reset(std::fopen(path.c_str(), "wb"));
  if (!file_) return false;
  // Every write is a whole block already; the stream's own buffer would
  // only copy it once more.
  std::setvbuf(file_.get(), nullptr, _IONBF, 0);
  width_ = static_cast<std::size_t>(width);
  return WriteHeader(file_.get(), width, height);
}

bool PpmFile::WriteRgb(std::span<const std::uint8_t> rows) {
  return file_ && WriteBytes(file_.get(), rows.data(), rows.size());
}

// Converts whole rows into one reused block and writes it, block by block.
bool PpmFile::WriteOnWhite(std::span<const std::uint32_t> rows) {
  if (!file_) return false;
  if (width_ == 0 || rows.empty()) return true;
  const std::size_t rowBytes = width_ * kBytesPerPixel;
  const std::size_t rowsPerBlock = std::max<std::size_t>(1, kPpmBlockBytes / rowBytes);
  block_.resize(rowsPerBlock * rowBytes);
  for (std::size_t first = 0; first < rows.size(); first += rowsPerBlock * width_) {
    const std::span<const std::uint32_t> block =
        rows.subspan(first, std::min(rowsPerBlock * width_, rows.size() - first));
    ConvertPixels(block, block_.data());
    if (!WriteBytes(file_.get(), block_.data(), block.size() * kBytesPerPixel)) return false;
  }
  return true;
}

// Some file systems report a failed write only when the file is closed.
bool PpmFile::Close() { return file_ && std::fclose(file_.release()) == 0; }

bool WritePpmOnWhite(const std::string& path, int width, int height,
                     std::span<const std::uint32_t> pixels) {
  if (width < 0 || height < 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return false;
  }
  PpmFile file;
  return file.Open(path, width, height) && file.WriteOnWhite(pixels) && file.Close();
}

}  // namespace chatmock::tools
