/*
 * Builds PNG files for tests from a PngPlan using libpng, writing into a byte vector, and gives
 * helpers for patching chunks afterwards. WritePng packs each row to the plan's bit depth, and
 * WriteGuarded then writes the header, the optional palette, the transparency and the image
 * through the Append callback. FindChunk walks the chunks after the signature. PutBigEndian32 and
 * FixChunkCrc let a test rewrite a chunk's bytes and then make its CRC match again.
 */
#include "tests/decode/png_fixture_writer.h"

#include <csetjmp>
#include <cstring>
#include <stdexcept>

#include <png.h>
#include <zlib.h>

namespace chatmock::testing_support {
namespace {

constexpr std::size_t kSignatureBytes = 8;
// Every chunk is this 8-byte head, its data, and a 4-byte CRC.
constexpr std::size_t kChunkHeadBytes = 8;  // length and type

// This is libpng's write callback. The io pointer is the vector that WriteGuarded passed to
// png_set_write_fn.
void Append(png_structp png, png_bytep data, size_t count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

// There is nothing to flush, because the output lives in memory.
void Flush(png_structp) {}

// Samples packed as the file stores them: below 8 bits the first pixel in
// the high bits, 16 bits big-endian.
std::vector<std::uint8_t> PackRow(const PngPlan& plan, int y) {
  // Row y starts at y * width * channels in plan.samples.
  const int channels = ChannelsOf(plan.colourType);
  const std::size_t samples = static_cast<std::size_t>(plan.width) * channels;
  const std::uint16_t* row = plan.samples.data() + static_cast<std::size_t>(y) * samples;
  // The bit count is rounded up to whole bytes, so 5 samples at 2 bits make 10 bits, which is 2
  // bytes.
  std::vector<std::uint8_t> packed((samples * plan.bitDepth + 7) / 8, 0);
  for (std::size_t i = 0; i < samples; ++i) {
    const std::uint16_t value = row[i];
    if (plan.bitDepth == 16) {
      packed[2 * i] = static_cast<std::uint8_t>(value >> 8);
      packed[2 * i + 1] = static_cast<std::uint8_t>(value);
    } else if (plan.bitDepth == 8) {
      packed[i] = static_cast<std::uint8_t>(value);
    } else {
      const std::size_t bit = i * plan.bitDepth;
      // For sample i at depth 2, bit = 2i, and i = 1 is shifted by 8 - 2 - 2 = 4 into bits 5..4.
      // Values must fit in bitDepth bits, or the extra bits spill into neighbouring samples.
      packed[bit / 8] |= static_cast<std::uint8_t>(value << (8 - plan.bitDepth - bit % 8));
    }
  }
  return packed;
}

// One setjmp and only trivially destructible locals, so that libpng's jump
// skips no destructor; the caller turns the failure into an exception.
bool WriteGuarded(png_structp png, png_infop info, const PngPlan& plan, png_bytepp rows,
                  std::vector<std::uint8_t>& out) {
  // libpng jumps back here on any error, and the function then returns false.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, Append, Flush);
  png_set_IHDR(png, info, plan.width, plan.height, plan.bitDepth, plan.colourType,
               plan.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[256];
  if (!plan.palette.empty()) {
    for (std::size_t i = 0; i < plan.palette.size(); ++i) {
      palette[i] = png_color{plan.palette[i][0], plan.palette[i][1], plan.palette[i][2]};
    }
    png_set_PLTE(png, info, palette, static_cast<int>(plan.palette.size()));
  }
  // It is zero-initialised, so fields the colour type does not use stay 0.
  png_color_16 clear{};
  if (!plan.paletteAlpha.empty()) {
    // Palette alpha is chosen before a clear colour, and only one tRNS is ever set.
    png_set_tRNS(png, info, plan.paletteAlpha.data(), static_cast<int>(plan.paletteAlpha.size()), nullptr);
  } else if (plan.clearColour) {
    // Both gray and red take the first entry, so one plan field serves both grey and RGB colour
    // types.
    clear.gray = (*plan.clearColour)[0];
    clear.red = (*plan.clearColour)[0];
    clear.green = (*plan.clearColour)[1];
    clear.blue = (*plan.clearColour)[2];
    png_set_tRNS(png, info, nullptr, 0, &clear);
  }
  // The header, the rows and the end are written in the order libpng needs.
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

int ChannelsOf(int colourType) {
  switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    // Any other colour type counts as 4 channels.
    default: return 4;
  }
}

std::vector<std::uint8_t> WritePng(const PngPlan& plan) {
  // The packed rows must stay alive until the write ends, because rows holds pointers into them.
  std::vector<std::vector<std::uint8_t>> packed;
  std::vector<png_bytep> rows;
  for (int y = 0; y < plan.height; ++y) packed.push_back(PackRow(plan, y));
  for (auto& row : packed) rows.push_back(row.data());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<std::uint8_t> out;
  const bool written = WriteGuarded(png, info, plan, rows.data(), out);
  // The structs are freed before the failure is thrown, so they are released on both paths.
  png_destroy_write_struct(&png, &info);
  if (!written) throw std::runtime_error("libpng refused the plan");
  return out;
}

void PutBigEndian32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
  // at() throws if the four bytes would run past the end.
  for (int i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// The CRC covers the type and the data, 4 + length bytes, computed with zlib's crc32. It is
// written just after the data.
void FixChunkCrc(std::vector<std::uint8_t>& bytes, std::size_t chunkStart) {
  const std::uint32_t length = static_cast<std::uint32_t>(bytes.at(chunkStart)) << 24 |
                               static_cast<std::uint32_t>(bytes.at(chunkStart + 1)) << 16 |
                               static_cast<std::uint32_t>(bytes.at(chunkStart + 2)) << 8 | bytes.at(chunkStart + 3);
  const std::size_t typeAt = chunkStart + 4;
  const auto crc = static_cast<std::uint32_t>(crc32(0, bytes.data() + typeAt, 4 + length));
  PutBigEndian32(bytes, typeAt + 4 + length, crc);
}

// Returns the offset of the chunk's length field, stepping over 8 + length + 4 bytes per chunk. A
// type that is not 4 characters never matches, and the result is nullopt once the walk runs out of
// bytes.
std::optional<std::size_t> FindChunk(const std::vector<std::uint8_t>& bytes, std::string_view type) {
  std::size_t at = kSignatureBytes;
  while (at + kChunkHeadBytes <= bytes.size()) {
    const std::uint32_t length = static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
                                 static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
    if (type.size() == 4 && std::memcmp(bytes.data() + at + 4, type.data(), 4) == 0) return at;
    at += kChunkHeadBytes + length + 4;
  }
  return std::nullopt;
}

}  // namespace chatmock::testing_support
