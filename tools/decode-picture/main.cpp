// decode-picture [--frame K] INPUT OUTPUT.ppm
//
// Decodes INPUT the way a picture box would and writes what it shows as a
// PPM. Prints "KIND WIDTHxHEIGHT". Exit 1: the bytes are no picture; exit
// 2: usage or file error. On either, a file OUTPUT.ppm that was there
// before is left as it was.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "pictures/decode/decode.h"
#include "pictures/decode/gif_animation.h"
#include "pictures/decode/jpeg_rows.h"
#include "tools/decode-picture/ppm_file.h"
#include "tools/decode-picture/staged_output.h"

namespace {

using namespace chatmock;

constexpr int kExitNoPicture = 1;
constexpr int kExitUsage = 2;

struct Arguments {
  std::optional<long> frame;
  std::string input;
  std::string output;
};

std::optional<long> ParseFrame(const std::string& text) {
  long value = 0;
  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || rest != end || value < 0) return std::nullopt;
  return value;
}

std::optional<Arguments> ParseArguments(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  Arguments arguments;
  if (words.size() == 4 && words[0] == "--frame") {
    arguments.frame = ParseFrame(words[1]);
    if (!arguments.frame) return std::nullopt;
    words.erase(words.begin(), words.begin() + 2);
  }
  if (words.size() != 2) return std::nullopt;
  arguments.input = words[0];
  arguments.output = words[1];
  return arguments;
}

constexpr std::size_t kReadChunk = 64 * 1024;

// Appends whatever is left in `in` until its end: a pipe or a file still
// growing has no size to ask for.
void ReadRest(std::ifstream& in, std::vector<std::uint8_t>& bytes) {
  while (in) {
    const std::size_t had = bytes.size();
    bytes.resize(had + kReadChunk);
    in.read(reinterpret_cast<char*>(bytes.data() + had), static_cast<std::streamsize>(kReadChunk));
    bytes.resize(had + static_cast<std::size_t>(in.gcount()));
  }
}

// The file's size, or nothing when it has none to tell (a pipe).
std::optional<std::uintmax_t> SizeOf(std::ifstream& in) {
  const std::streamoff size = in.seekg(0, std::ios::end) ? std::streamoff(in.tellg()) : -1;
  if (!in.seekg(0, std::ios::beg) || size < 0) {
    in.clear();
    return std::nullopt;
  }
  return static_cast<std::uintmax_t>(size);
}

// One read of the file's known size; whatever else is there after it (a
// file still growing, or a pipe) is read in chunks.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path) {
  // A directory opens as a stream on some systems and tells an absurd size.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  if (const std::optional<std::uintmax_t> size = SizeOf(in); size && *size > 0) {
    // More than the address space holds: a 32-bit build meeting a huge file.
    if (*size > bytes.max_size()) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(*size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(*size));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
  }
  if (in && in.peek() != std::ifstream::traits_type::eof()) ReadRest(in, bytes);
  if (in.bad()) return std::nullopt;
  return bytes;
}

void PrintKind(pictures::PictureKind kind, int width, int height) {
  std::printf("%s %dx%d\n", pictures::PictureKindName(kind), width, height);
}

int CannotWrite(const Arguments& arguments) {
  std::fprintf(stderr, "decode-picture: cannot write %s\n", arguments.output.c_str());
  return kExitUsage;
}

// Prints what the picture is and writes it; the pixels are written from
// where the decoder left them.
int Report(const Arguments& arguments, pictures::PictureKind kind, int width, int height,
           std::span<const std::uint32_t> pixels) {
  PrintKind(kind, width, height);
  tools::StagedOutput output(arguments.output);
  const std::optional<std::string> path = output.Begin();
  if (!path || !tools::WritePpmOnWhite(*path, width, height, pixels) || !output.Commit()) {
    return CannotWrite(arguments);
  }
  return 0;
}

int NoPicture() {
  std::printf("no picture\n");
  return kExitNoPicture;
}

// A frame number past the last image wraps around, as the animation does.
int ShowGifFrame(const Arguments& arguments, std::span<const std::uint8_t> bytes, long frame) {
  std::optional<pictures::GifAnimation> animation = pictures::GifAnimation::Parse(bytes);
  if (!animation) return NoPicture();
  for (long i = 0; i <= frame; ++i) animation->Advance();
  return Report(arguments, pictures::PictureKind::Gif, animation->Width(), animation->Height(),
                animation->Canvas());
}

// Writes a JPEG's rows to the PPM band by band as they are decoded, so
// the whole picture is never held. A JPEG is opaque, so its red, green and
// blue bytes are the PPM's as they come. A failed write does not stop the
// decoding: whether the bytes are a picture is told first, as when the
// picture is decoded whole.
class JpegToPpm final : public pictures::JpegRowSink {
 public:
  explicit JpegToPpm(const std::string& output) : output_(output) {}

  bool Begin(int width, int height) override {
    width_ = width;
    height_ = height;
    rowBytes_ = static_cast<std::size_t>(width) * tools::kPpmBytesPerPixel;
    rowsPerBand_ = static_cast<int>(std::clamp<std::size_t>(tools::kPpmBlockBytes / rowBytes_, 1,
                                                            static_cast<std::size_t>(height)));
    band_.resize(static_cast<std::size_t>(rowsPerBand_) * rowBytes_);
    const std::optional<std::string> path = output_.Begin();
    writing_ = path && ppm_.Open(*path, width, height);
    return true;
  }
  pictures::JpegBand LendBand(int, int rowsLeft) override {
    return {band_.data(), std::min(rowsPerBand_, rowsLeft)};
  }
  bool TakeBand(int, int rows) override {
    writing_ = writing_ && ppm_.WriteRgb({band_.data(), static_cast<std::size_t>(rows) * rowBytes_});
    return true;
  }

  // Whether every byte reached the file and the file took the output's name.
  bool Finish() { return writing_ && ppm_.Close() && output_.Commit(); }
  // A picture that fails partway leaves no half-written file behind, and
  // an earlier output as it was.
  void Discard() { ppm_.Close(); }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  tools::StagedOutput output_;
  tools::PpmFile ppm_;
  std::vector<std::uint8_t> band_;
  std::size_t rowBytes_ = 0;
  int rowsPerBand_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool writing_ = false;
};

int ShowJpeg(const Arguments& arguments, std::span<const std::uint8_t> bytes) {
  JpegToPpm ppm(arguments.output);
  if (!pictures::DecodeJpegRows(bytes, pictures::kNoPixelByteLimit, pictures::JpegPixelLayout::Rgb, ppm)) {
    ppm.Discard();
    return NoPicture();
  }
  PrintKind(pictures::PictureKind::Jpeg, ppm.Width(), ppm.Height());
  if (!ppm.Finish()) return CannotWrite(arguments);
  return 0;
}

int Show(const Arguments& arguments, std::span<const std::uint8_t> bytes) {
  const std::optional<pictures::PictureKind> kind = pictures::DetectPictureKind(bytes);
  if (arguments.frame && kind == pictures::PictureKind::Gif) {
    return ShowGifFrame(arguments, bytes, *arguments.frame);
  }
  if (kind == pictures::PictureKind::Jpeg) return ShowJpeg(arguments, bytes);
  const std::optional<pictures::DecodedPicture> picture = pictures::DecodePicture(bytes);
  if (!picture) return NoPicture();
  return Report(arguments, picture->kind, picture->width, picture->height, picture->pixels);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Arguments> arguments = ParseArguments(argc, argv);
  if (!arguments) {
    std::fprintf(stderr, "usage: decode-picture [--frame K] INPUT OUTPUT.ppm\n");
    return kExitUsage;
  }
  try {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFile(arguments->input);
    if (!bytes) {
      std::fprintf(stderr, "decode-picture: cannot read %s\n", arguments->input.c_str());
      return kExitUsage;
    }
    return Show(*arguments, *bytes);
  } catch (const std::bad_alloc&) {
    // A file too large to hold, on a small address space.
    std::fprintf(stderr, "decode-picture: out of memory for %s\n", arguments->input.c_str());
    return kExitUsage;
  }
}
