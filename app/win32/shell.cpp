#include "app/shell.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/control_peer.h"
#include "app/definition.h"
#include "app/dispatch.h"
#include "app/fatal_error.h"
#include "app/out_of_memory.h"
#include "app/routines.h"
#include "app/values.h"
#include "app/win32/look.h"
#include "app/win32/main_window.h"
#include "app/win32/preprocess.h"
#include "app/win32/wide_text.h"

namespace chatmock {
namespace {

constexpr const wchar_t* kBoxTitle = L"chatmock";
// Modal for the whole program although the box has no owner window.
constexpr UINT kFatalBoxStyle = MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND;

struct ShellState {
  ExitRoutine exitRoutine = nullptr;
  bool loopStarted = false;
  // Every window made; one whose handle is gone is no longer loaded, but the
  // object stays until the end of the run for code that still holds it.
  std::vector<std::unique_ptr<MainWindow>> windows;
};

ShellState& Shell() {
  static ShellState state;
  return state;
}

bool AnyWindowLoaded() {
  const auto& windows = Shell().windows;
  return std::any_of(windows.begin(), windows.end(),
                     [](const std::unique_ptr<MainWindow>& w) { return w->Handle() != nullptr; });
}

void PresentInMessageBox(std::string_view what) {
  // The message is UTF-8; the box shows UTF-16.
  std::wstring text;
  try {
    text = WideFromUtf8(what);
  } catch (const std::bad_alloc&) {
    text = L"fatal error";
  }
  MessageBoxW(nullptr, text.c_str(), kBoxTitle, kFatalBoxStyle);
}

[[noreturn]] void FailAllocation(std::optional<std::size_t> bytes) {
  // The size goes into the message while there is memory to build it; the
  // static text below needs none.
  if (bytes) {
    try {
      FatalError("could not allocate " + std::to_string(*bytes) + " bytes");
    } catch (const std::bad_alloc&) {
    }
  }
  FatalError("could not allocate memory");
}


void ForgetWindow(MainWindow& window) {
  RemoveLoadedWindow(window);
  if (Shell().loopStarted && !AnyWindowLoaded()) PostQuitMessage(0);
}

std::string HexId(std::uint32_t id) {
  char text[16] = {};
  std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(id));
  return text;
}

}  // namespace

void InitShell(std::span<const BoundRoutine> routines) {
  SetFatalBox(&PresentInMessageBox);
  SetAllocationFailureHandler(&FailAllocation);
  ReportUncaughtOutOfMemory();
  UnbindAllHandlers();
  BindDefinitionHandlers(routines);
}

void SetExitRoutine(ExitRoutine routine) { Shell().exitRoutine = routine; }

void LoadWindow(std::uint32_t windowId) {
  if (windowId != MainWindowDef().id) {
    FatalError("the window " + HexId(windowId) + " is not in the definition");
  }
  auto owned = std::make_unique<MainWindow>(MainWindowDef());
  MainWindow& window = *owned;
  if (!window.Create()) FatalError("could not create the window " + HexId(windowId));
  Shell().windows.push_back(std::move(owned));
  window.SetGoneCallback(&ForgetWindow);
  window.CreateControls(MainWindowControls());
  AddLoadedWindow(window);
  window.ShowFirstTime();
}

void RunEventLoop() {
  Shell().loopStarted = true;
  if (!AnyWindowLoaded()) return;
  MSG message{};
  // GetMessageW answers 0 for the quit request and -1 when it fails.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (PreprocessMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

int FinishRun(int code) {
  ShellState& shell = Shell();
  // The loop is over: the windows destroyed here post no quit request.
  shell.loopStarted = false;
  for (const std::unique_ptr<MainWindow>& window : shell.windows) {
    if (window->Handle() != nullptr) DestroyWindow(window->Handle());
  }
  shell.windows.clear();
  if (const ExitRoutine routine = shell.exitRoutine) {
    shell.exitRoutine = nullptr;
    routine();
  }
  UnbindAllHandlers();
  return code;
}

MainWindow* FindLoadedWindow(std::uint32_t windowId) {
  for (const std::unique_ptr<MainWindow>& window : Shell().windows) {
    if (window->Handle() != nullptr && window->Id() == windowId) return window.get();
  }
  return nullptr;
}

}  // namespace chatmock
