/*
 * Parses the header segments of a JPEG stream, from the start-of-image marker up to the first
 * start-of-scan, into one JpegMarkers record. readJpegMarkers walks the stream marker by marker.
 * It skips fill bytes and standalone markers and checks each segment length against the buffer. It
 * hands frame-header bodies to readFrame and APP0 bodies to readApp0, and both write into the same
 * record. Reaching start-of-scan returns what has been gathered, and any structural fault returns
 * nullopt with *error set. A second frame header overwrites the dimensions and components of the
 * first, while the frame-kind flags accumulate.
 */
#include "tests/artwork/jpeg_markers.h"

#include <algorithm>
#include <array>

namespace chatmock::testing_support {
namespace {

// Each marker is the byte after a 0xFF prefix, and these constants name that second byte.
constexpr std::uint8_t kMarkerPrefix = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kApp0 = 0xE0;
constexpr std::uint8_t kSof0 = 0xC0;
constexpr std::uint8_t kSof2 = 0xC2;
constexpr std::uint8_t kSof15 = 0xCF;
constexpr std::uint8_t kHuffmanTable = 0xC4;
constexpr std::uint8_t kArithmeticTable = 0xCC;
constexpr std::uint8_t kReservedExtension = 0xC8;
constexpr std::uint8_t kTem = 0x01;
constexpr std::uint8_t kFirstRestart = 0xD0;
constexpr std::uint8_t kLastRestart = 0xD7;
// 1 byte of precision, 2 of height, 2 of width and 1 of component count.
constexpr std::size_t kFrameHeaderLength = 6;  // precision, height, width, count
constexpr std::size_t kComponentLength = 3;    // id, sampling, table
// 5 tag bytes, 2 version, 1 unit and two 2-byte densities add up to 12.
constexpr std::size_t kJfifBodyLength = 12;    // "JFIF\0" + version + units + densities
constexpr std::array<std::uint8_t, 5> kJfifTag = {'J', 'F', 'I', 'F', '\0'};

// Most significant byte first, so {0x01, 0xE0} gives 480. The caller must make sure that at + 1 is
// inside the span.
int bigEndian16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return (bytes[at] << 8) | bytes[at + 1];
}

// 0xC0 to 0xCF are frame headers, except the Huffman table, arithmetic table and reserved markers
// that share the range.
bool isFrameMarker(std::uint8_t marker) {
  return marker >= kSof0 && marker <= kSof15 && marker != kHuffmanTable &&
         marker != kArithmeticTable && marker != kReservedExtension;
}

// These markers carry no length field, so the walker steps over just their two bytes.
bool isStandalone(std::uint8_t marker) {
  return marker == kTem || (marker >= kFirstRestart && marker <= kLastRestart);
}

bool readFrame(std::span<const std::uint8_t> body, std::uint8_t marker, JpegMarkers &out,
               std::string *error) {
  if (body.size() < kFrameHeaderLength) {
    *error = "frame header too short";
    return false;
  }
  // Flags are OR-ed in, so several frame headers in one stream leave every kind that appeared
  // marked.
  out.hasBaselineFrame |= marker == kSof0;
  out.hasProgressiveFrame |= marker == kSof2;
  out.hasOtherFrame |= marker != kSof0 && marker != kSof2;
  out.precision = body[0];
  out.height = bigEndian16(body, 1);
  out.width = bigEndian16(body, 3);
  const std::size_t count = body[5];
  // The length is checked before the loop reads any component, so three components need 6 + 3 * 3
  // = 15 bytes.
  if (body.size() < kFrameHeaderLength + count * kComponentLength) {
    *error = "frame header lists more components than it holds";
    return false;
  }
  // Cleared first, so a later frame header replaces the list instead of appending to it.
  out.components.clear();
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = kFrameHeaderLength + i * kComponentLength;
    // The high nibble is horizontal sampling and the low nibble vertical, so 0x22 gives 2 and 2.
    out.components.push_back({body[at], body[at + 1] >> 4, body[at + 1] & 0x0F});
  }
  return true;
}

void readApp0(std::span<const std::uint8_t> body, JpegMarkers &out) {
  // An APP0 body that is too short or lacks the tag is ignored, not treated as an error.
  if (body.size() < kJfifBodyLength ||
      !std::equal(kJfifTag.begin(), kJfifTag.end(), body.begin())) {
    return;
  }
  out.hasJfif = true;
  // The fields follow the 5-byte tag: version at 5 and 6, unit at 7, densities at 8 and 10.
  out.jfifMajor = body[5];
  out.jfifMinor = body[6];
  out.densityUnit = body[7];
  out.xDensity = bigEndian16(body, 8);
  out.yDensity = bigEndian16(body, 10);
}

}  // namespace

std::optional<JpegMarkers> readJpegMarkers(std::span<const std::uint8_t> bytes,
                                           std::string *error) {
  // The stream must open with 0xFF 0xD8. The size check comes first so those two reads stay in
  // bounds.
  if (bytes.size() < 2 || bytes[0] != kMarkerPrefix || bytes[1] != kStartOfImage) {
    *error = "no start-of-image marker";
    return std::nullopt;
  }
  JpegMarkers markers;
  std::size_t at = 2;
  while (true) {
    // Each pass needs at least the two marker bytes.
    if (at + 2 > bytes.size()) {
      *error = "stream ends before the start of scan";
      return std::nullopt;
    }
    if (bytes[at] != kMarkerPrefix) {
      *error = "marker expected at offset " + std::to_string(at);
      return std::nullopt;
    }
    const std::uint8_t marker = bytes[at + 1];
    // In 0xFF 0xFF the first byte is fill. Advancing by one lets the second 0xFF be read again as
    // the prefix.
    if (marker == kMarkerPrefix) {  // fill byte before a marker
      ++at;
      continue;
    }
    if (isStandalone(marker)) {
      at += 2;
      continue;
    }
    if (at + 4 > bytes.size()) {
      *error = "segment length missing";
      return std::nullopt;
    }
    // The length counts its own two bytes but not the marker's. A length of 16 at offset 2 gives a
    // body at 6 to 19 and the next marker at 20.
    const std::size_t length = static_cast<std::size_t>(bigEndian16(bytes, at + 2));
    // A length below 2 would make length - 2 wrap around, so it is rejected.
    if (length < 2 || at + 2 + length > bytes.size()) {
      *error = "segment runs past the end of the stream";
      return std::nullopt;
    }
    const std::span<const std::uint8_t> body = bytes.subspan(at + 4, length - 2);
    // Returns at start-of-scan before its body is used, so entropy-coded data is never walked.
    if (marker == kStartOfScan) return markers;
    if (isFrameMarker(marker) && !readFrame(body, marker, markers, error)) return std::nullopt;
    if (marker == kApp0) readApp0(body, markers);
    at += 2 + length;
  }
}

}  // namespace chatmock::testing_support
