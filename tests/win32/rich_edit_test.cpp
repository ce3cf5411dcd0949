// The rich edit box on Win32, made as a message-only window so that the
// suite runs under wine without a display.

#include <windows.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "app/control_ref.h"
#include "app/kind_properties.h"
#include "tests/win32/held_modifiers.h"
#include "transcript/char_format.h"
#include "transcript/win32/rich_edit.h"
#include "app/win32/wide_text.h"

namespace chatmock {
namespace {

using testing_support::HeldModifiers;
namespace rows = props::rich_edit;

// 中文 CR LF ab: 4 + 2 + 2 bytes in the code page, 5 positions.
const std::string kTwoLines = "\xD6\xD0\xCE\xC4\r\nab";
// 宋体 in the code page.
const std::string kSongFace = "\xCB\xCE\xCC\xE5";

// Copies the registered definition of controls::超级编辑框1 into a value and clears visible on that
// copy only, so the box is created hidden and the shared definition is left as it was.
ControlDef HiddenTranscriptDef() {
  ControlDef def = *FindControlDef(controls::超级编辑框1.control);
  def.visible = false;
  return def;
}

// Each test gets a fresh box, made in SetUp and destroyed in TearDown. The helpers go through the
// property accessor rows the way the program does, while Selection, EndPosition and FormatAt send
// EM_ messages to see what the control itself holds, so each test can compare the two.
class RichEditBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    // HWND_MESSAGE as parent makes a message-only window, which needs no display; the ASSERT ends
    // the test before any step runs on a null handle.
    box_ = CreateRichEdit(def_, HWND_MESSAGE);
    ASSERT_NE(box_, nullptr);
  }
  void TearDown() override { DestroyWindow(box_); }

  // Searches the accessor list on every call; a missing index records a failure tagged with that
  // index.
  const PropertyAccessor& Row(PropertyIndex index) {
    const auto rows = RichEditAccessors();
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [index](const PropertyAccessor& a) { return a.index == index; });
    EXPECT_NE(it, rows.end()) << index;
    return *it;
  }
  std::string ReadBytes(PropertyIndex index) { return Row(index).read(box_).bytes; }
  std::int32_t ReadNumber(PropertyIndex index) { return Row(index).read(box_).number; }
  // A RawInput carries both a number and bytes; these two overloads fill the one they don't set
  // with 0 or an empty string.
  void Write(PropertyIndex index, const std::string& bytes) { Row(index).write(box_, RawInput{0, bytes}); }
  void Write(PropertyIndex index, std::int32_t number) { Row(index).write(box_, RawInput{number, {}}); }
  // Writing SelText replaces the selection, and with an empty selection it inserts at the caret,
  // so repeated calls append in order.
  void Insert(const std::string& bytes) { Write(rows::kSelText, bytes); }
  // Context reads back bytes in the code page, not positions: kTwoLines is 8 bytes but only 5
  // positions.
  std::string Content() { return ReadBytes(rows::kContext); }

  // Raw control positions, taken past the accessor rows, so a test can tell the recorded SelStart
  // from where the caret really stands.
  CHARRANGE Selection() {
    CHARRANGE range{};
    SendMessageW(box_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range;
  }
  LONG EndPosition() {
    // GTL_NUMCHARS with GTL_PRECISE counts characters as the control stores them, where each line
    // break is one position.
    GETTEXTLENGTHEX request{GTL_NUMCHARS | GTL_PRECISE, 1200};
    return static_cast<LONG>(SendMessageW(box_, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&request), 0));
  }
  // The format of the character at a position; the selection is put back.
  CHARFORMATW FormatAt(LONG position) {
    // The selection is saved and restored because moving it drops a pending insertion format; even
    // so, a test must read formats only after its last insertion.
    const CHARRANGE kept = Selection();
    // A one-character range makes EM_GETCHARFORMAT with SCF_SELECTION report just the character at
    // position.
    CHARRANGE one{position, position + 1};
    SendMessageW(box_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&one));
    CHARFORMATW format{};
    // The control reads cbSize to learn which structure it was given, so it must be set before the
    // call.
    format.cbSize = sizeof format;
    SendMessageW(box_, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    SendMessageW(box_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&kept));
    return format;
  }
  void Apply(const CharFormat& format) {
    // The format reaches the box through its command object; dynamic_cast yields null when that
    // object is not a CharFormatTarget, and the ASSERT stops there.
    auto* target = dynamic_cast<CharFormatTarget*>(KindWindowOf(box_)->Commands());
    ASSERT_NE(target, nullptr);
    target->ApplyCharFormat(format);
  }

  const ControlDef def_ = HiddenTranscriptDef();
  HWND box_ = nullptr;
};

TEST_F(RichEditBoxTest, EmptyBoxReadsEmptyAndKeepsTheCaretAtZero) {
  EXPECT_EQ(Content(), "");
  for (int start : {0, 7}) {
    // On an empty box the end is 0, so a start of 7 is clamped to the same caret as 0.
    Write(rows::kSelStart, start);
    EXPECT_EQ(Selection().cpMin, 0) << start;
    EXPECT_EQ(Selection().cpMax, 0) << start;
  }
}

TEST_F(RichEditBoxTest, ContentCountsBytesWhilePositionsCountCharacters) {
  Insert(kTwoLines);
  EXPECT_EQ(Content(), kTwoLines);
  EXPECT_EQ(EndPosition(), 5);
  struct Case {
    int selStart;
    LONG caret;
  };
  // Writes clamp the caret to [0, 5], but the read-back keeps any value past the end and turns
  // negatives into 0: 8 reads 8 with the caret at 5, while -5 reads 0 with the caret at 0. INT_MAX
  // shows that clamping does not overflow.
  for (const Case c : {Case{8, 5}, Case{-5, 0}, Case{3, 3}, Case{5, 5}, Case{1000, 5}, Case{INT_MAX, 5}}) {
    Write(rows::kSelStart, c.selStart);
    EXPECT_EQ(Selection().cpMin, c.caret) << c.selStart;
    EXPECT_EQ(Selection().cpMax, c.caret) << c.selStart;
    EXPECT_EQ(ReadNumber(rows::kSelStart), std::max(c.selStart, 0));
  }
}

TEST_F(RichEditBoxTest, ReadsTheWholeContentAfterEditsAtTheEndAndInTheMiddle) {
  struct Step {
    int selStart;
    std::string insert;
    std::string content;
  };
  // Each step sets the start, then inserts. Start 100 is clamped to the end, so that text is
  // appended, and the last step inserts nothing, leaving the content unchanged.
  const Step steps[] = {
      {0, "ab", "ab"},
      {2, "\xD6\xD0\r\n", "ab\xD6\xD0\r\n"},
      {1, "X", "aXb\xD6\xD0\r\n"},
      {100, "\xCE\xC4", "aXb\xD6\xD0\r\n\xCE\xC4"},
      {0, "", "aXb\xD6\xD0\r\n\xCE\xC4"},
  };
  for (const Step& step : steps) {
    Write(rows::kSelStart, step.selStart);
    Insert(step.insert);
    EXPECT_EQ(Content(), step.content) << step.insert;
  }
}

TEST_F(RichEditBoxTest, EveryLineBreakIsOneParagraph) {
  // A lone CR, a lone LF and a CR LF each count as one break, so "c\r\r\n" is two breaks. That
  // gives 4 letters plus 5 breaks, 9 positions, and every break reads back as CR LF.
  Insert("a\rb\nc\r\r\nd\r\n");
  EXPECT_EQ(Content(), "a\r\nb\r\nc\r\n\r\nd\r\n");
  EXPECT_EQ(EndPosition(), 9);
}

TEST_F(RichEditBoxTest, SelTextWritesAppendInOrderAndReplaceTheSelection) {
  Insert("one");
  Insert("two\r\n");
  Insert("three");
  EXPECT_EQ(Content(), "onetwo\r\nthree");
  // The caret follows each insertion: 3 for "one", 3 for "two", 1 for the break and 5 for "three"
  // make 12.
  EXPECT_EQ(Selection().cpMin, 12);

  // Start 3 with length 3 selects "two", so the next insertion replaces it instead of appending.
  Write(rows::kSelStart, 3);
  Write(rows::kSelLength, 3);
  EXPECT_EQ(ReadBytes(rows::kSelText), "two");
  Insert("2");
  EXPECT_EQ(Content(), "one2\r\nthree");
  // The recorded length stays what was written, not what the insertion left.
  EXPECT_EQ(ReadNumber(rows::kSelLength), 3);

  // A negative length reads back as -1, and that selects everything: the next insertion replaces
  // the whole text.
  Write(rows::kSelLength, -7);
  EXPECT_EQ(ReadNumber(rows::kSelLength), -1);
  Insert("all");
  EXPECT_EQ(Content(), "all");
}

TEST_F(RichEditBoxTest, SelectionPastTheEndStopsAtTheEnd) {
  Insert("abc");
  // The length is written before the start and still applies once the start is set. From 1,
  // INT_MAX is cut at the end (3), so the selection is "bc".
  Write(rows::kSelLength, INT_MAX);
  Write(rows::kSelStart, 1);
  EXPECT_EQ(Selection().cpMin, 1);
  EXPECT_EQ(Selection().cpMax, 3);
  EXPECT_EQ(ReadBytes(rows::kSelText), "bc");
}

TEST_F(RichEditBoxTest, CharacterOutsideTheBasicPlaneIsOnePosition) {
  // The text is set straight through the control in UTF-16, leaving the accessor out, so only the
  // position mapping is tested.
  SETTEXTEX whole{ST_DEFAULT, 1200};
  const wchar_t* text = L"\U0001F600x";
  SendMessageW(box_, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&whole), reinterpret_cast<LPARAM>(text));
  // A SelStart counts the emoji as one position while the control counts two units, so 1 maps to 2
  // and 2 maps to 3; inserting at 1 therefore lands after the whole emoji, never inside it.
  Write(rows::kSelStart, 1);
  EXPECT_EQ(Selection().cpMin, 2);
  Write(rows::kSelStart, 2);
  EXPECT_EQ(Selection().cpMin, 3);
  Write(rows::kSelStart, 1);
  Insert("-");
  wchar_t read[8] = {};
  // GETTEXTEX takes the buffer size in bytes, hence sizeof read and not its element count.
  GETTEXTEX request{sizeof read, GT_DEFAULT, 1200, nullptr, nullptr};
  SendMessageW(box_, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&request), reinterpret_cast<LPARAM>(read));
  EXPECT_EQ(std::wstring(read), std::wstring(L"\U0001F600-x"));
}

// Plain text keeps its GB18030 bytes through the wide box, whether it goes
// in whole, at the caret, or comes back as the selection.
TEST_F(RichEditBoxTest, TextKeepsItsBytesThroughTheWideBox) {
  // Two two-byte characters, one two-byte character, then two four-byte characters. Each character
  // is one position, so the selection below, starting at 3 with length 2, covers exactly texts[2]
  // and texts[3].
  const std::string texts[] = {"\xB5\xE3\xBB\xF7", "\xA2\xE3", "\x81\x30\x87\x33", "\x94\x39\xFC\x36"};
  std::string all;
  for (const std::string& text : texts) all += text;
  Write(rows::kContext, all);
  EXPECT_EQ(ReadBytes(rows::kContext), all);
  // Writing an empty Context clears the box, so the same bytes can be built again one insertion at
  // a time and compared with the whole write.
  Write(rows::kContext, std::string());
  for (const std::string& text : texts) Insert(text);
  EXPECT_EQ(ReadBytes(rows::kContext), all);
  Write(rows::kSelStart, 3);  // 点击€ before it: the four-byte character and the emoji after
  Write(rows::kSelLength, 2);
  EXPECT_EQ(ReadBytes(rows::kSelText), texts[2] + texts[3]);
  wchar_t shown[16] = {};
  GETTEXTEX request{sizeof shown, GT_DEFAULT, 1200, nullptr, nullptr};
  SendMessageW(box_, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&request), reinterpret_cast<LPARAM>(shown));
  // This checks what the control holds as UTF-16, not just that the bytes come back the same.
  EXPECT_EQ(std::wstring(shown), std::wstring(L"\u70B9\u51FB\u20AC\u00C5\U0001F600"));
}

// Reading a format moves the selection, which drops a pending format: the
// formats are read once everything is in.
TEST_F(RichEditBoxTest, FormatAtAnEmptySelectionAppliesToTheNextInsertionOnly) {
  Insert("ab");
  CharFormat red = NewCharFormat();
  // As a COLORREF the low byte is red, so 0x000000FF reads back as RGB(255, 0, 0).
  red.Color = 0x000000FF;
  red.Effects = effects::kBold | effects::kUnderline;
  // The caret stands at the end with nothing selected, so red applies only to the next insertion,
  // "c"; green then applies to "d".
  Apply(red);
  Insert("c");
  CharFormat green = NewCharFormat();
  green.Color = 0x00008000;
  Apply(green);
  Insert("d");
  ReleaseValue(red);
  ReleaseValue(green);

  // Masking to three bits ignores other effects. An explicit colour clears CFE_AUTOCOLOR, so "d"
  // shows none of the three bits, while "a" and "b" keep the automatic colour.
  constexpr DWORD kSeen = CFE_BOLD | CFE_UNDERLINE | CFE_AUTOCOLOR;
  for (LONG untouched : {0, 1}) EXPECT_EQ(FormatAt(untouched).dwEffects & kSeen, DWORD{CFE_AUTOCOLOR});
  EXPECT_EQ(FormatAt(2).crTextColor, RGB(255, 0, 0));
  EXPECT_EQ(FormatAt(2).dwEffects & kSeen, DWORD{CFE_BOLD | CFE_UNDERLINE});
  EXPECT_EQ(FormatAt(3).crTextColor, RGB(0, 128, 0));
  EXPECT_EQ(FormatAt(3).dwEffects & kSeen, 0u);
}

TEST_F(RichEditBoxTest, EveryEffectBitReachesTheBox) {
  struct Case {
    std::int32_t effects;
    DWORD control;
  };
  const Case cases[] = {
      {effects::kBold, CFE_BOLD},           {effects::kItalic, CFE_ITALIC},
      {effects::kUnderline, CFE_UNDERLINE}, {effects::kStrikeout, CFE_STRIKEOUT},
      {effects::kProtected, CFE_PROTECTED}, {~0, CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_PROTECTED},
      {0, 0},
  };
  constexpr DWORD kAll = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_PROTECTED;
  CharFormat format = NewCharFormat();
  LONG position = 0;
  // One 'e' per case, each at the next position. With ~0 only the five mapped bits reach the box
  // within kAll, and 0 shows that no effect carries over from the case before.
  for (const Case& c : cases) {
    format.Effects = c.effects;
    Apply(format);
    Insert("e");
    EXPECT_EQ(FormatAt(position++).dwEffects & kAll, c.control) << c.effects;
  }
  ReleaseValue(format);
}

TEST_F(RichEditBoxTest, ExplicitBlackDiffersFromTheAutomaticColour) {
  CharFormat format = NewCharFormat();
  // Colour 0 is explicit black, so CFE_AUTOCOLOR is cleared; kAutomaticColor is a separate value
  // that sets it.
  format.Color = 0;
  Apply(format);
  Insert("k");
  format.Color = kAutomaticColor;
  Apply(format);
  Insert("a");
  ReleaseValue(format);
  EXPECT_EQ(FormatAt(0).dwEffects & CFE_AUTOCOLOR, 0u);
  EXPECT_EQ(FormatAt(0).crTextColor, RGB(0, 0, 0));
  EXPECT_NE(FormatAt(1).dwEffects & CFE_AUTOCOLOR, 0u);
}

TEST_F(RichEditBoxTest, FaceNamesReachTheBoxCutToWholeCharacters) {
  struct Case {
    std::string face;
    std::string reached;
  };
  std::string songs;
  for (int i = 0; i < 20; ++i) songs += "\xCB\xCE";  // 40 bytes of 宋
  std::string letterThenSongs = "a";
  letterThenSongs += songs;
  // The face that reaches the box is at most 31 code-page bytes and never ends inside a two-byte
  // character. Forty 'F' give 31 bytes, but 20 two-byte characters give 30, because the 16th would
  // need 32. One letter plus 15 of them fits exactly in 31.
  const Case cases[] = {
      {kSongFace, kSongFace},
      {std::string(40, 'F'), std::string(31, 'F')},
      {std::string(31, 'G'), std::string(31, 'G')},
      {songs, songs.substr(0, 30)},               // the 16th character would end at byte 32
      {letterThenSongs, letterThenSongs.substr(0, 31)},  // 31 bytes fit whole
  };
  CharFormat format = NewCharFormat();
  LONG position = 0;
  for (const Case& c : cases) {
    // The name from the previous case is released before it is replaced; on the first pass this
    // releases the name from NewCharFormat.
    ReleaseValue(format.FontName);
    format.FontName = TextValue::Copy(c.face);
    Apply(format);
    Insert("f");
    EXPECT_EQ(TextFromWide(FormatAt(position++).szFaceName), c.reached) << c.face;
  }
  ReleaseValue(format);
}

// Sizes are twentieths of a point; the box shows 1 to 1638 points, and every
// value is a size, never "keep the size there was".
TEST_F(RichEditBoxTest, EveryFontSizeAndOffsetSetsTheirs) {
  struct Case {
    std::int32_t points;
    LONG sizeTwips;
    LONG offsetTwips;
  };
  // The size is points × 20, clamped to [20, 32760], so 0 and negatives give 20 and 1639 gives
  // 32760. The offset is clamped the same way above, and below to -32760 instead of 20: -7 gives
  // -140. INT_MIN and INT_MAX do not overflow.
  const Case cases[] = {
      {9, 180, 180},        {12, 240, 240},          {1, 20, 20},
      {0, 20, 0},           {-7, 20, -140},          {INT_MIN, 20, -32760},
      {1638, 32760, 32760}, {1639, 32760, 32760},    {INT_MAX, 32760, 32760},
  };
  CharFormat other = NewCharFormat();
  other.FontSize = 30;
  other.Offset = 5;
  CharFormat format = NewCharFormat();
  LONG position = 0;
  for (const Case& c : cases) {
    // "other" sets size 30 (600) and offset 5 before each case, so a value read as "keep the
    // current size" would show 600 instead of the case's own number.
    Apply(other);
    Insert("a");
    format.FontSize = c.points;
    format.Offset = c.points;
    Apply(format);
    Insert("b");
    position += 2;
    // position - 1 is the "b" just inserted with the case's format.
    const CHARFORMATW applied = FormatAt(position - 1);
    EXPECT_EQ(applied.yHeight, c.sizeTwips) << c.points;
    EXPECT_EQ(applied.yOffset, c.offsetTwips) << c.points;
  }
  ReleaseValue(other);
  ReleaseValue(format);
}

TEST_F(RichEditBoxTest, StartsWithTheDefaultFormatAndSettings) {
  CHARFORMATW format{};
  format.cbSize = sizeof format;
  SendMessageW(box_, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  EXPECT_EQ(TextFromWide(format.szFaceName), kSongFace);
  EXPECT_EQ(format.yHeight, 180);
  EXPECT_NE(format.dwEffects & CFE_AUTOCOLOR, 0u);
  EXPECT_EQ(format.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT), 0u);
  Insert("x");
  EXPECT_EQ(TextFromWide(FormatAt(0).szFaceName), kSongFace);

  const LONG_PTR style = GetWindowLongPtrW(box_, GWL_STYLE);
  EXPECT_NE(style & ES_MULTILINE, 0);
  EXPECT_NE(style & ES_AUTOVSCROLL, 0);
  // No horizontal scrolling, no border or edge, not read-only, and ES_NOHIDESEL absent.
  EXPECT_EQ(style & (ES_AUTOHSCROLL | WS_HSCROLL | ES_NOHIDESEL | ES_READONLY | WS_BORDER), 0);
  EXPECT_EQ(GetWindowLongPtrW(box_, GWL_EXSTYLE) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE), 0);
  EXPECT_EQ(SendMessageW(box_, EM_GETMODIFY, 0, 0) != 0, true);  // the insertion above
  EXPECT_EQ(ReadNumber(rows::kContextType), 0);
  EXPECT_EQ(ReadNumber(rows::kMaxAllowLength), 0);
}

TEST_F(RichEditBoxTest, ANewBoxIsUnmodifiedAndTakesLongTexts) {
  EXPECT_EQ(SendMessageW(box_, EM_GETMODIFY, 0, 0), 0);
  // MaxAllowLength 0 is no limit: the largest the control takes, not its
  // own default of 32767 characters.
  EXPECT_EQ(SendMessageW(box_, EM_GETLIMITTEXT, 0, 0), LRESULT{INT_MAX});
  const std::string line(99, 'x');
  std::string expected;
  for (int i = 0; i < 700; ++i) {
    Insert(line + "\r\n");
    expected += line + "\r\n";
  }
  EXPECT_EQ(Content(), expected);
  // Taller than the box: the scroll bar shows, and the view follows the caret.
  EXPECT_NE(GetWindowLongPtrW(box_, GWL_STYLE) & WS_VSCROLL, 0);
  // The box keeps scrolling to the caret, so after 700 lines the first visible line is past 600.
  EXPECT_GT(SendMessageW(box_, EM_GETFIRSTVISIBLELINE, 0, 0), 600);
}

TEST_F(RichEditBoxTest, InputLimitHoldsTypingButNotWrites) {
  Write(rows::kMaxAllowLength, 3);
  EXPECT_EQ(ReadNumber(rows::kMaxAllowLength), 3);
  // The limit holds for typing only: a SelText write of 6 characters goes in past a limit of 3,
  // while a typed WM_CHAR is refused.
  Insert("abcdef");
  EXPECT_EQ(Content(), "abcdef");
  SendMessageW(box_, WM_CHAR, 'g', 0);
  EXPECT_EQ(Content(), "abcdef");
  // A negative limit reads back as 0, no limit, so typing is taken again.
  Write(rows::kMaxAllowLength, -4);
  EXPECT_EQ(ReadNumber(rows::kMaxAllowLength), 0);
  SendMessageW(box_, WM_CHAR, 'g', 0);
  EXPECT_EQ(Content(), "abcdefg");
}

TEST_F(RichEditBoxTest, RichTextGoesInAndOutWithContextTypeOne) {
  Write(rows::kContextType, 1);
  // With ContextType 1, SelText bytes are parsed as RTF and Context reads back RTF; rfind at 0
  // checks the prefix.
  Insert("{\\rtf1 plain {\\b bold}}");
  const std::string rtf = Content();
  EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u) << rtf;
  Write(rows::kContextType, 0);
  EXPECT_EQ(Content(), "plain bold");
  // The caret stands after the rich text as after plain text.
  EXPECT_EQ(Selection().cpMin, 10);
  EXPECT_EQ(Selection().cpMax, 10);
  EXPECT_EQ(FormatAt(0).dwEffects & CFE_BOLD, 0u);
  EXPECT_NE(FormatAt(6).dwEffects & CFE_BOLD, 0u);
}

void PressEnter(HWND box) {
  // The same lParam goes with all three messages; the key-up adds high bits, as a real key release
  // sends.
  constexpr LPARAM kEnterScanCode = 0x001C0001;
  SendMessageW(box, WM_KEYDOWN, VK_RETURN, kEnterScanCode);
  SendMessageW(box, WM_CHAR, '\r', kEnterScanCode);
  SendMessageW(box, WM_KEYUP, VK_RETURN, kEnterScanCode | 0xC0000000);
}

TEST_F(RichEditBoxTest, EnterWithOrWithoutShiftStartsOneParagraph) {
  struct Case {
    bool shift;
    const char* name;
  };
  const Case cases[] = {{false, "Enter"}, {true, "Shift+Enter"}};
  for (const Case& c : cases) {
    Write(rows::kContext, std::string("a"));
    Write(rows::kSelStart, 1);
    {
      // The modifiers are held only inside this scope, so they are released before Insert.
      const HeldModifiers held(false, c.shift);
      PressEnter(box_);
    }
    Insert("b");
    EXPECT_EQ(Content(), "a\r\nb") << c.name;
    EXPECT_EQ(EndPosition(), 3) << c.name;
  }
}

// What a word processor puts on the clipboard: the same words as rich text
// and as plain text. The two differ here to tell which one came in.
void CopyRichAndPlainText(HWND owner, const std::string& rtf, const std::wstring& plain) {
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  // Each block is sized to include the terminator. Once SetClipboardData succeeds the clipboard
  // owns the block, so it is not freed here.
  const auto put = [](UINT format, const void* bytes, std::size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    EXPECT_NE(SetClipboardData(format, block), nullptr);
  };
  put(RegisterClipboardFormatA("Rich Text Format"), rtf.c_str(), rtf.size() + 1);
  put(CF_UNICODETEXT, plain.c_str(), (plain.size() + 1) * sizeof(wchar_t));
  CloseClipboard();
}

TEST_F(RichEditBoxTest, PasteTakesPlainTextInTheInsertionFormat) {
  struct Case {
    UINT message;
    WPARAM key;
    bool ctrl;
    bool shift;
    const char* name;
  };
  const Case cases[] = {
      {WM_PASTE, 0, false, false, "WM_PASTE"},
      {WM_KEYDOWN, 'V', true, false, "Ctrl+V"},
      {WM_KEYDOWN, VK_INSERT, false, true, "Shift+Insert"},
  };
  for (const Case& c : cases) {
    // The clipboard is refilled each case, so no path reuses what an earlier paste left.
    CopyRichAndPlainText(box_, "{\\rtf1 {\\b rich}}", L"plain");
    Write(rows::kContext, std::string("a"));
    Write(rows::kSelStart, 1);
    {
      const HeldModifiers held(c.ctrl, c.shift);
      SendMessageW(box_, c.message, c.key, 0);
    }
    // All three paths take the plain text: the rich "rich" never comes in, and the pasted text is
    // not bold.
    EXPECT_EQ(Content(), "aplain") << c.name;
    EXPECT_EQ(FormatAt(1).dwEffects & CFE_BOLD, 0u) << c.name;
  }
}

TEST_F(RichEditBoxTest, ContextWriteReplacesEverythingInTheDefaultFormat) {
  CharFormat red = NewCharFormat();
  red.Color = 0x000000FF;
  red.Effects = effects::kBold;
  red.FontSize = 20;
  // The red, bold, 20-point insertion gives the Context write below a format it must drop.
  Apply(red);
  Insert("old text");
  ReleaseValue(red);
  Write(rows::kContext, std::string("new\rlines"));
  EXPECT_EQ(Content(), "new\r\nlines");
  for (LONG position : {0, 5}) {
    const CHARFORMATW format = FormatAt(position);
    // Both sides of the break are back to the default: automatic colour, not bold, 180 in height
    // and the default face.
    EXPECT_EQ(format.dwEffects & (CFE_BOLD | CFE_AUTOCOLOR), DWORD{CFE_AUTOCOLOR}) << position;
    EXPECT_EQ(format.yHeight, 180) << position;
    EXPECT_EQ(TextFromWide(format.szFaceName), kSongFace) << position;
  }
}

// Where RICHED20.DLL is missing the box is the version 1 control, which
// keeps a paragraph break as "\r\n", two positions. It has no wide form, so
// it holds what the ANSI code page holds: the text is one every code page has.
TEST(RichEditVersionOneTest, HoldsTextFormatsAndSelection) {
  // The version 1 control needs its library loaded before its window class can be created.
  ASSERT_NE(LoadLibraryW(L"RICHED32.DLL"), nullptr);
  const std::string twoLines = "xy\r\nab";
  const ControlDef def = HiddenTranscriptDef();
  HWND box = CreateRichEditOfClass(RichEditClass{L"RICHEDIT", false}, def, HWND_MESSAGE);
  ASSERT_NE(box, nullptr);
  // A local lookup that returns a copy, or an empty accessor when the index is missing.
  const auto row = [](PropertyIndex index) {
    for (const PropertyAccessor& accessor : RichEditAccessors()) {
      if (accessor.index == index) return accessor;
    }
    return PropertyAccessor{};
  };
  CharFormat blue = NewCharFormat();
  blue.Color = 0x00FF0000;
  // Blue is applied before any text, so it becomes the format of the first insertion, checked at
  // position 0 below.
  dynamic_cast<CharFormatTarget*>(KindWindowOf(box)->Commands())->ApplyCharFormat(blue);
  ReleaseValue(blue);
  row(rows::kSelText).write(box, RawInput{0, twoLines});
  row(rows::kSelText).write(box, RawInput{0, "!"});
  EXPECT_EQ(row(rows::kContext).read(box).bytes, twoLines + "!");
  // Start 1000 is clamped to the end, so "?" lands after "!".
  row(rows::kSelStart).write(box, RawInput{1000, {}});
  row(rows::kSelText).write(box, RawInput{0, "?"});
  EXPECT_EQ(row(rows::kContext).read(box).bytes, twoLines + "!?");

  CHARRANGE first{0, 1};
  SendMessageW(box, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&first));
  // Version 1 has no wide form, so the ANSI structure is read; 0x00FF0000 is blue as a COLORREF.
  CHARFORMATA format{};
  format.cbSize = sizeof format;
  SendMessageW(box, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  EXPECT_EQ(format.crTextColor, RGB(0, 0, 255));
  EXPECT_EQ(format.dwEffects & CFE_AUTOCOLOR, 0u);
  DestroyWindow(box);
}

}  // namespace
}  // namespace chatmock
