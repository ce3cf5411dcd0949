// The edit box, label, transparent label, push button and radio box kinds on
// Win32: real windows of the window definition's controls inside a host
// window, driven by messages, read back through the kinds' property rows.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/definition.h"
#include "app/dispatch.h"
#include "app/kind_properties.h"
#include "app/win32/kind_window.h"
#include "app/win32/kinds/edit_box.h"
#include "app/win32/kinds/label.h"
#include "app/win32/kinds/push_button.h"
#include "app/win32/kinds/radio_box.h"
#include "app/win32/kinds/transparent_label.h"
#include "app/win32/look.h"
#include "app/win32/wide_text.h"
#include "tests/support/event_recorder.h"
#include "tests/win32/host_window.h"

namespace chatmock {
namespace {

using testing_support::EventRecorder;
using testing_support::HostWindow;

// Control ids looked up in the window definition through FindControlDef; each trailing comment
// gives that control's name there.
constexpr std::uint32_t kNoticeLabel = 0x16010051;      // 标签2
constexpr std::uint32_t kColourLabel = 0x16010034;      // 标签1
constexpr std::uint32_t kNicknameCaption = 0x16010044;  // 透明标签6
constexpr std::uint32_t kSignatureCaption = 0x16010013; // 透明标签1
constexpr std::uint32_t kOwnQqCaption = 0x16010041;     // 透明标签5
constexpr std::uint32_t kPeerQqBox = 0x1601003e;        // 编辑框4
constexpr std::uint32_t kOwnQqBox = 0x16010040;         // 编辑框5
constexpr std::uint32_t kFetchButton = 0x16010042;      // 按钮1
constexpr std::uint32_t kPeerRadio = 0x1601002b;        // 单选框1
constexpr std::uint32_t kOwnRadio = 0x1601002c;         // 单选框2

// Filled under each painting, so any pixel still this colour afterwards is one the control did not
// paint.
constexpr COLORREF kBeneath = RGB(10, 200, 30);  // what a transparent label lies over

using Create = HWND (*)(const ControlDef&, HWND);

// Makes the defined control inside parent, shown, on top of its siblings.
HWND Make(std::uint32_t id, Create create, HWND parent) {
  // Returns null when the id is not in the definition or creation fails, which is why every test
  // asserts non-null before using the control.
  const ControlDef* def = FindControlDef(id);
  if (def == nullptr) return nullptr;
  HWND control = create(*def, parent);
  if (control == nullptr) return nullptr;
  // Raises the control above siblings made before it, for example a transparent label over the
  // window created beneath it, without moving, sizing or activating it.
  SetWindowPos(control, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ShowWindow(control, SW_SHOWNA);
  return control;
}

// Rows are matched by property index; the result is null when the kind has no row for that index.
const PropertyAccessor* FindRow(std::span<const PropertyAccessor> rows, PropertyIndex index) {
  const auto it = std::find_if(rows.begin(), rows.end(),
                               [index](const PropertyAccessor& row) { return row.index == index; });
  return it != rows.end() ? &*it : nullptr;
}

RawValue Read(HWND control, std::span<const PropertyAccessor> rows, PropertyIndex index) {
  const PropertyAccessor* row = FindRow(rows, index);
  // A missing row reads as a sentinel pair that no check expects, so the test fails at the
  // comparison instead of crashing on a null row.
  return row != nullptr ? row->read(control) : RawValue{-12345, "no such row"};
}

void Write(HWND control, std::span<const PropertyAccessor> rows, PropertyIndex index,
           std::int32_t number, std::string_view bytes = {}) {
  // Writing a property that the kind has no row for does nothing.
  if (const PropertyAccessor* row = FindRow(rows, index)) row->write(control, RawInput{number, bytes});
}

// Runs every message already queued for this thread without waiting, so posted paints and
// notifications happen before the test looks.
void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// A control's painting, read back through WM_PRINTCLIENT into a 32-bit DIB
// first filled with `under`.
class Painted {
 public:
  // The whole client area is filled with under first and the control then paints over it, so
  // pixels the control leaves untouched keep that colour.
  Painted(HWND control, COLORREF under) {
    RECT area{};
    GetClientRect(control, &area);
    width_ = area.right;
    height_ = area.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    // A negative height gives top-down rows, so pixel (x, y) sits at index y * width_ + x.
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // If the section cannot be made, pixels_ stays empty, which Empty reports and the tests assert
    // against.
    if (bitmap != nullptr && bits != nullptr) {
      const HGDIOBJ old = SelectObject(dc, bitmap);
      HBRUSH brush = CreateSolidBrush(under);
      FillRect(dc, &area, brush);
      DeleteObject(brush);
      // WM_PRINTCLIENT makes the control paint into the memory DC, so its own painting is captured
      // without the screen or its siblings.
      SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
      GdiFlush();
      const auto* pixels = static_cast<const std::uint32_t*>(bits);
      pixels_.assign(pixels, pixels + static_cast<std::size_t>(width_) * height_);
      SelectObject(dc, old);
      DeleteObject(bitmap);
    }
    DeleteDC(dc);
  }
  bool Empty() const { return pixels_.empty(); }
  // How many pixels have the colour.
  int CountOf(COLORREF colour) const {
    // The colour is rebuilt in DIB order as 0x00RRGGBB, and each pixel's top byte is masked off
    // before the exact comparison.
    const std::uint32_t dib = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    return static_cast<int>(std::count_if(pixels_.begin(), pixels_.end(), [dib](std::uint32_t p) {
      return (p & 0x00FFFFFF) == dib;
    }));
  }
  int Total() const { return static_cast<int>(pixels_.size()); }
  // No pixel has a channel above the colour's: only black, or black blended
  // into the colour, was painted over it.
  bool NoneBrighterThan(COLORREF colour) const {
    // Each channel is compared on its own. With kBeneath at (10, 200, 30), a pixel (5, 100, 15)
    // passes, but (20, 0, 0) fails on red.
    return std::all_of(pixels_.begin(), pixels_.end(), [colour](std::uint32_t p) {
      return ((p >> 16) & 0xFF) <= GetRValue(colour) && ((p >> 8) & 0xFF) <= GetGValue(colour) &&
             (p & 0xFF) <= GetBValue(colour);
    });
  }
  // The lowest and the highest row holding a pixel other than `background`.
  std::pair<int, int> InkRows(COLORREF background) const {
    const std::uint32_t dib = (GetRValue(background) << 16) | (GetGValue(background) << 8) |
                              GetBValue(background);
    // Both stay -1 when every pixel is the background.
    int first = -1, last = -1;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if ((pixels_[static_cast<std::size_t>(y) * width_ + x] & 0x00FFFFFF) != dib) {
          if (first < 0) first = y;
          last = y;
          // One differing pixel is enough to mark a row, so the scan moves on to the next row.
          break;
        }
      }
    }
    return {first, last};
  }
  int Height() const { return height_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

// Two GBK characters (昵称) and ASCII: the kinds cross bytes unconverted.
const std::string kGbkText = "\xC4\xC7\xB3\xC6 QQ";

// ---- edit box

TEST(EditBox, IsAOneLineStaticEdgeBoxThatHidesItsSelectionWithoutTheFocus) {
  HostWindow host;
  HWND box = Make(kOwnQqBox, &CreateEditBox, host.Get());
  ASSERT_NE(box, nullptr);
  // Besides the edge style, these style bits fix one line, horizontal scrolling and a tab stop,
  // and the missing ES_NOHIDESEL means the selection is hidden once the focus leaves.
  const LONG style = GetWindowLongW(box, GWL_STYLE);
  EXPECT_EQ(style & ES_MULTILINE, 0);
  EXPECT_NE(style & ES_AUTOHSCROLL, 0);
  EXPECT_EQ(style & ES_NOHIDESEL, 0);
  EXPECT_NE(style & WS_TABSTOP, 0);
  EXPECT_NE(GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_STATICEDGE, 0);
  // The default GUI font as a Simplified Chinese Windows has it, whatever this one's language.
  LOGFONTW font{};
  // WM_GETFONT returns the font the box was given; GetObjectW returns zero if that handle is not a
  // valid font.
  ASSERT_NE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)), sizeof font, &font), 0);
  EXPECT_EQ(std::wstring(font.lfFaceName), L"宋体");
  // A negative lfHeight gives the character height in pixels, here 12.
  EXPECT_EQ(font.lfHeight, -12);
  EXPECT_EQ(font.lfWeight, 400);
  EXPECT_EQ(font.lfCharSet, GB2312_CHARSET);
}

TEST(EditBox, TextReadsBackTheBytesWrittenUnconvertedAndUncut) {
  HostWindow host;
  HWND box = Make(kOwnQqBox, &CreateEditBox, host.Get());
  ASSERT_NE(box, nullptr);
  const std::span<const PropertyAccessor> rows = EditBoxAccessors();
  EXPECT_EQ(Read(box, rows, props::edit_box::kText).bytes, "");
  // The texts include GBK bytes, a 40000-byte text over the control's default limit, and finally
  // an empty text, which must clear the box.
  for (const std::string& text : {kGbkText, std::string("12345"), std::string(40000, 'x'), std::string()}) {
    Write(box, rows, props::edit_box::kText, 0, text);
    EXPECT_EQ(Read(box, rows, props::edit_box::kText).bytes, text) << text.size() << " bytes";
  }
}

TEST(EditBox, TakesTypingBeyondTheControlsDefaultLimit) {
  HostWindow host;
  HWND box = Make(kOwnQqBox, &CreateEditBox, host.Get());
  ASSERT_NE(box, nullptr);
  const std::string longText(40000, 'x');  // the EDIT control's default limit is 32767
  SetWindowTextA(box, longText.c_str());
  SetFocus(box);
  // With the caret placed at the very end, one typed character must still be accepted past the
  // default limit.
  SendMessageW(box, EM_SETSEL, longText.size(), longText.size());
  SendMessageW(box, WM_CHAR, 'y', 1);
  EXPECT_EQ(Read(box, EditBoxAccessors(), props::edit_box::kText).bytes, longText + "y");
}

TEST(EditBox, TextReadsWhatTheUserTyped) {
  HostWindow host;
  HWND box = Make(kOwnQqBox, &CreateEditBox, host.Get());
  ASSERT_NE(box, nullptr);
  SetFocus(box);
  // Each character is sent as a WM_CHAR to the focused box, the way typing reaches it.
  for (char c : std::string("10001")) SendMessageW(box, WM_CHAR, static_cast<WPARAM>(c), 1);
  EXPECT_EQ(Read(box, EditBoxAccessors(), props::edit_box::kText).bytes, "10001");
}

TEST(EditBox, KeepsCaretAndSelectionAcrossFocusChanges) {
  HostWindow host;
  HWND box = Make(kOwnQqBox, &CreateEditBox, host.Get());
  HWND other = Make(kPeerQqBox, &CreateEditBox, host.Get());
  ASSERT_NE(box, nullptr);
  ASSERT_NE(other, nullptr);
  SetWindowTextA(box, "123456");
  // anchor and caret are EM_SETSEL's start and end; EM_GETSEL always reports the lower position
  // first, so (6, 0) reads back as 0 to 6.
  struct Case {
    DWORD anchor, caret;
  };
  // The cases are a forward range, an empty selection with the caret at 4, and a backward range
  // over the whole text.
  for (const Case& c : {Case{1, 3}, Case{4, 4}, Case{6, 0}}) {
    SetFocus(box);
    SendMessageW(box, EM_SETSEL, c.anchor, c.caret);
    SetFocus(other);
    SetFocus(box);
    DWORD start = 0, end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, std::min(c.anchor, c.caret));
    EXPECT_EQ(end, std::max(c.anchor, c.caret));
  }
}

TEST(EditBox, TextWrittenWhileAwayLeavesNoOldSelectionToComeBack) {
  HostWindow host;
  HWND box = Make(kOwnQqBox, &CreateEditBox, host.Get());
  HWND other = Make(kPeerQqBox, &CreateEditBox, host.Get());
  ASSERT_NE(box, nullptr);
  ASSERT_NE(other, nullptr);
  SetFocus(box);
  SetWindowTextA(box, "a long old text");
  SendMessageW(box, EM_SETSEL, 2, 10);
  SetFocus(other);
  // Written while the box lacks the focus, so coming back must not restore the old range of 2 to
  // 10 over the new, shorter text.
  Write(box, EditBoxAccessors(), props::edit_box::kText, 0, "new");
  SetFocus(box);
  DWORD start = 0, end = 0;
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, end) << "nothing selected";
  // The caret lies somewhere within the new 3-byte text.
  EXPECT_LE(end, 3u);
  SendMessageW(box, WM_CHAR, '!', 1);
  // "new" plus "!" makes 4 bytes: nothing was selected, so the typed character replaced nothing.
  EXPECT_EQ(Read(box, EditBoxAccessors(), props::edit_box::kText).bytes.size(), 4u);
}

TEST(EditBox, RaisesGotAndLostFocusOncePerChange) {
  HostWindow host;
  HWND box = Make(kOwnQqBox, &CreateEditBox, host.Get());
  HWND other = Make(kPeerQqBox, &CreateEditBox, host.Get());
  ASSERT_NE(box, nullptr);
  ASSERT_NE(other, nullptr);
  EventRecorder log;
  log.Watch(kOwnQqBox, events::kGotFocus);
  log.Watch(kOwnQqBox, events::kLostFocus);
  SetFocus(box);
  // Setting the focus on the window that already has it changes nothing, so it must not raise a
  // second got-focus event.
  SetFocus(box);
  EXPECT_EQ(log.Count(kOwnQqBox, events::kGotFocus), 1);
  EXPECT_EQ(log.Count(kOwnQqBox, events::kLostFocus), 0);
  SetFocus(other);
  EXPECT_EQ(log.Count(kOwnQqBox, events::kLostFocus), 1);
  SetFocus(box);
  EXPECT_EQ(log.Count(kOwnQqBox, events::kGotFocus), 2);
}

TEST(EditBox, AnswersItsColourRequestBlackOnWhite) {
  HostWindow host;
  HWND box = Make(kOwnQqBox, &CreateEditBox, host.Get());
  ASSERT_NE(box, nullptr);
  HDC dc = GetDC(box);
  // These colours are set first so the reply has to overwrite them; matching values afterwards
  // show that the host's answer set them.
  SetTextColor(dc, RGB(1, 2, 3));
  SetBkColor(dc, RGB(4, 5, 6));
  // WM_CTLCOLOREDIT goes to the parent, which answers for the box; the returned brush paints the
  // box's background.
  const auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(host.Get(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(box)));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  LOGBRUSH described{};
  ASSERT_NE(brush, nullptr);
  ASSERT_EQ(GetObjectA(brush, sizeof described, &described), static_cast<int>(sizeof described));
  EXPECT_EQ(described.lbColor, RGB(255, 255, 255));
  ReleaseDC(box, dc);
}

// ---- label

TEST(Label, ColoursReadTheDefinitionsWhetherOrNotOnView) {
  HostWindow host;
  struct Case {
    std::uint32_t id;
    std::int32_t textColor;
  };
  // The expected text colours are COLORREF numbers, and each label is read both for its colour and
  // for the caption stored in its definition.
  for (const Case& c : {Case{kNoticeLabel, 0x000000FF}, Case{kColourLabel, 0x00208000}}) {
    HWND label = Make(c.id, &CreateLabel, host.Get());
    ASSERT_NE(label, nullptr);
    const std::span<const PropertyAccessor> rows = LabelAccessors();
    EXPECT_EQ(Read(label, rows, props::label::kTextColor).number, c.textColor);
    EXPECT_EQ(Read(label, rows, props::label::kBackColor).number,
              static_cast<std::int32_t>(kDefaultColor));
    // The caption is the definition's UTF-8 text passed through TextFromUtf8, the byte form that
    // the rows read and write.
    EXPECT_EQ(Read(label, rows, props::label::kCaption).bytes,
              TextFromUtf8(FindControlDef(c.id)->text));
  }
}

TEST(Label, WrittenPropertiesReadBackAndPaint) {
  HostWindow host;
  HWND label = Make(kColourLabel, &CreateLabel, host.Get());
  ASSERT_NE(label, nullptr);
  const std::span<const PropertyAccessor> rows = LabelAccessors();
  Write(label, rows, props::label::kTextColor, 0x00FF0000);  // blue
  Write(label, rows, props::label::kBackColor, 0x0000FFFF);  // yellow
  Write(label, rows, props::label::kCaption, 0, kGbkText);
  EXPECT_EQ(Read(label, rows, props::label::kTextColor).number, 0x00FF0000);
  EXPECT_EQ(Read(label, rows, props::label::kBackColor).number, 0x0000FFFF);
  EXPECT_EQ(Read(label, rows, props::label::kCaption).bytes, kGbkText);
  EXPECT_EQ(WindowTextOf(label), kGbkText);
  const Painted painted(label, kBeneath);
  ASSERT_FALSE(painted.Empty());
  EXPECT_EQ(painted.CountOf(kBeneath), 0) << "the label fills its whole area";
  // More than half the area is yellow, so the background fills the label and not just a border.
  EXPECT_GT(painted.CountOf(RGB(255, 255, 0)), painted.Total() / 2);
  // Some blue pixels show the caption is drawn in the text colour written above.
  EXPECT_GT(painted.CountOf(RGB(0, 0, 255)), 0) << "the caption in the text colour";
}

TEST(Label, PaintsTheButtonFaceForTheDefaultBackgroundAndNothingElseForAnEmptyCaption) {
  HostWindow host;
  HWND label = Make(kNoticeLabel, &CreateLabel, host.Get());
  ASSERT_NE(label, nullptr);
  Write(label, LabelAccessors(), props::label::kCaption, 0, "");
  const Painted painted(label, kBeneath);
  // Every pixel is the button face: with an empty caption nothing else is drawn over the
  // background.
  EXPECT_EQ(painted.CountOf(GetSysColor(COLOR_BTNFACE)), painted.Total());
}

TEST(Label, CaptionIsOneLineVerticallyCentredWithoutMnemonics) {
  HostWindow host;
  HWND label = Make(kNoticeLabel, &CreateLabel, host.Get());
  ASSERT_NE(label, nullptr);
  // The caption holds an ampersand and a line break; drawn as one line with no mnemonic handling,
  // its ink must stay within 16 rows.
  Write(label, LabelAccessors(), props::label::kCaption, 0, "A&B\r\nC");
  const Painted painted(label, kBeneath);
  const auto [first, last] = painted.InkRows(GetSysColor(COLOR_BTNFACE));
  ASSERT_GE(first, 0);
  // One line, as far from the top as from the bottom (within a row).
  EXPECT_LE(last - first, 16);
  // Compares the top margin first with the bottom margin Height() - 1 - last; for a height of 20
  // with ink on rows 4 to 15, both margins are 4.
  EXPECT_LE(std::abs(first - (painted.Height() - 1 - last)), 2);
}

// An ampersand is a letter like any other: with mnemonic marks taken, "&&"
// would paint one ampersand instead of two.
TEST(Label, BothLabelKindsPaintAmpersandsAsTheyStand) {
  HostWindow host;
  struct Case {
    std::uint32_t id;
    Create create;
    std::span<const PropertyAccessor> rows;
    PropertyIndex caption;
    COLORREF background;  // what the label's own painting leaves where there is no letter
  };
  // Each case pairs a kind with the colour its own painting leaves where there are no letters: the
  // label fills with the button face, while the transparent label leaves kBeneath showing.
  const std::array cases = {
      Case{kNoticeLabel, &CreateLabel, LabelAccessors(), props::label::kCaption,
           GetSysColor(COLOR_BTNFACE)},
      Case{kOwnQqCaption, &CreateTransparentLabel, TransparentLabelAccessors(),
           props::transparent_label::kCaption, kBeneath},
  };
  for (const Case& c : cases) {
    HWND label = Make(c.id, c.create, host.Get());
    ASSERT_NE(label, nullptr);
    const auto inkOf = [&](std::string_view caption) {
      Write(label, c.rows, c.caption, 0, caption);
      const Painted painted(label, kBeneath);
      // Ink is every pixel other than that background colour.
      return painted.Total() - painted.CountOf(c.background);
    };
    const int one = inkOf("&");
    const int two = inkOf("&&");
    EXPECT_GT(one, 0) << FindControlDef(c.id)->name;
    // Two ampersands must paint more than one and a half times the ink of one; for example, one =
    // 40 needs two > 60. Mnemonic handling would draw a single ampersand for "&&", giving about
    // the same ink as one.
    EXPECT_GT(two, one * 3 / 2) << FindControlDef(c.id)->name;
  }
}

TEST(Label, FeedbackRequestRaisesItsEventOnceAndAnswersZero) {
  HostWindow host;
  HWND label = Make(kNoticeLabel, &CreateLabel, host.Get());
  ASSERT_NE(label, nullptr);
  EventRecorder log;
  log.Watch(kNoticeLabel, events::kFeedback);
  // Sent straight to the label, the request returns 0 and raises exactly one feedback event.
  EXPECT_EQ(SendMessageW(label, kLabelFeedbackRequest, 7, static_cast<LPARAM>(-9)), 0);
  EXPECT_EQ(log.Count(kNoticeLabel, events::kFeedback), 1);
}

// ---- transparent label

TEST(TransparentLabel, PaintsOnlyItsCaptionInBlack) {
  HostWindow host;
  struct Case {
    std::uint32_t id;
    std::string caption;
    bool ink;
  };
  // The cases are the definition's own caption, the GBK text, and an empty caption, which must
  // leave no black at all.
  const std::array cases = {
      Case{kNicknameCaption, TextFromUtf8(FindControlDef(kNicknameCaption)->text), true},
      Case{kOwnQqCaption, kGbkText, true},
      Case{kSignatureCaption, "", false},
  };
  for (const Case& c : cases) {
    HWND label = Make(c.id, &CreateTransparentLabel, host.Get());
    ASSERT_NE(label, nullptr);
    Write(label, TransparentLabelAccessors(), props::transparent_label::kCaption, 0, c.caption);
    const Painted painted(label, kBeneath);
    ASSERT_FALSE(painted.Empty());
    EXPECT_TRUE(painted.NoneBrighterThan(kBeneath))
        << "nothing but black letters (their edges blended) over what lies beneath";
    // More than half the area still shows kBeneath, so the label does not fill its background.
    EXPECT_GT(painted.CountOf(kBeneath), painted.Total() / 2);
    // Black appears exactly when the caption has letters.
    EXPECT_EQ(painted.CountOf(RGB(0, 0, 0)) > 0, c.ink) << c.caption;
  }
}

// A value's GB18030 bytes are wide text in the window and read back the
// same, whatever the system's ANSI code page.
struct WideCase {
  const char* label;
  std::string bytes;
  std::wstring shown;
};

// Each case pairs GB18030 bytes with the wide text the window must hold; the last case's text is
// two UTF-16 units, a surrogate pair.
const std::array kWideCases = {
    WideCase{"gbk", "\xB5\xE3\xBB\xF7", L"\u70B9\u51FB"},
    WideCase{"euro", "\xA2\xE3", L"\u20AC"},
    WideCase{"four_bytes", "\x81\x30\x87\x33", L"\u00C5"},
    WideCase{"outside_the_basic_plane", "\x94\x39\xFC\x36", L"\xD83D\xDE00"},
};

struct TextKind {
  const char* label;
  std::uint32_t id;
  Create create;
  std::span<const PropertyAccessor> (*rows)();
  PropertyIndex text;
};

// The four kinds that carry text, each with its own text row; every wide case is written into
// every kind.
const std::array kTextKinds = {
    TextKind{"edit_box", kOwnQqBox, &CreateEditBox, &EditBoxAccessors, props::edit_box::kText},
    TextKind{"label", kNoticeLabel, &CreateLabel, &LabelAccessors, props::label::kCaption},
    TextKind{"transparent_label", kOwnQqCaption, &CreateTransparentLabel, &TransparentLabelAccessors,
             props::transparent_label::kCaption},
    TextKind{"push_button", kFetchButton, &CreatePushButton, &PushButtonAccessors, props::push_button::kCaption},
};

class WideTextTest : public testing::TestWithParam<TextKind> {};

TEST_P(WideTextTest, ValueIsWideTextInTheWindowAndReadsBackItsBytes) {
  HostWindow host;
  HWND control = Make(GetParam().id, GetParam().create, host.Get());
  ASSERT_NE(control, nullptr);
  // A nonzero result means the control is a wide window, so its text never passes through the ANSI
  // code page.
  EXPECT_NE(IsWindowUnicode(control), FALSE);
  for (const WideCase& c : kWideCases) {
    // rows is a function pointer and is called at each use to get the kind's rows.
    Write(control, GetParam().rows(), GetParam().text, 0, c.bytes);
    EXPECT_EQ(WideWindowTextOf(control), c.shown) << c.label;
    EXPECT_EQ(Read(control, GetParam().rows(), GetParam().text).bytes, c.bytes) << c.label;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, WideTextTest, testing::ValuesIn(kTextKinds),
                         [](const testing::TestParamInfo<TextKind>& info) { return std::string(info.param.label); });

TEST(TransparentLabel, IsTransparentAndUsesTheDefinitionsFont) {
  HostWindow host;
  HWND nickname = Make(kNicknameCaption, &CreateTransparentLabel, host.Get());
  HWND ownQq = Make(kOwnQqCaption, &CreateTransparentLabel, host.Get());
  ASSERT_NE(nickname, nullptr);
  ASSERT_NE(ownQq, nullptr);
  EXPECT_NE(GetWindowLongW(nickname, GWL_EXSTYLE) & WS_EX_TRANSPARENT, 0);
  // The bold 12-pixel Song face paints taller, heavier letters than the default GUI font.
  const std::string caption = TextFromUtf8("点击编辑昵称");
  for (HWND label : {nickname, ownQq}) {
    Write(label, TransparentLabelAccessors(), props::transparent_label::kCaption, 0, caption);
  }
  // Both labels hold the same text, so a differing count of black pixels can only come from their
  // fonts.
  const Painted bold(nickname, kBeneath);
  const Painted plain(ownQq, kBeneath);
  EXPECT_GT(bold.CountOf(RGB(0, 0, 0)), 0);
  EXPECT_GT(plain.CountOf(RGB(0, 0, 0)), 0);
  // Only the counts' difference is checked, not which of the two is larger.
  EXPECT_NE(bold.CountOf(RGB(0, 0, 0)), plain.CountOf(RGB(0, 0, 0)));
}

// A plain window that records whether it was asked to paint.
LRESULT CALLBACK BeneathProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // BeginPaint and EndPaint validate the area, and GWLP_USERDATA counts the paints, starting at
  // zero for a new window.
  if (message == WM_PAINT) {
    PAINTSTRUCT paint{};
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    SetWindowLongPtrW(window, GWLP_USERDATA, GetWindowLongPtrW(window, GWLP_USERDATA) + 1);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(TransparentLabel, CaptionWriteKeepsACopyAndRepaintsFromTheWindowDown) {
  HostWindow host;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &BeneathProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "chatmock.test.Beneath";
  RegisterClassA(&windowClass);
  const ControlDef& def = *FindControlDef(kSignatureCaption);
  // A plain sibling placed at an offset from the signature caption's defined rectangle;
  // WS_CLIPSIBLINGS keeps its painting out of the siblings that overlap it.
  HWND beneath = CreateWindowExA(0, windowClass.lpszClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                                 def.left - 7, def.top + 3, def.width, 16, host.Get(), nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
  HWND label = Make(kSignatureCaption, &CreateTransparentLabel, host.Get());
  ASSERT_NE(label, nullptr);
  // The host and every child are painted once, so paintsBefore counts a settled state.
  UpdateWindow(host.Get());
  Pump();
  const LONG_PTR paintsBefore = GetWindowLongPtrW(beneath, GWLP_USERDATA);

  std::string caption = "a long caption that will shrink";
  Write(label, TransparentLabelAccessors(), props::transparent_label::kCaption, 0, caption);
  caption.assign("short");  // the label keeps a copy of its own

  RECT hostUpdate{};
  // After the write, the host has an update region; GetUpdateRect returns true only when that
  // region is not empty.
  ASSERT_TRUE(GetUpdateRect(host.Get(), &hostUpdate, FALSE));
  RECT covered{};
  GetWindowRect(label, &covered);
  MapWindowPoints(nullptr, host.Get(), reinterpret_cast<POINT*>(&covered), 2);
  RECT both{};
  // When the union equals the update rectangle, the rectangle already holds the label's whole
  // area, including where the longer old caption was drawn.
  UnionRect(&both, &hostUpdate, &covered);
  EXPECT_TRUE(EqualRect(&both, &hostUpdate)) << "the window repaints all the label covers";
  Pump();
  // The window beneath was asked to paint again, so the pixels the label shows through are fresh.
  EXPECT_GT(GetWindowLongPtrW(beneath, GWLP_USERDATA), paintsBefore)
      << "the control beneath paints again";
  // The label still reads the written caption, even though the local string has since changed.
  EXPECT_EQ(Read(label, TransparentLabelAccessors(), props::transparent_label::kCaption).bytes,
            "a long caption that will shrink");
  DestroyWindow(beneath);
}

// Paints its whole area white, as the picture box under the signature does.
LRESULT CALLBACK WhiteProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    RECT area{};
    GetClientRect(window, &area);
    // The whole client area is filled white, so the label's black letters are the only black on
    // view in that strip.
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Black pixels inside the rectangle of the window's client area as it is on view.
int BlackPixelsOnView(HWND window, const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  HDC screen = GetDC(window);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Stays -1 when the DIB cannot be made, which fails the check for more than zero.
  int black = -1;
  if (bitmap != nullptr && bits != nullptr) {
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    // Counts fully black pixels in the copy of the screen; the white sibling paints none, so any
    // black must be the label's letters.
    black = static_cast<int>(std::count_if(pixels, pixels + width * height,
                                           [](std::uint32_t p) { return (p & 0x00FFFFFF) == 0; }));
    SelectObject(memory, old);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  ReleaseDC(window, screen);
  return black;
}

TEST(TransparentLabel, ShowsOverASiblingBeneathAlsoWhenPaintedAtOnce) {
  HostWindow host;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &WhiteProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "chatmock.test.White";
  RegisterClassA(&windowClass);
  const ControlDef& def = *FindControlDef(kSignatureCaption);
  HWND white = CreateWindowExA(0, windowClass.lpszClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                               def.left - 7, def.top + 3, def.width, 16, host.Get(), nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  HWND label = Make(kSignatureCaption, &CreateTransparentLabel, host.Get());
  ASSERT_NE(label, nullptr);
  // The white sibling's rectangle in the host's client coordinates, where the label's letters
  // should show.
  const RECT strip{def.left - 7, def.top + 3, def.left - 7 + def.width, def.top + 3 + 16};
  struct Way {
    const char* name;
    UINT redraw;  // RedrawWindow's flags; UpdateWindow paints after it
  };
  // Two ways of painting: invalidate and let UpdateWindow paint afterwards, or paint at once with
  // RDW_UPDATENOW, where the children paint inside the RedrawWindow call.
  const std::array ways = {
      Way{"UpdateWindow", RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN},
      Way{"RDW_UPDATENOW", RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW},
  };
  for (const Way& way : ways) {
    RedrawWindow(host.Get(), nullptr, nullptr, way.redraw);
    UpdateWindow(host.Get());
    Pump();
    EXPECT_GT(BlackPixelsOnView(host.Get(), strip), 0) << way.name;
  }
  DestroyWindow(white);
}

// ---- push button

TEST(PushButton, IsAnOrdinaryMultilineTabStopButton) {
  HostWindow host;
  HWND button = Make(kFetchButton, &CreatePushButton, host.Get());
  ASSERT_NE(button, nullptr);
  const LONG style = GetWindowLongW(button, GWL_STYLE);
  // BS_TYPEMASK keeps only the button-type bits, which must be those of a plain push button.
  EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON);
  EXPECT_NE(style & BS_MULTILINE, 0);
  // Both centring flags must be set, not just one of them.
  EXPECT_EQ(style & (BS_CENTER | BS_VCENTER), BS_CENTER | BS_VCENTER);
  EXPECT_NE(style & WS_TABSTOP, 0);
  EXPECT_EQ(Read(button, PushButtonAccessors(), props::push_button::kCaption).bytes,
            TextFromUtf8("读取QQ秀和头像"));
}

TEST(PushButton, ClickRaisesClickedOnceAndCaptionWritesReadBack) {
  HostWindow host;
  HWND button = Make(kFetchButton, &CreatePushButton, host.Get());
  ASSERT_NE(button, nullptr);
  EventRecorder log;
  log.Watch(kFetchButton, events::kClicked);
  SendMessageW(button, BM_CLICK, 0, 0);
  EXPECT_EQ(log.Count(kFetchButton, events::kClicked), 1);
  Write(button, PushButtonAccessors(), props::push_button::kCaption, 0, kGbkText);
  EXPECT_EQ(Read(button, PushButtonAccessors(), props::push_button::kCaption).bytes, kGbkText);
}

TEST(PushButton, ArrowKeysNeitherMoveTheFocusNorClick) {
  HostWindow host;
  HWND button = Make(kFetchButton, &CreatePushButton, host.Get());
  HWND box = Make(kOwnQqBox, &CreateEditBox, host.Get());
  ASSERT_NE(button, nullptr);
  ASSERT_NE(box, nullptr);
  EventRecorder log;
  log.Watch(kFetchButton, events::kClicked);
  SetFocus(button);
  for (WPARAM key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}) {
    // Key-down carries a repeat count of 1; the key-up lParam 0xC0000001 also sets bits 30 and 31,
    // previous-down and transition, as a real release does.
    SendMessageW(button, WM_KEYDOWN, key, 1);
    SendMessageW(button, WM_KEYUP, key, 0xC0000001);
  }
  EXPECT_EQ(GetFocus(), button);
  EXPECT_EQ(log.Count(kFetchButton, events::kClicked), 0);
}

// ---- radio box

struct RadioPair {
  HWND peer;
  HWND own;
  // The checked row reads 1 for a checked box and 0 for an unchecked one.
  int Checked(HWND box) const {
    return Read(box, RadioBoxAccessors(), props::radio_box::kChecked).number;
  }
  // The pair is (peer, own) in that order, as every expected state below is written.
  std::pair<int, int> State() const { return {Checked(peer), Checked(own)}; }
};

RadioPair MakeRadios(HWND parent) {
  return RadioPair{Make(kPeerRadio, &CreateRadioBox, parent), Make(kOwnRadio, &CreateRadioBox, parent)};
}

TEST(RadioBox, BothStartUncheckedAndGettingTheFocusChecksNone) {
  HostWindow host;
  const RadioPair radios = MakeRadios(host.Get());
  ASSERT_NE(radios.peer, nullptr);
  ASSERT_NE(radios.own, nullptr);
  // Both boxes start unchecked, and the two focus changes below must not check either one.
  EXPECT_EQ(radios.State(), std::make_pair(0, 0));
  SetFocus(radios.peer);
  SetFocus(radios.own);
  Pump();
  EXPECT_EQ(radios.State(), std::make_pair(0, 0));
  EXPECT_EQ(GetWindowLongW(radios.peer, GWL_STYLE) & BS_LEFTTEXT, 0)
      << "the circle left of the caption";
  // Checking and unchecking leaves both in the tab order.
  SendMessageW(radios.own, BM_CLICK, 0, 0);
  for (HWND box : {radios.peer, radios.own}) {
    EXPECT_NE(GetWindowLongW(box, GWL_STYLE) & WS_TABSTOP, 0);
  }
}

TEST(RadioBox, AClickChecksItAloneAmongItsParentsRadioBoxes) {
  HostWindow host;
  const RadioPair radios = MakeRadios(host.Get());
  ASSERT_NE(radios.peer, nullptr);
  EventRecorder log;
  log.Watch(kPeerRadio, events::kClicked);
  log.Watch(kOwnRadio, events::kClicked);
  struct Step {
    bool peer;  // which box is clicked
    std::pair<int, int> after;
  };
  // Clicking the own box while it is already checked keeps the state and still raises its clicked
  // event, so each box ends with two events.
  const std::array steps = {Step{true, {1, 0}}, Step{false, {0, 1}}, Step{false, {0, 1}},
                            Step{true, {1, 0}}};
  for (const Step& step : steps) {
    SendMessageW(step.peer ? radios.peer : radios.own, BM_CLICK, 0, 0);
    EXPECT_EQ(radios.State(), step.after);
  }
  EXPECT_EQ(log.Count(kPeerRadio, events::kClicked), 2);
  EXPECT_EQ(log.Count(kOwnRadio, events::kClicked), 2);
}

TEST(RadioBox, CheckedWritesReadBack) {
  HostWindow host;
  const RadioPair radios = MakeRadios(host.Get());
  ASSERT_NE(radios.peer, nullptr);
  EventRecorder log;
  log.Watch(kPeerRadio, events::kClicked);
  struct Step {
    HWND box;
    std::int32_t value;
    std::pair<int, int> after;
  };
  // Writing 1 to one box unchecks the other, 0 unchecks, and -1 reads back as checked.
  const std::array steps = {
      Step{radios.own, 1, {0, 1}}, Step{radios.peer, 1, {1, 0}}, Step{radios.peer, 0, {0, 0}},
      Step{radios.own, -1, {0, 1}}, Step{radios.own, 0, {0, 0}},
  };
  for (const Step& step : steps) {
    Write(step.box, RadioBoxAccessors(), props::radio_box::kChecked, step.value);
    EXPECT_EQ(radios.State(), step.after) << step.value;
  }
  // The checks in this test come from writes alone, so no clicked event may be logged.
  EXPECT_EQ(log.Count(kPeerRadio, events::kClicked), 0) << "a write raises no event";
}

TEST(RadioBox, AnswersItsColourRequestBlackOnTheButtonFace) {
  HostWindow host;
  const RadioPair radios = MakeRadios(host.Get());
  ASSERT_NE(radios.peer, nullptr);
  HDC dc = GetDC(radios.peer);
  SetTextColor(dc, RGB(1, 2, 3));
  const auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(host.Get(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(radios.peer)));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_BTNFACE));
  LOGBRUSH described{};
  ASSERT_NE(brush, nullptr);
  ASSERT_EQ(GetObjectA(brush, sizeof described, &described), static_cast<int>(sizeof described));
  EXPECT_EQ(described.lbColor, GetSysColor(COLOR_BTNFACE));
  ReleaseDC(radios.peer, dc);
}


// A system colour changed for as long as it lives, as a user changes it in
// the control panel; the old one comes back with it.
class ChangedSystemColour {
 public:
  // The old colour is read before the change; SetSysColors changes the colour for every window, so
  // the destructor must restore it.
  ChangedSystemColour(int element, COLORREF colour) : element_(element), saved_(GetSysColor(element)) {
    SetSysColors(1, &element_, &colour);
  }
  ~ChangedSystemColour() { SetSysColors(1, &element_, &saved_); }
  ChangedSystemColour(const ChangedSystemColour&) = delete;
  ChangedSystemColour& operator=(const ChangedSystemColour&) = delete;

 private:
  int element_;
  COLORREF saved_;
};

TEST(RadioBox, FollowsAChangeOfTheButtonFaceMadeAfterItWasCreated) {
  HostWindow host;
  const RadioPair radios = MakeRadios(host.Get());
  ASSERT_NE(radios.peer, nullptr);
  // XOR with 0x40 in each channel always gives a different colour; for example, a channel of 0xC0
  // becomes 0x80.
  const COLORREF changed = GetSysColor(COLOR_BTNFACE) ^ RGB(0x40, 0x40, 0x40);
  const ChangedSystemColour face(COLOR_BTNFACE, changed);
  ASSERT_EQ(GetSysColor(COLOR_BTNFACE), changed);
  HDC dc = GetDC(radios.peer);
  const auto brush = reinterpret_cast<HBRUSH>(
      SendMessageA(host.Get(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(radios.peer)));
  // The reply must use the button face as it is now, not as it was when the box was created.
  EXPECT_EQ(GetBkColor(dc), changed);
  LOGBRUSH described{};
  ASSERT_NE(brush, nullptr);
  ASSERT_EQ(GetObjectA(brush, sizeof described, &described), static_cast<int>(sizeof described));
  EXPECT_EQ(described.lbColor, changed);
  ReleaseDC(radios.peer, dc);
}

}  // namespace
}  // namespace chatmock
