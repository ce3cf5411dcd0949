/*
 * Ties each control's window handle to its KindWindow object through a window property, and routes
 * every message through Dispatch. Windows of our own classes pick up their object in WM_NCCREATE
 * from a per-thread handoff that CreateOwnClassWindow sets. Standard controls are given their
 * object after creation by replacing their procedure, and the old procedure is kept for default
 * handling. Dispatch first hands parent notifications to the child they name, then runs the kind's
 * handling or the default, then raises focus events. It deletes the object in WM_NCDESTROY.
 */
#include "app/win32/kind_window.h"

#include "app/dispatch.h"

namespace chatmock {
namespace {

// The property name under which each control's window keeps its KindWindow pointer. A window
// without this property counts as no control.
constexpr const wchar_t* kKindProperty = L"chatmock.kind";

// The object a window being created takes over in WM_NCCREATE; still set
// after CreateWindowExW when the window never got that far.
thread_local KindWindow* pendingKind = nullptr;

// Returns the child a message names. For WM_COMMAND and colour requests that is the handle in
// lParam; for WM_NOTIFY it is the sender in the NMHDR; for WM_DRAWITEM it is the item window.
// Other messages give null.
HWND ReflectionTarget(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
      return reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
    case WM_DRAWITEM:
      return reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      return reinterpret_cast<HWND>(lParam);
    default:
      (void)wParam;
      return nullptr;
  }
}

// The reflected range runs from kReflected up to, but not including, kReflected + WM_USER. So
// kReflected + WM_COMMAND counts as reflected, while plain WM_COMMAND does not.
bool IsReflected(UINT message) {
  return message >= kReflected && message < kReflected + WM_USER;
}

}  // namespace

LRESULT KindWindow::CallDefault(UINT message, WPARAM wParam, LPARAM lParam) {
  // A standard control's saved procedure handles whatever the kind leaves alone. Windows of our
  // own class use the system default.
  if (standardProc_ != nullptr) return CallWindowProcW(standardProc_, handle_, message, wParam, lParam);
  return DefWindowProcW(handle_, message, wParam, lParam);
}

LRESULT KindWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  // Reflection comes first. When a child control is named, the child's answer is returned and this
  // window's kind never sees the message.
  if (const std::optional<LRESULT> reflected = Reflect(message, wParam, lParam)) return *reflected;
  const std::optional<LRESULT> own = OnMessage(message, wParam, lParam);
  if (!own && IsReflected(message)) {
    // Left alone by the kind: the parent's default answer, such as the
    // system's brush for a colour request.
    return DefWindowProcW(GetParent(handle_), message - kReflected, wParam, lParam);
  }
  const LRESULT result = own ? *own : CallDefault(message, wParam, lParam);
  switch (message) {
    case WM_SETFOCUS:
      RaiseEvent(def_.id, events::kGotFocus);
      break;
    case WM_KILLFOCUS:
      RaiseEvent(def_.id, events::kLostFocus);
      break;
    case WM_NCDESTROY:
      RemovePropW(handle_, kKindProperty);
      // The property is removed before the object is deleted, so any later message finds no
      // object. Nothing of the object is touched after this, which is why the result was taken
      // first.
      delete this;
      break;
    default:
      break;
  }
  return result;
}

LRESULT CALLBACK OwnClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* kind = static_cast<KindWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    // Only the object set for this very creation is taken. Clearing pendingKind tells
    // CreateOwnClassWindow that ownership has passed to the window.
    if (kind != nullptr && kind == pendingKind) {
      pendingKind = nullptr;
      kind->handle_ = window;
      SetPropW(window, kKindProperty, kind);
    }
  }
  // Messages that arrive before the property is set find no object and get the system default.
  KindWindow* kind = KindWindowOf(window);
  if (kind == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return kind->Dispatch(message, wParam, lParam);
}

LRESULT CALLBACK StandardControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  KindWindow* kind = KindWindowOf(window);
  if (kind == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return kind->Dispatch(message, wParam, lParam);
}

void RegisterKindClass(const wchar_t* className, UINT classStyle) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  // A class that is already registered is left as it is, so the style given by the first call
  // stays.
  if (GetClassInfoExW(GetModuleHandleW(nullptr), className, &existing)) return;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = classStyle;
  windowClass.lpfnWndProc = &OwnClassProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = className;
  RegisterClassExW(&windowClass);
}

HWND CreateOwnClassWindow(std::unique_ptr<KindWindow> kind, const wchar_t* className, DWORD style,
                          DWORD exStyle, HWND parent) {
  const ControlDef& def = kind->Def();
  KindWindow* raw = kind.release();
  // This is set before CreateWindowExW so that OwnClassProc can match it in WM_NCCREATE.
  pendingKind = raw;
  // The child id is the low 16 bits of def.id; for example, 0x10005 becomes 5.
  HWND window = CreateWindowExW(exStyle, className, L"", style | WS_CHILD, def.left, def.top,
                                def.width, def.height, parent,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(def.id & 0xFFFF)),
                                GetModuleHandleW(nullptr), raw);
  // Not taken over: the window never reached WM_NCCREATE.
  if (pendingKind == raw) {
    pendingKind = nullptr;
    delete raw;
  }
  return window;
}

HWND CreateStandardControl(std::unique_ptr<KindWindow> kind, const wchar_t* className, DWORD style,
                           DWORD exStyle, HWND parent) {
  const ControlDef& def = kind->Def();
  HWND window = CreateWindowExW(exStyle, className, L"", style | WS_CHILD, def.left, def.top,
                                def.width, def.height, parent,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(def.id & 0xFFFF)),
                                GetModuleHandleW(nullptr), nullptr);
  // On failure the unique_ptr still owns the object and frees it when the function returns.
  if (window == nullptr) return nullptr;
  KindWindow* raw = kind.release();
  raw->handle_ = window;
  SetPropW(window, kKindProperty, raw);
  // The previous procedure returned here is kept for CallDefault. The property is set before the
  // swap, so the first message through StandardControlProc already finds the object.
  raw->standardProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&StandardControlProc)));
  return window;
}

KindWindow* KindWindowOf(HWND window) {
  if (window == nullptr) return nullptr;
  return static_cast<KindWindow*>(GetPropW(window, kKindProperty));
}

std::optional<LRESULT> Reflect(UINT message, WPARAM wParam, LPARAM lParam) {
  // Both of these messages carry a structure pointer in lParam, so a zero pointer is never read.
  if (message == WM_NOTIFY && lParam == 0) return std::nullopt;
  if (message == WM_DRAWITEM && lParam == 0) return std::nullopt;
  HWND target = ReflectionTarget(message, wParam, lParam);
  // Only a child with a kind object is sent the message. Any other message is left to the parent's
  // own handling.
  if (target == nullptr || KindWindowOf(target) == nullptr) return std::nullopt;
  return SendMessageW(target, kReflected + message, wParam, lParam);
}

}  // namespace chatmock
