/*
 * Plays a GIF image by image onto one canvas. Load copies the file, scans its block structure with
 * ParseGifFile and checks that the first image decodes fully; after that, each Advance draws one
 * image. State holds the copied bytes, the scan result, the canvas, the index of the next image,
 * and the patch that a restoring image asked to get back. Each Advance first pastes back the patch
 * saved by the previous image, then saves the patch under the current image if it restores, and
 * only then draws it. The index and scratch buffers are kept between calls so their storage can be
 * reused.
 */
#include "pictures/decode/gif_animation.h"

#include <algorithm>

#include "pictures/decode/decode.h"
#include "pictures/decode/gif_file.h"
#include "pictures/decode/gif_image.h"
#include "pictures/decode/picture_size.h"
#include "pictures/decode/when_allocation_fails.h"

namespace chatmock::pictures {
namespace {

// Disposal values as read from bits 2 to 4 of a graphic control block; any other value leaves the
// drawn image in place.
constexpr int kDisposeToBackground = 2;
constexpr int kDisposeToPrevious = 3;

bool RestoresAfterwards(const GifImage& image) {
  // Both ask for the canvas under the image to come back; here they are
  // treated alike since the canvas never shows a background colour.
  return image.disposal == kDisposeToBackground || image.disposal == kDisposeToPrevious;
}

// The part of the canvas an image covers, clipped to the canvas.
struct CanvasRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Example: with a canvas 100 wide, an image at left 90 and width 30 gives left 90 and width 10;
// left 120 gives left 100 and width 0, so nothing is copied or drawn.
CanvasRect ClipToCanvas(const GifImage& image, int canvasWidth, int canvasHeight) {
  CanvasRect rect;
  rect.left = std::min(image.left, canvasWidth);
  rect.top = std::min(image.top, canvasHeight);
  rect.width = std::min(image.width, canvasWidth - rect.left);
  rect.height = std::min(image.height, canvasHeight - rect.top);
  return rect;
}

// Transparency goes by colour, not by index: every palette entry with the
// colour of the transparent index is left out, not only that entry.
std::optional<std::uint32_t> TransparentColour(const GifImage& image, const GifPalette& palette) {
  if (image.transparentIndex == kGifNoTransparency) return std::nullopt;
  return palette[static_cast<std::size_t>(image.transparentIndex)];
}

}  // namespace

struct GifAnimation::State {
  std::vector<std::uint8_t> bytes;
  GifFile file;
  std::vector<std::uint32_t> canvas;
  // Index into file.images of the image Advance draws next; it wraps to 0 after the last one.
  std::size_t next = 0;
  // What lay under the previous image, when that image asked for it back.
  std::vector<std::uint32_t> saved;
  std::optional<CanvasRect> savedRect;
  // indices holds the rows of the current image that land on the canvas, and scratch holds a whole
  // interlaced image; both keep their storage between calls.
  std::vector<std::uint8_t> indices;
  std::vector<std::uint8_t> scratch;

  // Copies the canvas under rect, row by row, into a packed buffer of rect.width*rect.height
  // pixels; PasteRect does the reverse.
  void CopyRect(const CanvasRect& rect, std::vector<std::uint32_t>& into) const {
    into.resize(static_cast<std::size_t>(rect.width) * rect.height);
    for (int y = 0; y < rect.height; ++y) {
      const auto from = canvas.begin() + RowStart(rect, y);
      std::copy(from, from + rect.width, into.begin() + static_cast<std::ptrdiff_t>(y) * rect.width);
    }
  }

  void PasteRect(const CanvasRect& rect, const std::vector<std::uint32_t>& from) {
    for (int y = 0; y < rect.height; ++y) {
      const auto row = from.begin() + static_cast<std::ptrdiff_t>(y) * rect.width;
      std::copy(row, row + rect.width, canvas.begin() + RowStart(rect, y));
    }
  }

  // Offset of row y of rect in the canvas, whose stride is the logical screen width.
  std::ptrdiff_t RowStart(const CanvasRect& rect, int y) const {
    return static_cast<std::ptrdiff_t>(rect.top + y) * file.width + rect.left;
  }

  // The canvas under the image is saved before the image is drawn, so a
  // failure to save leaves the canvas as it was.
  bool SaveAndDraw(const GifImage& image) {
    const CanvasRect rect = ClipToCanvas(image, file.width, file.height);
    // Only images with disposal 2 or 3 save what lies under them; the others leave their pixels
    // for the next image to draw over.
    if (RestoresAfterwards(image)) {
      CopyRect(rect, saved);
      savedRect = rect;
    }
    // A damaged image still saves its patch, so it takes its turn and its disposal, but it changes
    // no pixel.
    if (!image.damaged) Draw(image, rect);
    return true;
  }

  void Draw(const GifImage& image, const CanvasRect& rect) {
    const GifPalette palette = ReadGifPalette(bytes, image);
    // Only the rows that land on the canvas are decoded; the completeness result is not used, so
    // pixels the data never reaches show palette index 0.
    DecodeGifIndices(bytes, image, rect.height, indices, scratch);
    const std::optional<std::uint32_t> leftOut = TransparentColour(image, palette);
    for (int y = 0; y < rect.height; ++y) {
      // Index rows keep the image's full width as their stride, while only rect.width pixels of
      // each row reach the canvas.
      const std::uint8_t* from = indices.data() + static_cast<std::size_t>(y) * image.width;
      std::uint32_t* to = canvas.data() + RowStart(rect, y);
      for (int x = 0; x < rect.width; ++x) {
        const std::uint32_t colour = palette[from[x]];
        // An empty leftOut never equals a colour, so without transparency every pixel is written.
        if (colour != leftOut) to[x] = colour;
      }
    }
  }
};

GifAnimation::GifAnimation(std::unique_ptr<State> state) : state_(std::move(state)) {}
GifAnimation::GifAnimation(GifAnimation&&) noexcept = default;
GifAnimation& GifAnimation::operator=(GifAnimation&&) noexcept = default;
GifAnimation::~GifAnimation() = default;

std::optional<GifAnimation> GifAnimation::Parse(std::span<const std::uint8_t> bytes,
                                                std::size_t maxCanvasBytes) noexcept {
  return OrWhenAllocationFails<std::optional<GifAnimation>>(std::nullopt,
                                                            [&] { return Load(bytes, maxCanvasBytes); });
}

std::optional<GifAnimation> GifAnimation::Load(std::span<const std::uint8_t> bytes, std::size_t maxCanvasBytes) {
  // Detection runs first because the scanner skips the signature without reading it.
  if (DetectPictureKind(bytes) != PictureKind::Gif) return std::nullopt;
  auto state = std::make_unique<State>();
  // The bytes are copied because Advance later decodes images from the offsets the scan found,
  // after the caller's span may be gone.
  state->bytes.assign(bytes.begin(), bytes.end());
  // Every image is collected, with no limit on their number; only the canvas size is capped, by
  // maxCanvasBytes.
  std::optional<GifFile> file = ParseGifFile(state->bytes, SIZE_MAX);
  if (!file || !FitsPixelBytes(file->width, file->height, maxCanvasBytes) ||
      !IsGifImageComplete(state->bytes, file->images.front())) {
    return std::nullopt;
  }
  state->file = std::move(*file);
  state->canvas.assign(static_cast<std::size_t>(state->file.width) * state->file.height,
                       kOpaqueWhite);
  return GifAnimation(std::move(state));
}

bool GifAnimation::IsAnimated() const { return !state_->file.stillOnly; }
int GifAnimation::Width() const { return state_->file.width; }
int GifAnimation::Height() const { return state_->file.height; }
const std::vector<std::uint32_t>& GifAnimation::Canvas() const { return state_->canvas; }
std::size_t GifAnimation::CanvasBytes() const { return state_->canvas.size() * kBytesPerPixel; }
int GifAnimation::NextImage() const { return static_cast<int>(state_->next); }

int GifAnimation::Advance() noexcept {
  State& s = *state_;
  // The previous image is undone only now, so its restoring disposal takes effect just before the
  // next image is drawn rather than at once.
  if (s.savedRect) {
    s.PasteRect(*s.savedRect, s.saved);
    s.savedRect.reset();
  }
  const GifImage& image = s.file.images[s.next];
  OrWhenAllocationFails(false, [&] { return s.SaveAndDraw(image); });
  // Example: with three images, next goes 0, 1, 2, 0; the canvas is not cleared on the wrap.
  s.next = (s.next + 1) % s.file.images.size();
  // The delay is returned even when the image was damaged or could not be drawn, so timing stays
  // the same.
  return image.delayMs;
}

}  // namespace chatmock::pictures
