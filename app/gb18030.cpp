/*
 * Converts between GB18030 bytes and UTF-16. Decoding reads one code at a time: a single byte
 * below 0x80, two bytes through a lead byte and a trail byte, or four bytes made of lead, digit,
 * lead, digit. Two-byte codes index the table directly. Four-byte codes are turned into a linear
 * number: numbers in the Basic Multilingual Plane map through sorted runs, and numbers from 189000
 * map straight onto U+10000 and up. Encoding runs the other way through codeIndex, and a surrogate
 * pair becomes a four-byte number by plain arithmetic.
 */
#include "app/gb18030.h"

#include <algorithm>
#include <cstdint>

#include "app/gb18030_table.h"

namespace chatmock::gb18030 {
namespace {

constexpr unsigned char kFirstLead = 0x81;
constexpr unsigned char kLastLead = 0xFE;
constexpr unsigned char kFirstTrail = 0x40;
constexpr unsigned char kGapTrail = 0x7F;
constexpr unsigned char kLastTrail = 0xFE;
constexpr unsigned char kFirstDigit = 0x30;
constexpr unsigned char kLastDigit = 0x39;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr std::uint32_t kFourByteBmpCodes = 39420;
// The number of the four-byte code 90308130, the first past the plane.
constexpr std::uint32_t kFirstSupplementaryCode = 189000;

bool IsLead(unsigned char byte) { return byte >= kFirstLead && byte <= kLastLead; }
// Trail bytes run from 0x40 to 0xFE with 0x7F left out.
bool IsTwoByteTrail(unsigned char byte) { return byte >= kFirstTrail && byte <= kLastTrail && byte != kGapTrail; }
bool IsDigit(unsigned char byte) { return byte >= kFirstDigit && byte <= kLastDigit; }

std::size_t TwoByteIndex(unsigned char lead, unsigned char trail) {
  // Shifts trails above 0x7F down by one to close the gap; for example, trail 0x80 gives column
  // 0x80 − 0x40 − 1 = 63.
  const std::size_t column = trail - kFirstTrail - (trail > kGapTrail ? 1 : 0);
  return (lead - kFirstLead) * kTwoByteTrails + column;
}

// Mixed radix 10, 126, 10 over the four bytes; for example, 90 30 81 30 gives ((15·10 + 0)·126 +
// 0)·10 + 0 = 189000.
std::uint32_t FourByteNumber(const unsigned char* code) {
  return ((static_cast<std::uint32_t>(code[0] - kFirstLead) * 10 + (code[1] - kFirstDigit)) * 126 +
          (code[2] - kFirstLead)) * 10 + (code[3] - kFirstDigit);
}

char32_t FourByteBmpCodePoint(std::uint32_t number) {
  const FourByteRun* runs = kTables.fourByteRuns;
  // upper_bound finds the first run that starts after number, and stepping back one gives the run
  // that contains it; this needs a run whose firstCode is at most number for every number below
  // kFourByteBmpCodes.
  const FourByteRun* run = std::upper_bound(runs, runs + kFourByteRunCount, number, [](std::uint32_t value, const FourByteRun& r) {
    return value < r.firstCode;
  }) - 1;
  return run->firstCodePoint + (number - run->firstCode);
}

// A code and the character it names, or no character for a code that names none.
struct Decoded {
  std::size_t length;
  char32_t codePoint;
};
constexpr Decoded kNotACode{1, kReplacementCharacter};

Decoded DecodeFourBytes(const unsigned char* code) {
  const std::uint32_t number = FourByteNumber(code);
  if (number < kFourByteBmpCodes) return {4, FourByteBmpCodePoint(number)};
  // Numbers from kFourByteBmpCodes up to 188999, and any number past U+10FFFF, name no character
  // and yield the replacement character while still using all four bytes.
  if (number >= kFirstSupplementaryCode && number - kFirstSupplementaryCode <= kLastCodePoint - kFirstSupplementary) {
    return {4, kFirstSupplementary + (number - kFirstSupplementaryCode)};
  }
  return {4, kReplacementCharacter};
}

// A byte that cannot start a code, or a code cut short, stands for itself
// alone, so the bytes after it are read again as the start of the next code.
Decoded DecodeAt(std::string_view bytes, std::size_t at) {
  const auto byteAt = [&](std::size_t offset) { return static_cast<unsigned char>(bytes[at + offset]); };
  const std::size_t left = bytes.size() - at;
  const unsigned char first = byteAt(0);
  // ASCII bytes stand for themselves.
  if (first < 0x80) return {1, first};
  if (!IsLead(first) || left < 2) return kNotACode;
  const unsigned char second = byteAt(1);
  // A trail byte settles the code as two bytes before any four-byte check is made; the digits 0x30
  // to 0x39 lie below 0x40, so the two forms never overlap.
  if (IsTwoByteTrail(second)) return {2, kTables.twoByteCodePoints[TwoByteIndex(first, second)]};
  // A four-byte code needs all four bytes present, with a lead byte third and a digit fourth;
  // anything else consumes only the first byte.
  if (!IsDigit(second) || left < 4 || !IsLead(byteAt(2)) || !IsDigit(byteAt(3))) return kNotACode;
  const unsigned char code[4] = {first, second, byteAt(2), byteAt(3)};
  return DecodeFourBytes(code);
}

void AppendUtf16(std::u16string& text, char32_t codePoint) {
  if (codePoint < kFirstSupplementary) {
    text.push_back(static_cast<char16_t>(codePoint));
    return;
  }
  const char32_t offset = codePoint - kFirstSupplementary;
  // Splits the 20-bit offset into its top ten bits for the high surrogate and its low ten bits for
  // the low one.
  text.push_back(static_cast<char16_t>(kFirstSurrogate + (offset >> 10)));
  text.push_back(static_cast<char16_t>(kFirstLowSurrogate + (offset & 0x3FF)));
}

// Four-byte numbers are stored in the 16-bit codeIndex above kFourByteBase, so they must all fit
// there.
static_assert(kFourByteBase + kFourByteBmpCodes <= 0xFFFF);

// The inverse of FourByteNumber, filled from the last byte backwards; 189000 gives 90 30 81 30.
void AppendFourByteCode(std::string& bytes, std::uint32_t number) {
  char code[4];
  code[3] = static_cast<char>(kFirstDigit + number % 10);
  number /= 10;
  code[2] = static_cast<char>(kFirstLead + number % 126);
  number /= 126;
  code[1] = static_cast<char>(kFirstDigit + number % 10);
  code[0] = static_cast<char>(kFirstLead + number / 10);
  bytes.append(code, 4);
}

void AppendBmpCode(std::string& bytes, char32_t codePoint) {
  const std::uint16_t where = kTables.codeIndex[codePoint];
  if (where >= kFourByteBase) {
    AppendFourByteCode(bytes, where - kFourByteBase);
    return;
  }
  // Values below kFourByteBase hold a two-byte index plus one.
  const std::size_t code = where - 1u;
  bytes.push_back(static_cast<char>(kFirstLead + code / kTwoByteTrails));
  const std::size_t column = code % kTwoByteTrails;
  // The inverse of TwoByteIndex: columns from 63 on skip over 0x7F, so column 63 gives 0x80.
  bytes.push_back(static_cast<char>(kFirstTrail + column + (column >= kGapTrail - kFirstTrail ? 1 : 0)));
}

bool IsHighSurrogate(char16_t unit) { return unit >= kFirstSurrogate && unit < kFirstLowSurrogate; }
bool IsLowSurrogate(char16_t unit) { return unit >= kFirstLowSurrogate && unit <= kLastSurrogate; }

}  // namespace

std::u16string ToUtf16(std::string_view bytes) {
  std::u16string text;
  // Each code gives at most as many UTF-16 units as it has bytes, so the byte count is always
  // enough room.
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const Decoded decoded = DecodeAt(bytes, at);
    AppendUtf16(text, decoded.codePoint);
    at += decoded.length;
  }
  return text;
}

std::string FromUtf16(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char16_t unit = text[at];
    if (unit < 0x80) {
      bytes.push_back(static_cast<char>(unit));
    } else if (IsHighSurrogate(unit) && at + 1 < text.size() && IsLowSurrogate(text[at + 1])) {
      const char32_t offset = ((unit - kFirstSurrogate) << 10) + (text[at + 1] - kFirstLowSurrogate);
      // A pair maps straight onto the four-byte numbers from 189000; for example, D800 DC00 has
      // offset 0 and encodes as 90 30 81 30.
      AppendFourByteCode(bytes, kFirstSupplementaryCode + offset);
      ++at;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      // A surrogate without its partner becomes the single byte kUnpairedSurrogate.
      bytes.push_back(kUnpairedSurrogate);
    } else {
      AppendBmpCode(bytes, unit);
    }
  }
  return bytes;
}

}  // namespace chatmock::gb18030
