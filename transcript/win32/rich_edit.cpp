#include "transcript/win32/rich_edit.h"

#include <richedit.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "app/kind_properties.h"
#include "app/win32/look.h"
#include "transcript/paragraph_breaks.h"
#include "transcript/win32/char_format_message.h"
#include "transcript/win32/rich_edit_stream.h"
#include "app/win32/wide_text.h"

namespace chatmock {
namespace {

// MaxAllowLength 0: no limit, which for the control is the largest it takes
// (a limit of 0 would give it its own small default).
constexpr LONG kNoInputLimit = std::numeric_limits<LONG>::max();
constexpr UINT kUtf16CodePage = 1200;

// The stored border styles: 0 none, 1 sunken, 2 raised, 3 shallow sunken,
// 4 sunken and raised, 5 a single line.
struct BorderStyle {
  DWORD style;
  DWORD exStyle;
};
constexpr std::array kBorders = {
    BorderStyle{0, 0},
    BorderStyle{0, WS_EX_CLIENTEDGE},
    BorderStyle{0, WS_EX_DLGMODALFRAME},
    BorderStyle{0, WS_EX_STATICEDGE},
    BorderStyle{0, WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME},
    BorderStyle{WS_BORDER, 0},
};

BorderStyle BorderFor(int border) {
  return border >= 0 && static_cast<std::size_t>(border) < kBorders.size() ? kBorders[border]
                                                                            : kBorders[0];
}

DWORD StyleFor(const ControlDef& def, const RichEditSettings& settings) {
  DWORD style = WS_CLIPSIBLINGS | WS_VSCROLL | ES_AUTOVSCROLL | BorderFor(settings.border).style;
  if (settings.allowMultiLines) style |= ES_MULTILINE | ES_WANTRETURN;
  // Without wrapping at the right edge, lines scroll sideways.
  if (!settings.autoNextLine) style |= ES_AUTOHSCROLL | WS_HSCROLL;
  if (settings.readOnly) style |= ES_READONLY;
  if (!settings.hideSelection) style |= ES_NOHIDESEL;
  if (def.visible) style |= WS_VISIBLE;
  if (def.tabStop) style |= WS_TABSTOP;
  return style;
}

LONG InputLimitFor(std::int32_t maxAllowLength) {
  return maxAllowLength > 0 ? static_cast<LONG>(maxAllowLength) : kNoInputLimit;
}

// Plain text (GB18030), each paragraph break written as "\r\n" for
// the control (which would take "\r\r\n" as a soft line break of its own).
std::string ParagraphsFromText(std::string_view bytes) { return WithParagraphBreaks(bytes, "\r\n"); }

// The control's text in UTF-16 with one unit per paragraph break, as its
// positions count.
std::wstring ControlUnits(HWND box, LONG units) {
  std::wstring text(static_cast<std::size_t>(units) + 1, L'\0');
  GETTEXTEX request{};
  request.cb = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  request.flags = GT_DEFAULT;
  request.codepage = kUtf16CodePage;
  const LRESULT copied = SendMessageW(box, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&request),
                                      reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(copied, 0, units)));
  return text;
}

LONG ControlUnitCount(HWND box) {
  GETTEXTLENGTHEX request{};
  request.flags = GTL_NUMCHARS | GTL_PRECISE;
  request.codepage = kUtf16CodePage;
  const LRESULT units = SendMessageW(box, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&request), 0);
  return static_cast<LONG>(std::max<LRESULT>(units, 0));
}

// A handler's writes go in whole whatever MaxAllowLength says: the limit is
// for what the user types.
class UnlimitedInput {
 public:
  UnlimitedInput(HWND box, std::int32_t maxAllowLength)
      : box_(box), limited_(maxAllowLength > 0), limit_(InputLimitFor(maxAllowLength)) {
    if (limited_) SendMessageW(box_, EM_EXLIMITTEXT, 0, kNoInputLimit);
  }
  ~UnlimitedInput() {
    if (limited_) SendMessageW(box_, EM_EXLIMITTEXT, 0, limit_);
  }
  UnlimitedInput(const UnlimitedInput&) = delete;
  UnlimitedInput& operator=(const UnlimitedInput&) = delete;

 private:
  HWND box_;
  bool limited_;
  LONG limit_;
};

bool IsHeld(int key) { return GetKeyState(key) < 0; }

// Ctrl+V and Shift+Insert, which the control would handle by itself.
bool IsPasteKey(WPARAM key) {
  return (key == 'V' && IsHeld(VK_CONTROL) && !IsHeld(VK_MENU)) ||
         (key == VK_INSERT && IsHeld(VK_SHIFT) && !IsHeld(VK_CONTROL));
}

// Read or write is a member of the box or of its RichEditRows part.
template <auto Read>
RawValue ReadVia(HWND box) {
  const RichEditWindow* kind = KindOf<RichEditWindow>(box);
  return kind != nullptr ? (kind->*Read)() : RawValue{};
}

template <auto Write>
void WriteVia(HWND box, const RawInput& value) {
  if (RichEditWindow* kind = KindOf<RichEditWindow>(box)) (kind->*Write)(value);
}

namespace rows = props::rich_edit;
constexpr std::array kRichEditRows = {
    PropertyAccessor{rows::kContextType, &ReadVia<&RichEditRows::ReadContextType>,
                     &WriteVia<&RichEditRows::WriteContextType>},
    PropertyAccessor{rows::kContext, &ReadVia<&RichEditWindow::ReadContext>,
                     &WriteVia<&RichEditWindow::WriteContext>},
    PropertyAccessor{rows::kMaxAllowLength, &ReadVia<&RichEditRows::ReadMaxAllowLength>,
                     &WriteVia<&RichEditRows::WriteMaxAllowLength>},
    PropertyAccessor{rows::kSelStart, &ReadVia<&RichEditRows::ReadSelStart>, &WriteVia<&RichEditRows::WriteSelStart>},
    PropertyAccessor{rows::kSelLength, &ReadVia<&RichEditRows::ReadSelLength>,
                     &WriteVia<&RichEditRows::WriteSelLength>},
    PropertyAccessor{rows::kSelText, &ReadVia<&RichEditWindow::ReadSelText>,
                     &WriteVia<&RichEditWindow::WriteSelText>},
};

}  // namespace

HWND CreateRichEdit(const ControlDef& def, HWND parent) {
  return CreateRichEditOfClass(LoadRichEditClass(), def, parent);
}

HWND CreateRichEditOfClass(const RichEditClass& richEdit, const ControlDef& def, HWND parent) {
  if (richEdit.name == nullptr) return nullptr;
  const RichEditSettings& settings = RichEditDefaults();
  auto kind = std::make_unique<RichEditWindow>(def, richEdit.version2);
  RichEditWindow* box = kind.get();
  HWND window = CreateStandardControl(std::move(kind), richEdit.name, StyleFor(def, settings),
                                      BorderFor(settings.border).exStyle, parent);
  if (window != nullptr) box->Initialise();
  return window;
}

std::span<const PropertyAccessor> RichEditAccessors() { return kRichEditRows; }

RichEditWindow::RichEditWindow(const ControlDef& def, bool version2)
    : KindWindow(def), RichEditRows(RichEditDefaults()), version2_(version2) {}

void RichEditWindow::Initialise() {
  const RichEditSettings& settings = RichEditDefaults();
  SetCharFormat(SCF_DEFAULT, DefaultCharFormatMessage());
  if (settings.backColor == kDefaultColor) {
    SendMessageW(Handle(), EM_SETBKGNDCOLOR, TRUE, 0);  // follows the system's window colour
  } else {
    SendMessageW(Handle(), EM_SETBKGNDCOLOR, FALSE, ColorOf(settings.backColor, COLOR_WINDOW));
  }
  LimitInput(MaxAllowLength());
  const std::string content = TextFromUtf8(Def().text != nullptr ? Def().text : "");
  if (!content.empty()) StreamInText(Handle(), 0, ParagraphsFromText(content), version2_);
  SelectRecorded();
  SendMessageW(Handle(), EM_SETMODIFY, FALSE, 0);
}

void RichEditWindow::LimitInput(std::int32_t maxAllowLength) {
  SendMessageW(Handle(), EM_EXLIMITTEXT, 0, InputLimitFor(maxAllowLength));
}

// The control counts a character outside the basic plane as two positions
// (a surrogate pair); positions here count it as one, so that no position
// falls between the two halves.
LONG RichEditWindow::ControlPosition(std::int64_t characters) const {
  constexpr std::int64_t kLargest = std::numeric_limits<LONG>::max();
  // Version 1 places past the end at the end itself.
  if (!version2_) return static_cast<LONG>(std::min(characters, kLargest));
  const LONG units = ControlUnitCount(Handle());
  // Every character takes at least one unit, so this many reach the end.
  if (characters >= units) return units;
  const std::wstring text = ControlUnits(Handle(), units);
  std::size_t position = 0;
  for (std::int64_t counted = 0; counted < characters && position < text.size(); ++counted) {
    const bool pair = IS_HIGH_SURROGATE(text[position]) && position + 1 < text.size() &&
                      IS_LOW_SURROGATE(text[position + 1]);
    position += pair ? 2 : 1;
  }
  return static_cast<LONG>(std::min<std::size_t>(position, static_cast<std::size_t>(units)));
}

void RichEditWindow::SelectCharacters(std::optional<CharacterRange> range) {
  CHARRANGE positions{0, -1};  // the whole content
  if (range) {
    positions.cpMin = ControlPosition(range->start);
    positions.cpMax = ControlPosition(range->end);
  }
  SendMessageW(Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&positions));
}

RawValue RichEditWindow::ReadContext() const {
  if (HoldsRtf()) return RawValue{0, StreamOutBytes(Handle(), SF_RTF)};
  return RawValue{0, StreamOutText(Handle(), 0, version2_)};
}

void RichEditWindow::WriteContext(const RawInput& value) {
  const UnlimitedInput unlimited(Handle(), MaxAllowLength());
  if (HoldsRtf()) {
    StreamInBytes(Handle(), SF_RTF, value.bytes);
  } else {
    StreamInText(Handle(), 0, ParagraphsFromText(value.bytes), version2_);
  }
}

RawValue RichEditWindow::ReadSelText() const {
  if (HoldsRtf()) return RawValue{0, StreamOutBytes(Handle(), SFF_SELECTION | SF_RTF)};
  return RawValue{0, StreamOutText(Handle(), SFF_SELECTION, version2_)};
}

void RichEditWindow::WriteSelText(const RawInput& value) {
  {
    const UnlimitedInput unlimited(Handle(), MaxAllowLength());
    if (HoldsRtf()) {
      StreamInBytes(Handle(), SFF_SELECTION | SF_RTF, value.bytes);
    } else {
      // Plain text takes the insertion-point format; the caret ends after it.
      ReplaceSelection(ParagraphsFromText(value.bytes));
    }
  }
  // A chat window that hides its newest message is not what its user expects.
  SendMessageW(Handle(), EM_SCROLLCARET, 0, 0);
}

void RichEditWindow::ApplyCharFormat(const CharFormat& record) {
  SetCharFormat(SCF_SELECTION, CharFormatMessageFor(record));
}

void RichEditWindow::SetCharFormat(WPARAM scope, CHARFORMATW format) {
  if (version2_) {
    SendMessageW(Handle(), EM_SETCHARFORMAT, scope, reinterpret_cast<LPARAM>(&format));
    return;
  }
  CHARFORMATA ansi = AnsiCharFormat(format);
  SendMessageA(Handle(), EM_SETCHARFORMAT, scope, reinterpret_cast<LPARAM>(&ansi));
}

// The selection's replacement in the box's own encoding; the undo buffer keeps it.
void RichEditWindow::ReplaceSelection(std::string_view gb18030) {
  if (version2_) {
    const std::wstring text = WideFromText(gb18030);
    SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    return;
  }
  const std::string text = AnsiFromText(gb18030);
  SendMessageA(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

bool RichEditWindow::TakesShiftEnterAsParagraph() const {
  const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
  return (style & ES_MULTILINE) != 0 && IsEditable() && IsHeld(VK_SHIFT);
}

bool RichEditWindow::IsEditable() const {
  return (GetWindowLongPtrW(Handle(), GWL_STYLE) & ES_READONLY) == 0;
}

void RichEditWindow::PastePlainText() {
  SendMessageW(Handle(), EM_PASTESPECIAL, CF_UNICODETEXT, 0);
}

std::optional<LRESULT> RichEditWindow::OnMessage(UINT message, WPARAM wParam, LPARAM) {
  // Pasted text comes in as plain text in the insertion-point format, as
  // what is typed does: the content is read back as plain text anyway, and
  // pictures or objects from the clipboard would read back as nothing.
  if (message == WM_PASTE && IsEditable()) {
    PastePlainText();
    return 0;
  }
  if (message == WM_KEYDOWN && IsPasteKey(wParam) && IsEditable()) {
    PastePlainText();
    return 0;
  }
  // Shift+Enter would insert the control's soft line break, which plain text
  // reads back as neither a paragraph break nor "\r\n"; it starts a
  // paragraph, as Enter does. The character message that follows the key is
  // dropped, so the break goes in once whichever message the control acts on.
  if (message == WM_KEYDOWN && wParam == VK_RETURN && TakesShiftEnterAsParagraph()) {
    ReplaceSelection("\r\n");
    return 0;
  }
  if (message == WM_CHAR && (wParam == '\r' || wParam == '\n') && TakesShiftEnterAsParagraph()) {
    return 0;
  }
  return std::nullopt;
}

}  // namespace chatmock
