// Where the Windows program's start-up goes (diagnosis): StartProgram's
// steps timed one by one up to the first painted frame. With "--warm"
// first, three first-use costs are paid and timed on their own before the
// window is loaded: the first window of the process (wine's window
// system, which the bare window pays too), the rich edit library (and the
// libraries it brings) and the first text drawn in the Chinese Song face.
//
// Prints one line: the milliseconds of each step, then the total.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/control_ref.h"
#include "app/program/program.h"
#include "app/win32/look.h"
#include "app/win32/preprocess.h"
#include "app/shell.h"
#include "bench/win32/first_frame_loop.h"
#include "app/win32/wide_text.h"

namespace {

constexpr int kSongPixelHeight = 12;
constexpr char kSongFace[] = "宋体";
constexpr char kSample[] = "点击编辑昵称";

// The creation of each window while the window is loaded, seen by a CBT hook.
struct Creations {
  int count = 0;
  LONGLONG first = 0;
  LONGLONG last = 0;
};
Creations creations;

LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    const LONGLONG now = chatmock::bench::CounterNow();
    if (creations.count++ == 0) creations.first = now;
    creations.last = now;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

double Ms(LONGLONG from, LONGLONG to) {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to - from) * 1e3 / static_cast<double>(frequency.QuadPart);
}

void MakeFirstWindow() {
  HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  if (window != nullptr) DestroyWindow(window);
}

void DrawSongText() {
  LOGFONTW log{};
  log.lfHeight = -kSongPixelHeight;
  log.lfCharSet = GB2312_CHARSET;
  const std::wstring face = chatmock::WideFromUtf8(kSongFace);
  std::wcsncpy(log.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  HFONT font = CreateFontIndirectW(&log);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 100, 20);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HGDIOBJ oldFont = SelectObject(dc, font);
  const std::wstring text = chatmock::WideFromUtf8(kSample);
  TextOutW(dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  using namespace chatmock;
  const bool warm = std::strstr(GetCommandLineA(), "--warm") != nullptr;
  const LONGLONG start = bench::CounterNow();
  InitRuntime();
  InitProgram();
  SetExitRoutine(&EndProgram);
  const LONGLONG initialised = bench::CounterNow();
  LONGLONG firstWindow = initialised;
  LONGLONG richEdit = initialised;
  LONGLONG song = initialised;
  if (warm) {
    MakeFirstWindow();
    firstWindow = bench::CounterNow();
    LoadLibraryW(L"riched20.dll");
    richEdit = bench::CounterNow();
    DrawSongText();
    song = bench::CounterNow();
  }
  HHOOK hook = SetWindowsHookExW(WH_CBT, &OnCbt, nullptr, GetCurrentThreadId());
  LoadWindow(kMainWindowId);
  const LONGLONG loaded = bench::CounterNow();
  if (hook != nullptr) UnhookWindowsHookEx(hook);
  const bool painted = bench::RunUntilFirstFrame(0, &PreprocessMessage, start);
  const LONGLONG frame = bench::CounterNow();
  std::printf("init %.2f first_window %.2f rich_edit %.2f song_text %.2f load_window %.2f to_first_frame %.2f total %.2f\n",
              Ms(start, initialised), Ms(initialised, firstWindow), Ms(firstWindow, richEdit), Ms(richEdit, song), Ms(song, loaded),
              Ms(loaded, frame), Ms(start, frame));
  // Up to the first window made; from it to the last window made; the rest
  // of the load (moving the controls into their parents, stacking, showing).
  if (creations.count > 0) {
    std::printf("windows %d before_first %.2f creating %.2f after_last %.2f\n", creations.count,
                Ms(song, creations.first), Ms(creations.first, creations.last), Ms(creations.last, loaded));
  }
  std::fflush(stdout);
  FinishRun(0);
  return painted ? 0 : 1;
}
