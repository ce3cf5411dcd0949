/*
 * Writes an icon or cursor file. It begins with a 6-byte header (reserved 0, type, count), then
 * one 16-byte directory entry per image, then every image's bytes back to back in entry order.
 */
#include "tests/decode/writers/icon_writer.h"

namespace chatmock::testing_support {

Bytes MakeIconFile(unsigned type, const std::vector<IconEntryPlan>& entries) {
  Bytes out;
  PutU16(out, 0);
  PutU16(out, type);
  PutU16(out, static_cast<unsigned>(entries.size()));
  // The first image starts right after the header and directory. For example, 2 entries give
  // offset 38, and each later offset adds the previous image's size.
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * entries.size());
  for (const IconEntryPlan& entry : entries) {
    PutU8(out, entry.widthByte);
    PutU8(out, entry.heightByte);
    PutU8(out, entry.colourByte);
    PutU8(out, 0);
    PutU16(out, 1);
    PutU16(out, entry.bitCount);
    PutU32(out, static_cast<std::uint32_t>(entry.image.size()));
    PutU32(out, offset);
    offset += static_cast<std::uint32_t>(entry.image.size());
  }
  for (const IconEntryPlan& entry : entries) PutBytes(out, entry.image);
  return out;
}

}  // namespace chatmock::testing_support
