// The conversions by value kind: logical, choice, text and bytes.

#include <gtest/gtest.h>

#include "app/definition.h"
#include "app/qt/kinds/edit_box.h"
#include "app/qt/kinds/transparent_label.h"
#include "app/properties.h"
#include "pictures/qt/picture_box.h"
#include "tests/widget/picture_bytes.h"
#include "tests/widget/window_fixture.h"

namespace chatmock::testing_support {
namespace {

// One row of the table: the control and property written, the number written through the
// whole-value slot, and the number a read of the same slot must give back; label also names the
// generated test.
struct ConversionCase {
  const char* label;
  ControlRef control;
  PropertyIndex index;
  std::int32_t written;
  std::int32_t read;
  // Googletest calls this when it prints a parameter, so a failing case shows its label rather
  // than the raw bytes of the struct.
  friend void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.label; }
};

// Each case gets a freshly loaded window from WindowTest, so a value written by one case is never
// seen by another.
class NumberConversionTest : public WindowTest, public testing::WithParamInterface<ConversionCase> {};

// Only the number read back is checked, so a case pins the conversion and not how the widget shows
// it; for example "logical_min" writes INT32_MIN to kChecked of 图形按钮1 and must read exactly 1,
// while "choice_negative_toggle_mode" writes INT32_MIN to kToggleMode and must read 0.
TEST_P(NumberConversionTest, WrittenValueReadsBackConverted) {
  const ConversionCase& c = GetParam();
  WriteProperty(c.control, c.index, kWholeValue, c.written);
  EXPECT_EQ(ReadProperty(c.control, c.index, kWholeValue).Number(), c.read);
}

// Logical: any non-zero is written as 1, so reads give exactly 1 or 0.
// Choice: a negative choice is 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NumberConversionTest,
    testing::Values(
        ConversionCase{"logical_two", controls::图片框4, props::picture_box::kPlayAnimation, 2, 1},
        ConversionCase{"logical_minus_one", controls::图片框4, props::picture_box::kPlayAnimation, -1, 1},
        ConversionCase{"logical_min", controls::图形按钮1, props::picture_button::kChecked, INT32_MIN, 1},
        ConversionCase{"logical_zero", controls::图片框4, props::picture_box::kPlayAnimation, 0, 0},
        ConversionCase{"radio_logical_seven", controls::单选框2, props::radio_box::kChecked, 7, 1},
        ConversionCase{"common_logical_disable", controls::编辑框3, common::kDisable, 5, 1},
        ConversionCase{"choice_negative_display_mode", controls::图片框4, props::picture_box::kDisplayMode, -3, 0},
        ConversionCase{"choice_negative_border", controls::图片框4, props::picture_box::kBorder, -1, 0},
        ConversionCase{"choice_negative_toggle_mode", controls::图形按钮1, props::picture_button::kToggleMode, INT32_MIN, 0},
        ConversionCase{"choice_in_range", controls::图片框2, props::picture_box::kDisplayMode, 0, 0}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.label); });

using ValueConversionTest = WindowTest;

// The number read after -3 is covered by choice_negative_display_mode; here the drawing is
// checked. The mode is written before the picture, so the picture is placed under the converted
// mode: the 10 by 10 image lands at QRect(0, 0, 10, 10), the top-left corner.
TEST_F(ValueConversionTest, NegativeDisplayModeDrawsTopLeft) {
  WriteProperty(controls::图片框2, props::picture_box::kDisplayMode, kWholeValue, -3);
  const ByteValue picture = ByteValue::Copy(BmpBytes(SolidImage(10, 10, Qt::red)));
  WriteProperty(controls::图片框2, props::picture_box::kPicture, kWholeValue, picture);
  EXPECT_EQ(KindOf<PictureBox>(controls::图片框2).PictureRect(), QRect(0, 0, 10, 10));
}

// "abc" is written first so that an empty result shows the null write replaced the old text rather
// than being ignored. The tag has no widget to look at, so its check goes through a read, which
// gives null again.
TEST_F(ValueConversionTest, NullTextIsWrittenAsEmpty) {
  WriteProperty(controls::编辑框2, props::edit_box::kText, kWholeValue, "abc");
  WriteProperty(controls::编辑框2, props::edit_box::kText, kWholeValue, TextValue());
  EXPECT_TRUE(KindOf<EditBox>(controls::编辑框2).text().isEmpty());
  WriteProperty(controls::透明标签5, props::transparent_label::kCaption, kWholeValue, TextValue());
  EXPECT_TRUE(KindOf<TransparentLabel>(controls::透明标签5).Caption().isEmpty());
  WriteProperty(controls::编辑框2, common::kTag, kWholeValue, TextValue());
  EXPECT_TRUE(ReadProperty(controls::编辑框2, common::kTag, kWholeValue).TakeText().IsNull());
}

// The reverse rule: a read of empty text gives null, not an empty non-null value, however the text
// became empty.
TEST_F(ValueConversionTest, EmptyTextReadsAsNull) {
  // Empty as stored, emptied by the user, emptied by a write of "".
  EXPECT_TRUE(ReadProperty(controls::编辑框2, props::edit_box::kText, kWholeValue).TakeText().IsNull());
  WriteProperty(controls::编辑框3, props::edit_box::kText, kWholeValue, "x");
  // clear() empties the widget directly, without WriteProperty, so the read that follows must take
  // the widget's current text.
  KindOf<EditBox>(controls::编辑框3).clear();
  EXPECT_TRUE(ReadProperty(controls::编辑框3, props::edit_box::kText, kWholeValue).TakeText().IsNull());
  WriteProperty(controls::透明标签5, props::transparent_label::kCaption, kWholeValue, "");
  EXPECT_TRUE(ReadProperty(controls::透明标签5, props::transparent_label::kCaption, kWholeValue).TakeText().IsNull());
  // 标签1's tag has had no write in this test.
  EXPECT_TRUE(ReadProperty(controls::标签1, common::kTag, kWholeValue).TakeText().IsNull());
}

// Both ways of sending no bytes clear the picture and read back as null. The ASSERT makes sure a
// picture was there to clear, so the EXPECT_FALSE that follows means something.
TEST_F(ValueConversionTest, NoBytesClearThePictureAndReadAsNull) {
  const ByteValue picture = ByteValue::Copy(BmpBytes(SolidImage(4, 4, Qt::red)));
  WriteProperty(controls::图片框4, props::picture_box::kPicture, kWholeValue, picture);
  ASSERT_TRUE(KindOf<PictureBox>(controls::图片框4).HasPicture());
  WriteProperty(controls::图片框4, props::picture_box::kPicture, kWholeValue, ValueArg::NullBytes());
  EXPECT_FALSE(KindOf<PictureBox>(controls::图片框4).HasPicture());
  EXPECT_TRUE(ReadProperty(controls::图片框4, props::picture_box::kPicture, kWholeValue).TakeBytes().IsNull());
  // A default-constructed ByteValue behaves like ValueArg::NullBytes() on the read.
  WriteProperty(controls::图片框4, props::picture_box::kPicture, kWholeValue, ByteValue());
  EXPECT_TRUE(ReadProperty(controls::图片框4, props::picture_box::kPicture, kWholeValue).TakeBytes().IsNull());
}

// Bytes that do not decode as a picture show nothing, yet they are stored as sent and read back
// byte for byte.
TEST_F(ValueConversionTest, BytesThatAreNoPictureAreKeptUnchanged) {
  const std::string html = "<html><body>404 \xCE\xB4\xD5\xD2\xB5\xBD</body></html>";
  const Bytes sent(html.begin(), html.end());
  WriteProperty(controls::图片框3, props::picture_box::kPicture, kWholeValue, ByteValue::Copy(sent));
  EXPECT_FALSE(KindOf<PictureBox>(controls::图片框3).HasPicture());
  const ByteValue read = ReadProperty(controls::图片框3, props::picture_box::kPicture, kWholeValue).TakeBytes();
  EXPECT_EQ(Bytes(read.Bytes().begin(), read.Bytes().end()), sent);
}

// The bytes start with the letters G, I, F and hold zero bytes inside and at the end. Comparing
// whole vectors also compares lengths, so all eight bytes must come back and nothing may be cut at
// the first zero.
TEST_F(ValueConversionTest, BytesWithZerosInsideReadBackWhole) {
  const Bytes sent = {'G', 'I', 'F', 0, 0, 0, 'x', 0};
  WriteProperty(controls::图片框3, props::picture_box::kPicture, kWholeValue, ByteValue::Copy(sent));
  const ByteValue read = ReadProperty(controls::图片框3, props::picture_box::kPicture, kWholeValue).TakeBytes();
  EXPECT_EQ(Bytes(read.Bytes().begin(), read.Bytes().end()), sent);
}

}  // namespace
}  // namespace chatmock::testing_support
