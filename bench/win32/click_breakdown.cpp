/*
 * Times one send click's handler steps separately on the Win32 transcript. HandlerSteps returns
 * named closures that share length and format by reference, so the count read in the first step
 * feeds SelStart and the formats carry from the header into the body. BreakDownClicks runs every
 * step in order once per click, timing each with the performance counter. It then truncates the
 * transcript to where it was, so every click meets the same size. The result has one StepTimes per
 * step, each holding one sample per click.
 */
#include "bench/win32/click_breakdown.h"

#include <richedit.h>

#include <functional>
#include <string>

#include "app/control_ref.h"
#include "app/properties.h"
#include "app/values.h"
#include "app/win32/look.h"
#include "bench/win32/transcript_filler.h"
#include "transcript/char_format.h"
#include "app/win32/wide_text.h"

namespace chatmock::bench {
namespace {

using namespace controls;

constexpr std::int32_t kMessagePoints = 9;
constexpr std::uint32_t kBlack = 0;
// The code page the length and text requests are asked to count and read in.
constexpr UINT kUtf16CodePage = 1200;

LONGLONG Ticks() {
  LARGE_INTEGER t{};
  QueryPerformanceCounter(&t);
  return t.QuadPart;
}

// Frequency is queried on every conversion; 10,000 ticks at 10 MHz give 1,000 µs.
double Microseconds(LONGLONG ticks) {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(ticks) * 1e6 / static_cast<double>(frequency.QuadPart);
}

struct Step {
  const char* name;
  std::function<void()> run;
};

// The handler's steps with what each asks of the control; the length and
// the formats carry over from step to step as in the handler.
std::vector<Step> HandlerSteps(HWND transcript, std::int32_t& length, CharFormat& format) {
  // Converted once; the closures reach these statics directly, while length and format must
  // outlive the returned steps.
  static const std::string header = TextFromUtf8("小明  12:34:56:\r\n");
  static const std::string message = TextFromUtf8("今天下午三点在会议室见，别忘了带上周的资料。\r\n");
  return {
      {"read the transcript (EM_STREAMOUT, plain text)",
       [&] {
         TextValue text = ReadProperty(超级编辑框1, props::rich_edit::kContext, kWholeValue).TakeText();
         // The count kept here is the one the SelStart step writes.
         length = TextLength(text);
         ReleaseValue(text);
       }},
      {"count its characters (EM_GETTEXTLENGTHEX, precise)",
       [&] {
         GETTEXTLENGTHEX request{GTL_NUMCHARS | GTL_PRECISE, kUtf16CodePage};
         // The result is discarded: only the cost of the request is timed.
         SendMessageW(transcript, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&request), 0);
       }},
      {"write SelStart (the count again, EM_EXSETSEL)",
       [&] { WriteProperty(超级编辑框1, props::rich_edit::kSelStart, kWholeValue, length); }},
      {"header format (EM_SETCHARFORMAT)",
       [&] {
         // format is changed in place, so the body step below still carries this size.
         format.FontSize = kMessagePoints;
         SetSelCharFormat(超级编辑框1, format);
       }},
      {"header line (EM_REPLACESEL, EM_SCROLLCARET)",
       [&] { WriteProperty(超级编辑框1, props::rich_edit::kSelText, kWholeValue, header.c_str()); }},
      {"body format (EM_SETCHARFORMAT)",
       [&] {
         format.Color = kBlack;
         SetSelCharFormat(超级编辑框1, format);
       }},
      {"message (EM_REPLACESEL, EM_SCROLLCARET)",
       [&] { WriteProperty(超级编辑框1, props::rich_edit::kSelText, kWholeValue, message.c_str()); }},
      // Not a step of the handler: the same bytes as the first step, read
      // in one call instead of through the stream's callback.
      {"(compare) the same text in one call (EM_GETTEXTEX, UTF-16)",
       [&] {
         GETTEXTLENGTHEX size{GTL_USECRLF | GTL_PRECISE | GTL_NUMCHARS, kUtf16CodePage};
         const LRESULT units = SendMessageW(transcript, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&size), 0);
         // One extra unit for the terminating null; a non-positive count leaves room for that
         // alone.
         std::wstring text(static_cast<std::size_t>(units > 0 ? units : 0) + 1, L'\0');
         GETTEXTEX request{};
         // cb is in bytes, not characters.
         request.cb = static_cast<DWORD>(text.size() * sizeof(wchar_t));
         request.flags = GT_USECRLF;
         request.codepage = kUtf16CodePage;
         SendMessageW(transcript, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&request),
                      reinterpret_cast<LPARAM>(text.data()));
       }},
      {"scroll to the caret alone (EM_SCROLLCARET)",
       [&] { SendMessageW(transcript, EM_SCROLLCARET, 0, 0); }},
  };
}

}  // namespace

std::vector<StepTimes> BreakDownClicks(HWND transcript, int clicks) {
  std::int32_t length = 0;
  CharFormat format = NewCharFormat();
  const std::vector<Step> steps = HandlerSteps(transcript, length, format);
  std::vector<StepTimes> times;
  // Entries are created in step order, so index s in times matches steps[s].
  for (const Step& step : steps) times.push_back(StepTimes{step.name, {}});
  for (int i = 0; i < clicks; ++i) {
    // Taken before the steps, so the truncation removes exactly what this click added.
    const LONG end = TranscriptEnd(transcript);
    for (std::size_t s = 0; s < steps.size(); ++s) {
      const LONGLONG start = Ticks();
      steps[s].run();
      times[s].us.push_back(Microseconds(Ticks() - start));
    }
    TruncateTranscript(transcript, end);
  }
  // Released once, after every click has used it.
  ReleaseValue(format);
  return times;
}

}  // namespace chatmock::bench
