/*
 * Writes a PCX file: a 128-byte header with the plan's fields at fixed offsets, then all rows
 * joined and run-length coded as one stream, then, if set, a palette after marker byte 12.
 */
#include "tests/decode/writers/pcx_writer.h"

namespace chatmock::testing_support {

Bytes EncodePcxRuns(const Bytes& decoded) {
  // The run count lives in the marker's low 6 bits, so 63 is the longest run.
  constexpr std::size_t kLongestRun = 63;
  Bytes out;
  for (std::size_t at = 0; at < decoded.size();) {
    std::size_t run = 1;
    while (at + run < decoded.size() && run < kLongestRun && decoded[at + run] == decoded[at]) ++run;
    // A run goes out as 192 + count followed by the byte. For example, three 5s give 195, 5, and a
    // lone 200 gives 193, 200.
    if (run > 1 || decoded[at] > 192) PutU8(out, 192 + static_cast<unsigned>(run));
    PutU8(out, decoded[at]);
    at += run;
  }
  return out;
}

Bytes MakePcx(const PcxPlan& plan) {
  Bytes out;
  PutU8(out, 0x0A);
  PutU8(out, plan.version);
  PutU8(out, 1);
  PutU8(out, plan.bitsPerPixel);
  PutU16(out, plan.xMin);
  PutU16(out, plan.yMin);
  PutU16(out, plan.xMax);
  PutU16(out, plan.yMax);
  while (out.size() < 65) PutU8(out, 0);
  PutU8(out, plan.planes);
  PutU16(out, plan.bytesPerLine);
  while (out.size() < 128) PutU8(out, 0);
  Bytes decoded;
  // The rows are joined before coding, so a run may cross from one row into the next.
  for (const Bytes& row : plan.rows) decoded.insert(decoded.end(), row.begin(), row.end());
  PutBytes(out, EncodePcxRuns(decoded));
  if (plan.palette) {
    PutU8(out, 12);
    for (std::uint32_t colour : *plan.palette) {
      PutU8(out, colour >> 16);
      PutU8(out, (colour >> 8) & 0xFF);
      PutU8(out, colour & 0xFF);
    }
  }
  return out;
}

}  // namespace chatmock::testing_support
