#include "app/win32/main_window.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dispatch.h"
#include "app/fatal_error.h"
#include "app/win32/control_kinds.h"
#include "app/win32/gdi_objects.h"
#include "app/win32/kind_window.h"
#include "app/win32/look.h"
#include "app/win32/snapshot_commands.h"
#include "app/win32/wide_text.h"

namespace chatmock {
namespace {

constexpr const wchar_t* kWindowClass = L"chatmock.MainWindow";
constexpr const wchar_t* kIconResource = L"DEFAULT_ICON";

// Borderless, no title bar; the system menu keeps the taskbar's close command.
constexpr DWORD kWindowStyle = WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU;
constexpr DWORD kWindowExStyle = WS_EX_APPWINDOW;

HICON LoadProgramIcon(int size) {
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), kIconResource, IMAGE_ICON, size,
                                       size, LR_DEFAULTCOLOR));
}

void RegisterWindowClass(WNDPROC procedure) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(GetModuleHandleW(nullptr), kWindowClass, &existing)) return;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // The second press of a double-click comes as one, raising the
  // double-clicked event instead of a second press and a second drag.
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hIcon = LoadProgramIcon(GetSystemMetrics(SM_CXICON));
  windowClass.hIconSm = LoadProgramIcon(GetSystemMetrics(SM_CXSMICON));
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExW(&windowClass);
}

// Centred on the full screen in whole pixels rounded toward zero, as C++
// division does: on a screen smaller than the window the place is negative
// (-149 / 2 is -74).
int CentredStart(int screenSize, int windowSize) { return (screenSize - windowSize) / 2; }

void CreateControlIn(LiveControl& control, HWND parent) {
  control.hwnd = CreateControlWindow(*control.def, parent);
  if (control.hwnd == nullptr) FatalError(std::string("could not create control ") + control.def->name);
}

// Most kinds are made with their stored visibility already; only the others
// are shown or hidden here, without being activated.
void ShowAsStored(LiveControl& control) {
  const bool shown = (GetWindowLongW(control.hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
  if (shown != control.visibleSetting) ShowWindow(control.hwnd, control.visibleSetting ? SW_SHOWNA : SW_HIDE);
}

}  // namespace

MainWindow::MainWindow(const WindowDef& def) : def_(def) {}

// The owner is letting the object go: it is not told that the window is gone.
MainWindow::~MainWindow() {
  goneCallback_ = nullptr;
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

bool MainWindow::Create() {
  RegisterWindowClass(&WindowProc);
  const int left = CentredStart(GetSystemMetrics(SM_CXSCREEN), def_.width);
  const int top = CentredStart(GetSystemMetrics(SM_CYSCREEN), def_.height);
  const std::wstring title = WideFromUtf8(def_.title != nullptr ? def_.title : "");
  // The procedure is ours from the first message: lpParam carries the object.
  HWND window = CreateWindowExW(kWindowExStyle, kWindowClass, title.c_str(), kWindowStyle, left, top,
                                def_.width, def_.height, nullptr, nullptr, GetModuleHandleW(nullptr),
                                this);
  if (window == nullptr) return false;
  hwnd_ = window;
  return true;
}

void MainWindow::CreateControls(std::span<const ControlDef> defs) {
  std::deque<LiveControl>& controls = controls_.All();
  for (const ControlDef& def : defs) {
    LiveControl& control = controls.emplace_back();
    control.def = &def;
    control.visibleSetting = def.visible;
  }
  // Each control is made in its own parent at its stored place. A new child
  // goes below its siblings, so making each parent's children in stored order
  // leaves the first stored one on top. The window's own controls come
  // first, since a parent may be stored after its children; parents are
  // never nested (the definition's suite checks both).
  for (const bool inControl : {false, true}) {
    for (LiveControl& control : controls) {
      if ((control.def->parent != kWindowItself) != inControl) continue;
      const LiveControl* parent = inControl ? FindControl(control.def->parent) : nullptr;
      CreateControlIn(control, parent != nullptr ? parent->hwnd : hwnd_);
    }
  }
  for (LiveControl& control : controls) ShowAsStored(control);
  ControlKinds::Installed().AttachTo(*this);
}

void MainWindow::ShowFirstTime() {
  if (!RaiseStartEvents(*this)) return;
  // The paints are left to the message loop, which hands a transparent
  // label its WM_PAINT after the siblings beneath it; painting at once
  // (UpdateWindow) would go from the top of the stacking order down.
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  if (hwnd_ != nullptr) shown_ = true;
}

LiveControl* MainWindow::ControlOfWindow(HWND window) {
  if (window == nullptr || hwnd_ == nullptr) return nullptr;
  for (; window != nullptr && window != hwnd_; window = GetParent(window)) {
    if (LiveControl* control = controls_.WithHandle(window)) return control;
  }
  return nullptr;
}

ControlPeer* MainWindow::FocusedControl() { return ControlOfWindow(GetFocus()); }

void MainWindow::Close() {
  if (hwnd_ == nullptr) return;
  if (ConsumedBy(RaiseEvent(kWindowItself, events::kQueryClose))) return;
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

void MainWindow::OnDeactivated() {
  HWND focused = GetFocus();
  activation_.Deactivated(focused != nullptr && IsChild(hwnd_, focused) ? ControlOfWindow(focused) : nullptr);
}

void MainWindow::PaintBackground(HDC dc) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  const SolidBrush back(ColorOf(def_.backColor, COLOR_BTNFACE));
  FillRect(dc, &client, back.Get());
}

void MainWindow::OnGone() {
  for (LiveControl& control : controls_.All()) control.hwnd = nullptr;
  hwnd_ = nullptr;
  activation_.Forget();
  if (goneCallback_ != nullptr) goneCallback_(*this);
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
    self->OnGone();  // the last use of self: the shell may let the object go
    return result;
  }
  return self->OnMessage(message, wParam, lParam);
}

LRESULT MainWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const std::optional<LRESULT> reflected = Reflect(message, wParam, lParam)) return *reflected;
  switch (message) {
    case WM_ERASEBKGND:
      PaintBackground(reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_ACTIVATE:
      // The focus is placed here, not by the default handling, which would
      // give it to the window itself.
      if (LOWORD(wParam) == WA_INACTIVE) {
        OnDeactivated();
      } else {
        activation_.Activated(*this);
      }
      return 0;
    case WM_CONTEXTMENU:
      if (const std::optional<LRESULT> handled = HandleSnapshotMenuRequest(*this, wParam, lParam)) return *handled;
      return DefWindowProcW(hwnd_, message, wParam, lParam);
    case WM_CLOSE:
      Close();
      return 0;
    case WM_DESTROY:
      RaiseEvent(kWindowItself, events::kDestroyed);
      return 0;
    // The first moved and resized events are raised by ShowFirstTime; those
    // of the creation and of the first show are the same ones again.
    case WM_MOVE:
      if (shown_) RaiseEvent(kWindowItself, events::kMoved);
      return 0;
    case WM_SIZE:
      if (shown_) RaiseEvent(kWindowItself, events::kResized);
      return 0;
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

MainWindow* MainWindowOf(HWND window) {
  if (window == nullptr) return nullptr;
  HWND top = GetAncestor(window, GA_ROOT);
  if (top == nullptr) return nullptr;
  DWORD process = 0;
  GetWindowThreadProcessId(top, &process);
  if (process != GetCurrentProcessId()) return nullptr;
  wchar_t className[64] = {};
  if (GetClassNameW(top, className, static_cast<int>(std::size(className))) == 0) return nullptr;
  if (std::wstring_view(className) != kWindowClass) return nullptr;
  return reinterpret_cast<MainWindow*>(GetWindowLongPtrW(top, GWLP_USERDATA));
}

}  // namespace chatmock
