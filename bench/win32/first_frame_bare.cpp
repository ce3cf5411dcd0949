// The reference for start-up and memory on Windows: the least a Win32
// program with the same window does, a borderless window of the chat
// window's size, centred, whose one paint fills it with the button face.

#include <windows.h>

#include "bench/win32/first_frame_loop.h"

namespace {

// The chat window's size, without linking the program to read it.
constexpr int kWindowWidth = 549;
constexpr int kWindowHeight = 591;
constexpr wchar_t kClassName[] = L"chatmock.BareWindow";

LRESULT CALLBACK BareWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(window, &paint);
      RECT client{};
      GetClientRect(window, &client);
      FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

HWND CreateBareWindow(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &BareWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = kClassName;
  if (RegisterClassExW(&windowClass) == 0) return nullptr;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - kWindowWidth) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - kWindowHeight) / 2;
  return CreateWindowExW(WS_EX_APPWINDOW, kClassName, L"bare", WS_POPUP | WS_SYSMENU, left, top,
                         kWindowWidth, kWindowHeight, nullptr, nullptr, instance, nullptr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const LONGLONG started = chatmock::bench::CounterNow();
  const int restMs = chatmock::bench::RestMsFromCommandLine();
  HWND window = CreateBareWindow(instance);
  if (window == nullptr) return 2;
  ShowWindow(window, SW_SHOWNORMAL);
  const bool painted = chatmock::bench::RunUntilFirstFrame(restMs, nullptr, started);
  if (IsWindow(window)) DestroyWindow(window);
  return painted ? 0 : 1;
}
