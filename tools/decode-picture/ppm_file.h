#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace chatmock::tools {

// Rows reach the file in blocks of about this size, one write call each:
// large enough that the write calls cost nothing, small enough to stay in
// the cache while a block is filled.
inline constexpr std::size_t kPpmBlockBytes = 256 * 1024;
inline constexpr std::size_t kPpmBytesPerPixel = 3;

// A binary PPM (P6) written as its rows come, top to bottom.
class PpmFile {
 public:
  // Creates the file and writes its header. False when either fails.
  bool Open(const std::string& path, int width, int height);
  // Whole rows of red, green and blue bytes, written as they are.
  bool WriteRgb(std::span<const std::uint8_t> rows);
  // Whole rows of 0xAARRGGBB pixels; anything not fully opaque is blended
  // onto white, the way a picture box shows an icon.
  bool WriteOnWhite(std::span<const std::uint32_t> rows);
  // False when not every byte reached the file.
  bool Close();

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
  std::size_t width_ = 0;
  std::vector<std::uint8_t> block_;  // reused by every WriteOnWhite
};

// The whole picture at once; false when the file cannot be created or not
// every byte reached it.
bool WritePpmOnWhite(const std::string& path, int width, int height,
                     std::span<const std::uint32_t> pixels);

}  // namespace chatmock::tools
