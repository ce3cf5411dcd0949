// The generator's JPEG writer, checked by reading back what it wrote with
// an independent marker reader and Qt's own decoder.

#include "tools/artwork/jpeg_file_writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "tests/artwork/jpeg_markers.h"

namespace chatmock::testing_support {
namespace {

// Odd sizes make the encoder pad partial 16 x 16 blocks.
QImage stripes(int width, int height) {
  // Rows with y below height / 2 take the first colour and the rest take the second. For a 1 x 1
  // image height / 2 is 0, so its only row takes the second colour.
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.setPixel(x, y, y < height / 2 ? qRgb(0x20, 0x60, 0xC0) : qRgb(0xF0, 0xF0, 0xF0));
    }
  }
  return image;
}

// One image size per parameterised case.
struct Size {
  int width;
  int height;
};

class JpegWriterSizeTest : public ::testing::TestWithParam<Size> {};

// Encodes stripes of the given size, then checks the frame, JFIF and sampling fields through the
// independent marker reader rather than the writer's own view.
TEST_P(JpegWriterSizeTest, WritesBaselineJfifWithHalfResolutionColour) {
  std::string error;
  const std::vector<std::uint8_t> bytes =
      encodeBaselineJpeg(stripes(GetParam().width, GetParam().height), JpegSettings{}, &error);
  // ASSERT rather than EXPECT, so an empty result stops the test with the writer's error instead
  // of going on to parse nothing.
  ASSERT_FALSE(bytes.empty()) << error;
  const auto m = readJpegMarkers(bytes, &error);
  ASSERT_TRUE(m) << error;
  EXPECT_TRUE(m->hasBaselineFrame);
  EXPECT_FALSE(m->hasProgressiveFrame);
  EXPECT_EQ(m->width, GetParam().width);
  EXPECT_EQ(m->height, GetParam().height);
  EXPECT_TRUE(m->hasJfif);
  // Major and minor are folded into one number, so 1 and 1 give 101 and a failure shows both at
  // once.
  EXPECT_EQ(m->jfifMajor * 100 + m->jfifMinor, 101);
  EXPECT_EQ(m->densityUnit, 1);
  EXPECT_EQ(m->xDensity, 96);
  EXPECT_EQ(m->yDensity, 96);
  ASSERT_EQ(m->components.size(), 3u);
  // Sampling factors are folded the same way. Luma at 2 x 2 gives 22 and each chroma component at
  // 1 x 1 gives 11, which means colour is kept at half resolution in both directions.
  EXPECT_EQ(m->components[0].horizontalSampling * 10 + m->components[0].verticalSampling, 22);
  EXPECT_EQ(m->components[1].horizontalSampling * 10 + m->components[1].verticalSampling, 11);
  EXPECT_EQ(m->components[2].horizontalSampling * 10 + m->components[2].verticalSampling, 11);
}

// 1 x 1 is the smallest image. The other three sizes are those of the stored assets checked in
// stored_assets_test.cpp.
INSTANTIATE_TEST_SUITE_P(Sizes, JpegWriterSizeTest,
                         ::testing::Values(Size{1, 1}, Size{82, 23}, Size{87, 28}, Size{543, 510}),
                         [](const auto &info) {
                           // Case names read like "82x23".
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

// Round-trips through Qt's JPEG decoder to check that the colour survives lossy encoding, not just
// the header.
TEST(JpegWriter, KeepsColoursCloseEnoughToReadBack) {
  const QImage original = stripes(40, 30);
  std::string error;
  const std::vector<std::uint8_t> bytes = encodeBaselineJpeg(original, JpegSettings{}, &error);
  ASSERT_FALSE(bytes.empty()) << error;
  // The "JPEG" format hint makes Qt decode the buffer as JPEG instead of guessing the format.
  const QImage decoded = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "JPEG");
  ASSERT_EQ(decoded.size(), original.size());
  // Away from the edge between the stripes the colour must survive.
  for (const QPoint at : {QPoint(5, 3), QPoint(30, 26)}) {
    const QRgb want = original.pixel(at);
    const QRgb got = decoded.pixel(at);
    // Each channel may drift by at most 4 of 255.
    EXPECT_LE(std::abs(qRed(want) - qRed(got)), 4) << at.x() << "," << at.y();
    EXPECT_LE(std::abs(qGreen(want) - qGreen(got)), 4) << at.x() << "," << at.y();
    EXPECT_LE(std::abs(qBlue(want) - qBlue(got)), 4) << at.x() << "," << at.y();
  }
}

TEST(JpegWriter, RefusesAnEmptyImage) {
  std::string error;
  // A default QImage is null, and the writer must return no bytes and say why.
  EXPECT_TRUE(encodeBaselineJpeg(QImage(), JpegSettings{}, &error).empty());
  EXPECT_FALSE(error.empty());
}

TEST(JpegWriter, ReportsLibjpegRefusalInsteadOfAborting) {
  // Wider than any JPEG may be: libjpeg's default handler would exit the
  // process here, so this shows its errors come back as values.
  const QImage tooWide(70000, 1, QImage::Format_RGB32);
  // This checks that the 70000 x 1 image was really allocated, so the refusal tested below comes
  // from the encoder and not from a null image.
  ASSERT_FALSE(tooWide.isNull());
  std::string error;
  EXPECT_TRUE(encodeBaselineJpeg(tooWide, JpegSettings{}, &error).empty());
  EXPECT_FALSE(error.empty());
}

TEST(JpegWriter, ReportsAFolderThatCannotBeWritten) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The "missing" subfolder is never created inside the temporary folder, so the write cannot open
  // its file.
  const QString path = QDir(dir.path()).filePath(QStringLiteral("missing/frame.jpg"));
  std::string error;
  EXPECT_FALSE(writeBaselineJpeg(stripes(8, 8), path, JpegSettings{}, &error));
  EXPECT_FALSE(error.empty());
}

TEST(JpegWriter, WritesTheFileItEncoded) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = QDir(dir.path()).filePath(QStringLiteral("frame.jpg"));
  std::string error;
  ASSERT_TRUE(writeBaselineJpeg(stripes(16, 16), path, JpegSettings{}, &error)) << error;
  // The frame is read back from disk with Qt to show that the file holds a decodable 16 x 16
  // image.
  EXPECT_EQ(QImage(path).size(), QSize(16, 16));
}

}  // namespace
}  // namespace chatmock::testing_support
