// Who owns what: every read hands out a fresh block, and a written value
// stays the caller's.

#include <gtest/gtest.h>

#include "app/definition.h"
#include "app/qt/kinds/edit_box.h"
#include "app/properties.h"
#include "pictures/qt/picture_box.h"
#include "tests/widget/picture_bytes.h"
#include "tests/widget/window_fixture.h"

namespace chatmock::testing_support {
namespace {

using ValueOwnershipTest = WindowTest;

// Each read must hand out its own block: the Data pointers differ while the contents are equal.
// Releasing the first block and then reading the second would fail if both reads shared one block.
// The last check shows that the written bytes reach the edit box as the expected text.
TEST_F(ValueOwnershipTest, TwoTextReadsGiveTwoBlocksWithEqualBytes) {
  WriteProperty(controls::编辑框2, props::edit_box::kText, kWholeValue, "\xC4\xE3\xBA\xC3");
  TextValue first = ReadProperty(controls::编辑框2, props::edit_box::kText, kWholeValue).TakeText();
  const TextValue second = ReadProperty(controls::编辑框2, props::edit_box::kText, kWholeValue).TakeText();
  ASSERT_FALSE(first.IsNull());
  ASSERT_FALSE(second.IsNull());
  EXPECT_NE(first.Data(), second.Data());
  EXPECT_EQ(first.View(), second.View());
  ReleaseValue(first);
  EXPECT_EQ(second.View(), "\xC4\xE3\xBA\xC3");
  EXPECT_EQ(KindOf<EditBox>(controls::编辑框2).text(), QString::fromUtf16(u"你好"));
}

// The same rule for bytes, compared through Block(); after the first block is released, the second
// must still equal the picture that was written.
TEST_F(ValueOwnershipTest, TwoByteReadsGiveTwoBlocksWithEqualBytes) {
  const Bytes picture = BmpBytes(SolidImage(2, 2, Qt::blue));
  WriteProperty(controls::图片框4, props::picture_box::kPicture, kWholeValue, ByteValue::Copy(picture));
  ByteValue first = ReadProperty(controls::图片框4, props::picture_box::kPicture, kWholeValue).TakeBytes();
  const ByteValue second = ReadProperty(controls::图片框4, props::picture_box::kPicture, kWholeValue).TakeBytes();
  EXPECT_NE(first.Block(), second.Block());
  ReleaseValue(first);
  EXPECT_EQ(Bytes(second.Bytes().begin(), second.Bytes().end()), picture);
}

// One TextValue is written to both the text and the tag and is then released. Both properties and
// the box keep their content, so each write must have kept its own copy.
TEST_F(ValueOwnershipTest, ReleasingAWrittenTextLeavesTheControlIntact) {
  TextValue text = TextValue::Copy("\xCB\xCE\xCC\xE5");
  WriteProperty(controls::编辑框2, props::edit_box::kText, kWholeValue, text);
  WriteProperty(controls::编辑框2, common::kTag, kWholeValue, text);
  ReleaseValue(text);
  EXPECT_EQ(KindOf<EditBox>(controls::编辑框2).text(), QString::fromUtf16(u"宋体"));
  EXPECT_EQ(ReadProperty(controls::编辑框2, props::edit_box::kText, kWholeValue).TakeText().View(), "\xCB\xCE\xCC\xE5");
  EXPECT_EQ(ReadProperty(controls::编辑框2, common::kTag, kWholeValue).TakeText().View(), "\xCB\xCE\xCC\xE5");
}

// After the written bytes are released, the box still holds its 6 by 5 image and draws it. The
// pixel is masked with 0xFFFFFF so that only the colour is compared, not the alpha. A read still
// returns the original bytes.
TEST_F(ValueOwnershipTest, ReleasingWrittenBytesLeavesThePictureIntact) {
  const Bytes picture = BmpBytes(SolidImage(6, 5, Qt::green));
  ByteValue bytes = ByteValue::Copy(picture);
  WriteProperty(controls::图片框4, props::picture_box::kPicture, kWholeValue, bytes);
  ReleaseValue(bytes);
  auto& box = KindOf<PictureBox>(controls::图片框4);
  EXPECT_TRUE(box.HasPicture());
  EXPECT_EQ(box.CurrentImage().size(), QSize(6, 5));
  const QImage shown = box.grab().toImage();
  EXPECT_EQ(shown.pixel(2, 2) & 0xFFFFFFu, 0x00FF00u);
  const ByteValue read = ReadProperty(controls::图片框4, props::picture_box::kPicture, kWholeValue).TakeBytes();
  EXPECT_EQ(Bytes(read.Bytes().begin(), read.Bytes().end()), picture);
}

}  // namespace
}  // namespace chatmock::testing_support
