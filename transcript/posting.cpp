#include "transcript/posting.h"

#include "app/control_ref.h"
#include "app/properties.h"
#include "app/values.h"
#include "transcript/char_format.h"
#include "transcript/clock.h"

namespace chatmock {
namespace {

using namespace controls;

// The controls by role, beside their stored names.
constexpr ControlRef kTranscript = 超级编辑框1;
constexpr ControlRef kTypingArea = 超级编辑框2;
constexpr ControlRef kPeerSpeaks = 单选框1;  // 对方发言
constexpr ControlRef kPeerNicknameBox = 编辑框2;
constexpr ControlRef kOwnNicknameBox = 编辑框3;
// Our own header colour is kept as the text colour of 标签1, a label placed
// beyond the right edge of the chat-frame picture that holds it, so it never
// shows: the window definition stores the colour there, not in code.
constexpr ControlRef kOwnHeaderColourStore = 标签1;

constexpr std::uint32_t kPeerHeaderColor = 0x00FF0000;  // blue
constexpr std::uint32_t kBodyColor = 0x00000000;        // an explicit black
constexpr std::int32_t kMessagePoints = 9;

}  // namespace

// Appends one chat entry to the transcript: a header line with the
// speaker's nickname and the time, coloured by speaker, then the typed
// message in black. The steps and their order are the handler's contract.
void OnSendClicked() {
  CharFormat body = NewCharFormat();
  CharFormat header = NewCharFormat();

  // The caret goes to the end: the byte length is never less than the end position.
  TextValue transcript = ReadProperty(kTranscript, props::rich_edit::kContext, kWholeValue).TakeText();
  const std::int32_t length = TextLength(transcript);
  ReleaseValue(transcript);
  WriteProperty(kTranscript, props::rich_edit::kSelStart, kWholeValue, length);

  body.FontSize = kMessagePoints;
  header.FontSize = kMessagePoints;

  ControlRef nicknameBox = kOwnNicknameBox;
  if (ReadProperty(kPeerSpeaks, props::radio_box::kChecked, kWholeValue).Number() == 1) {
    header.Color = kPeerHeaderColor;
    nicknameBox = kPeerNicknameBox;
  } else {
    header.Color = static_cast<std::uint32_t>(ReadProperty(kOwnHeaderColourStore, props::label::kTextColor, kWholeValue).Number());
  }
  SetSelCharFormat(kTranscript, header);

  // Three readings of the clock, one per number.
  TextValue hour = IntToText(ReadLocalClock().hour);
  TextValue minute = IntToText(ReadLocalClock().minute);
  TextValue second = IntToText(ReadLocalClock().second);
  TextValue nickname = ReadProperty(nicknameBox, props::edit_box::kText, kWholeValue).TakeText();
  TextValue headerLine = JoinTexts({nickname, "  ", hour, ":", minute, ":", second, ":\r\n"});
  ReleaseValue(nickname);
  ReleaseValue(hour);
  ReleaseValue(minute);
  ReleaseValue(second);
  WriteProperty(kTranscript, props::rich_edit::kSelText, kWholeValue, headerLine);
  ReleaseValue(headerLine);

  body.Color = kBodyColor;
  SetSelCharFormat(kTranscript, body);
  TextValue message = ReadProperty(kTypingArea, props::rich_edit::kContext, kWholeValue).TakeText();
  TextValue bodyText = JoinTexts({message, "\r\n"});
  ReleaseValue(message);
  WriteProperty(kTranscript, props::rich_edit::kSelText, kWholeValue, bodyText);
  ReleaseValue(bodyText);
  ReleaseValue(body);
  ReleaseValue(header);
}

}  // namespace chatmock
