/*
 * Appends little-endian integers and raw bytes to a byte vector for the test file writers, low
 * byte first, keeping only as many bytes as the field holds.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace chatmock::testing_support {

using Bytes = std::vector<std::uint8_t>;

inline void PutU8(Bytes& out, unsigned value) { out.push_back(static_cast<std::uint8_t>(value)); }
inline void PutU16(Bytes& out, unsigned value) {
  PutU8(out, value & 0xFF);
  PutU8(out, (value >> 8) & 0xFF);
}
// PutU32(out, 0x12345678) appends 78 56 34 12.
inline void PutU32(Bytes& out, std::uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}
inline void PutI32(Bytes& out, std::int32_t value) { PutU32(out, static_cast<std::uint32_t>(value)); }
// Pads what was written since `start` to a multiple of `multiple` bytes.
inline void PadFrom(Bytes& out, std::size_t start, std::size_t multiple) {
  while ((out.size() - start) % multiple != 0) PutU8(out, 0);
}
inline void PutBytes(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

}  // namespace chatmock::testing_support
