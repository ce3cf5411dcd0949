// ReadProperty, WriteProperty and FocusControl over the fake window: what a
// write hands the control and what a read hands the caller, by value kind,
// the common settings beside the control, and the broken preconditions.

#include <gtest/gtest.h>

#include <climits>
#include <span>
#include <string>
#include <vector>

#include "app/fatal_error.h"
#include "tests/handlers/handler_fixture.h"
#include "tests/support/event_recorder.h"
#include "transcript/char_format.h"

namespace chatmock::testing_support {
namespace {

using namespace controls;
namespace edit_box = props::edit_box;
namespace picture_box = props::picture_box;

using PropertyAccessTest = HandlerTest;

// One number write: the control and row, the value written, and the value the control must receive
// and a read must return.
struct NumberCase {
  const char* label;
  ControlRef control;
  PropertyIndex index;
  std::int32_t written;
  std::int32_t handed;  // what the control is given
};

// Logical: any non-zero is 1. Choice: a negative position is 0. Colours and
// integers pass as they are, the automatic colour included.
const NumberCase kNumberCases[] = {
    {"logical 2", 图片框4, picture_box::kPlayAnimation, 2, 1},
    {"logical -1", 图片框4, picture_box::kPlayAnimation, -1, 1},
    {"logical INT32_MIN", 图形按钮1, props::picture_button::kChecked, INT32_MIN, 1},
    {"logical 0", 图片框4, picture_box::kPlayAnimation, 0, 0},
    {"radio box Checked 7", 单选框2, props::radio_box::kChecked, 7, 1},
    {"choice -3", 图片框4, picture_box::kDisplayMode, -3, 0},
    {"choice INT32_MIN", 图形按钮1, props::picture_button::kToggleMode, INT32_MIN, 0},
    {"choice 2", 图片框4, picture_box::kDisplayMode, 2, 2},
    {"colour", 标签1, props::label::kTextColor, 0x00112233, 0x00112233},
    {"automatic colour", 图片框4, picture_box::kBackColor, static_cast<std::int32_t>(kDefaultColor),
     static_cast<std::int32_t>(kDefaultColor)},
    {"integer -5", 超级编辑框1, props::rich_edit::kMaxAllowLength, -5, -5},
};

// Each case is written, then checked twice: in the control's own row, and through ReadProperty. A
// read returns the value as converted, e.g. choice -3 is handed 0 and reads 0.
TEST_F(PropertyAccessTest, NumbersReachTheControlConvertedByKindAndReadBack) {
  for (const NumberCase& c : kNumberCases) {
    // The trace names the failing case, since all cases share one test.
    SCOPED_TRACE(c.label);
    WriteProperty(c.control, c.index, kWholeValue, c.written);
    EXPECT_EQ(Control(c.control).Own(c.index).number, c.handed);
    const ValueCell cell = ReadProperty(c.control, c.index, kWholeValue);
    ASSERT_EQ(cell.Kind(), ValueCell::Holds::Number);
    EXPECT_EQ(cell.Number(), c.handed);
  }
}

// A read is stricter than a write: a control reporting 2 reads 0, while writing 2 hands it 1.
TEST_F(PropertyAccessTest, ALogicalReadsOneOnlyWhenTheControlReportsExactlyOne) {
  const struct {
    std::int32_t reported;
    std::int32_t read;
  } cases[] = {{1, 1}, {0, 0}, {2, 0}, {-1, 0}, {INT32_MIN, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reported);
    Control(单选框1).SetOwn(props::radio_box::kChecked, NumberValue(c.reported));
    EXPECT_EQ(ReadProperty(单选框1, props::radio_box::kChecked, kWholeValue).Number(), c.read);
  }
}

// Texts are handed over byte for byte, multi-byte characters included. A null or empty text clears
// the caption, and reading it back gives a null text.
TEST_F(PropertyAccessTest, TextsReachTheControlAsBytesAndAnEmptyOneReadsAsNull) {
  const struct {
    const char* label;
    const char* written;  // null: a null text
    const char* held;
  } cases[] = {
      {"null", nullptr, ""},
      {"empty", "", ""},
      {"two-byte characters", "\xC4\xE3\xBA\xC3", "\xC4\xE3\xBA\xC3"},
      {"a four-byte character", "a\x94\x39\xFC\x36" "b", "a\x94\x39\xFC\x36" "b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The caption is reset to "before" each time, so a null or empty write is seen to clear it.
    Control(透明标签5).SetOwn(props::transparent_label::kCaption, RawValue{0, "before"});
    // A default TextValue is the null text; Copy makes an owned one, even for "".
    const TextValue written = c.written ? TextValue::Copy(c.written) : TextValue();
    WriteProperty(透明标签5, props::transparent_label::kCaption, kWholeValue, written);
    EXPECT_EQ(Held(透明标签5, props::transparent_label::kCaption), c.held);
    ValueCell cell = ReadProperty(透明标签5, props::transparent_label::kCaption, kWholeValue);
    ASSERT_EQ(cell.Kind(), ValueCell::Holds::Text);
    const TextValue read = cell.TakeText();
    // The read text is null exactly when the held caption is empty, so the null and empty writes
    // both read back null.
    EXPECT_EQ(read.IsNull(), *c.held == '\0');
    EXPECT_EQ(read.View(), c.held);
  }
}

// A write leaves the caller owning its value, and each read returns a new block that the caller
// releases.
TEST_F(PropertyAccessTest, EveryTextReadIsAFreshBlockAndAWrittenTextStaysTheCallers) {
  TextValue written = TextValue::Copy("\xCB\xCE\xCC\xE5");
  WriteProperty(编辑框2, edit_box::kText, kWholeValue, written);
  WriteProperty(编辑框2, common::kTag, kWholeValue, written);
  // The caller's value is released after both writes, yet the text and the Tag still hold the
  // bytes, so each row kept a copy of its own.
  ReleaseValue(written);
  EXPECT_EQ(Held(编辑框2, edit_box::kText), "\xCB\xCE\xCC\xE5");

  TextValue first = ReadProperty(编辑框2, edit_box::kText, kWholeValue).TakeText();
  const TextValue second = ReadProperty(编辑框2, edit_box::kText, kWholeValue).TakeText();
  // Two reads of one row give distinct blocks; releasing the first leaves the second readable.
  EXPECT_NE(first.Data(), second.Data());
  ReleaseValue(first);
  EXPECT_EQ(second.View(), "\xCB\xCE\xCC\xE5");
  EXPECT_EQ(ReadProperty(编辑框2, common::kTag, kWholeValue).TakeText().View(), "\xCB\xCE\xCC\xE5");
}

// The length is passed explicitly, so zero bytes inside the data are kept and do not end the
// string.
std::string AsString(std::span<const std::uint8_t> bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

TEST_F(PropertyAccessTest, BytesReachTheControlWholeAndNoBytesReadAsNull) {
  // The string is built with an explicit length of 8, so its embedded zeros are part of the value.
  const std::string withZeros("GIF\0\0\0x\0", 8);
  ByteValue written = ByteValue::Copy({reinterpret_cast<const std::uint8_t*>(withZeros.data()), withZeros.size()});
  WriteProperty(图片框3, picture_box::kPicture, kWholeValue, written);
  ReleaseValue(written);
  EXPECT_EQ(Held(图片框3, picture_box::kPicture), withZeros);
  ByteValue first = ReadProperty(图片框3, picture_box::kPicture, kWholeValue).TakeBytes();
  const ByteValue second = ReadProperty(图片框3, picture_box::kPicture, kWholeValue).TakeBytes();
  EXPECT_NE(first.Block(), second.Block());
  ReleaseValue(first);
  EXPECT_EQ(AsString(second.Bytes()), withZeros);

  // The null-bytes argument and an empty ByteValue act alike: each clears "old", and a read
  // returns null.
  for (const ValueArg& none : {ValueArg::NullBytes(), ValueArg(ByteValue())}) {
    Control(图片框3).SetOwn(picture_box::kPicture, RawValue{0, "old"});
    WriteProperty(图片框3, picture_box::kPicture, kWholeValue, none);
    EXPECT_EQ(Held(图片框3, picture_box::kPicture), "");
    EXPECT_TRUE(ReadProperty(图片框3, picture_box::kPicture, kWholeValue).TakeBytes().IsNull());
  }
}

// Any non-zero shows the control and reads back 1; zero hides it. The values alternate so that
// most cases change the state. Showing a control never takes the focus from 编辑框2.
TEST_F(PropertyAccessTest, VisibleShowsForAnyNonZeroAndMovesNoFocus) {
  window_.MoveFocus(&Control(编辑框2));
  const struct {
    std::int32_t written;
    std::int32_t read;
  } cases[] = {{1, 1}, {0, 0}, {2, 1}, {0, 0}, {-1, 1}, {INT32_MAX, 1}, {1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    WriteProperty(编辑框1, common::kVisible, kWholeValue, c.written);
    EXPECT_EQ(Control(编辑框1).Shown(), c.read == 1);
    EXPECT_EQ(ReadProperty(编辑框1, common::kVisible, kWholeValue).Number(), c.read);
    EXPECT_EQ(window_.Focused(), &Control(编辑框2));
  }
}

// Position, size and Disable writes reach the platform control, not only the stored settings.
TEST_F(PropertyAccessTest, PlaceAndDisableReachTheLiveControl) {
  WriteProperty(编辑框2, common::kLeft, kWholeValue, 70);
  WriteProperty(编辑框2, common::kTop, kWholeValue, -500);
  WriteProperty(编辑框2, common::kWidth, kWholeValue, 90);
  WriteProperty(编辑框2, common::kHeight, kWholeValue, 25);
  const ControlPlace place = Control(编辑框2).Place();
  // A negative top is passed through unclamped.
  EXPECT_EQ((std::vector{place.left, place.top, place.width, place.height}), (std::vector{70, -500, 90, 25}));
  EXPECT_EQ(ReadProperty(编辑框2, common::kTop, kWholeValue).Number(), -500);
  // Disable follows the logical rule: writing 3 disables the control and reads back 1.
  WriteProperty(编辑框2, common::kDisable, kWholeValue, 3);
  EXPECT_FALSE(Control(编辑框2).Enabled());
  EXPECT_EQ(ReadProperty(编辑框2, common::kDisable, kWholeValue).Number(), 1);
}

// Once the platform's control is gone the common settings are still read and
// written, from the definition and the peer; nothing reaches the control.
TEST_F(PropertyAccessTest, CommonSettingsOutliveTheControl) {
  // The reference is kept so the peer can be inspected after its platform control is destroyed.
  FakeControl& editor = Control(编辑框1);
  WriteProperty(编辑框1, common::kLeft, kWholeValue, 5);
  editor.Destroy();
  // Clearing the log here limits the emptiness check to writes made after the control is gone.
  window_.ClearLog();
  WriteProperty(编辑框1, common::kVisible, kWholeValue, 1);
  WriteProperty(编辑框1, common::kLeft, kWholeValue, 9);
  EXPECT_TRUE(window_.Log().empty());
  // The peer stays hidden although Visible was written 1; the read still returns the stored 1.
  EXPECT_FALSE(editor.Shown());
  EXPECT_EQ(ReadProperty(编辑框1, common::kVisible, kWholeValue).Number(), 1);
  // Left and Width are read back from the definition the peer points to.
  EXPECT_EQ(ReadProperty(编辑框1, common::kLeft, kWholeValue).Number(), editor.def->left);
  EXPECT_EQ(ReadProperty(编辑框1, common::kWidth, kWholeValue).Number(), editor.def->width);
}

// Focusing the control that already has the focus raises no Lost/Got pair. Moving the focus raises
// LostFocus on the old control after GotFocus on the new one? No: the recorded order is GotFocus
// on 编辑框2, then LostFocus on 编辑框2, then GotFocus on 编辑框3.
TEST_F(PropertyAccessTest, FocusingTheFocusedControlRaisesNothing) {
  EventRecorder log;
  for (ControlRef box : {编辑框2, 编辑框3}) {
    log.Watch(box, events::kGotFocus);
    log.Watch(box, events::kLostFocus);
  }
  FocusControl(编辑框2);
  FocusControl(编辑框2);
  FocusControl(编辑框3);
  EXPECT_EQ(log.Events(), (std::vector<RaisedEvent>{{编辑框2.control, events::kGotFocus},
                                                    {编辑框2.control, events::kLostFocus},
                                                    {编辑框3.control, events::kGotFocus}}));
  // Removes the handlers bound through the recorder, so they cannot fire after this test ends.
  UnbindAllHandlers();
}

// What the parent of a broken precondition sees: the exit code -1, all of it
// on Windows, its low byte on POSIX.
#ifdef _WIN32
constexpr int kFatalStatus = kFatalExitCode;
#else
// A POSIX parent sees only the low 8 bits of the status, so -1 & 0xFF arrives as 255.
constexpr int kFatalStatus = kFatalExitCode & 0xFF;
#endif

// One broken precondition: the call that breaks it, and a pattern for the message it must print
// before exiting.
struct FatalCase {
  const char* label;
  // A captureless lambda, so it converts to this plain function pointer and can run in the
  // death-test child.
  void (*breach)();
  const char* message;  // a regular expression
};

// Each breach must end the process with the fatal status and print its message.
TEST_F(PropertyAccessTest, BrokenPreconditionsAreFatal) {
  const FatalCase cases[] = {
      {"own row of a control that is gone", [] { ReadProperty(编辑框2, edit_box::kText, kWholeValue); },
       "the window is not loaded yet \\(control 0x16010025\\)"},
      {"own row written to a control that is gone",
       [] { WriteProperty(编辑框2, edit_box::kText, kWholeValue, "x"); },
       "the window is not loaded yet \\(control 0x16010025\\)"},
      {"focus on a control that is gone", [] { FocusControl(编辑框2); },
       "the window or control does not exist or is not loaded \\(0x52010001, 0x16010025\\)"},
      {"window not loaded", [] { ReadProperty({0x52010099, 编辑框2.control}, common::kLeft, kWholeValue); },
       "the window of the control is not loaded \\(window 0x52010099\\)"},
      {"character format of an edit box", [] { SetSelCharFormat(编辑框3, NewCharFormat()); },
       "编辑框3 is not a 超级编辑框"},
      {"a row the kind lacks", [] { ReadProperty(编辑框3, props::rich_edit::kContext, kWholeValue); },
       "the control kind 编辑框 has no property 9 that can be accessed"},
      {"a text for a number", [] { WriteProperty(编辑框3, common::kLeft, kWholeValue, "1"); },
       "the value given for left of 编辑框3 is of another kind"},
  };
  // 编辑框2 is destroyed once, before the loop; the first three cases depend on it being gone.
  // EXPECT_EXIT runs each breach in a child process, so the cases do not disturb one another.
  Control(编辑框2).Destroy();
  for (const FatalCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EXIT(c.breach(), ::testing::ExitedWithCode(kFatalStatus), c.message);
  }
}

}  // namespace
}  // namespace chatmock::testing_support
