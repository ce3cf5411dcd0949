#pragma once

#include <cstdint>
#include <span>

#include "pictures/decode/byte_reader.h"

namespace chatmock::pictures {

// Decodes GIF LZW data held in sub-blocks (`blocks` starts at the first
// sub-block size byte) into `out`. Stops at the end code, at the end of the
// data, at an impossible code, or when `out` is full; pixels it never
// reaches keep whatever `out` held. Returns how many pixels it wrote.
std::size_t DecodeGifLzw(ByteReader blocks, int minCodeSize, std::span<std::uint8_t> out);

// The same, but goes on past a full `out` without writing, up to
// `pixelsWanted` pixels in all: the count it returns tells whether the data
// holds a whole image even when only its top rows are needed. An empty `out`
// only counts.
std::size_t DecodeGifLzw(ByteReader blocks, int minCodeSize, std::span<std::uint8_t> out,
                         std::size_t pixelsWanted);

}  // namespace chatmock::pictures
