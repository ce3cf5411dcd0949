/*
 * Walks a GIF's blocks once, recording where each image's colour table and compressed data lie,
 * without decoding any pixels. GifScanner reads the logical screen and global table, then reads
 * one block per ReadBlock call. Extensions are skipped, except a graphic control block, which is
 * held in pending_ until the next image takes it. Each image descriptor becomes a GifImage that
 * carries its table, its data offset, and the delay, disposal and transparency that apply to it.
 * Scanning stops at the trailer, at an unexpected byte, at cut-off data or at maxImages.
 */
#include "pictures/decode/gif_file.h"

#include "pictures/decode/byte_reader.h"
#include "pictures/decode/picture_size.h"

namespace chatmock::pictures {
namespace {

constexpr std::size_t kSignatureSize = 6;
constexpr std::uint8_t kImageIntroducer = 0x2C;
constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kGraphicControlLabel = 0xF9;
constexpr std::uint8_t kTableFlag = 0x80;
constexpr std::uint8_t kInterlaceFlag = 0x40;
constexpr std::uint8_t kTableSizeBits = 0x07;
constexpr std::uint8_t kTransparencyFlag = 0x01;
constexpr int kDisposalShift = 2;
constexpr int kDisposalBits = 0x07;
// A graphic control block holds a packed byte, a 16-bit delay and a transparent index; a shorter
// block is skipped whole and its defaults stay.
constexpr std::size_t kGraphicControlSize = 4;
constexpr std::size_t kTableEntryBytes = 3;
constexpr int kMinLzwCodeSize = 2;
constexpr int kMaxLzwCodeSize = 8;
constexpr int kMsPerDelayUnit = 10;
// Delays are stored in hundredths of a second; a delay of 0 plays as 50 ms.
constexpr int kDelayWhenZeroMs = 50;

struct ColourTable {
  std::size_t offset = 0;
  int entries = 0;
};

struct GraphicControl {
  int delayCs = 0;
  int disposal = 0;
  int transparentIndex = kGifNoTransparency;
};

// Skips sub-blocks up to and including the zero-length terminator. False
// when the data ends first.
bool SkipSubBlocks(ByteReader& reader) {
  // Each sub-block is a size byte followed by that many bytes; a size of 0 ends the chain.
  while (true) {
    const std::uint8_t size = reader.U8();
    if (!reader.Ok()) return false;
    if (size == 0) return true;
    if (!reader.Skip(size)) return false;
  }
}

ColourTable ReadTable(ByteReader& reader, std::uint8_t packed) {
  ColourTable table;
  if (!(packed & kTableFlag)) return table;
  // Table size example: size bits 0 give 2 entries (6 bytes), and size bits 7 give 256 entries
  // (768 bytes).
  const int entries = 2 << (packed & kTableSizeBits);
  table.offset = reader.Position();
  // A table cut off by the end of the data keeps its offset but has 0 entries, so its images fall
  // back to the grey ramp of ReadGifPalette.
  if (reader.Skip(static_cast<std::size_t>(entries) * kTableEntryBytes)) table.entries = entries;
  return table;
}

std::optional<GraphicControl> ReadGraphicControl(ByteReader& reader) {
  GraphicControl control;
  const std::uint8_t size = reader.U8();
  // The fields are read from a reader limited to the block's declared size; for example, packed
  // 0x09 gives disposal 2 and, through bit 0, turns on the transparent index.
  if (size >= kGraphicControlSize) {
    ByteReader block = reader.Take(size);
    const std::uint8_t packed = block.U8();
    control.delayCs = block.U16();
    const std::uint8_t transparent = block.U8();
    control.disposal = (packed >> kDisposalShift) & kDisposalBits;
    if (packed & kTransparencyFlag) control.transparentIndex = transparent;
  } else {
    reader.Skip(size);
  }
  // Any sub-blocks after the control block are skipped too; a cut-off block makes the extension
  // fail, and that ends the scan.
  if (!reader.Ok() || !SkipSubBlocks(reader)) return std::nullopt;
  return control;
}

class GifScanner {
 public:
  GifScanner(std::span<const std::uint8_t> bytes, std::size_t maxImages)
      : reader_(bytes), maxImages_(maxImages) {}

  std::optional<GifFile> Scan() {
    if (!ReadScreen()) return std::nullopt;
    // The loop has an empty body: ReadBlock does all the work and returns false when scanning
    // should stop.
    while (file_.images.size() < maxImages_ && ReadBlock()) {
    }
    // A damaged image after the first is kept, but the first image alone decides whether there is
    // a picture at all.
    if (file_.images.empty() || file_.images.front().damaged) return std::nullopt;

    // Example: a 0x0 screen with a first image of 40x30 gives a 40x30 canvas.
    if (file_.width == 0 || file_.height == 0) {
      file_.width = file_.images.front().width;
      file_.height = file_.images.front().height;
    }
    // The size is checked after the fallback, so a size taken from the first image is capped as
    // well.
    if (!IsAllowedPictureSize(file_.width, file_.height)) return std::nullopt;
    return std::move(file_);
  }

 private:
  bool ReadScreen() {
    reader_.Skip(kSignatureSize);  // checked by detection
    file_.width = reader_.U16();
    file_.height = reader_.U16();
    const std::uint8_t packed = reader_.U8();
    reader_.U8();  // background colour: the canvas starts white instead
    reader_.U8();  // pixel aspect ratio
    global_ = ReadTable(reader_, packed);
    return reader_.Ok();
  }

  bool NothingButTrailerFollows() const {
    return reader_.AtEnd() || reader_.PeekAt(0) == kTrailer;
  }

  // False when scanning should stop.
  bool ReadBlock() {
    const std::uint8_t introducer = reader_.U8();
    if (!reader_.Ok()) return false;
    if (introducer == kImageIntroducer) return ReadImage();
    if (introducer == kExtensionIntroducer) return ReadExtension();
    if (introducer == kTrailer) return false;
    return false;  // a stray zero or garbage ends the images as the trailer does
  }

  bool ReadExtension() {
    const std::uint8_t label = reader_.U8();
    // Any other extension is skipped whole; only cut-off data there stops the scan.
    if (label != kGraphicControlLabel) return reader_.Ok() && SkipSubBlocks(reader_);
    pending_ = ReadGraphicControl(reader_);
    // A second control block before an image replaces the first one.
    return pending_.has_value();
  }

  bool ReadImage() {
    GifImage image;
    image.left = reader_.U16();
    image.top = reader_.U16();
    image.width = reader_.U16();
    image.height = reader_.U16();
    const std::uint8_t packed = reader_.U8();
    image.interlaced = packed & kInterlaceFlag;
    const ColourTable local = ReadTable(reader_, packed);
    image.minCodeSize = reader_.U8();
    // A descriptor cut off before its code size byte adds no image.
    if (!reader_.Ok()) return false;
    // A damaged image still records its offsets, so its data can be skipped and it keeps its place
    // in the animation.
    image.damaged = !IsAllowedPictureSize(image.width, image.height) ||
                    image.minCodeSize < kMinLzwCodeSize || image.minCodeSize > kMaxLzwCodeSize;
    // The local table is used whenever its flag is set, even if it was cut off and has 0 entries.
    const ColourTable& table = (packed & kTableFlag) ? local : global_;
    image.tableOffset = table.offset;
    image.tableEntries = table.entries;
    image.dataOffset = reader_.Position();
    ApplyGraphicControl(image);
    file_.images.push_back(image);
    // Data cut off by the end of the file still gives this image; it just
    // is the last one.
    const bool more = SkipSubBlocks(reader_);
    // This is set only once, for the first image: anything but the trailer after it, even an
    // extension, makes the file animated.
    if (file_.images.size() == 1) file_.stillOnly = NothingButTrailerFollows();
    return more;
  }

  // The delay carries on to images without a control block of their own;
  // disposal and transparency belong to the one image after their block.
  void ApplyGraphicControl(GifImage& image) {
    // pending_ is reset so that disposal and transparency reach only this image, while the delay
    // is remembered.
    if (pending_) {
      carriedDelayCs_ = pending_->delayCs;
      image.disposal = pending_->disposal;
      image.transparentIndex = pending_->transparentIndex;
      pending_.reset();
    }
    // Example: a delay of 7 gives 70 ms and a delay of 0 gives 50 ms; images without a block of
    // their own take the last delay seen, or 50 ms if none has been seen.
    image.delayMs = carriedDelayCs_ == 0 ? kDelayWhenZeroMs : carriedDelayCs_ * kMsPerDelayUnit;
  }

  ByteReader reader_;
  std::size_t maxImages_;
  GifFile file_;
  ColourTable global_;
  std::optional<GraphicControl> pending_;
  int carriedDelayCs_ = 0;
};

}  // namespace

std::optional<GifFile> ParseGifFile(std::span<const std::uint8_t> bytes, std::size_t maxImages) {
  return GifScanner(bytes, maxImages).Scan();
}

}  // namespace chatmock::pictures
