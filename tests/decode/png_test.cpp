// PNG decoding: every colour type and bit depth, interlaced or not, with and
// without tRNS, checked pixel by pixel against the samples the file was
// written from and against libpng's own simplified reading; damaged and
// oversized files give no picture.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "pictures/decode/decode.h"
#include "pictures/decode/picture_size.h"
#include "tests/decode/png_fixture_writer.h"

namespace chatmock::pictures {
namespace {

using testing_support::PngPlan;
using testing_support::WritePng;
using Bytes = std::vector<std::uint8_t>;

constexpr int kWidth = 13;   // odd sizes leave every Adam7 pass uneven and
constexpr int kHeight = 11;  // rows that end inside a byte below 8 bits

std::uint16_t MaxSample(int bitDepth) { return static_cast<std::uint16_t>((1u << bitDepth) - 1); }

// Spreads over the whole range, the extremes included, differently per channel.
std::uint16_t SampleAt(int x, int y, int channel, int bitDepth) {
  const std::uint32_t spread = static_cast<std::uint32_t>(x * 7919 + y * 104729 + channel * 15485863) * 2654435761u;
  if ((x + y + channel) % 5 == 0) return (x + channel) % 2 == 0 ? 0 : MaxSample(bitDepth);
  return static_cast<std::uint16_t>((spread >> 8) & MaxSample(bitDepth));
}

// What a sample of the given depth is at 8 bits: low depths are scaled up
// exactly, 16 bits are rounded.
std::uint32_t To8Bits(std::uint32_t sample, int bitDepth) {
  if (bitDepth == 16) return (sample * 255 + 32767) / 65535;
  return sample * 255 / MaxSample(bitDepth);
}

struct ColourCase {
  std::string name;
  int colourType;
  int bitDepth;
  bool interlaced;
  bool withTrns;
};

PngPlan PlanFor(const ColourCase& c) {
  PngPlan plan{kWidth, kHeight, c.colourType, c.bitDepth, c.interlaced, {}, {}, {}, {}};
  const int channels = testing_support::ChannelsOf(c.colourType);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      for (int ch = 0; ch < channels; ++ch) plan.samples.push_back(SampleAt(x, y, ch, c.bitDepth));
    }
  }
  if (c.colourType == PNG_COLOR_TYPE_PALETTE) {
    const int entries = 1 << c.bitDepth;
    for (int i = 0; i < entries; ++i) {
      plan.palette.push_back({static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(255 - i),
                              static_cast<std::uint8_t>(i * 91 + 5)});
    }
    // Fewer alpha entries than colours: the rest are opaque.
    if (c.withTrns) {
      for (int i = 0; i < (entries + 1) / 2; ++i) plan.paletteAlpha.push_back(static_cast<std::uint8_t>(i * 53));
    }
  } else if (c.withTrns) {
    plan.clearColour = {SampleAt(1, 0, 0, c.bitDepth), SampleAt(1, 0, 1, c.bitDepth), SampleAt(1, 0, 2, c.bitDepth)};
  }
  return plan;
}

// The pixels the plan stands for, worked out from the samples alone.
std::vector<std::uint32_t> ExpectedPixels(const PngPlan& plan) {
  const int channels = testing_support::ChannelsOf(plan.colourType);
  const bool colour = (plan.colourType & PNG_COLOR_MASK_COLOR) != 0;
  const bool alpha = (plan.colourType & PNG_COLOR_MASK_ALPHA) != 0;
  std::vector<std::uint32_t> pixels;
  for (std::size_t at = 0; at < plan.samples.size(); at += channels) {
    const std::uint16_t* s = plan.samples.data() + at;
    if (plan.colourType == PNG_COLOR_TYPE_PALETTE) {
      const auto& entry = plan.palette[s[0]];
      const std::uint32_t a = s[0] < plan.paletteAlpha.size() ? plan.paletteAlpha[s[0]] : 0xFF;
      pixels.push_back(a << 24 | std::uint32_t{entry[0]} << 16 | std::uint32_t{entry[1]} << 8 | entry[2]);
      continue;
    }
    const std::uint32_t r = To8Bits(s[0], plan.bitDepth);
    const std::uint32_t g = To8Bits(colour ? s[1] : s[0], plan.bitDepth);
    const std::uint32_t b = To8Bits(colour ? s[2] : s[0], plan.bitDepth);
    std::uint32_t a = alpha ? To8Bits(s[channels - 1], plan.bitDepth) : 0xFF;
    if (plan.clearColour) {
      const auto& clear = *plan.clearColour;
      const bool isClear = colour ? (s[0] == clear[0] && s[1] == clear[1] && s[2] == clear[2]) : s[0] == clear[0];
      if (isClear) a = 0;
    }
    pixels.push_back(a << 24 | r << 16 | g << 8 | b);
  }
  return pixels;
}

// libpng's simplified reading, into B, G, R, A bytes, that is 0xAARRGGBB.
std::vector<std::uint32_t> ReadBySimplifiedApi(const Bytes& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return {};
  image.format = PNG_FORMAT_BGRA;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  return pixels;
}

std::vector<ColourCase> AllColourCases() {
  struct TypeDepths {
    const char* name;
    int colourType;
    std::vector<int> depths;
    bool trnsAllowed;
  };
  const std::vector<TypeDepths> types = {
      {"Grey", PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}, true},
      {"Rgb", PNG_COLOR_TYPE_RGB, {8, 16}, true},
      {"Palette", PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}, true},
      {"GreyAlpha", PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}, false},
      {"Rgba", PNG_COLOR_TYPE_RGB_ALPHA, {8, 16}, false},
  };
  std::vector<ColourCase> cases;
  for (const TypeDepths& type : types) {
    for (int depth : type.depths) {
      for (bool interlaced : {false, true}) {
        for (bool trns : {false, true}) {
          if (trns && !type.trnsAllowed) continue;
          const std::string name = std::string(type.name) + std::to_string(depth) + (interlaced ? "Adam7" : "") +
                                   (trns ? "Trns" : "");
          cases.push_back({name, type.colourType, depth, interlaced, trns});
        }
      }
    }
  }
  return cases;
}

class PngColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(PngColourTest, PixelsAreTheSamplesAt8BitsWithAlpha) {
  const PngPlan plan = PlanFor(GetParam());
  const Bytes file = WritePng(plan);
  const std::optional<DecodedPicture> picture = DecodePicture(file);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->kind, PictureKind::Png);
  EXPECT_EQ(picture->width, kWidth);
  EXPECT_EQ(picture->height, kHeight);
  const std::vector<std::uint32_t> expected = ExpectedPixels(plan);
  ASSERT_EQ(picture->pixels.size(), expected.size());
  int wrong = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (picture->pixels[i] != expected[i] && ++wrong <= 3) {
      ADD_FAILURE() << "pixel " << i % kWidth << "," << i / kWidth << ": " << std::hex << picture->pixels[i]
                    << " instead of " << expected[i];
    }
  }
  EXPECT_EQ(wrong, 0);
  bool clearAnywhere = false;
  for (std::uint32_t pixel : expected) clearAnywhere |= (pixel >> 24) != 0xFF;
  EXPECT_EQ(picture->hasMask, clearAnywhere);
}

INSTANTIATE_TEST_SUITE_P(ColourTypes, PngColourTest, ::testing::ValuesIn(AllColourCases()),
                         [](const auto& info) { return info.param.name; });

// libpng's own reader agrees. It takes 16-bit samples without a gamma chunk
// as linear light and converts them to sRGB, while the box shows stored
// values as they are (as every other format's); those depths are checked
// against the samples above only.
class PngReferenceTest : public ::testing::TestWithParam<ColourCase> {};

std::vector<ColourCase> CasesBelow16Bits() {
  std::vector<ColourCase> cases;
  for (const ColourCase& c : AllColourCases()) {
    if (c.bitDepth < 16) cases.push_back(c);
  }
  return cases;
}

TEST_P(PngReferenceTest, AgreesWithLibpngsOwnReading) {
  const Bytes file = WritePng(PlanFor(GetParam()));
  const std::vector<std::uint32_t> reference = ReadBySimplifiedApi(file);
  ASSERT_FALSE(reference.empty());
  const std::optional<DecodedPicture> picture = DecodePicture(file);
  ASSERT_TRUE(picture.has_value());
  ASSERT_EQ(picture->pixels.size(), reference.size());
  int wrong = 0;
  for (std::size_t i = 0; i < reference.size(); ++i) {
    const std::uint32_t ours = picture->pixels[i];
    const std::uint32_t theirs = reference[i];
    // A clear pixel's colour is of no account to the reference.
    if ((theirs >> 24) == 0 && (ours >> 24) == 0) continue;
    for (int shift = 0; shift < 32; shift += 8) {
      const int difference = static_cast<int>((ours >> shift) & 0xFF) - static_cast<int>((theirs >> shift) & 0xFF);
      if (difference != 0) {
        if (++wrong <= 3) ADD_FAILURE() << "pixel " << i << ": " << std::hex << ours << " vs " << theirs;
        break;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(ColourTypes, PngReferenceTest, ::testing::ValuesIn(CasesBelow16Bits()),
                         [](const auto& info) { return info.param.name; });

Bytes SmallRgbPng(int width = kWidth, int height = kHeight) {
  PngPlan plan{width, height, PNG_COLOR_TYPE_RGB, 8, false, {}, {}, {}, {}};
  for (int i = 0; i < width * height * 3; ++i) plan.samples.push_back(static_cast<std::uint16_t>(i * 7 & 0xFF));
  return WritePng(plan);
}

constexpr std::size_t kIhdrWidthAt = 16;
constexpr std::size_t kIhdrHeightAt = 20;
constexpr std::size_t kIhdrStart = 8;

TEST(PngLimitTest, AnOpaquePictureHasNoMask) {
  const std::optional<DecodedPicture> picture = DecodePicture(SmallRgbPng());
  ASSERT_TRUE(picture.has_value());
  EXPECT_FALSE(picture->hasMask);
  for (std::uint32_t pixel : picture->pixels) ASSERT_EQ(pixel >> 24, 0xFFu);
}

TEST(PngLimitTest, PixelBytesBoundIsExact) {
  const Bytes file = SmallRgbPng(20, 10);
  EXPECT_TRUE(DecodePicture(file, 20 * 10 * kBytesPerPixel).has_value());
  EXPECT_FALSE(DecodePicture(file, 20 * 10 * kBytesPerPixel - 1).has_value());
}

struct SizeCase {
  std::string name;
  std::uint32_t width;
  std::uint32_t height;
};

class PngDeclaredSizeTest : public ::testing::TestWithParam<SizeCase> {};

// The header is rewritten with a valid CRC, so only the size refuses it, and
// before any pixel memory is taken (the sanitized build would notice
// gigabytes).
TEST_P(PngDeclaredSizeTest, SizeOutsideTheCapsIsNoPicture) {
  Bytes file = SmallRgbPng();
  testing_support::PutBigEndian32(file, kIhdrWidthAt, GetParam().width);
  testing_support::PutBigEndian32(file, kIhdrHeightAt, GetParam().height);
  testing_support::FixChunkCrc(file, kIhdrStart);
  EXPECT_FALSE(DecodePicture(file).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PngDeclaredSizeTest,
    ::testing::Values(SizeCase{"ZeroWidth", 0, 11}, SizeCase{"ZeroHeight", 13, 0},
                      SizeCase{"WiderThanTheCap", kMaxPictureSide + 1, 1},
                      SizeCase{"TallerThanTheCap", 1, kMaxPictureSide + 1},
                      SizeCase{"MorePixelsThanTheCap", kMaxPictureSide, kMaxPictureSide},
                      SizeCase{"Huge", 0x7FFFFFFF, 0x7FFFFFFF}, SizeCase{"TopBitSet", 0x80000000u, 11}),
    [](const auto& info) { return info.param.name; });

// A header that promises more rows than the data holds.
TEST(PngDamageTest, FewerRowsThanDeclaredIsNoPicture) {
  Bytes file = SmallRgbPng();
  testing_support::PutBigEndian32(file, kIhdrHeightAt, kHeight * 4);
  testing_support::FixChunkCrc(file, kIhdrStart);
  EXPECT_FALSE(DecodePicture(file).has_value());
}

TEST(PngDamageTest, EveryTruncationIsNoPicture) {
  const Bytes file = SmallRgbPng();
  for (std::size_t length = 0; length < file.size(); ++length) {
    const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_FALSE(DecodePicture(cut).has_value()) << "cut at " << length;
  }
  EXPECT_TRUE(DecodePicture(file).has_value());
}

TEST(PngDamageTest, BadCrcOfACriticalChunkIsNoPicture) {
  for (const char* chunk : {"IHDR", "IDAT", "IEND"}) {
    Bytes file = SmallRgbPng();
    const std::optional<std::size_t> at = testing_support::FindChunk(file, chunk);
    ASSERT_TRUE(at.has_value()) << chunk;
    const std::uint32_t length = static_cast<std::uint32_t>(file[*at + 2]) << 8 | file[*at + 3];
    file[*at + 8 + length] ^= 0x01;  // first CRC byte
    EXPECT_FALSE(DecodePicture(file).has_value()) << chunk;
  }
}

TEST(PngDamageTest, CorruptCompressedDataIsNoPicture) {
  Bytes file = SmallRgbPng();
  const std::optional<std::size_t> at = testing_support::FindChunk(file, "IDAT");
  ASSERT_TRUE(at.has_value());
  for (std::size_t i = *at + 8 + 2; i < *at + 8 + 12; ++i) file[i] = 0xFF;
  testing_support::FixChunkCrc(file, *at);
  EXPECT_FALSE(DecodePicture(file).has_value());
}

// A chunk length running past the end of the data.
TEST(PngDamageTest, ChunkLengthPastTheEndIsNoPicture) {
  Bytes file = SmallRgbPng();
  const std::optional<std::size_t> at = testing_support::FindChunk(file, "IDAT");
  ASSERT_TRUE(at.has_value());
  testing_support::PutBigEndian32(file, *at, 0x7FFFFFF0u);
  EXPECT_FALSE(DecodePicture(file).has_value());
}

TEST(PngDamageTest, SignatureAloneIsNoPicture) {
  const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_EQ(DetectPictureKind(signature), PictureKind::Png);
  EXPECT_FALSE(DecodePicture(signature).has_value());
}

// Flipping bytes all over a good file: a picture of the declared size or
// none, never a crash or a read outside the data.
TEST(PngDamageTest, FlippedBytesGiveASanePictureOrNone) {
  PngPlan plan = PlanFor({"", PNG_COLOR_TYPE_PALETTE, 4, true, true});
  const Bytes file = WritePng(plan);
  for (std::size_t i = 8; i < file.size(); ++i) {
    Bytes damaged = file;
    damaged[i] ^= static_cast<std::uint8_t>(0x5A + i);
    const std::optional<DecodedPicture> picture = DecodePicture(damaged);
    if (picture) {
      ASSERT_EQ(picture->pixels.size(), static_cast<std::size_t>(picture->width) * picture->height);
    }
  }
}

}  // namespace
}  // namespace chatmock::pictures
