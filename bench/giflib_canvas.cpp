/*
 * Decodes a GIF held in memory with giflib, through a read callback, and composes its images onto
 * a white 0xFFRRGGBB canvas. GiflibFirstImage reads records only up to the first image descriptor
 * and converts that image's lines straight through its palette. GiflibEveryFrame slurps the whole
 * file first. For each image it restores the area saved before the previous one, saves the area
 * under the new image if the image's disposal asks for it, and then draws the indices. The
 * MemoryFile is declared before the Decoder that points at it through UserData, so it is destroyed
 * after the decoder.
 */
#include "bench/giflib_canvas.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>

namespace chatmock::bench {
namespace {

// The canvas starts fully opaque white before any image is drawn.
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
// Alpha byte alone: OR'd into every palette entry, and on its own it is the opaque black given to
// unmapped indices.
constexpr std::uint32_t kOpaque = 0xFF000000u;

// The span is not owned; position counts the bytes already handed to giflib and never exceeds
// bytes.size().
struct MemoryFile {
  std::span<const std::uint8_t> bytes;
  std::size_t position = 0;
};

// giflib's input callback: copies at most count bytes and fewer at the end, e.g. 10 bytes left and
// count 256 gives 10, then 0 on the next call.
int ReadFromMemory(GifFileType* gif, GifByteType* into, int count) {
  auto* file = static_cast<MemoryFile*>(gif->UserData);
  const std::size_t left = file->bytes.size() - file->position;
  const std::size_t taken = std::min(left, static_cast<std::size_t>(count));
  std::memcpy(into, file->bytes.data() + file->position, taken);
  file->position += taken;
  return static_cast<int>(taken);
}

// The close error code is discarded; destruction cannot report it.
struct DecoderDeleter {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};
using Decoder = std::unique_ptr<GifFileType, DecoderDeleter>;

// Yields an empty Decoder when DGifOpen fails, which both callers test for before use.
Decoder Open(MemoryFile& file) {
  int error = 0;
  return Decoder(DGifOpen(&file, &ReadFromMemory, &error));
}

// Index i of a 256-entry lookup; entries past the map are opaque black.
std::array<std::uint32_t, 256> Palette(const ColorMapObject* map) {
  std::array<std::uint32_t, 256> palette;
  // Indices past ColorCount, or every index when there is no map, stay opaque black.
  palette.fill(kOpaque);
  if (map == nullptr) return palette;
  // A map larger than 256 entries is cut to fit the array.
  const int count = std::min(map->ColorCount, 256);
  for (int i = 0; i < count; ++i) {
    const GifColorType& c = map->Colors[i];
    // Red 0x12, Green 0x34, Blue 0x56 pack to 0xFF123456.
    palette[static_cast<std::size_t>(i)] =
        kOpaque | (std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | c.Blue;
  }
  return palette;
}

struct Rect {
  int left, top, width, height;
};

// Moves the origin into the canvas and shrinks the size so the rect ends inside it: on a 100 x 80
// canvas, Left 90 and Width 20 give left 90 and width 10, and Left 120 gives left 100 and width 0.
Rect Clip(const GifImageDesc& desc, int canvasWidth, int canvasHeight) {
  Rect r{std::min(desc.Left, canvasWidth), std::min(desc.Top, canvasHeight), 0, 0};
  r.width = std::min(desc.Width, canvasWidth - r.left);
  r.height = std::min(desc.Height, canvasHeight - r.top);
  return r;
}

// Transparency goes by colour: every entry whose colour is that of the
// transparent index is left out, not that index alone, as the program does.
std::optional<std::uint32_t> TransparentColour(const std::array<std::uint32_t, 256>& palette,
                                               int transparent) {
  // A negative index such as NO_TRANSPARENT_COLOR, or one past the table, gives no left-out
  // colour.
  if (transparent < 0 || transparent >= static_cast<int>(palette.size())) return std::nullopt;
  return palette[static_cast<std::size_t>(transparent)];
}

// stride is the image's full width, because the clipped width may be smaller while the raster
// keeps every column.
void DrawIndices(const GifByteType* indices, int stride, const Rect& r, int canvasWidth,
                 const std::array<std::uint32_t, 256>& palette, int transparent, Canvas32& canvas) {
  const std::optional<std::uint32_t> leftOut = TransparentColour(palette, transparent);
  for (int y = 0; y < r.height; ++y) {
    const GifByteType* from = indices + static_cast<std::size_t>(y) * stride;
    std::uint32_t* to = canvas.data() + static_cast<std::size_t>(r.top + y) * canvasWidth + r.left;
    for (int x = 0; x < r.width; ++x) {
      const std::uint32_t colour = palette[from[x]];
      // nullopt never equals a colour, so without transparency every pixel is drawn; if indices 3
      // and 7 both map to 0xFF000000 and 3 is transparent, pixels of 7 are skipped as well.
      if (colour != leftOut) to[x] = colour;
    }
  }
}

// Resizes into to width * height and stores the rows packed, without the canvas stride.
void CopyRect(const Canvas32& canvas, const Rect& r, int canvasWidth, Canvas32& into) {
  into.resize(static_cast<std::size_t>(r.width) * r.height);
  for (int y = 0; y < r.height; ++y) {
    std::copy_n(canvas.begin() + static_cast<std::ptrdiff_t>(r.top + y) * canvasWidth + r.left, r.width,
                into.begin() + static_cast<std::ptrdiff_t>(y) * r.width);
  }
}

// from must be laid out as CopyRect leaves it, r.width * r.height packed.
void PasteRect(const Canvas32& from, const Rect& r, int canvasWidth, Canvas32& canvas) {
  for (int y = 0; y < r.height; ++y) {
    std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(y) * r.width, r.width,
                canvas.begin() + static_cast<std::ptrdiff_t>(r.top + y) * canvasWidth + r.left);
  }
}

// Skips the extensions before the first image and reads its descriptor.
bool ReadUpToFirstImage(GifFileType* gif) {
  GifRecordType record = UNDEFINED_RECORD_TYPE;
  do {
    if (DGifGetRecordType(gif, &record) != GIF_OK) return false;
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
      while (block != nullptr) {
        // Every sub-block of an extension must be consumed before the next record type can be
        // read.
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
      }
    }
  } while (record != IMAGE_DESC_RECORD_TYPE && record != TERMINATE_RECORD_TYPE);
  // A file that terminates before any image yields false.
  return record == IMAGE_DESC_RECORD_TYPE && DGifGetImageDesc(gif) == GIF_OK;
}

// Background and previous disposal are both handled alike: the area under the image is put back as
// it was before it was drawn.
bool IsRestoring(int disposal) { return disposal == DISPOSE_BACKGROUND || disposal == DISPOSE_PREVIOUS; }

}  // namespace

std::optional<Canvas32> GiflibFirstImage(std::span<const std::uint8_t> bytes) {
  MemoryFile file{bytes};
  const Decoder gif = Open(file);
  if (!gif || !ReadUpToFirstImage(gif.get())) return std::nullopt;

  // The program shows the still at the screen's top-left corner, without
  // transparency; so does this.
  const GifImageDesc& desc = gif->Image;
  // A zero logical screen size falls back to the image's own size.
  const int width = gif->SWidth > 0 ? gif->SWidth : desc.Width;
  const int height = gif->SHeight > 0 ? gif->SHeight : desc.Height;
  Canvas32 canvas(static_cast<std::size_t>(width) * height, kWhite);
  const auto palette = Palette(desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap);
  // DGifGetLine needs a buffer for a full image line, even when fewer columns fit on the canvas.
  std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
  // Image rows past the canvas height are never read.
  const int rows = std::min(desc.Height, height);
  const int columns = std::min(desc.Width, width);
  for (int y = 0; y < rows; ++y) {
    // A read failure partway through drops the whole canvas.
    if (DGifGetLine(gif.get(), line.data(), desc.Width) != GIF_OK) return std::nullopt;
    std::uint32_t* to = canvas.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < columns; ++x) to[x] = palette[line[static_cast<std::size_t>(x)]];
  }
  return canvas;
}

bool GiflibEveryFrame(std::span<const std::uint8_t> bytes,
                      const std::function<void(const Canvas32&)>& shown) {
  MemoryFile file{bytes};
  const Decoder gif = Open(file);
  // DGifSlurp decodes every image into SavedImages; a file without one is refused.
  if (!gif || DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount < 1) return false;
  const int width = gif->SWidth;
  Canvas32 canvas(static_cast<std::size_t>(width) * gif->SHeight, kWhite);
  Canvas32 saved;
  std::optional<Rect> savedRect;
  for (int i = 0; i < gif->ImageCount; ++i) {
    // The area saved for the previous image goes back before the next one is drawn, and reset
    // makes sure it is restored only once.
    if (savedRect) PasteRect(saved, *savedRect, width, canvas);
    savedRect.reset();
    const SavedImage& image = gif->SavedImages[i];
    // Starts with no transparency and unspecified disposal; whatever the call does not set keeps
    // these values.
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    DGifSavedExtensionToGCB(gif.get(), i, &control);
    const Rect r = Clip(image.ImageDesc, width, gif->SHeight);
    // The area is saved before drawing, so the restore gives back what lay under this image.
    if (IsRestoring(control.DisposalMode)) {
      CopyRect(canvas, r, width, saved);
      savedRect = r;
    }
    const auto palette =
        Palette(image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap);
    DrawIndices(image.RasterBits, image.ImageDesc.Width, r, width, palette, control.TransparentColor,
                canvas);
    // The callback sees the canvas after drawing but before any restore.
    shown(canvas);
  }
  return true;
}

}  // namespace chatmock::bench
