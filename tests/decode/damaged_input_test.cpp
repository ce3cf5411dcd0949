// Bytes from a server can be cut off or garbled anywhere. Whatever they are,
// decoding must return (a picture or none) without reading out of bounds;
// the sanitized build of these tests checks the "without".
#include <gtest/gtest.h>

#include <string>

#include "pictures/decode/decode.h"
#include "pictures/decode/gif_animation.h"
#include "tests/decode/fixture_files.h"
#include "tests/decode/writers/bmp_writer.h"
#include "tests/decode/writers/gif_writer.h"
#include "tests/decode/writers/icon_writer.h"
#include "tests/decode/writers/pcx_writer.h"

namespace chatmock::pictures {
namespace {

using testing_support::Bytes;

// A decoder may refuse the bytes, but a picture it does return must have positive sides and
// exactly width times height pixels, the product taken in size_t so large sides cannot overflow
// int; without a mask every pixel must also have alpha 0xFF.
void ExpectSaneOrNone(std::span<const std::uint8_t> bytes) {
  const std::optional<DecodedPicture> picture = DecodePicture(bytes);
  if (!picture) return;
  ASSERT_GT(picture->width, 0);
  ASSERT_GT(picture->height, 0);
  ASSERT_EQ(picture->pixels.size(), static_cast<std::size_t>(picture->width) * picture->height);
  if (!picture->hasMask) {
    for (std::uint32_t pixel : picture->pixels) ASSERT_EQ(pixel >> 24, 0xFFu);
  }
}

// GifAnimation::Parse gets the bytes whatever their kind, so every damaged sample also tests the
// animation parser. Six steps are twice the three frames SmallAnimation writes; each step must
// report a positive value and leave a canvas of exactly Width() times Height() pixels.
void ExpectAnimationSaneOrNone(std::span<const std::uint8_t> bytes) {
  std::optional<GifAnimation> animation = GifAnimation::Parse(bytes);
  if (!animation) return;
  const std::size_t pixels = static_cast<std::size_t>(animation->Width()) * animation->Height();
  for (int i = 0; i < 6; ++i) {
    ASSERT_GT(animation->Advance(), 0);
    ASSERT_EQ(animation->Canvas().size(), pixels);
  }
}

// A 5 by 3 BMP of the given depth. At 8 bits or fewer the palette gets 1 << bits entries (16 for 4
// bits), all one colour; the pixel callback x * 77 + y varies along both sides.
Bytes SmallBmp(int bits) {
  testing_support::BmpPlan plan;
  plan.dib.width = 5;
  plan.dib.height = 3;
  plan.dib.bits = bits;
  if (bits <= 8) plan.dib.palette.assign(std::size_t{1} << bits, 0x123456);
  plan.dib.pixel = [](int x, int y) { return static_cast<std::uint32_t>(x * 77 + y); };
  return testing_support::MakeBmp(plan);
}

// Three directory entries, the middle one with other width and colour bytes, so the decoder has
// more than one entry to choose from. Each image is a 4-bit DIB declared 8 rows high, followed by
// 4 by 4 mask rows with only column 1 set.
Bytes SmallIcon() {
  testing_support::DibPlan dib;
  dib.width = 4;
  dib.height = 8;
  dib.bits = 4;
  dib.palette.assign(16, 0x00FF00);
  dib.pixel = [](int x, int y) { return static_cast<std::uint32_t>(x + y); };
  testing_support::IconEntryPlan small{16, 16, 0, testing_support::MakeDib(dib, 4)};
  testing_support::PutBytes(small.image, testing_support::MakeMaskRows(4, 4, [](int x, int) { return x == 1; }));
  testing_support::IconEntryPlan other = small;
  other.widthByte = 32;
  other.colourByte = 16;
  return testing_support::MakeIconFile(1, {small, other, small});
}

// A 6 by 5 canvas with three 4 by 3 frames, each one pixel further down and right. Only the second
// is interlaced and only the third has a local two-colour table, so damage can land in each of
// these paths.
Bytes SmallAnimation() {
  testing_support::GifPlan plan{6, 5, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, {}};
  for (int i = 0; i < 3; ++i) {
    testing_support::GifFramePlan frame;
    frame.left = i;
    frame.top = i;
    frame.width = 4;
    frame.height = 3;
    frame.interlaced = i == 1;
    frame.indices.assign(12, static_cast<std::uint8_t>(i + 1));
    frame.control = testing_support::GifControl{i, i + 1, 0};
    if (i == 2) frame.localTable = {0xFFFFFF, 0x101010};
    plan.frames.push_back(frame);
  }
  return testing_support::MakeGif(plan);
}

// The same 8-byte row three times. With palette false no palette is attached, which is the
// Pcx8Grey sample.
Bytes SmallPcx(bool palette) {
  testing_support::PcxPlan plan;
  plan.xMax = 6;
  plan.yMax = 2;
  plan.bytesPerLine = 8;
  plan.rows.assign(3, Bytes{1, 2, 2, 2, 200, 255, 7, 0});
  if (palette) plan.palette = std::vector<std::uint32_t>(256, 0xABCDEF);
  return testing_support::MakePcx(plan);
}

struct Sample {
  std::string name;
  std::function<Bytes()> bytes;
};

// Built once on first use. Each entry holds a generator rather than bytes, so every test makes a
// fresh copy to damage.
const std::vector<Sample>& Samples() {
  static const std::vector<Sample> samples = {
      {"Bmp1", [] { return SmallBmp(1); }},
      {"Bmp4", [] { return SmallBmp(4); }},
      {"Bmp8", [] { return SmallBmp(8); }},
      {"Bmp24", [] { return SmallBmp(24); }},
      {"Bmp32", [] { return SmallBmp(32); }},
      {"Icon", SmallIcon},
      {"Gif", SmallAnimation},
      {"Pcx8", [] { return SmallPcx(true); }},
      {"Pcx8Grey", [] { return SmallPcx(false); }},
      {"Jpeg", [] { return testing_support::ReadFixture("photo.jpg"); }},
      {"JpegCmyk", [] { return testing_support::ReadFixture("cmyk.jpg"); }},
      {"JpegProgressive", [] { return testing_support::ReadFixture("progressive.jpg"); }},
      {"GifInterlaced", [] { return testing_support::ReadFixture("pattern-interlaced.gif"); }},
  };
  return samples;
}

class DamagedInputTest : public ::testing::TestWithParam<Sample> {};

// The undamaged sample must decode, so a refusal in the other tests comes from the damage and not
// from the sample.
TEST_P(DamagedInputTest, TheWholeFileDecodes) {
  ASSERT_TRUE(DecodePicture(GetParam().bytes()).has_value());
}

// Lengths run from 0 to size - 1, so every prefix, the empty one included, is shorter than the
// whole file.
TEST_P(DamagedInputTest, EveryPrefixGivesNoPictureOrASaneOne) {
  const Bytes bytes = GetParam().bytes();
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    const std::span<const std::uint8_t> prefix(bytes.data(), length);
    // A copy of exactly that length, so the sanitizer sees any read past it.
    const Bytes exact(prefix.begin(), prefix.end());
    ExpectSaneOrNone(exact);
    ExpectAnimationSaneOrNone(exact);
  }
}

// Every byte in turn set to a few telling values (0, 0xFF, and one off).
TEST_P(DamagedInputTest, EveryGarbledByteGivesNoPictureOrASaneOne) {
  const Bytes original = GetParam().bytes();
  // Files over 2000 bytes are sampled; for 5000 bytes the step is 5000 / 2000 + 1 = 3, which
  // garbles 1667 positions.
  const std::size_t step = original.size() > 2000 ? original.size() / 2000 + 1 : 1;
  for (std::size_t at = 0; at < original.size(); at += step) {
    // For a byte of 0xFF the third value wraps to 0 and repeats the first.
    for (std::uint8_t value : {std::uint8_t{0}, std::uint8_t{0xFF}, static_cast<std::uint8_t>(original[at] + 1)}) {
      SCOPED_TRACE(std::to_string(at) + "=" + std::to_string(value));
      // Each value starts from a fresh copy, so only one byte differs from the original.
      Bytes garbled = original;
      garbled[at] = value;
      ExpectSaneOrNone(garbled);
      ExpectAnimationSaneOrNone(garbled);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, DamagedInputTest, ::testing::ValuesIn(Samples()),
                         [](const auto& info) { return info.param.name; });

// Lengths go up in steps of 7 and stop before size - 2, so every prefix loses at least the last
// three bytes, including the closing two-byte marker, and must give no picture.
TEST(DamagedJpegTest, TruncatedJpegsAreNoPicture) {
  for (const char* name : {"photo.jpg", "grey.jpg", "cmyk.jpg", "progressive.jpg"}) {
    SCOPED_TRACE(name);
    const Bytes bytes = testing_support::ReadFixture(name);
    // Past the headers, a cut anywhere before the end of the scans loses pixels.
    for (std::size_t length = 0; length + 2 < bytes.size(); length += 7) {
      const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
      ASSERT_FALSE(DecodePicture(prefix).has_value()) << length;
    }
  }
}

}  // namespace
}  // namespace chatmock::pictures
