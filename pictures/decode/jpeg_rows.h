#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// A JPEG decoded a band of rows at a time, into memory its receiver lends:
// a caller that only passes the rows on (to a file, say) never holds the
// whole picture. DecodeJpeg is this decoding with a receiver that lends the
// picture's own rows.
namespace chatmock::pictures {

enum class JpegPixelLayout {
  Bgra,  // one std::uint32_t 0xAARRGGBB per pixel, as DecodedPicture holds them
  Rgb,   // three bytes per pixel, red, green, blue, as a PPM holds them
};

std::size_t JpegBytesPerPixel(JpegPixelLayout layout);

// Memory for `rows` whole rows, one after the other with no gap between them.
struct JpegBand {
  std::uint8_t* data = nullptr;
  int rows = 0;
};

// Receives the rows top to bottom. Any call may return "stop" (false or a
// band of no rows), which ends the decoding.
class JpegRowSink {
 public:
  virtual ~JpegRowSink() = default;
  // Once, with the picture's size, before any row.
  virtual bool Begin(int width, int height) = 0;
  // Memory for the next rows from `firstRow` on: at least one row, at most
  // `rowsLeft`, each width * JpegBytesPerPixel(layout) bytes.
  virtual JpegBand LendBand(int firstRow, int rowsLeft) = 0;
  // The lent band now holds its rows' pixels.
  virtual bool TakeBand(int firstRow, int rows) = 0;
};

// False when the bytes are no picture, exactly when DecodeJpeg gives none
// with the same `maxPixelBytes` (a bound on the whole picture's 4-byte
// pixels, lent or not), or when the sink stopped the decoding. Rows already
// taken stay with the sink either way.
bool DecodeJpegRows(std::span<const std::uint8_t> bytes, std::size_t maxPixelBytes,
                    JpegPixelLayout layout, JpegRowSink& sink);

}  // namespace chatmock::pictures
