// The send click over the fake window: the entry it appends to the
// transcript, a header line with the nickname and the time in the
// speaker's colour and the message in black, and what it leaves alone.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/handlers/handler_fixture.h"
#include "tests/support/fixed_clock.h"

namespace chatmock::testing_support {
namespace {

using namespace controls;
namespace rich_edit = props::rich_edit;

constexpr const char* kSongTi = "\xCB\xCE\xCC\xE5";  // 宋体 in the code page
// The peer's header colour is a constant: with 单选框1 checked, the logged steps read no colour
// property, so 标签1 cannot change it.
constexpr std::uint32_t kBlue = 0x00FF0000;
constexpr std::uint32_t kStoredOwnColour = 0x00208000;  // 标签1's stored text colour
// The message run is black for either speaker; only the header run takes the speaker's colour.
constexpr std::uint32_t kBlack = 0x00000000;

// Every run the handler inserts is expected in this format: the font, size 9, two zero fields and
// the given colour.
HeldFormat SongTi9(std::uint32_t colour) { return HeldFormat{kSongTi, 9, 0, 0, colour}; }

class PostingTest : public HandlerTest {
 protected:
  // The transcript is the rich edit behind 超级编辑框1; the dereference assumes that control has one.
  FakeRichEdit& Transcript() { return *Control(超级编辑框1).RichEdit(); }
  // SetOwn stores 1 or 0 in the radio box's own row without entering the window's log, which
  // TheStepsInOrder relies on when it checks a box before clicking.
  void Check(ControlRef radioBox, bool checked) {
    Control(radioBox).SetOwn(props::radio_box::kChecked, NumberValue(checked ? 1 : 0));
  }
  // Raising Clicked on 图形按钮1 runs the posting handler, the only way these tests post.
  void ClickSend() { Raise(图形按钮1, events::kClicked); }

  // Each header reads "9:5:7:" unless a test sets another reading or runs its own clock.
  FixedClock clock_{{9, 5, 7}};
};

// One speaker case: which radio boxes are checked, an optional 标签1 colour, and the nickname and
// header colour the entry must show.
struct Speaker {
  const char* label;
  bool peerChecked;
  bool ownChecked;
  std::optional<std::int32_t> labelColour;  // written to 标签1 before the click
  const char* nickname;
  std::uint32_t headerColour;
  // Failure output and test names use the label instead of the whole struct.
  friend void PrintTo(const Speaker& c, std::ostream* os) { *os << c.label; }
};

class SpeakerTest : public PostingTest, public ::testing::WithParamInterface<Speaker> {};

// The entry is exactly two runs: for the peer case, "Peer  9:5:7:\r\n" in kBlue, then "hello\r\n"
// in black.
TEST_P(SpeakerTest, HeaderInTheSpeakersColourThenTheMessageInBlack) {
  const Speaker& s = GetParam();
  Type(编辑框2, "Peer");
  Type(编辑框3, "Me");
  Type(超级编辑框2, "hello");
  Check(单选框1, s.peerChecked);
  Check(单选框2, s.ownChecked);
  // The colour goes through WriteProperty before the click. The own side's header then takes it,
  // because the handler reads 标签1.TextColor at click time; the peer side ignores it.
  if (s.labelColour) WriteProperty(标签1, props::label::kTextColor, kWholeValue, *s.labelColour);
  ClickSend();
  EXPECT_EQ(Transcript().Runs(),
            (std::vector<FormattedRun>{{std::string(s.nickname) + "  9:5:7:\r\n", SongTi9(s.headerColour)},
                                       {"hello\r\n", SongTi9(kBlack)}}));
}

// Only 单选框1 is asked: with neither box checked, as at start, the own side speaks.
INSTANTIATE_TEST_SUITE_P(
    Speakers, SpeakerTest,
    ::testing::Values(Speaker{"peer", true, false, std::nullopt, "Peer", kBlue},
                      Speaker{"own", false, true, std::nullopt, "Me", kStoredOwnColour},
                      Speaker{"neither", false, false, std::nullopt, "Me", kStoredOwnColour},
                      Speaker{"own_in_the_labels_colour_now", false, true, 0x00112233, "Me", 0x00112233},
                      Speaker{"peer_whatever_the_label", true, false, 0x00112233, "Peer", kBlue}),
    [](const auto& info) { return std::string(info.param.label); });

// One entry-shape case: the clock reading, the nickname and message typed, and the whole
// transcript text expected afterwards.
struct Shape {
  const char* label;
  ClockReading clock;
  const char* nickname;
  const char* message;
  const char* entry;
  friend void PrintTo(const Shape& c, std::ostream* os) { *os << c.label; }
};

class EntryShapeTest : public PostingTest, public ::testing::WithParamInterface<Shape> {};

// Only the text is compared here; the runs and colours are SpeakerTest's concern.
TEST_P(EntryShapeTest, TheEntryReadsAsExpected) {
  const Shape& s = GetParam();
  // The clock is set before the click because the handler reads it while building the header.
  clock_.Set(s.clock);
  Type(编辑框3, s.nickname);
  Type(超级编辑框2, s.message);
  ClickSend();
  EXPECT_EQ(Transcript().Content(), s.entry);
}

// The numbers are not padded; an empty message still ends its paragraph.
INSTANTIATE_TEST_SUITE_P(
    Shapes, EntryShapeTest,
    ::testing::Values(
        Shape{"midnight", {0, 0, 0}, "A", "m", "A  0:0:0:\r\nm\r\n"},
        Shape{"last_second", {23, 59, 59}, "A", "m", "A  23:59:59:\r\nm\r\n"},
        Shape{"empty_nickname", {9, 5, 7}, "", "m", "  9:5:7:\r\nm\r\n"},
        Shape{"empty_message", {9, 5, 7}, "A", "", "A  9:5:7:\r\n\r\n"},
        Shape{"several_lines", {9, 5, 7}, "A", "one\r\ntwo", "A  9:5:7:\r\none\r\ntwo\r\n"},
        Shape{"four_byte_characters", {9, 5, 7}, "\x94\x39\xFC\x36", "\xD6\xD0\x94\x39\xFC\x36",
              "\x94\x39\xFC\x36  9:5:7:\r\n\xD6\xD0\x94\x39\xFC\x36\r\n"}),
    [](const auto& info) { return std::string(info.param.label); });

// A caret or selection in the middle of the transcript must not decide where an entry lands, and
// posting must not clear the message or move the focus.
TEST_F(PostingTest, AppendsAtTheEndWhereverTheCaretWasAndKeepsTheMessage) {
  const std::string earlier = "typed by hand\r\nsecond line";
  Type(超级编辑框1, earlier);
  Type(编辑框3, "Me");
  Type(超级编辑框2, "again");
  // Both a stored selection length and a live selection in the middle are set up. Because the
  // handler writes SelStart before inserting, the entry still goes after the earlier text.
  Control(超级编辑框1).SetOwn(rich_edit::kSelLength, NumberValue(4));
  Transcript().Select(2, 6);  // a selection in the middle
  window_.MoveFocus(&Control(超级编辑框2));
  ClickSend();
  // A second click with a collapsed caret inside the text appends again, so the content ends with
  // two identical entries.
  Transcript().Select(3, 3);
  ClickSend();
  const std::string entry = "Me  9:5:7:\r\nagain\r\n";
  EXPECT_EQ(Transcript().Content(), earlier + entry + entry);
  // The hand-typed text stays one run in the default format, so posting formats only what it
  // inserts.
  EXPECT_EQ(Transcript().Runs().front(), (FormattedRun{earlier, DefaultHeldFormat()}));
  // The typed message stays in the typing area after sending.
  EXPECT_EQ(Control(超级编辑框2).OwnText(rich_edit::kContext), "again");
  // The focus stays on the typing area, where it was moved before the click.
  EXPECT_EQ(window_.Focused(), &Control(超级编辑框2));
}

// The handler takes hour, minute and second from three separate clock readings, in that order.
TEST_F(PostingTest, TheHourMinuteAndSecondComeFromThreeReadingsInOrder) {
  int readings = 0;
  // Reading n yields {n, 10n, 20n}: the hour comes from the first reading (1), the minute from the
  // second (20) and the second from the third (60), hence "1:20:60:".
  clock_.Run([&readings] {
    ++readings;
    return ClockReading{readings, readings * 10, readings * 20};
  });
  Type(编辑框3, "Me");
  ClickSend();
  EXPECT_EQ(readings, 3);
  // No message was typed, so the entry ends with an empty "\r\n" paragraph.
  EXPECT_EQ(Transcript().Content(), "Me  1:20:60:\r\n\r\n");
}

// The caret goes to the end before anything is inserted, and only the
// controls of the chosen side are asked.
TEST_F(PostingTest, TheStepsInOrder) {
  // On the peer side, the handler reads 编辑框2 for the nickname and reads no colour.
  Check(单选框1, true);
  ClickSend();
  EXPECT_EQ(window_.Log(),
            (std::vector<std::string>{"read 超级编辑框1.context", "write 超级编辑框1.SelStart",
                                      "read 单选框1.Checked", "read 编辑框2.text", "write 超级编辑框1.SelText",
                                      "read 超级编辑框2.context", "write 超级编辑框1.SelText"}));
  // The log is cleared so that the second expectation covers only the second click.
  window_.ClearLog();
  // On the own side, the handler reads 标签1.TextColor before 编辑框3's text, then inserts the header.
  Check(单选框1, false);
  ClickSend();
  EXPECT_EQ(window_.Log(),
            (std::vector<std::string>{"read 超级编辑框1.context", "write 超级编辑框1.SelStart",
                                      "read 单选框1.Checked", "read 标签1.TextColor", "read 编辑框3.text",
                                      "write 超级编辑框1.SelText", "read 超级编辑框2.context",
                                      "write 超级编辑框1.SelText"}));
}

}  // namespace
}  // namespace chatmock::testing_support
