#pragma once
// PNG files of any colour type, bit depth and interlace, written through
// libpng from samples given as they are stored (before any expansion), for
// the decoder's cases.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace chatmock::testing_support {

struct PngPlan {
  int width = 0;
  int height = 0;
  int colourType = 0;  // PNG_COLOR_TYPE_*
  int bitDepth = 8;
  bool interlaced = false;
  // width*height*channels samples, row-major, each below 2^bitDepth.
  std::vector<std::uint16_t> samples;
  std::vector<std::array<std::uint8_t, 3>> palette;  // palette pictures: R, G, B
  std::vector<std::uint8_t> paletteAlpha;            // tRNS of a palette picture
  // tRNS of a grey or RGB picture: the one colour (1 or 3 samples) that is clear.
  std::optional<std::array<std::uint16_t, 3>> clearColour;
};

int ChannelsOf(int colourType);

std::vector<std::uint8_t> WritePng(const PngPlan& plan);

// A big-endian 32-bit value at `offset`, and the CRC of the chunk whose length
// field starts at `chunkStart`, written again after a change.
void PutBigEndian32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value);
void FixChunkCrc(std::vector<std::uint8_t>& bytes, std::size_t chunkStart);

// Where the first chunk of the given type starts (its length field); none when absent.
std::optional<std::size_t> FindChunk(const std::vector<std::uint8_t>& bytes, std::string_view type);

}  // namespace chatmock::testing_support
