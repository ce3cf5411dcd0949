#pragma once
// The GB18030 code tables (app/gb18030_table.cpp, written by
// tools/make-gb18030-table.py).

#include <cstddef>
#include <cstdint>

namespace chatmock::gb18030 {

// Two-byte codes: lead 81..FE, trail 40..7E or 80..FE, in that order.
inline constexpr std::size_t kTwoByteTrails = 190;
inline constexpr std::size_t kTwoByteCodes = 126 * kTwoByteTrails;

// Four-byte codes 81308130..8431A439 number the rest of the Basic
// Multilingual Plane (surrogates excepted) in runs of consecutive characters;
// a run starts at a code's number and its character.
struct FourByteRun {
  std::uint16_t firstCode;
  std::uint16_t firstCodePoint;
};
inline constexpr std::size_t kFourByteRunCount = 208;

// The code index: for each character of the plane, where its code is: 0 for
// ASCII and surrogates, 1 + the index of a two-byte code, or kFourByteBase +
// the number of a four-byte code.
inline constexpr std::size_t kCodeIndexSize = 0x10000;
inline constexpr std::uint16_t kFourByteBase = kTwoByteCodes + 1;

// Linux maps a program file's pages in windows of 64 KiB around each page
// the program touches, and Windows in smaller clusters: the tables (180 KiB)
// start and end on such windows of their own, so that the constant data
// around them, which every run touches, does not bring them into memory. A
// run that converts no text keeps none of their pages (at most the padding
// before them), one that does only those of its characters.
#if defined(__ELF__)
inline constexpr std::size_t kTableWindow = 64 * 1024;
#else
inline constexpr std::size_t kTableWindow = 4 * 1024;
#endif

struct alignas(kTableWindow) Tables {
  std::uint16_t twoByteCodePoints[kTwoByteCodes];
  std::uint16_t codeIndex[kCodeIndexSize];
  FourByteRun fourByteRuns[kFourByteRunCount];
};
static_assert(sizeof(Tables) % kTableWindow == 0);

extern const Tables kTables;

}  // namespace chatmock::gb18030
