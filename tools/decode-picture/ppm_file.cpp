#include "tools/decode-picture/ppm_file.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace chatmock::tools {
namespace {

constexpr unsigned kFull = 255;
constexpr std::size_t kBytesPerPixel = 3;
// Rows are converted into a block of about this size and written with one
// call: large enough that the write calls cost nothing, small enough to stay
// in the cache while it is filled.
constexpr std::size_t kBlockBytes = 256 * 1024;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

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

bool AllOpaque(std::span<const std::uint32_t> pixels) {
  std::uint32_t common = 0xFFFFFFFFu;
  for (std::uint32_t pixel : pixels) common &= pixel;
  return (common >> 24) == kFull;
}

// Written byte by byte so it is right on any machine; compilers make one
// store of it.
void StoreLittleEndian(std::uint32_t word, std::uint8_t* out) {
  out[0] = static_cast<std::uint8_t>(word);
  out[1] = static_cast<std::uint8_t>(word >> 8);
  out[2] = static_cast<std::uint8_t>(word >> 16);
  out[3] = static_cast<std::uint8_t>(word >> 24);
}

std::uint32_t Red(std::uint32_t pixel) { return (pixel >> 16) & 0xFF; }
std::uint32_t Green(std::uint32_t pixel) { return (pixel >> 8) & 0xFF; }
std::uint32_t Blue(std::uint32_t pixel) { return pixel & 0xFF; }

// Four opaque pixels are twelve bytes: three word stores instead of twelve
// byte stores.
std::uint8_t* CopyFourOpaquePixels(const std::uint32_t* pixels, std::uint8_t* out) {
  const std::uint32_t p0 = pixels[0], p1 = pixels[1], p2 = pixels[2], p3 = pixels[3];
  StoreLittleEndian(Red(p0) | Green(p0) << 8 | Blue(p0) << 16 | Red(p1) << 24, out);
  StoreLittleEndian(Green(p1) | Blue(p1) << 8 | Red(p2) << 16 | Green(p2) << 24, out + 4);
  StoreLittleEndian(Blue(p2) | Red(p3) << 8 | Green(p3) << 16 | Blue(p3) << 24, out + 8);
  return out + 4 * kBytesPerPixel;
}

// Almost every block of a photo or a GIF is opaque throughout: those take
// the plain copy, and only the others look at each pixel's alpha.
void ConvertPixels(std::span<const std::uint32_t> pixels, std::uint8_t* out) {
  if (!AllOpaque(pixels)) {
    for (std::uint32_t pixel : pixels) {
      out = (pixel >> 24) == kFull ? CopyOpaquePixel(pixel, out) : BlendPixel(pixel, out);
    }
    return;
  }
  std::size_t i = 0;
  for (; i + 4 <= pixels.size(); i += 4) out = CopyFourOpaquePixels(pixels.data() + i, out);
  for (; i < pixels.size(); ++i) out = CopyOpaquePixel(pixels[i], out);
}

bool WriteBytes(std::FILE* file, const std::uint8_t* bytes, std::size_t size) {
  return std::fwrite(bytes, 1, size, file) == size;
}

bool WriteHeader(std::FILE* file, int width, int height) {
  const std::string header = "P6\n" + std::to_string(width) + ' ' + std::to_string(height) + "\n255\n";
  return WriteBytes(file, reinterpret_cast<const std::uint8_t*>(header.data()), header.size());
}

// Converts whole rows into one reused block and writes it, block by block.
bool WriteRows(std::FILE* file, std::size_t width, std::span<const std::uint32_t> pixels) {
  if (width == 0 || pixels.empty()) return true;
  const std::size_t rowBytes = width * kBytesPerPixel;
  const std::size_t rowsPerBlock = std::max<std::size_t>(1, kBlockBytes / rowBytes);
  std::vector<std::uint8_t> block(rowsPerBlock * rowBytes);
  for (std::size_t first = 0; first < pixels.size(); first += rowsPerBlock * width) {
    const std::span<const std::uint32_t> rows =
        pixels.subspan(first, std::min(rowsPerBlock * width, pixels.size() - first));
    ConvertPixels(rows, block.data());
    if (!WriteBytes(file, block.data(), rows.size() * kBytesPerPixel)) return false;
  }
  return true;
}

}  // namespace

bool WritePpmOnWhite(const std::string& path, int width, int height,
                     std::span<const std::uint32_t> pixels) {
  if (width < 0 || height < 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return false;
  }
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  // Every write is a whole block already; the stream's own buffer would
  // only copy it once more.
  std::setvbuf(file.get(), nullptr, _IONBF, 0);
  if (!WriteHeader(file.get(), width, height)) return false;
  if (!WriteRows(file.get(), static_cast<std::size_t>(width), pixels)) return false;
  // Some file systems report a failed write only when the file is closed.
  return std::fclose(file.release()) == 0;
}

}  // namespace chatmock::tools
