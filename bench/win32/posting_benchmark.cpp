// One send click with 0, 100, 1,000 and 10,000 entries already in the
// Windows program's transcript, on the real window. Each click is timed
// alone (the handler) or with the messages it leaves behind (its repaint),
// the two kinds in random order; each click's entry is removed again
// outside the timed part, so every click meets a transcript of the same
// size. Wall time from QueryPerformanceCounter: wine's thread CPU times
// come in 10 ms ticks, too coarse for one click.
//
//   chatmock_bench_win32_posting OUT.json [CLICKS_EACH]

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/control_ref.h"
#include "app/program/program.h"
#include "app/properties.h"
#include "app/win32/look.h"
#include "app/win32/preprocess.h"
#include "app/shell.h"
#include "bench/win32/click_breakdown.h"
#include "bench/win32/transcript_filler.h"
#include "app/win32/wide_text.h"

namespace chatmock::bench {
namespace {

constexpr int kSettleMs = 200;
constexpr int kDefaultClicks = 100;
constexpr unsigned kShuffleSeed = 20261212;
const int kTranscriptSizes[] = {0, 100, 1000, 10000};

struct SizeResult {
  int entries = 0;
  std::vector<double> handlerUs;
  std::vector<double> withRepaintUs;
  std::vector<StepTimes> steps;  // where the handler's time goes
};

void WriteText(ControlRef box, PropertyIndex index, const char* utf8) {
  WriteProperty(box, index, kWholeValue, TextFromUtf8(utf8).c_str());
}

// What a person would have typed before pressing send.
void TypeTheMessage() {
  WriteText(controls::编辑框2, props::edit_box::kText, "小红");
  WriteText(controls::编辑框3, props::edit_box::kText, "小明");
  WriteText(controls::超级编辑框2, props::rich_edit::kContext, "今天下午三点在会议室见，别忘了带上周的资料。");
  WriteProperty(controls::单选框1, props::radio_box::kChecked, kWholeValue, 1);
}

// Handles every message waiting now, as the program's loop would.
void PumpMessages() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) std::exit(3);
    if (PreprocessMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Lets the layout and the repaint of a fresh transcript finish before timing.
void Settle() {
  const ULONGLONG end = GetTickCount64() + kSettleMs;
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    PumpMessages();
  }
}

double Microseconds(LONGLONG ticks) {
  static const LONGLONG frequency = [] {
    LARGE_INTEGER f{};
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  return static_cast<double>(ticks) * 1e6 / static_cast<double>(frequency);
}

LONGLONG Now() {
  LARGE_INTEGER t{};
  QueryPerformanceCounter(&t);
  return t.QuadPart;
}

double TimeOneClick(HWND transcript, bool withRepaint) {
  const LONG end = TranscriptEnd(transcript);
  const LONGLONG start = Now();
  ClickSend();
  // The entry is on the screen once the messages the click left are handled.
  if (withRepaint) PumpMessages();
  const LONGLONG stop = Now();
  TruncateTranscript(transcript, end);
  PumpMessages();
  return Microseconds(stop - start);
}

bool MeasureSize(HWND transcript, int entries, int clicks, std::mt19937& random, SizeResult& result) {
  if (!FillTranscript(transcript, entries)) {
    std::fprintf(stderr, "the transcript does not hold %d entries\n", entries);
    return false;
  }
  Settle();
  std::vector<bool> order(static_cast<std::size_t>(clicks) * 2);
  std::fill(order.begin() + clicks, order.end(), true);
  std::shuffle(order.begin(), order.end(), random);
  result.entries = entries;
  for (const bool withRepaint : order) {
    (withRepaint ? result.withRepaintUs : result.handlerUs).push_back(TimeOneClick(transcript, withRepaint));
  }
  return true;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void WriteList(std::ofstream& out, const char* name, const std::vector<double>& values) {
  out << "      \"" << name << "\": [";
  for (std::size_t i = 0; i < values.size(); ++i) out << (i ? ", " : "") << values[i];
  out << "]";
}

void WriteSteps(std::ofstream& out, const std::vector<StepTimes>& steps) {
  out << "      \"steps\": [\n";
  for (std::size_t i = 0; i < steps.size(); ++i) {
    out << "        {\"step\": \"" << steps[i].name << "\", ";
    out << "\"us\": [";
    for (std::size_t j = 0; j < steps[i].us.size(); ++j) out << (j ? ", " : "") << steps[i].us[j];
    out << "]}" << (i + 1 < steps.size() ? "," : "") << "\n";
  }
  out << "      ]";
}

bool WriteJson(const std::string& path, const std::vector<SizeResult>& results) {
  std::ofstream out(path);
  out << "{\n  \"sizes\": [\n";
  for (std::size_t i = 0; i < results.size(); ++i) {
    out << "    {\n      \"entries\": " << results[i].entries << ",\n";
    WriteList(out, "handler_us", results[i].handlerUs);
    out << ",\n";
    WriteList(out, "click_and_repaint_us", results[i].withRepaintUs);
    out << ",\n";
    WriteSteps(out, results[i].steps);
    out << "\n    }" << (i + 1 < results.size() ? "," : "") << "\n";
  }
  out << "  ]\n}\n";
  return static_cast<bool>(out);
}

}  // namespace
}  // namespace chatmock::bench

int main(int argc, char** argv) {
  using namespace chatmock;
  using namespace chatmock::bench;
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.json [CLICKS_EACH]\n", argv[0]);
    return 2;
  }
  const int clicks = argc > 2 ? std::max(1, std::atoi(argv[2])) : kDefaultClicks;
  // The start of StartProgram, without its loop: the benchmark drives the messages.
  InitRuntime();
  InitProgram();
  SetExitRoutine(&EndProgram);
  LoadWindow(kMainWindowId);
  PumpMessages();
  TypeTheMessage();
  HWND transcript = TranscriptBox();
  if (transcript == nullptr) return 1;
  std::mt19937 random(kShuffleSeed);
  std::vector<SizeResult> results;
  bool complete = true;
  for (const int entries : kTranscriptSizes) {
    SizeResult result;
    if (!MeasureSize(transcript, entries, clicks, random, result)) {
      complete = false;
      break;
    }
    std::printf("%6d entries: handler %9.1f us, with repaint %9.1f us (medians of %d)\n", entries,
                Median(result.handlerUs), Median(result.withRepaintUs), clicks);
    result.steps = BreakDownClicks(transcript, clicks);
    for (const StepTimes& step : result.steps) {
      std::printf("         %-55s %9.1f us\n", step.name.c_str(), Median(step.us));
    }
    std::fflush(stdout);
    results.push_back(std::move(result));
  }
  const bool written = WriteJson(argv[1], results);
  FinishRun(0);
  return complete && written ? 0 : 1;
}
