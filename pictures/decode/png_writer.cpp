#include "pictures/decode/png_writer.h"

#include <csetjmp>
#include <new>

#include <png.h>

#include "pictures/decode/picture_size.h"

// libpng reports errors through a handler that must not return; it jumps
// back to the one setjmp below. That function's locals are trivially
// destructible and everything that owns memory lives in its caller's frame,
// so a jump never skips a C++ destructor.
namespace chatmock::pictures {
namespace {

struct MemoryOutput {
  std::vector<std::uint8_t> bytes;
};

// A failed allocation must not unwind through libpng's C frames.
void AppendToMemory(png_structp png, png_bytep data, size_t count) {
  auto* output = static_cast<MemoryOutput*>(png_get_io_ptr(png));
  try {
    output->bytes.insert(output->bytes.end(), data, data + count);
  } catch (const std::bad_alloc&) {
    png_error(png, "out of memory");
  }
}

void FlushNothing(png_structp) {}

[[noreturn]] void JumpBack(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void IgnoreWarning(png_structp, png_const_charp) {}

class PngWriteSession {
 public:
  PngWriteSession()
      : png(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpBack, IgnoreWarning)),
        info(png ? png_create_info_struct(png) : nullptr) {}
  ~PngWriteSession() {
    if (png != nullptr) png_destroy_write_struct(&png, info ? &info : nullptr);
  }
  PngWriteSession(const PngWriteSession&) = delete;
  PngWriteSession& operator=(const PngWriteSession&) = delete;

  bool Ok() const { return png != nullptr && info != nullptr; }

  png_structp png;
  png_infop info;
};

// The rows are 0xAARRGGBB words, that is B, G, R, A bytes on the
// little-endian targets; libpng swaps them to R, G, B and drops the alpha
// byte as a filler when the file keeps none.
bool WriteGuarded(PngWriteSession& session, MemoryOutput& output, png_bytepp rows, int width, int height,
                  PngAlpha alpha) {
  png_structp png = session.png;
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &output, AppendToMemory, FlushNothing);
  const int colourType = alpha == PngAlpha::Keep ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
  png_set_IHDR(png, session.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, session.info);
  png_set_bgr(png);
  if (alpha == PngAlpha::Drop) png_set_filler(png, 0, PNG_FILLER_AFTER);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodePng(std::span<const std::uint32_t> pixels, int width,
                                                   int height, PngAlpha alpha) {
  if (!IsAllowedPictureSize(width, height)) return std::nullopt;
  const std::size_t rowPixels = static_cast<std::size_t>(width);
  if (pixels.size() / rowPixels < static_cast<std::size_t>(height)) return std::nullopt;
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (std::size_t y = 0; y < rows.size(); ++y) {
    // libpng only reads the rows it is given.
    rows[y] = reinterpret_cast<png_bytep>(const_cast<std::uint32_t*>(pixels.data() + y * rowPixels));
  }
  PngWriteSession session;
  if (!session.Ok()) return std::nullopt;
  MemoryOutput output;
  if (!WriteGuarded(session, output, rows.data(), width, height, alpha)) return std::nullopt;
  return std::move(output.bytes);
}

}  // namespace chatmock::pictures
