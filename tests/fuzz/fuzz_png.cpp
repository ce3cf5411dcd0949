// The PNG decoder on arbitrary bytes, and the writer on whatever it decodes:
// a decoded picture written again must read back as the same pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "pictures/decode/decode.h"
#include "pictures/decode/format_decoders.h"
#include "pictures/decode/png_writer.h"

namespace {
// Writing every big picture again would slow the search down to a crawl.
constexpr std::size_t kMaxRewrittenPixels = 64 * 1024;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace chatmock::pictures;
  const std::span<const std::uint8_t> bytes(data, size);
  // Straight to the decoder, which checks the signature itself.
  const std::optional<DecodedPicture> picture = DecodePng(bytes, kNoPixelByteLimit);
  if (!picture) return 0;
  const bool sane = picture->kind == PictureKind::Png && picture->width > 0 && picture->height > 0 &&
                    picture->width <= kMaxPictureSide && picture->height <= kMaxPictureSide &&
                    picture->pixels.size() == static_cast<std::size_t>(picture->width) * picture->height;
  if (!sane) std::abort();
  if (picture->pixels.size() > kMaxRewrittenPixels) return 0;
  const std::optional<std::vector<std::uint8_t>> written =
      EncodePng(picture->pixels, picture->width, picture->height, PngAlpha::Keep);
  if (!written) std::abort();
  const std::optional<DecodedPicture> again = DecodePicture(*written);
  if (!again || again->pixels != picture->pixels) std::abort();
  return 0;
}
