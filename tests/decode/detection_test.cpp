/*
 * Checks that DetectPictureKind tells formats apart by their leading bytes, with one case for each
 * accepted signature and for the near misses around it. Each case gives the expected kind, or
 * nullopt when no format may be claimed. Further tests check that DecodePicture gives no picture
 * when the detected decoder fails, without trying another, and that PictureKindName gives each
 * kind's printed name.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pictures/decode/decode.h"

namespace chatmock::pictures {
namespace {

// An empty kind means the bytes must be recognised as no format. name becomes the gtest test name,
// so it may hold only letters, digits and underscores.
struct DetectionCase {
  std::string name;
  std::vector<std::uint8_t> bytes;
  std::optional<PictureKind> kind;
};

class DetectionTest : public ::testing::TestWithParam<DetectionCase> {};

// Both sides are optionals, so a wrong kind and a detection where none is expected both fail.
TEST_P(DetectionTest, FirstMatchingRuleWins) {
  EXPECT_EQ(DetectPictureKind(GetParam().bytes), GetParam().kind);
}

// Near misses mark the exact bounds: five bytes of BMP or GIF and seven of PNG are too short, and
// an icon with zero entries or directory type 3 is rejected. PCX at 8 bits is accepted for
// versions 0 and 5 but not 6, and at 1 bit for version 3 but not 5.
INSTANTIATE_TEST_SUITE_P(
    Formats, DetectionTest,
    ::testing::Values(
        DetectionCase{"Bmp", {'B', 'M', 0, 0, 0, 0}, PictureKind::Bmp},
        DetectionCase{"Jpeg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10}, PictureKind::Jpeg},
        DetectionCase{"Icon", {0, 0, 1, 0, 1, 0}, PictureKind::Icon},
        DetectionCase{"IconManyEntries", {0, 0, 1, 0, 0, 1}, PictureKind::Icon},
        DetectionCase{"Cursor", {0, 0, 2, 0, 3, 0}, PictureKind::Cursor},
        DetectionCase{"IconWithoutEntries", {0, 0, 1, 0, 0, 0}, std::nullopt},
        DetectionCase{"IconDirectoryType3", {0, 0, 3, 0, 1, 0}, std::nullopt},
        DetectionCase{"Gif87", {'G', 'I', 'F', '8', '7', 'a'}, PictureKind::Gif},
        DetectionCase{"Gif89", {'G', 'I', 'F', '8', '9', 'a', 1}, PictureKind::Gif},
        DetectionCase{"Gif88", {'G', 'I', 'F', '8', '8', 'a'}, std::nullopt},
        DetectionCase{"Pcx8Version0", {0x0A, 0, 1, 8, 0, 0}, PictureKind::Pcx8},
        DetectionCase{"Pcx8Version5", {0x0A, 5, 1, 8, 0, 0}, PictureKind::Pcx8},
        DetectionCase{"Pcx8Version6", {0x0A, 6, 1, 8, 0, 0}, std::nullopt},
        DetectionCase{"Pcx8NotEncoded", {0x0A, 5, 0, 8, 0, 0}, std::nullopt},
        DetectionCase{"Pcx1", {0x0A, 3, 1, 1, 0, 0}, PictureKind::Pcx1},
        DetectionCase{"Pcx1OtherVersion", {0x0A, 5, 1, 1, 0, 0}, std::nullopt},
        DetectionCase{"Pcx4Bits", {0x0A, 3, 1, 4, 0, 0}, std::nullopt},
        DetectionCase{"Png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, PictureKind::Png},
        DetectionCase{"SevenBytesOfPng", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A}, std::nullopt},
        DetectionCase{"PngWithDosLineEnd", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x0D, 0x0A}, std::nullopt},
        DetectionCase{"FiveBytesOfBmp", {'B', 'M', 0, 0, 0}, std::nullopt},
        DetectionCase{"FiveBytesOfGif", {'G', 'I', 'F', '8', '9'}, std::nullopt},
        DetectionCase{"Empty", {}, std::nullopt},
        DetectionCase{"Text", {'h', 'e', 'l', 'l', 'o', '!'}, std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(DecodePictureTest, DetectedFormatThatFailsToDecodeIsNoPicture) {
  // "BM" followed by junk: detection says BMP, and no other decoder is tried
  // even though the rest would be a fine GIF header.
  const std::vector<std::uint8_t> bytes = {'B', 'M', 'G', 'I', 'F', '8', '9', 'a', 0, 0};
  // The first two bytes decide the kind, here Bmp.
  EXPECT_EQ(DetectPictureKind(bytes), PictureKind::Bmp);
  // The BMP decoder refuses the junk, and the GIF-like remainder is never tried.
  EXPECT_FALSE(DecodePicture(bytes).has_value());
}

// EXPECT_STREQ compares the returned C strings by content; these are the names the decode tool
// prints, such as Jpeg in "Jpeg 48x32".
TEST(PictureKindNameTest, NamesEveryKind) {
  EXPECT_STREQ(PictureKindName(PictureKind::Jpeg), "Jpeg");
  EXPECT_STREQ(PictureKindName(PictureKind::Bmp), "Bmp");
  EXPECT_STREQ(PictureKindName(PictureKind::Icon), "Icon");
  EXPECT_STREQ(PictureKindName(PictureKind::Cursor), "Cursor");
  EXPECT_STREQ(PictureKindName(PictureKind::Gif), "Gif");
  EXPECT_STREQ(PictureKindName(PictureKind::Pcx8), "Pcx8");
  EXPECT_STREQ(PictureKindName(PictureKind::Pcx1), "Pcx1");
  EXPECT_STREQ(PictureKindName(PictureKind::Png), "Png");
}

}  // namespace
}  // namespace chatmock::pictures
