#include <csetjmp>
#include <cstring>
#include <vector>

#include <png.h>

#include "pictures/decode/format_decoders.h"
#include "pictures/decode/picture_size.h"

// libpng reports errors through a handler that must not return; it jumps
// back to the setjmp of the guarded call that is running. Each setjmp below
// sits in a small function whose locals are trivially destructible, and the
// session, the pixels and the row pointers live in the caller's frame, so a
// jump never skips a C++ destructor.
namespace chatmock::pictures {
namespace {

// Text, profile and other side chunks are skipped when larger than this;
// the pixels never pass through such a buffer.
constexpr png_alloc_size_t kMaxSideChunkBytes = 1024 * 1024;
constexpr png_uint_32 kMaxCachedSideChunks = 256;
constexpr unsigned kOpaque = 0xFF;

// The bytes of the file and how far libpng has read; every read is checked
// against what is left.
struct MemoryInput {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t count) {
  auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
  if (input == nullptr || count > input->size - input->at) png_error(png, "read past the end");
  std::memcpy(out, input->data + input->at, count);
  input->at += count;
}

[[noreturn]] void JumpBack(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// libpng would print to stderr; a damaged picture is an ordinary event here.
void IgnoreWarning(png_structp, png_const_charp) {}

class PngSession {
 public:
  PngSession()
      : png(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpBack, IgnoreWarning)),
        info(png ? png_create_info_struct(png) : nullptr) {}
  ~PngSession() {
    if (png != nullptr) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
  PngSession(const PngSession&) = delete;
  PngSession& operator=(const PngSession&) = delete;

  bool Ok() const { return png != nullptr && info != nullptr; }

  png_structp png;
  png_infop info;
};

struct PngHeader {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bitDepth = 0;
  int colourType = 0;
};

bool ReadHeaderGuarded(PngSession& session, MemoryInput& input, PngHeader& header) {
  png_structp png = session.png;
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &input, ReadFromMemory);
  png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
  png_set_chunk_malloc_max(png, kMaxSideChunkBytes);
  png_set_chunk_cache_max(png, kMaxCachedSideChunks);
  png_read_info(png, session.info);
  header.width = png_get_image_width(png, session.info);
  header.height = png_get_image_height(png, session.info);
  header.bitDepth = png_get_bit_depth(png, session.info);
  header.colourType = png_get_color_type(png, session.info);
  return true;
}

// Every colour type and depth comes out as 8-bit B, G, R, A bytes, which is
// 0xAARRGGBB in a little-endian uint32 (both targets are little-endian).
bool SetOutputGuarded(PngSession& session, const PngHeader& header, png_size_t& rowBytes) {
  png_structp png = session.png;
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_expand(png);  // palette to RGB, low grey depths to 8 bits, tRNS to alpha
  png_set_scale_16(png);
  if ((header.colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_add_alpha(png, kOpaque, PNG_FILLER_AFTER);  // only where there is none yet
  png_set_interlace_handling(png);
  png_read_update_info(png, session.info);
  rowBytes = png_get_rowbytes(png, session.info);
  return true;
}

// The image data must be complete and end well; a short or damaged stream is
// no picture.
bool ReadPixelsGuarded(PngSession& session, png_bytep* rows) {
  png_structp png = session.png;
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

bool HasTransparentPixel(const std::vector<std::uint32_t>& pixels) {
  for (const std::uint32_t pixel : pixels) {
    if ((pixel >> kAlphaShift) != kOpaque) return true;
  }
  return false;
}

}  // namespace

std::optional<DecodedPicture> DecodePng(std::span<const std::uint8_t> bytes, std::size_t maxPixelBytes) {
  PngSession session;
  if (!session.Ok()) return std::nullopt;
  MemoryInput input{bytes.data(), bytes.size(), 0};
  PngHeader header;
  if (!ReadHeaderGuarded(session, input, header)) return std::nullopt;
  if (!IsAllowedPictureSize(header.width, header.height) ||
      !FitsPixelBytes(header.width, header.height, maxPixelBytes)) {
    return std::nullopt;
  }
  png_size_t rowBytes = 0;
  if (!SetOutputGuarded(session, header, rowBytes)) return std::nullopt;
  if (rowBytes != std::size_t{header.width} * kBytesPerPixel) return std::nullopt;

  std::optional<DecodedPicture> picture =
      MakePicture(PictureKind::Png, header.width, header.height, kOpaqueBlack, maxPixelBytes);
  if (!picture) return std::nullopt;
  std::vector<png_bytep> rows(header.height);
  for (std::size_t y = 0; y < rows.size(); ++y) {
    rows[y] = reinterpret_cast<png_bytep>(picture->pixels.data() + y * header.width);
  }
  if (!ReadPixelsGuarded(session, rows.data())) return std::nullopt;
  picture->hasMask = HasTransparentPixel(picture->pixels);
  return picture;
}

}  // namespace chatmock::pictures
