#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "pictures/decode/format_decoders.h"
#include "pictures/decode/jpeg_rows.h"
#include "pictures/decode/picture_size.h"

// libjpeg reports errors by calling error_exit, which must not return. We
// longjmp back instead. Every setjmp below sits in a small function whose
// locals are trivially destructible, and everything that owns memory (the
// decompressor, the pixel rows, row pointers) lives in a caller's frame, and
// the row receiver is called only between guarded calls, so a jump never
// skips a C++ destructor.
namespace chatmock::pictures {
namespace {

// A progressive file with thousands of tiny scans decodes very slowly; real
// encoders never write more than a few dozen.
constexpr int kMaxJpegScans = 500;
// Enough for the progressive coefficient buffers of the largest allowed
// picture; past it libjpeg fails instead of growing.
constexpr long kJpegWorkingMemoryCap = 1024L * 1024 * 1024;
constexpr int kCmykComponents = 4;
constexpr unsigned kFullIntensity = 255;
constexpr std::size_t kBgraBytes = 4;
constexpr std::size_t kRgbBytes = 3;

struct JpegErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] void JumpBack(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

// These warnings mean the pixels would be partly invented; a harmless
// oddity (an unknown JFIF revision, junk before a marker) is let through.
bool IsFatalWarning(int code) {
  return code != JWRN_JFIF_MAJOR && code != JWRN_EXTRANEOUS_DATA && code != JWRN_ADOBE_XFORM &&
         code != JWRN_BOGUS_ICC;
}

void EmitMessage(j_common_ptr cinfo, int level) {
  const bool isWarning = level < 0;
  if (isWarning && IsFatalWarning(cinfo->err->msg_code)) JumpBack(cinfo);
}

// libjpeg would print to stderr; a damaged picture is an ordinary event here.
void OutputNothing(j_common_ptr) {}

void LimitScans(j_common_ptr cinfo) {
  const auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (decompress->input_scan_number > kMaxJpegScans) JumpBack(cinfo);
}

// Owns the decompressor; it stays put in memory because libjpeg keeps
// pointers to the error and progress managers.
class JpegSession {
 public:
  JpegSession() {
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpBack;
    errors.base.emit_message = EmitMessage;
    errors.base.output_message = OutputNothing;
    progress.progress_monitor = LimitScans;
  }
  ~JpegSession() {
    if (created) jpeg_destroy_decompress(&cinfo);
  }
  JpegSession(const JpegSession&) = delete;
  JpegSession& operator=(const JpegSession&) = delete;

  jpeg_decompress_struct cinfo{};
  JpegErrorManager errors{};
  jpeg_progress_mgr progress{};
  bool created = false;
};

bool ReadHeaderGuarded(JpegSession& session, const std::uint8_t* data, std::size_t size) {
  if (setjmp(session.errors.jump)) return false;
  session.created = true;  // destroying a zeroed, half-made decompressor is safe
  jpeg_create_decompress(&session.cinfo);
  session.cinfo.mem->max_memory_to_use = kJpegWorkingMemoryCap;
  session.cinfo.progress = &session.progress;
  jpeg_mem_src(&session.cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&session.cinfo, TRUE);
  return true;
}

bool StartGuarded(JpegSession& session, J_COLOR_SPACE outputSpace) {
  if (setjmp(session.errors.jump)) return false;
  session.cinfo.out_color_space = outputSpace;
  jpeg_start_decompress(&session.cinfo);
  return true;
}

// Fills every row `rows` points to.
bool ReadRowsGuarded(JpegSession& session, JSAMPROW* rows, JDIMENSION count) {
  if (setjmp(session.errors.jump)) return false;
  JDIMENSION done = 0;
  while (done < count) {
    const JDIMENSION read = jpeg_read_scanlines(&session.cinfo, rows + done, count - done);
    if (read == 0) return false;
    done += read;
  }
  return true;
}

// libjpeg-turbo's BGRA order is exactly 0xAARRGGBB in a little-endian
// uint32, so those rows are decoded straight into the caller's memory.
J_COLOR_SPACE OutputSpace(JpegPixelLayout layout) {
  return layout == JpegPixelLayout::Bgra ? JCS_EXT_BGRA : JCS_EXT_RGB;
}

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

// Adobe writes CMYK inverted (0 = full ink); other writers store plain ink.
Rgb CmykToRgb(const JSAMPLE* cmyk, bool inverted) {
  auto channel = [&](int i) -> std::uint8_t {
    const unsigned ink = inverted ? cmyk[i] : kFullIntensity - cmyk[i];
    const unsigned black = inverted ? cmyk[3] : kFullIntensity - cmyk[3];
    return static_cast<std::uint8_t>((ink * black + kFullIntensity / 2) / kFullIntensity);
  };
  return {channel(0), channel(1), channel(2)};
}

std::uint8_t* PutPixel(Rgb rgb, JpegPixelLayout layout, std::uint8_t* out) {
  if (layout == JpegPixelLayout::Rgb) {
    out[0] = rgb.red;
    out[1] = rgb.green;
    out[2] = rgb.blue;
    return out + kRgbBytes;
  }
  const std::uint32_t pixel = OpaqueRgb(rgb.red, rgb.green, rgb.blue);
  static_assert(sizeof pixel == kBgraBytes);
  std::memcpy(out, &pixel, kBgraBytes);
  return out + kBgraBytes;
}

bool IsInkColourSpace(J_COLOR_SPACE space) { return space == JCS_CMYK || space == JCS_YCCK; }

// Reads a band of rows of the layout libjpeg writes itself.
bool ReadBand(JpegSession& session, std::vector<JSAMPROW>& rows, JpegBand band, std::size_t rowBytes) {
  rows.resize(static_cast<std::size_t>(band.rows));
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = band.data + y * rowBytes;
  return ReadRowsGuarded(session, rows.data(), static_cast<JDIMENSION>(band.rows));
}

// CMYK rows come one at a time through a row of their own and are turned
// into colours on the way to the band.
bool ReadInkBand(JpegSession& session, std::vector<JSAMPLE>& inkRow, JpegBand band, std::size_t rowBytes,
                 JpegPixelLayout layout) {
  const jpeg_decompress_struct& cinfo = session.cinfo;
  const bool inverted = cinfo.saw_Adobe_marker;
  for (int y = 0; y < band.rows; ++y) {
    JSAMPROW row = inkRow.data();
    if (!ReadRowsGuarded(session, &row, 1)) return false;
    std::uint8_t* out = band.data + static_cast<std::size_t>(y) * rowBytes;
    for (JDIMENSION x = 0; x < cinfo.output_width; ++x) {
      out = PutPixel(CmykToRgb(inkRow.data() + std::size_t{x} * kCmykComponents, inverted), layout, out);
    }
  }
  return true;
}

bool PassBands(JpegSession& session, JpegPixelLayout layout, bool ink, JpegRowSink& sink) {
  const jpeg_decompress_struct& cinfo = session.cinfo;
  const int height = static_cast<int>(cinfo.output_height);
  const std::size_t rowBytes = std::size_t{cinfo.output_width} * JpegBytesPerPixel(layout);
  std::vector<JSAMPROW> rows;
  std::vector<JSAMPLE> inkRow(ink ? std::size_t{cinfo.output_width} * kCmykComponents : 0);
  for (int first = 0; first < height;) {
    const JpegBand band = sink.LendBand(first, height - first);
    if (band.data == nullptr || band.rows <= 0 || band.rows > height - first) return false;
    const bool read = ink ? ReadInkBand(session, inkRow, band, rowBytes, layout)
                          : ReadBand(session, rows, band, rowBytes);
    if (!read || !sink.TakeBand(first, band.rows)) return false;
    first += band.rows;
  }
  return true;
}

// Lends the picture's own rows, all at once.
class PictureRows final : public JpegRowSink {
 public:
  explicit PictureRows(std::size_t maxPixelBytes) : maxPixelBytes_(maxPixelBytes) {}

  bool Begin(int width, int height) override {
    picture_ = MakePicture(PictureKind::Jpeg, width, height, kOpaqueBlack, maxPixelBytes_);
    return picture_.has_value();
  }
  JpegBand LendBand(int firstRow, int rowsLeft) override {
    std::uint32_t* first = picture_->pixels.data() + static_cast<std::size_t>(firstRow) * picture_->width;
    return {reinterpret_cast<std::uint8_t*>(first), rowsLeft};
  }
  bool TakeBand(int, int) override { return true; }

  std::optional<DecodedPicture> Take() { return std::move(picture_); }

 private:
  std::size_t maxPixelBytes_;
  std::optional<DecodedPicture> picture_;
};

}  // namespace

std::size_t JpegBytesPerPixel(JpegPixelLayout layout) {
  return layout == JpegPixelLayout::Bgra ? kBgraBytes : kRgbBytes;
}

bool DecodeJpegRows(std::span<const std::uint8_t> bytes, std::size_t maxPixelBytes, JpegPixelLayout layout,
                    JpegRowSink& sink) {
  JpegSession session;
  if (!ReadHeaderGuarded(session, bytes.data(), bytes.size())) return false;
  jpeg_decompress_struct& cinfo = session.cinfo;
  if (!IsAllowedPictureSize(cinfo.image_width, cinfo.image_height) ||
      !FitsPixelBytes(cinfo.image_width, cinfo.image_height, maxPixelBytes)) {
    return false;
  }
  const bool ink = IsInkColourSpace(cinfo.jpeg_color_space);
  // libjpeg turns YCCK into CMYK itself; everything else comes out in the
  // layout asked for.
  if (!StartGuarded(session, ink ? JCS_CMYK : OutputSpace(layout))) return false;
  if (ink && cinfo.output_components != kCmykComponents) return false;
  // No scaling is asked for, so this is the size checked above.
  if (cinfo.output_width != cinfo.image_width || cinfo.output_height != cinfo.image_height) return false;
  if (!sink.Begin(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height))) return false;
  return PassBands(session, layout, ink, sink);
}

std::optional<DecodedPicture> DecodeJpeg(std::span<const std::uint8_t> bytes, std::size_t maxPixelBytes) {
  PictureRows rows(maxPixelBytes);
  if (!DecodeJpegRows(bytes, maxPixelBytes, JpegPixelLayout::Bgra, rows)) return std::nullopt;
  return rows.Take();
}

}  // namespace chatmock::pictures
