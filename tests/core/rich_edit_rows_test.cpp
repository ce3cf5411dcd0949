// The rich edit box's number rows as the handlers see them on every
// platform: what each reads back after a write, and what the box is told to
// select or to hold typed input to.

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "app/kind_properties.h"
#include "transcript/rich_edit_rows.h"

namespace chatmock {
namespace {

// A box that only records what it is told.
class RecordingBox final : public RichEditRows {
 public:
  // Exposes the protected HoldsRtf and MaxAllowLength, and records each call that RichEditRows
  // makes to its two hooks instead of acting on a real box.
  explicit RecordingBox(const RichEditSettings& settings) : RichEditRows(settings) {}

  std::vector<std::optional<CharacterRange>> selected;
  std::vector<std::int32_t> limits;
  using RichEditRows::HoldsRtf;
  using RichEditRows::MaxAllowLength;

 protected:
  // Each call appends an entry, so the tests can count how often the box was told to select.
  void SelectCharacters(std::optional<CharacterRange> range) override { selected.push_back(range); }
  void LimitInput(std::int32_t maxAllowLength) override { limits.push_back(maxAllowLength); }
};

// Builds a RawInput holding only the number, with its second member left empty.
RawInput Number(std::int32_t number) { return RawInput{number, {}}; }

// Starts from the defaults and overrides only the two number rows.
RichEditSettings Settings(int contextType, int maxAllowLength) {
  RichEditSettings settings = RichEditDefaults();
  settings.contextType = contextType;
  settings.maxAllowLength = maxAllowLength;
  return settings;
}

// Reads return the stored settings, and both selection rows start at 0. Construction calls neither
// hook.
TEST(RichEditRowsTest, StartFromTheStoredSettingsWithNothingSelected) {
  const RecordingBox box(Settings(1, 30));
  EXPECT_EQ(box.ReadContextType().number, 1);
  EXPECT_TRUE(box.HoldsRtf());
  EXPECT_EQ(box.ReadMaxAllowLength().number, 30);
  EXPECT_EQ(box.ReadSelStart().number, 0);
  EXPECT_EQ(box.ReadSelLength().number, 0);
  EXPECT_TRUE(box.selected.empty()) << "the box selects at creation as it sees fit";
}

struct SelectionCase {
  const char* label;
  std::int32_t start, length;  // written in this order
  std::int32_t readStart, readLength;
  // A range is {start, end} with end = start + length, so start 2 with length 3 selects {2, 5}.
  std::optional<CharacterRange> selected;  // by the second write; nullopt: the whole content
  friend void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.label; }
};

class RichEditSelectionRowsTest : public testing::TestWithParam<SelectionCase> {};

// Each write calls SelectCharacters once, giving two entries. The second entry reflects both
// stored values.
TEST_P(RichEditSelectionRowsTest, EachWriteStoresAndSelects) {
  const SelectionCase& c = GetParam();
  RecordingBox box(RichEditDefaults());
  box.WriteSelStart(Number(c.start));
  box.WriteSelLength(Number(c.length));
  EXPECT_EQ(box.ReadSelStart().number, c.readStart);
  EXPECT_EQ(box.ReadSelLength().number, c.readLength);
  ASSERT_EQ(box.selected.size(), 2u);
  EXPECT_EQ(box.selected[1], c.selected);
}

// A negative start is stored as 0. Any length of −1 or below is stored as −1 and selects the whole
// content. The end is capped at INT_MAX rather than overflowing, so 10 + INT_MAX selects {10,
// INT_MAX}.
INSTANTIATE_TEST_SUITE_P(
    Writes, RichEditSelectionRowsTest,
    testing::Values(SelectionCase{"caret", 5, 0, 5, 0, CharacterRange{5, 5}},
                    SelectionCase{"range", 2, 3, 2, 3, CharacterRange{2, 5}},
                    SelectionCase{"negative_start_is_zero", -7, 2, 0, 2, CharacterRange{0, 2}},
                    SelectionCase{"length_minus_one_is_everything", 4, -1, 4, -1, std::nullopt},
                    SelectionCase{"length_below_minus_one_is_minus_one", 4, INT_MIN, 4, -1, std::nullopt},
                    SelectionCase{"end_stops_at_the_largest_position", 10, INT_MAX, 10, INT_MAX,
                                  CharacterRange{10, INT_MAX}},
                    SelectionCase{"largest_start_and_length", INT_MAX, INT_MAX, INT_MAX, INT_MAX,
                                  CharacterRange{INT_MAX, INT_MAX}}),
    [](const testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.label); });

// Whole-content selection follows the stored length, not the order of the writes. With length −1
// already stored, writing start 3 still selects everything.
TEST(RichEditRowsTest, StartWrittenAfterTheWholeContentKeepsSelectingTheWholeContent) {
  RecordingBox box(RichEditDefaults());
  box.WriteSelLength(Number(-1));
  box.WriteSelStart(Number(3));
  EXPECT_EQ(box.selected, (std::vector<std::optional<CharacterRange>>{std::nullopt, std::nullopt}));
}

// row picks which writer and reader the test calls. read is the value expected back after
// clamping.
struct NumberCase {
  const char* label;
  PropertyIndex row;
  std::int32_t written, read;
  friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.label; }
};

class RichEditNumberRowsTest : public testing::TestWithParam<NumberCase> {};

// Neither number write selects anything. Each max-length write calls LimitInput once with the
// stored value, while a content-type write does not call it.
TEST_P(RichEditNumberRowsTest, ReadsBackWithinItsRange) {
  const NumberCase& c = GetParam();
  RecordingBox box(RichEditDefaults());
  if (c.row == props::rich_edit::kContextType) {
    box.WriteContextType(Number(c.written));
    EXPECT_EQ(box.ReadContextType().number, c.read);
    EXPECT_TRUE(box.limits.empty());
  } else {
    box.WriteMaxAllowLength(Number(c.written));
    EXPECT_EQ(box.ReadMaxAllowLength().number, c.read);
    EXPECT_EQ(box.limits, std::vector<std::int32_t>{c.read}) << "the box holds typed input to the new limit";
  }
  EXPECT_TRUE(box.selected.empty());
}

using props::rich_edit::kContextType, props::rich_edit::kMaxAllowLength;
// The content type is held at 1 when larger, so 7 reads back as 1. A negative limit is stored as
// 0, the same as no limit.
INSTANTIATE_TEST_SUITE_P(
    Writes, RichEditNumberRowsTest,
    testing::Values(NumberCase{"plain_text", kContextType, 0, 0}, NumberCase{"rtf", kContextType, 1, 1},
                    NumberCase{"content_type_stops_at_rtf", kContextType, 7, 1},
                    NumberCase{"limit", kMaxAllowLength, 40, 40}, NumberCase{"no_limit", kMaxAllowLength, 0, 0},
                    NumberCase{"negative_limit_is_none", kMaxAllowLength, -5, 0}),
    [](const testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.label); });

// The same box is rewritten each time, so only the latest write counts. Both −1 and 0 mean plain
// text.
TEST(RichEditRowsTest, OnlyContentTypeOneIsRtf) {
  RecordingBox box(RichEditDefaults());
  for (const std::int32_t type : {0, -1, 1}) {
    box.WriteContextType(Number(type));
    EXPECT_EQ(box.HoldsRtf(), type == 1) << type;
  }
}

}  // namespace
}  // namespace chatmock
