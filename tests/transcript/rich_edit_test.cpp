/*
 * Tests the rich edit box 超级编辑框1 through its property rows and its Qt document. Content is read
 * and written as code page bytes while SelStart counts character positions, and SelText inserts at
 * the caret or replaces the selection. SetSelCharFormat sets the format of the selection or of the
 * next insertion. Formats are checked as Qt reads them back: colours, explicit black against the
 * automatic colour, face names cut to 31 bytes, point sizes turned into pixels at 96 dpi and
 * clamped, and baseline offsets measured by rendering glyphs and finding their ink.
 */
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

#include <climits>
#include <optional>

#include "transcript/char_format.h"
#include "window_fixture.h"

namespace chatmock {
namespace {

using testing_support::FormatAt;
using testing_support::LoadedWindowTest;

// Caret reads Transcript() while SetSelStart writes kBox, so the cases rely on both naming the
// same box.
const ControlRef kBox = controls::超级编辑框1;

// 中文 CR LF ab: 4 + 2 + 2 bytes in the code page, 5 positions.
const std::string kTwoLines = "\xD6\xD0\xCE\xC4\r\nab";

class RichEditTest : public LoadedWindowTest {
 protected:
  // Qt's cursor position counts characters, not bytes.
  int Caret() { return Transcript().textCursor().position(); }
  void SetSelStart(int value) { WriteProperty(kBox, props::rich_edit::kSelStart, kWholeValue, value); }
};

TEST_F(RichEditTest, EmptyBoxReadsNullAndKeepsTheCaretAtZero) {
  ValueCell cell = ReadProperty(kBox, props::rich_edit::kContext, kWholeValue);
  // An empty box reads as null text, not as an empty string.
  EXPECT_TRUE(cell.TakeText().IsNull());
  // A start past the empty content still leaves the caret at 0.
  for (int start : {0, 7}) {
    SetSelStart(start);
    EXPECT_EQ(Caret(), 0) << start;
  }
}

TEST_F(RichEditTest, ContentCountsBytesWhilePositionsCountCharacters) {
  WriteText(kBox, props::rich_edit::kSelText, kTwoLines);
  EXPECT_EQ(ReadText(kBox, props::rich_edit::kContext), kTwoLines);
  EXPECT_EQ(TextLength(ReadProperty(kBox, props::rich_edit::kContext, kWholeValue).TakeText()), 8);
  EXPECT_EQ(Transcript().EndPosition(), 5);

  struct Case {
    int selStart;
    int caret;
  };
  // SelStart is a character position: 8, the byte length, lands at the end, 5; negatives go to 0;
  // values past the end stop at 5; and no write leaves a selection.
  for (const Case c : {Case{8, 5}, Case{-5, 0}, Case{3, 3}, Case{5, 5}, Case{1000, 5}}) {
    SetSelStart(c.selStart);
    EXPECT_EQ(Caret(), c.caret) << c.selStart;
    EXPECT_FALSE(Transcript().textCursor().hasSelection());
  }
}

TEST_F(RichEditTest, ReadsTheWholeContentAfterEditsAtTheEndAndInTheMiddle) {
  struct Step {
    int selStart;
    std::string insert;
    std::string content;
  };
  // Each step reads the whole content, so an error in joining earlier text shows at every later
  // step; position 100 lands at the end, and the last step inserts nothing and must leave the
  // content as it was.
  const Step steps[] = {
      {0, "ab", "ab"},
      {2, "\xD6\xD0\r\n", "ab\xD6\xD0\r\n"},           // grows at its end
      {1, "X", "aXb\xD6\xD0\r\n"},                        // changes in the middle
      {100, "\x94\x39\xFC\x36", "aXb\xD6\xD0\r\n\x94\x39\xFC\x36"},
      {0, "", "aXb\xD6\xD0\r\n\x94\x39\xFC\x36"},
  };
  for (const Step& step : steps) {
    SetSelStart(step.selStart);
    WriteText(kBox, props::rich_edit::kSelText, step.insert);
    EXPECT_EQ(ReadText(kBox, props::rich_edit::kContext), step.content) << step.insert;
  }
  // Clearing through Qt makes the box read null again, as at the start.
  Transcript().clear();
  EXPECT_TRUE(ReadProperty(kBox, props::rich_edit::kContext, kWholeValue).TakeText().IsNull());
}

TEST_F(RichEditTest, FourByteCharacterIsOnePosition) {
  WriteText(kBox, props::rich_edit::kSelText, "\x94\x39\xFC\x36x");  // an emoji, then x
  // The four bytes take one position, so x is at 1 and the box ends at 2.
  EXPECT_EQ(Transcript().EndPosition(), 2);
  SetSelStart(1);
  // Inserting at position 1 puts the dash after all four bytes, never between them.
  WriteText(kBox, props::rich_edit::kSelText, "-");
  EXPECT_EQ(ReadText(kBox, props::rich_edit::kContext), "\x94\x39\xFC\x36-x");
}

TEST_F(RichEditTest, SelTextWritesAppendInOrderAndSelectionIsReplaced) {
  WriteText(kBox, props::rich_edit::kSelText, "one");
  WriteText(kBox, props::rich_edit::kSelText, "two\r\n");
  WriteText(kBox, props::rich_edit::kSelText, "three");
  EXPECT_EQ(ReadText(kBox, props::rich_edit::kContext), "onetwo\r\nthree");
  // The CR LF in the second write makes two paragraphs.
  EXPECT_EQ(Transcript().document()->blockCount(), 2);

  SetSelStart(3);
  // Positions 3 to 6 select the three letters and not the break after them.
  WriteProperty(kBox, props::rich_edit::kSelLength, kWholeValue, 3);
  EXPECT_EQ(ReadText(kBox, props::rich_edit::kSelText), "two");
  WriteText(kBox, props::rich_edit::kSelText, "2");
  EXPECT_EQ(ReadText(kBox, props::rich_edit::kContext), "one2\r\nthree");

  // SelLength -1 selects everything, so this write replaces all content.
  WriteProperty(kBox, props::rich_edit::kSelLength, kWholeValue, -1);
  WriteText(kBox, props::rich_edit::kSelText, "all");
  EXPECT_EQ(ReadText(kBox, props::rich_edit::kContext), "all");
}

TEST_F(RichEditTest, FormatAtAnEmptySelectionAppliesToTheNextInsertionOnly) {
  WriteText(kBox, props::rich_edit::kSelText, "ab");
  CharFormat red = NewCharFormat();
  red.Color = 0x000000FF;
  red.Effects = effects::kBold | effects::kUnderline;
  SetSelCharFormat(kBox, red);
  // The selection is empty at the end, so b at position 1 keeps no foreground brush.
  EXPECT_FALSE(FormatAt(*Transcript().document(), 1).hasProperty(QTextFormat::ForegroundBrush));

  // c takes red; the green set next applies only to d.
  WriteText(kBox, props::rich_edit::kSelText, "c");
  CharFormat green = NewCharFormat();
  green.Color = 0x00008000;
  SetSelCharFormat(kBox, green);
  WriteText(kBox, props::rich_edit::kSelText, "d");
  ReleaseValue(red);
  ReleaseValue(green);

  QTextDocument& document = *Transcript().document();
  // 0x000000FF reads as red 255, so the low byte is red here too.
  EXPECT_EQ(FormatAt(document, 2).foreground().color(), QColor(255, 0, 0));
  EXPECT_TRUE(FormatAt(document, 2).font().bold());
  EXPECT_TRUE(FormatAt(document, 2).font().underline());
  EXPECT_EQ(FormatAt(document, 3).foreground().color(), QColor(0, 128, 0));
  // d's format is built fresh, so the bold from red does not carry over.
  EXPECT_FALSE(FormatAt(document, 3).font().bold());
}

TEST_F(RichEditTest, ExplicitBlackDiffersFromTheAutomaticColour) {
  CharFormat format = NewCharFormat();
  format.Color = 0;
  SetSelCharFormat(kBox, format);
  WriteText(kBox, props::rich_edit::kSelText, "k");
  format.Color = kAutomaticColor;
  SetSelCharFormat(kBox, format);
  WriteText(kBox, props::rich_edit::kSelText, "a");
  ReleaseValue(format);

  QTextDocument& document = *Transcript().document();
  // Colour 0 sets an explicit black brush; kAutomaticColor sets none.
  EXPECT_TRUE(FormatAt(document, 0).hasProperty(QTextFormat::ForegroundBrush));
  EXPECT_EQ(FormatAt(document, 0).foreground().color(), QColor(Qt::black));
  EXPECT_FALSE(FormatAt(document, 1).hasProperty(QTextFormat::ForegroundBrush));
}

TEST_F(RichEditTest, FaceAndSizeReachTheBox) {
  CharFormat format = NewCharFormat();
  SetSelCharFormat(kBox, format);
  WriteText(kBox, props::rich_edit::kSelText, "s");
  ReleaseValue(format.FontName);
  format.FontName = TextValue::Copy(std::string(40, 'F'));  // longer than a face name may be
  format.FontSize = 12;
  SetSelCharFormat(kBox, format);
  WriteText(kBox, props::rich_edit::kSelText, "t");
  ReleaseValue(format);

  const QFont song = FormatAt(*Transcript().document(), 0).font();
  EXPECT_EQ(song.families().value(0), QString::fromUtf8("宋体"));
  EXPECT_EQ(song.pixelSize(), 12);  // 9 points on the 96-dpi mock-up
  const QFont cut = FormatAt(*Transcript().document(), 1).font();
  // The 40-byte face comes out cut to 31 bytes.
  EXPECT_EQ(cut.families().value(0), QString(31, 'F'));
  // 12 points is 16 pixels at 96 dpi.
  EXPECT_EQ(cut.pixelSize(), 16);
}

// Sizes are twentieths of a point on the 96-dpi mock-up, 1440 to the inch;
// the box shows 1 to 1638 points, and every value is a size, never "keep the
// size there was".
TEST_F(RichEditTest, EveryFontSizeSetsTheSize) {
  struct Case {
    std::int32_t points;
    int pixels;
  };
  // Pixels are points times 96/72, rounded: 10 points is 13.33 and 11 is 14.67, giving 13 and 15;
  // below 1 point gives 1 pixel, and above 1638 points gives 2184, the pixels of 1638.
  const Case cases[] = {
      {9, 12}, {10, 13},       {11, 15},     {1, 1},       {0, 1},
      {-7, 1}, {INT32_MIN, 1}, {1638, 2184}, {1639, 2184}, {INT32_MAX, 2184},
  };
  CharFormat large = NewCharFormat();
  large.FontSize = 30;
  CharFormat format = NewCharFormat();
  int position = 0;
  for (const Case& c : cases) {
    // Each case first inserts an a at 30 points, so a size that failed to change would read 40
    // pixels, not the previous case's result.
    SetSelCharFormat(kBox, large);
    WriteText(kBox, props::rich_edit::kSelText, "a");
    format.FontSize = c.points;
    SetSelCharFormat(kBox, format);
    WriteText(kBox, props::rich_edit::kSelText, "b");
    // Each case adds two characters, so its b sits at position - 1.
    position += 2;
    EXPECT_EQ(FormatAt(*Transcript().document(), position - 1).font().pixelSize(), c.pixels)
        << c.points;
  }
  ReleaseValue(large);
  ReleaseValue(format);
}

// The rows that ink covers within the columns of the character at a
// position of the first paragraph, drawn with room above and below.
struct InkRows {
  int top;
  int bottom;
};
constexpr int kRoomAround = 200;

// Draws the whole document shifted down by kRoomAround, so a glyph raised or lowered past the
// layout still lands in the image, then scans the character's columns top to bottom. It returns
// the first and last inked rows, or nullopt if the columns hold no ink.
std::optional<InkRows> InkOfCharacter(QTextDocument& document, int position) {
  const QSizeF laidOut = document.size();  // lays the paragraphs out first
  const QTextBlock block = document.firstBlock();
  const QTextLayout& layout = *block.layout();
  const QTextLine line = layout.lineForTextPosition(position);
  const int left = static_cast<int>(layout.position().x() + line.cursorToX(position));
  // The right edge is the cursor x of the next position, so the scan covers one character; the
  // image is only as wide as that edge needs.
  const int right = static_cast<int>(layout.position().x() + line.cursorToX(position + 1));
  QImage image(right + 1, static_cast<int>(laidOut.height()) + 2 * kRoomAround,
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.translate(0, kRoomAround);
  document.drawContents(&painter);
  painter.end();
  std::optional<InkRows> ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = left; x < right; ++x) {
      // Pixels of gray 128 or lighter count as background.
      if (qGray(image.pixel(x, y)) >= 128) continue;
      if (!ink) ink = InkRows{y, y};
      ink->bottom = y;
    }
  }
  return ink;
}

struct OffsetCase {
  std::int32_t points;
  std::int32_t offset;
  int raisedPixels;  // negative lowers
  friend void PrintTo(const OffsetCase& c, std::ostream* os) {
    *os << c.points << " pt offset " << c.offset;
  }
};

class BaselineOffsetTest : public RichEditTest, public testing::WithParamInterface<OffsetCase> {};

// An offset is in points whatever the size, so the same glyph drawn with it
// stands that many pixels of the mock-up above (or below) one without.
TEST_P(BaselineOffsetTest, RaisesByTheOffsetInPoints) {
  CharFormat format = NewCharFormat();
  // Both x glyphs share size and black colour, so their ink can differ only in vertical place.
  format.FontSize = GetParam().points;
  format.Color = 0;
  SetSelCharFormat(kBox, format);
  WriteText(kBox, props::rich_edit::kSelText, "x");
  format.Offset = GetParam().offset;
  SetSelCharFormat(kBox, format);
  WriteText(kBox, props::rich_edit::kSelText, "x");
  ReleaseValue(format);

  const std::optional<InkRows> level = InkOfCharacter(*Transcript().document(), 0);
  const std::optional<InkRows> moved = InkOfCharacter(*Transcript().document(), 1);
  ASSERT_TRUE(level && moved);
  // Equal heights show the offset moves the glyph without resizing it.
  EXPECT_EQ(moved->bottom - moved->top, level->bottom - level->top);
  // Within a pixel, the difference in tops is the offset times 96/72: 3 points raise 4 pixels.
  EXPECT_NEAR(level->top - moved->top, GetParam().raisedPixels, 1);
}

// The 36-point cases give 48 and -16 pixels, the offset's own points times 4/3, whatever the font
// size.
INSTANTIATE_TEST_SUITE_P(OffsetsInPoints, BaselineOffsetTest,
                         testing::Values(OffsetCase{9, 3, 4}, OffsetCase{9, -3, -4},
                                         OffsetCase{18, 18, 24}, OffsetCase{36, 36, 48},
                                         OffsetCase{36, -12, -16}));

// An offset needs no size to go with it, and an offset of 0 is level text,
// not the offset the insertion point had before.
TEST_F(RichEditTest, EveryOffsetSetsTheOffset) {
  struct Case {
    std::int32_t points;
    std::int32_t offset;
    int sign;
  };
  // Sizes 0 and -4 show an offset applies without a usable size, and the int32 extremes keep their
  // sign.
  const Case cases[] = {{0, 3, 1}, {-4, -3, -1}, {9, 0, 0}, {9, INT32_MAX, 1}, {9, INT32_MIN, -1}};
  CharFormat raised = NewCharFormat();
  raised.Offset = 5;
  CharFormat format = NewCharFormat();
  int position = 0;
  for (const Case& c : cases) {
    // The raised format before each case means a 0 offset that kept the previous one would read as
    // positive.
    SetSelCharFormat(kBox, raised);
    WriteText(kBox, props::rich_edit::kSelText, "a");
    format.FontSize = c.points;
    format.Offset = c.offset;
    SetSelCharFormat(kBox, format);
    WriteText(kBox, props::rich_edit::kSelText, "b");
    position += 2;
    const QTextCharFormat applied = FormatAt(*Transcript().document(), position - 1);
    const double share = applied.baselineOffset();
    // Qt gives the baseline offset as a percentage of the font height, so only its sign is
    // compared.
    EXPECT_EQ((share > 0) - (share < 0), c.sign) << c.points << " pt offset " << c.offset;
  }
  ReleaseValue(raised);
  ReleaseValue(format);
}

TEST_F(RichEditTest, BothBoxesStartWithTheDefaultFormat) {
  // Both boxes must start like this before any format is set: face, 12 pixels, no brush, editable,
  // wrapping at the widget width.
  for (ControlRef box : {controls::超级编辑框1, controls::超级编辑框2}) {
    RichEdit& edit = Widget<RichEdit>(box);
    const QTextCharFormat format = edit.currentCharFormat();
    EXPECT_EQ(format.font().families().value(0), QString::fromUtf8("宋体"));
    EXPECT_EQ(format.font().pixelSize(), 12);
    EXPECT_FALSE(format.hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_FALSE(edit.isReadOnly());
    EXPECT_EQ(edit.lineWrapMode(), QTextEdit::WidgetWidth);
  }
}

}  // namespace
}  // namespace chatmock
