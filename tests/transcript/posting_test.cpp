/*
 * Drives the Qt window through posting: nicknames and the message are written into the boxes, the
 * picture button is clicked, and 超级编辑框1 is read back as bytes. Every case runs with the clock
 * fixed at 9:5:7 unless it sets another, and TearDown removes the test clock before the fixture
 * ends. The cases check the header and body layout, the colours chosen by the radio boxes,
 * appending at the end whatever the caret, three clock readings per post and scrolling to the new
 * entry.
 */
#include <QAbstractButton>
#include <QMouseEvent>
#include <QTest>
#include <QTextBlock>

#include "pictures/qt/picture_button.h"
#include "transcript/char_format.h"
#include "transcript/clock.h"
#include "window_fixture.h"

namespace chatmock {
namespace {

using namespace controls;
using testing_support::FormatAt;
using testing_support::LoadedWindowTest;

const QColor kBlue(0, 0, 255);
const QColor kStoredOwnColour(0, 128, 32);  // 标签1's 0x00208000

class PostingTest : public LoadedWindowTest {
 protected:
  void SetUp() override {
    LoadedWindowTest::SetUp();
    SetClock({9, 5, 7});
  }
  void TearDown() override {
    SetClockForTesting({});
    LoadedWindowTest::TearDown();
  }

  void SetClock(ClockReading reading) {
    SetClockForTesting([reading] { return reading; });
  }
  // 超级编辑框2 takes its text through SelText, so it inserts at that box's caret; the other boxes have
  // their whole Text replaced.
  void Type(ControlRef box, const std::string& bytes) {
    if (box.control == 超级编辑框2.control) {
      WriteText(box, props::rich_edit::kSelText, bytes);
    } else {
      WriteText(box, props::edit_box::kText, bytes);
    }
  }
  void ClickSend() {
    auto& button = Widget<PictureButton>(图形按钮1);
    // Sends a left-button press and release at (40, 10) of the button, so the post starts from a
    // mouse event.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(40, 10));
  }
  std::string Transcript8() { return ReadText(超级编辑框1, props::rich_edit::kContext); }
  // Takes the format at a block's first character; in one entry block 0 is the header line and
  // block 1 the body.
  QTextCharFormat FormatOfBlock(int block) {
    QTextBlock text = Transcript().document()->findBlockByNumber(block);
    return FormatAt(*Transcript().document(), text.position());
  }
};

TEST_F(PostingTest, PeerSpeaksInBlueWithThePeersNickname) {
  Type(编辑框2, "Peer");
  Type(编辑框3, "Me");
  Type(超级编辑框2, "hello");
  Widget<QAbstractButton>(单选框1).click();
  ClickSend();
  // Two spaces separate nickname and time, the clock fields have no leading zeros, and every line
  // ends with CR LF.
  EXPECT_EQ(Transcript8(), "Peer  9:5:7:\r\nhello\r\n");
  EXPECT_EQ(FormatOfBlock(0).foreground().color(), kBlue);
  EXPECT_EQ(FormatOfBlock(1).foreground().color(), QColor(Qt::black));
  // The body has an explicit black brush rather than none.
  EXPECT_TRUE(FormatOfBlock(1).hasProperty(QTextFormat::ForegroundBrush));
  // 12 pixels is 9 points at 96 dpi.
  EXPECT_EQ(FormatOfBlock(1).font().pixelSize(), 12);
  EXPECT_EQ(FormatOfBlock(1).font().families().value(0), QString::fromUtf8("宋体"));
}

TEST_F(PostingTest, OwnSideOrNeitherTakesTheLabelsColourAndTheOwnNickname) {
  Type(编辑框2, "Peer");
  Type(编辑框3, "Me");
  Type(超级编辑框2, "hi");
  ClickSend();  // neither box checked yet
  Widget<QAbstractButton>(单选框2).click();
  // This colour is written between the posts, so only the second entry shows it.
  WriteProperty(标签1, props::label::kTextColor, kWholeValue, 0x00112233);
  ClickSend();
  EXPECT_EQ(Transcript8(), "Me  9:5:7:\r\nhi\r\nMe  9:5:7:\r\nhi\r\n");
  EXPECT_EQ(FormatOfBlock(0).foreground().color(), kStoredOwnColour);
  // 0x00112233 comes out as red 0x33, green 0x22, blue 0x11: the low byte is red.
  EXPECT_EQ(FormatOfBlock(2).foreground().color(), QColor(0x33, 0x22, 0x11));
  EXPECT_EQ(ReadProperty(单选框1, props::radio_box::kChecked, kWholeValue).Number(), 0);
}

TEST_F(PostingTest, HeaderAndBodyShapes) {
  struct Case {
    const char* name;
    ClockReading clock;
    std::string nickname;
    std::string message;
    std::string expected;
  };
  // The last case checks that multi-byte nicknames and messages pass through as unchanged bytes.
  const Case cases[] = {
      {"midnight", {0, 0, 0}, "A", "m", "A  0:0:0:\r\nm\r\n"},
      {"last second", {23, 59, 59}, "A", "m", "A  23:59:59:\r\nm\r\n"},
      {"empty nickname", {9, 5, 7}, "", "m", "  9:5:7:\r\nm\r\n"},
      {"empty message", {9, 5, 7}, "A", "", "A  9:5:7:\r\n\r\n"},
      {"several lines", {9, 5, 7}, "A", "one\r\ntwo", "A  9:5:7:\r\none\r\ntwo\r\n"},
      {"four-byte characters", {9, 5, 7}, "\x94\x39\xFC\x36", "\xD6\xD0\x94\x39\xFC\x36",
       "\x94\x39\xFC\x36  9:5:7:\r\n\xD6\xD0\x94\x39\xFC\x36\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case empties the transcript by selecting all and writing empty SelText, then sets
    // SelLength back to 0 so later writes are not selecting all; the message box is refilled the
    // same way.
    WriteProperty(超级编辑框1, props::rich_edit::kSelLength, kWholeValue, -1);
    WriteText(超级编辑框1, props::rich_edit::kSelText, "");
    WriteProperty(超级编辑框1, props::rich_edit::kSelLength, kWholeValue, 0);
    WriteProperty(超级编辑框2, props::rich_edit::kSelLength, kWholeValue, -1);
    WriteText(超级编辑框2, props::rich_edit::kSelText, c.message);
    WriteProperty(超级编辑框2, props::rich_edit::kSelLength, kWholeValue, 0);
    Type(编辑框3, c.nickname);
    SetClock(c.clock);
    ClickSend();
    EXPECT_EQ(Transcript8(), c.expected);
  }
}

TEST_F(PostingTest, AppendsAtTheEndWhereverTheCaretWasAndKeepsTheMessage) {
  Type(编辑框3, "Me");
  Type(超级编辑框2, "again");
  // The transcript starts with other text, and the selection set next lies inside it; the post
  // must neither replace it nor insert there.
  WriteText(超级编辑框1, props::rich_edit::kSelText, "typed by hand\r\nsecond line");
  WriteProperty(超级编辑框1, props::rich_edit::kSelStart, kWholeValue, 2);
  WriteProperty(超级编辑框1, props::rich_edit::kSelLength, kWholeValue, 4);  // a selection in the middle
  ClickSend();
  // Moving the caret again before the second post shows that the append point does not follow the
  // caret.
  WriteProperty(超级编辑框1, props::rich_edit::kSelStart, kWholeValue, 3);
  ClickSend();
  const std::string entry = "Me  9:5:7:\r\nagain\r\n";
  EXPECT_EQ(Transcript8(), "typed by hand\r\nsecond line" + entry + entry);
  EXPECT_EQ(ReadText(超级编辑框2, props::rich_edit::kContext), "again");
}

TEST_F(PostingTest, ReadsTheClockThreeTimesInOrder) {
  int readings = 0;
  SetClockForTesting([&readings] {
    ++readings;
    // Reading n gives n:10n:20n, so the header takes hours from the first reading, minutes from
    // the second and seconds from the third: 1, 20 and 60.
    return ClockReading{readings, readings * 10, readings * 20};
  });
  Type(编辑框3, "Me");
  ClickSend();
  EXPECT_EQ(readings, 3);
  // With no message typed, the body line is empty, and 60 seconds is shown as read.
  EXPECT_EQ(Transcript8(), "Me  1:20:60:\r\n\r\n");
}

TEST_F(PostingTest, TheViewFollowsTheNewEntry) {
  Type(编辑框3, "Me");
  Type(超级编辑框2, "line");
  window_->show();
  // Forty posts give the transcript many lines, so the last entry is far from the top.
  for (int i = 0; i < 40; ++i) ClickSend();
  // Pending events are processed so layout and scrolling are done before the caret rectangle is
  // measured.
  QApplication::processEvents();
  const QTextCursor caret = Transcript().textCursor();
  EXPECT_TRUE(Transcript().viewport()->rect().intersects(Transcript().cursorRect(caret)));
}

}  // namespace
}  // namespace chatmock
