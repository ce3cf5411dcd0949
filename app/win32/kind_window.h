#pragma once
// Every control of the window on Win32 is a window handle with an object of
// its kind beside it. The object lives exactly as long as the handle: the
// window takes it over when it is created and deletes it in WM_NCDESTROY.
//
// Two ways to make one: a window class of ours (labels, picture boxes, the
// picture button), or a standard control (EDIT, BUTTON, the rich edit
// control) whose window procedure is replaced by ours, which hands every
// message the kind leaves alone to the control's own procedure.
//
// What every kind shares is done here, once: the got-focus (-7) and
// lost-focus (-8) events, and handing notifications and colour requests that
// reach a parent on to the child they concern (see Reflect below).

#include <windows.h>

#include <memory>
#include <optional>
#include <span>

#include "app/control_peer.h"
#include "app/definition.h"
#include "app/property_accessor.h"

namespace chatmock {

// How a kind reads and writes its own rows of the kind's property table.
using PropertyAccessor = PropertyAccessorOf<HWND>;

// A parent hands WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR* and WM_DRAWITEM on to
// the child they name as kReflected + the message; the child's answer is the
// parent's answer.
inline constexpr UINT kReflected = WM_USER + 0x1c00;

class KindWindow {
 public:
  explicit KindWindow(const ControlDef& def) : def_(def) {}
  virtual ~KindWindow() = default;
  KindWindow(const KindWindow&) = delete;
  KindWindow& operator=(const KindWindow&) = delete;

  const ControlDef& Def() const { return def_; }
  HWND Handle() const { return handle_; }

  // Null when the kind offers no commands besides its properties.
  virtual KindCommands* Commands() { return nullptr; }

 protected:
  // The kind's own handling of a message; nullopt leaves it to the default
  // (DefWindowProcA, or the standard control's own procedure).
  virtual std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // The default handling, for a kind that wants it before or after its own.
  LRESULT CallDefault(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  friend LRESULT CALLBACK OwnClassProc(HWND, UINT, WPARAM, LPARAM);
  friend LRESULT CALLBACK StandardControlProc(HWND, UINT, WPARAM, LPARAM);
  friend HWND CreateOwnClassWindow(std::unique_ptr<KindWindow>, const wchar_t*, DWORD, DWORD, HWND);
  friend HWND CreateStandardControl(std::unique_ptr<KindWindow>, const wchar_t*, DWORD, DWORD, HWND);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

  const ControlDef& def_;
  HWND handle_ = nullptr;
  WNDPROC standardProc_ = nullptr;  // set for a standard control
};

// Registers a window class of ours once per process (later calls do nothing).
// Its procedure hands every message to the window's KindWindow.
void RegisterKindClass(const wchar_t* className, UINT classStyle);

// Both create the control at its stored place and size (text, fonts and the
// rest are the kind's to set). Null when the window could not be created;
// the object is then gone too.
HWND CreateOwnClassWindow(std::unique_ptr<KindWindow> kind, const wchar_t* className, DWORD style,
                          DWORD exStyle, HWND parent);
HWND CreateStandardControl(std::unique_ptr<KindWindow> kind, const wchar_t* className, DWORD style,
                           DWORD exStyle, HWND parent);

// The kind object of a control's handle; null for any other window.
KindWindow* KindWindowOf(HWND window);
template <class Kind>
Kind* KindOf(HWND window) {
  return dynamic_cast<Kind*>(KindWindowOf(window));
}

// For a parent's window procedure: hands the message on to the child it
// names and gives the child's answer, or nullopt when it is not such a message.
std::optional<LRESULT> Reflect(UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace chatmock
