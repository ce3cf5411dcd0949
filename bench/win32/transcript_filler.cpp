/*
 * Fills and trims the transcript, the rich edit control of the loaded main window, using rich edit
 * messages. FillTranscript clears the text and clicks send up to eight times to get real entries.
 * It then copies a run of whole entries from the top as RTF and streams it in at the end, again
 * and again, counting entries by their paragraph breaks, two an entry. A caller undoes a timed
 * click by reading TranscriptEnd before the click and passing that position to TruncateTranscript
 * afterwards. The undo history is emptied after filling and after each cut.
 */
#include "bench/win32/transcript_filler.h"

#include <richedit.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "app/control_ref.h"
#include "app/dispatch.h"
#include "app/properties.h"
#include "app/win32/main_window.h"
#include "app/shell.h"

namespace chatmock::bench {
namespace {

constexpr int kClickedEntries = 8;
constexpr int kParagraphsPerEntry = 2;  // the header line and the message
// Code page 1200 is UTF-16 little-endian, so lengths and text come back in the units the control's
// character positions count.
constexpr UINT kUtf16CodePage = 1200;
constexpr wchar_t kParagraphMark = L'\r';

// The control's text in UTF-16, one '\r' a paragraph break, as its positions count.
std::wstring PlainUnits(HWND box) {
  const LONG units = TranscriptEnd(box);
  // One unit more than the length leaves room for the terminating null; `cb` counts bytes, not
  // characters.
  std::wstring text(static_cast<std::size_t>(units) + 1, L'\0');
  GETTEXTEX request{};
  request.cb = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  // GT_DEFAULT keeps each paragraph break as a single '\r' rather than "\r\n", so an index into
  // the result is a character position.
  request.flags = GT_DEFAULT;
  request.codepage = kUtf16CodePage;
  const LRESULT copied = SendMessageW(box, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&request),
                                      reinterpret_cast<LPARAM>(text.data()));
  // The count copied is held between 0 and the measured length, so a failed or overlong reply
  // cannot grow the string past what was read.
  text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(copied, 0, units)));
  return text;
}

int ParagraphBreaks(std::wstring_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), kParagraphMark));
}

// The position just after the `paragraphs`-th paragraph break; -1 when
// there are fewer.
LONG AfterParagraphs(std::wstring_view text, int paragraphs) {
  int seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A count of 0 never matches, because `seen` is at least 1 once it is compared, so it gives
    // -1.
    if (text[i] == kParagraphMark && ++seen == paragraphs) return static_cast<LONG>(i + 1);
  }
  return -1;
}

void Select(HWND box, LONG from, LONG to) {
  CHARRANGE range{from, to};
  SendMessageW(box, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

// EM_STREAMOUT calls this once for each chunk of RTF. A negative count is taken as zero, and
// returning 0 lets the stream go on.
DWORD CALLBACK AppendBytes(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
  auto& bytes = *reinterpret_cast<std::string*>(cookie);
  bytes.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(std::max<LONG>(count, 0)));
  *done = std::max<LONG>(count, 0);
  return 0;
}

// The cookie is a view of the RTF still to give. Each call copies up to `count` bytes and drops
// them from the view; once it is empty the call reports 0 bytes, which ends the stream.
DWORD CALLBACK GiveBytes(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
  auto& rest = *reinterpret_cast<std::string_view*>(cookie);
  const std::size_t given = std::min(rest.size(), static_cast<std::size_t>(std::max<LONG>(count, 0)));
  std::copy_n(rest.data(), given, reinterpret_cast<char*>(buffer));
  rest.remove_prefix(given);
  *done = static_cast<LONG>(given);
  return 0;
}

std::string SelectionAsRtf(HWND box) {
  std::string rtf;
  EDITSTREAM stream{};
  stream.dwCookie = reinterpret_cast<DWORD_PTR>(&rtf);
  stream.pfnCallback = &AppendBytes;
  SendMessageW(box, EM_STREAMOUT, SFF_SELECTION | SF_RTF, reinterpret_cast<LPARAM>(&stream));
  return rtf;
}

void ReplaceSelectionWithRtf(HWND box, std::string_view rtf) {
  EDITSTREAM stream{};
  // The cookie points at this function's own copy of the view, which GiveBytes uses up; the
  // caller's view stays whole.
  stream.dwCookie = reinterpret_cast<DWORD_PTR>(&rtf);
  stream.pfnCallback = &GiveBytes;
  SendMessageW(box, EM_STREAMIN, SFF_SELECTION | SF_RTF, reinterpret_cast<LPARAM>(&stream));
}

}  // namespace

// Null both when the main window is not loaded and when it holds no live control for the
// transcript.
HWND TranscriptBox() {
  MainWindow* window = FindLoadedWindow(kMainWindowId);
  if (window == nullptr) return nullptr;
  const LiveControl* box = window->FindControl(controls::超级编辑框1.control);
  return box != nullptr ? box->hwnd : nullptr;
}

void ClickSend() { RaiseEvent(controls::图形按钮1.control, events::kClicked); }

LONG TranscriptEnd(HWND transcript) {
  GETTEXTLENGTHEX request{};
  // GTL_PRECISE with the UTF-16 code page gives the exact count; an error's negative result
  // becomes 0.
  request.flags = GTL_NUMCHARS | GTL_PRECISE;
  request.codepage = kUtf16CodePage;
  const LRESULT units =
      SendMessageW(transcript, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&request), 0);
  return static_cast<LONG>(std::max<LRESULT>(units, 0));
}

void TruncateTranscript(HWND transcript, LONG position) {
  // An end of -1 selects through to the end of the text. FALSE keeps the removal out of the undo
  // history, and the buffer is then emptied of what the click left.
  Select(transcript, position, -1);
  SendMessageW(transcript, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
  SendMessageW(transcript, EM_EMPTYUNDOBUFFER, 0, 0);
}

bool FillTranscript(HWND transcript, int entries) {
  WriteProperty(controls::超级编辑框1, props::rich_edit::kContext, kWholeValue, "");
  // For example, 100 entries: 8 are clicked, then the copies bring the count to 16, 32, 64 and,
  // copying only 36, 100. For 0 entries the loops are skipped, and the result holds only if no
  // break is left.
  const int clicked = std::min(entries, kClickedEntries);
  for (int i = 0; i < clicked; ++i) ClickSend();
  for (int have = clicked; have < entries;) {
    const int copied = std::min(have, entries - have);
    // The copy ends just after the last break of the first `copied` entries. It is -1 when the
    // transcript holds fewer, for instance when a click added no entry.
    const LONG end = AfterParagraphs(PlainUnits(transcript), copied * kParagraphsPerEntry);
    if (end < 0) return false;
    Select(transcript, 0, end);
    const std::string rtf = SelectionAsRtf(transcript);
    const LONG last = TranscriptEnd(transcript);
    // Collapsing the selection at the end makes the stream insert the copy there instead of
    // replacing text.
    Select(transcript, last, last);
    ReplaceSelectionWithRtf(transcript, rtf);
    have += copied;
  }
  SendMessageW(transcript, EM_EMPTYUNDOBUFFER, 0, 0);
  // The fill counts only when there are exactly two breaks an entry, so a click that wrote another
  // layout is caught here.
  return ParagraphBreaks(PlainUnits(transcript)) == entries * kParagraphsPerEntry;
}

}  // namespace chatmock::bench
