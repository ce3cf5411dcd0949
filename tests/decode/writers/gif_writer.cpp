/*
 * Builds GIF89a files from a GifPlan for decoder tests. MakeGif writes the header, an optional
 * global colour table and an optional looping block. Then, for each frame, it writes an optional
 * control block, the image descriptor, an optional local table and the coded indices split into
 * sub-blocks. Interlaced frames are reordered by InterlacedOrder first. The indices are then coded
 * either by EncodeGifLzw, whose table grows, or by EncodeGifLiterals, which never relies on the
 * table. Both coders pass their codes through BitPacker.
 */
#include "tests/decode/writers/gif_writer.h"

#include <algorithm>
#include <bit>
#include <string_view>
#include <unordered_map>

namespace chatmock::testing_support {
namespace {

constexpr unsigned kMaxCodes = 4096;
constexpr unsigned kExtension = 0x21;
constexpr unsigned kApplicationLabel = 0xFF;
constexpr std::string_view kLoopApplication = "NETSCAPE2.0";
constexpr unsigned kLoopSubBlock = 1;
constexpr unsigned kLoopForever = 0;

// Packs codes least significant bit first and writes each whole byte as it fills. Fewer than 8
// bits stay pending between calls, so a code of up to 12 bits never overflows the 64-bit buffer.
class BitPacker {
 public:
  void Put(unsigned code, int width) {
    bits_ |= static_cast<std::uint64_t>(code) << count_;
    count_ += width;
    while (count_ >= 8) {
      PutU8(bytes_, bits_ & 0xFF);
      bits_ >>= 8;
      count_ -= 8;
    }
  }
  Bytes Finish() {
    // The last partial byte goes out with its unused high bits zero.
    if (count_ > 0) PutU8(bytes_, bits_ & 0xFF);
    return bytes_;
  }

 private:
  Bytes bytes_;
  std::uint64_t bits_ = 0;
  int count_ = 0;
};

// Returns the smallest bit count, at least 1, whose power of two holds `entries`. For example, 5
// entries give 3, and 0 or 1 entries give 1.
int TableBits(std::size_t entries) {
  int bits = 1;
  while ((std::size_t{1} << bits) < entries) ++bits;
  return bits;
}

void PutTable(Bytes& out, const std::vector<std::uint32_t>& table) {
  // A colour table must have a power-of-two length, so shorter tables are padded with black. For
  // example, 3 colours are written as 4 entries, 12 bytes.
  const std::size_t padded = std::size_t{1} << TableBits(table.size());
  for (std::size_t i = 0; i < padded; ++i) {
    const std::uint32_t colour = i < table.size() ? table[i] : 0;
    PutU8(out, colour >> 16);
    PutU8(out, (colour >> 8) & 0xFF);
    PutU8(out, colour & 0xFF);
  }
}

std::vector<std::uint8_t> InterlacedOrder(const GifFramePlan& frame) {
  std::vector<std::uint8_t> sent;
  // The four interlace passes as (first row, step): rows 0, 8, 16…, then 4, 12…, then 2, 6…, then
  // every odd row.
  const int passes[4][2] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
  for (const auto& pass : passes) {
    for (int y = pass[0]; y < frame.height; y += pass[1]) {
      const auto row = frame.indices.begin() + static_cast<std::ptrdiff_t>(y) * frame.width;
      sent.insert(sent.end(), row, row + frame.width);
    }
  }
  return sent;
}

void PutSubBlocks(Bytes& out, const Bytes& data) {
  // Each sub-block holds at most 255 bytes, and a zero-length block ends the run. For example, 300
  // bytes go out as 255 and 45.
  for (std::size_t at = 0; at < data.size(); at += 255) {
    const std::size_t size = std::min<std::size_t>(255, data.size() - at);
    PutU8(out, static_cast<unsigned>(size));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + size));
  }
  PutU8(out, 0);
}

void PutLoopBlock(Bytes& out) {
  PutU8(out, kExtension);
  PutU8(out, kApplicationLabel);
  PutU8(out, static_cast<unsigned>(kLoopApplication.size()));
  for (char c : kLoopApplication) PutU8(out, static_cast<unsigned char>(c));
  // One 3-byte sub-block holding id 1 and a 16-bit loop count, where 0 means play forever.
  PutU8(out, 3);
  PutU8(out, kLoopSubBlock);
  PutU16(out, kLoopForever);
  PutU8(out, 0);
}

void PutControl(Bytes& out, const GifControl& control) {
  PutU8(out, kExtension);
  PutU8(out, 0xF9);
  PutU8(out, 4);
  const unsigned transparent = control.transparentIndex >= 0 ? 1 : 0;
  // Disposal goes in bits 2–4 and bit 0 flags transparency. When no transparent index is set, the
  // index byte is 0.
  PutU8(out, static_cast<unsigned>(control.disposal << 2) | transparent);
  PutU16(out, static_cast<unsigned>(control.delayCs));
  PutU8(out, control.transparentIndex >= 0 ? static_cast<unsigned>(control.transparentIndex) : 0);
  PutU8(out, 0);
}

int MinCodeSize(const GifFramePlan& frame, const std::vector<std::uint32_t>& table) {
  // The code size must cover both the colour table and the largest index used, and it is never
  // below 2. For example, a 2-entry table with index 9 present needs 10 entries, which gives 4
  // bits.
  std::size_t needed = std::max<std::size_t>(table.size(), 4);
  for (std::uint8_t index : frame.indices) needed = std::max<std::size_t>(needed, index + 1u);
  return std::max(2, TableBits(needed));
}

}  // namespace

Bytes EncodeGifLzw(std::span<const std::uint8_t> indices, int minCodeSize, bool clearWhenFull) {
  const unsigned clear = 1u << minCodeSize;
  BitPacker packer;
  std::unordered_map<std::uint32_t, unsigned> table;
  // Codes `clear` and `clear + 1` (end) are reserved, so new entries start at `clear + 2`. For
  // example, minCodeSize 2 gives clear 4 and next 6, and the first code is 3 bits wide.
  unsigned next = clear + 2;
  // The decoder learns each entry one code later than the coder makes it,
  // so the code width follows next - 1.
  auto width = [&] { return std::min(12, static_cast<int>(std::bit_width(next - 1))); };
  packer.Put(clear, width());
  if (!indices.empty()) {
    unsigned prefix = indices[0];
    for (std::size_t i = 1; i < indices.size(); ++i) {
      // Keys are (prefix code << 8 | next index). A prefix code stays below 4096, so the key fits
      // in 32 bits.
      const std::uint32_t key = (prefix << 8) | indices[i];
      if (auto found = table.find(key); found != table.end()) {
        prefix = found->second;
        continue;
      }
      packer.Put(prefix, width());
      // Once 4096 codes exist, no entry is added. Without clearWhenFull the coder goes on with a
      // frozen table at 12 bits.
      if (next < kMaxCodes) table[key] = next++;
      if (next == kMaxCodes && clearWhenFull) {
        packer.Put(clear, width());
        table.clear();
        next = clear + 2;
      }
      prefix = indices[i];
    }
    // The pending prefix has not been sent yet, so it goes out before the end code.
    packer.Put(prefix, width());
  }
  packer.Put(clear + 1, width());
  return packer.Finish();
}

Bytes EncodeGifLiterals(std::span<const std::uint8_t> indices, int minCodeSize) {
  const unsigned clear = 1u << minCodeSize;
  const int width = minCodeSize + 1;
  // After a clear every literal but the first adds an entry; the width
  // would grow once the entries reach `clear * 2`.
  const std::size_t literalsPerClear = clear > 4 ? clear - 3 : 1;
  BitPacker packer;
  for (std::size_t i = 0; i < indices.size(); ++i) {
    // A clear comes before the first literal and before every literalsPerClear-th literal after
    // it.
    if (i % literalsPerClear == 0) packer.Put(clear, width);
    packer.Put(indices[i], width);
  }
  packer.Put(clear + 1, width);
  return packer.Finish();
}

Bytes MakeGif(const GifPlan& plan) {
  Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
  PutU16(out, static_cast<unsigned>(plan.width));
  PutU16(out, static_cast<unsigned>(plan.height));
  const bool global = !plan.globalTable.empty();
  // The packed field sets the global-table flag and the table size as bits − 1. Background colour
  // and aspect ratio are written as 0.
  PutU8(out, global ? 0x80u | static_cast<unsigned>(TableBits(plan.globalTable.size()) - 1) : 0u);
  PutU8(out, 0);
  PutU8(out, 0);
  if (global) PutTable(out, plan.globalTable);
  if (plan.loops) PutLoopBlock(out);
  for (const GifFramePlan& frame : plan.frames) {
    if (frame.control) PutControl(out, *frame.control);
    PutU8(out, 0x2C);
    PutU16(out, static_cast<unsigned>(frame.left));
    PutU16(out, static_cast<unsigned>(frame.top));
    PutU16(out, static_cast<unsigned>(frame.width));
    PutU16(out, static_cast<unsigned>(frame.height));
    const bool local = !frame.localTable.empty();
    unsigned packed = frame.interlaced ? 0x40u : 0u;
    if (local) packed |= 0x80u | static_cast<unsigned>(TableBits(frame.localTable.size()) - 1);
    PutU8(out, packed);
    if (local) PutTable(out, frame.localTable);
    // The code size follows the table in force for the frame: the local one if present, else the
    // global one, which may be empty.
    const int codeSize = MinCodeSize(frame, local ? frame.localTable : plan.globalTable);
    PutU8(out, static_cast<unsigned>(codeSize));
    const std::vector<std::uint8_t> sent = frame.interlaced ? InterlacedOrder(frame) : frame.indices;
    PutSubBlocks(out, plan.literalCodes ? EncodeGifLiterals(sent, codeSize)
                                        : EncodeGifLzw(sent, codeSize, plan.clearWhenFull));
  }
  // Without plan.trailer the file ends right after the last frame's data.
  if (plan.trailer) PutU8(out, 0x3B);
  return out;
}

}  // namespace chatmock::testing_support
