#pragma once
// The GB18030 code tables (app/gb18030_table.cpp, written by
// tools/make-gb18030-table.py).

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace chatmock::gb18030 {

// Two-byte codes: lead 81..FE, trail 40..7E or 80..FE, in that order.
inline constexpr std::size_t kTwoByteTrails = 190;
inline constexpr std::size_t kTwoByteCodes = 126 * kTwoByteTrails;
extern const std::uint16_t kTwoByteCodePoints[kTwoByteCodes];

// Four-byte codes 81308130..8431A439 number the rest of the Basic
// Multilingual Plane (surrogates excepted) in runs of consecutive characters;
// a run starts at a code's number and its character.
struct FourByteRun {
  std::uint16_t firstCode;
  std::uint16_t firstCodePoint;
};
extern const FourByteRun kFourByteRuns[];
extern const std::size_t kFourByteRunCount;

// For each character of the plane, where its code is: 0 for ASCII and
// surrogates, 1 + the index of a two-byte code, or kFourByteBase + the
// number of a four-byte code. Constant data, so that a run of the program
// keeps in memory only the pages of the characters it encodes.
inline constexpr std::size_t kCodeIndexSize = 0x10000;
inline constexpr std::uint16_t kFourByteBase = kTwoByteCodes + 1;
extern const std::uint16_t kCodeIndex[kCodeIndexSize];

}  // namespace chatmock::gb18030
