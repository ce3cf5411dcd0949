/*
 * Checks DecodePicture on icon and cursor files built by MakeIconFile from directory entries, each
 * a DIB made by MakeDib followed by AND-mask rows from MakeMaskRows. Tests cover which entry is
 * shown, indexed depths under the mask, 32-bit entries with and without their own alpha, and
 * broken files that must give no picture. The expected pixels are computed again from the same
 * colour and mask functions the entries were built from.
 */
#include <gtest/gtest.h>

#include <string>

#include "pictures/decode/decode.h"
#include "tests/decode/writers/dib_writer.h"
#include "tests/decode/writers/icon_writer.h"

namespace chatmock::pictures {
namespace {

using testing_support::Bytes;
using testing_support::DibPlan;
using testing_support::IconEntryPlan;
using testing_support::MakeDib;
using testing_support::MakeIconFile;
using testing_support::MakeMaskRows;

// The directory type value: icons must decode as PictureKind::Icon and cursors as
// PictureKind::Cursor.
constexpr unsigned kIconType = 1;
constexpr unsigned kCursorType = 2;

// Each entry gets its own colour so the test sees which one was shown.
std::uint32_t EntryColour(int seed, int x, int y) {
  // The seed goes into red and blue, so entries of equal size still differ in colour and show
  // which one was chosen.
  return static_cast<std::uint32_t>(((seed * 50 + x * 7) % 256) << 16 | ((y * 9) % 256) << 8 | (seed * 30 % 256));
}

// A set mask bit makes the pixel fully transparent, as MaskedColour shows.
bool MaskBit(int x, int y) { return (x + 2 * y) % 3 == 0; }

// A 24-bit entry with an AND mask.
IconEntryPlan TrueColourEntry(int side, int seed, std::uint8_t colourByte = 0) {
  DibPlan dib;
  dib.width = side;
  // An icon DIB's height counts the colour rows and the mask rows together, so it is twice the
  // side.
  dib.height = side * 2;
  dib.bits = 24;
  dib.pixel = [seed](int x, int y) { return EntryColour(seed, x, y); };
  // The third field is the directory's colour count byte, which the entry choice rule reads.
  IconEntryPlan entry{static_cast<std::uint8_t>(side), static_cast<std::uint8_t>(side), colourByte,
                      MakeDib(dib, side)};
  // The mask rows go straight after the colour rows in the entry's image bytes.
  testing_support::PutBytes(entry.image, MakeMaskRows(side, side, MaskBit));
  return entry;
}

std::uint32_t MaskedColour(int seed, int x, int y) {
  // Masked pixels keep their colour bits and only lose alpha; the rest are opaque.
  return (MaskBit(x, y) ? 0x00000000u : 0xFF000000u) | EntryColour(seed, x, y);
}

void ExpectEntryShown(const Bytes& file, PictureKind kind, int side, int seed) {
  const std::optional<DecodedPicture> picture = DecodePicture(file);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->kind, kind);
  EXPECT_TRUE(picture->hasMask);
  ASSERT_EQ(picture->width, side);
  ASSERT_EQ(picture->height, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      ASSERT_EQ(picture->pixels[y * side + x], MaskedColour(seed, x, y)) << x << "," << y;
    }
  }
}

TEST(IconEntryChoiceTest, WithoutA32PixelEntryTheLastEntryIsShown) {
  // Neither entry is 32 pixels wide, so the later, 48-pixel entry with seed 2 is expected.
  ExpectEntryShown(MakeIconFile(kIconType, {TrueColourEntry(16, 1), TrueColourEntry(48, 2)}),
                   PictureKind::Icon, 48, 2);
}

TEST(IconEntryChoiceTest, First32PixelEntryWithSixteenColoursWins) {
  // Both 32-pixel entries have 16 colours; the first of them, seed 2, must win over the later one
  // and over the 48-pixel entry.
  const Bytes file = MakeIconFile(kIconType, {TrueColourEntry(16, 1), TrueColourEntry(32, 2, 16),
                                              TrueColourEntry(32, 3, 16), TrueColourEntry(48, 4)});
  ExpectEntryShown(file, PictureKind::Icon, 32, 2);
}

TEST(IconEntryChoiceTest, A32PixelEntryWithFewerColoursIsPassedOver) {
  // Colour byte 0 stands for 256 or more colours, but the rule asks for >= 16.
  const Bytes file = MakeIconFile(
      kIconType, {TrueColourEntry(32, 1, 8), TrueColourEntry(32, 2, 0), TrueColourEntry(16, 3)});
  ExpectEntryShown(file, PictureKind::Icon, 16, 3);
}

TEST(IconEntryChoiceTest, CursorIsShownLikeAnIcon) {
  ExpectEntryShown(MakeIconFile(kCursorType, {TrueColourEntry(32, 5, 16)}), PictureKind::Cursor,
                   32, 5);
}

class IconIndexedDepthTest : public ::testing::TestWithParam<int> {};

TEST_P(IconIndexedDepthTest, PaletteColoursUnderTheMask) {
  const int bits = GetParam();
  constexpr int kSide = 13;  // partial bytes and padding in colour and mask rows
  DibPlan dib;
  dib.width = kSide;
  dib.height = kSide * 2;
  dib.bits = bits;
  // Palette entry i is i * 0x010305, so the expected colour follows directly from the index.
  for (std::uint32_t i = 0; i < (1u << bits); ++i) dib.palette.push_back(i * 0x010305u);
  // For indexed depths `pixel` returns a palette index, kept below 2^bits.
  dib.pixel = [bits](int x, int y) { return static_cast<std::uint32_t>(x + y * 2) % (1u << bits); };
  IconEntryPlan entry{kSide, kSide, 0, MakeDib(dib, kSide)};
  testing_support::PutBytes(entry.image, MakeMaskRows(kSide, kSide, MaskBit));
  const std::optional<DecodedPicture> picture = DecodePicture(MakeIconFile(kIconType, {entry}));
  ASSERT_TRUE(picture.has_value());
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const std::uint32_t index = static_cast<std::uint32_t>(x + y * 2) % (1u << bits);
      const std::uint32_t alpha = MaskBit(x, y) ? 0u : 0xFF000000u;
      ASSERT_EQ(picture->pixels[y * kSide + x], alpha | (index * 0x010305u)) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, IconIndexedDepthTest, ::testing::Values(1, 4, 8));

IconEntryPlan AlphaEntry(int side, const std::function<std::uint32_t(int, int)>& argb) {
  DibPlan dib;
  dib.width = side;
  dib.height = side * 2;
  dib.bits = 32;
  dib.pixel = argb;
  IconEntryPlan entry{static_cast<std::uint8_t>(side), static_cast<std::uint8_t>(side), 0,
                      MakeDib(dib, side)};
  testing_support::PutBytes(entry.image, MakeMaskRows(side, side, MaskBit));
  return entry;
}

TEST(IconAlphaTest, ThirtyTwoBitEntryKeepsItsOwnAlpha) {
  // Alpha grows with x (x * 30 in the top byte), so the entry carries alpha of its own and the
  // mask is ignored; column 0 stays at alpha 0.
  auto argb = [](int x, int y) { return static_cast<std::uint32_t>((x * 30) << 24) | EntryColour(1, x, y); };
  const std::optional<DecodedPicture> picture = DecodePicture(MakeIconFile(kIconType, {AlphaEntry(8, argb)}));
  ASSERT_TRUE(picture.has_value());
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) ASSERT_EQ(picture->pixels[y * 8 + x], argb(x, y)) << x << "," << y;
  }
}

TEST(IconAlphaTest, ThirtyTwoBitEntryWithoutAnyAlphaUsesTheMask) {
  // Every alpha byte is zero, so the decoder falls back to the AND mask for transparency.
  auto rgb = [](int x, int y) { return EntryColour(1, x, y); };
  const std::optional<DecodedPicture> picture = DecodePicture(MakeIconFile(kIconType, {AlphaEntry(8, rgb)}));
  ASSERT_TRUE(picture.has_value());
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) ASSERT_EQ(picture->pixels[y * 8 + x], MaskedColour(1, x, y));
  }
}

// A PNG signature and the start of a 32 x 32 IHDR chunk, enough for the entry to start like a PNG.
const Bytes kPngStart = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                         0, 0, 0, 32, 0, 0, 0, 32, 8, 6, 0, 0, 0};

TEST(IconBrokenTest, PngEntryIsNoPicture) {
  EXPECT_FALSE(DecodePicture(MakeIconFile(kIconType, {IconEntryPlan{32, 32, 0, kPngStart}})).has_value());
}

TEST(IconBrokenTest, PngAsTheChosenEntryIsNoPictureEvenWithGoodEntriesAround) {
  // The first entry is the 32-pixel, 16-colour one and thus chosen; its being PNG fails the whole
  // file instead of falling back to the 48-pixel entry.
  const Bytes file = MakeIconFile(kIconType, {IconEntryPlan{32, 32, 16, kPngStart}, TrueColourEntry(48, 2)});
  EXPECT_FALSE(DecodePicture(file).has_value());
}

TEST(IconBrokenTest, MissingMaskIsNoPicture) {
  Bytes file = MakeIconFile(kIconType, {TrueColourEntry(16, 1)});
  // Four bytes short, the last mask row is incomplete.
  file.erase(file.end() - 4, file.end());  // part of the last mask row
  EXPECT_FALSE(DecodePicture(file).has_value());
}

TEST(IconBrokenTest, EntryOffsetPastTheEndIsNoPicture) {
  Bytes file = MakeIconFile(kIconType, {TrueColourEntry(16, 1)});
  // The directory starts after the 6-byte header; the image offset sits 12 bytes into the 16-byte
  // entry, and these two writes make it point far past the file.
  file[6 + 12] = 0xFF;  // offset low byte
  file[6 + 15] = 0x7F;  // offset high byte
  EXPECT_FALSE(DecodePicture(file).has_value());
}

TEST(IconBrokenTest, DirectoryLongerThanTheFileIsNoPicture) {
  Bytes file = MakeIconFile(kIconType, {TrueColourEntry(16, 1)});
  // Byte 4 is the low byte of the entry count; 200 entries of 16 bytes cannot fit in this file.
  file[4] = 200;  // claims 200 entries
  EXPECT_FALSE(DecodePicture(file).has_value());
}

TEST(IconBrokenTest, SixteenBitEntryIsNoPicture) {
  DibPlan dib;
  dib.width = 4;
  dib.height = 8;
  dib.bits = 16;
  dib.pixel = [](int, int) { return 0u; };
  IconEntryPlan entry{4, 4, 0, MakeDib(dib, 0)};
  // Sixty-four zero bytes pad the entry, so its length is not what refuses it and the 16-bit depth
  // is left as the cause.
  entry.image.resize(entry.image.size() + 64, 0);
  EXPECT_FALSE(DecodePicture(MakeIconFile(kIconType, {entry})).has_value());
}

}  // namespace
}  // namespace chatmock::pictures
