/*
 * SetUp starts the runtime and sends fatal errors to stderr. Load has the shell load the main
 * window from its definition and keeps a pointer to it. TearDown unbinds the handlers, finishes
 * the run and removes the temporary folder. The pump waits for input in short slices and
 * dispatches everything queued. MenuEntriesShownBy arms a thread timer before it calls open, so
 * the timer fires inside the menu's modal loop, where the callback copies the entries into a
 * static list and ends the menu.
 */
#include "app/program/program.h"
#include "tests/win32/loaded_window_fixture.h"

#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "app/dispatch.h"
#include "app/fatal_error.h"
#include "app/shell.h"
#include "app/win32/wide_text.h"
#include "pictures/decode/png_writer.h"

namespace chatmock::testing_support {
namespace {

// The longest wait for input in one PumpOnce before the queue is drained again.
constexpr DWORD kPumpSliceMs = 20;
// PumpUntil gives up after 5 seconds.
constexpr DWORD kPumpTimeoutMs = 5000;
// The time between arming the timer and reading the menu, which gives the popup time to appear.
constexpr UINT kMenuReadDelayMs = 100;
// "#32768" is the system class of popup menu windows.
constexpr char kMenuClass[] = "#32768";

void PrintFatal(std::string_view what) {
  std::fprintf(stderr, "fatal: %.*s\n", static_cast<int>(what.size()), what.data());
}

void PumpOnce() {
  // Sleeps until input arrives or the slice ends, so the waiting loops do not spin, then empties
  // the whole queue.
  MsgWaitForMultipleObjects(0, nullptr, FALSE, kPumpSliceMs, QS_ALLINPUT);
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// A static list, because the timer callback has no parameter through which it could be reached.
std::vector<std::string>& MenuEntriesSeen() {
  static std::vector<std::string> entries;
  return entries;
}

// The folder and everything in it, folders within included.
void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      // Skipping "." and ".." keeps the recursion from walking into the folder itself or its
      // parent.
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        RemoveTree(path);
      } else {
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  // The folder goes last, once it is empty, because RemoveDirectoryW does not remove a folder with
  // contents.
  RemoveDirectoryW(folder.c_str());
}

void CALLBACK ReadAndCloseMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  // Killed first, so the callback runs only once even though reading the menu takes time.
  KillTimer(nullptr, timer);
  // If no menu opened within the delay, there is no popup and the entries stay empty.
  HWND popup = FindWindowA(kMenuClass, nullptr);
  if (popup != nullptr) {
    // MN_GETHMENU gives the menu handle behind the popup window, whose items are then read by
    // position.
    auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
    for (int i = 0; menu != nullptr && i < GetMenuItemCount(menu); ++i) {
      wchar_t text[256] = {};
      GetMenuStringW(menu, static_cast<UINT>(i), text, static_cast<int>(std::size(text)), MF_BYPOSITION);
      MenuEntriesSeen().push_back(Utf8FromWide(text));
    }
  }
  // Ending the menu lets its modal loop, and with it open(), return.
  EndMenu();
}

}  // namespace

void Win32WindowTest::SetUp() {
  InitRuntime();
  SetFatalPresenter(&PrintFatal);
}

void Win32WindowTest::TearDown() {
  // Unbinding first means the destruction that FinishRun brings raises nothing into the test's
  // handlers.
  UnbindAllHandlers();
  FinishRun(0);
  // The folder exists only if TempPath was called during the test.
  if (!folder_.empty()) RemoveTree(WideFromUtf8(folder_));
}

MainWindow& Win32WindowTest::Load() {
  LoadWindow(MainWindowDef().id);
  window_ = FindLoadedWindow(MainWindowDef().id);
  // Throws so the test fails here instead of dereferencing a null window later.
  if (window_ == nullptr) throw std::runtime_error("the window was not loaded");
  return *window_;
}

// The activation is the system's to give; a handler of the activated event
// would take the place of one the test binds.
MainWindow& Win32WindowTest::LoadAndActivate() {
  MainWindow& window = Load();
  // Pumping delivers the activation messages. The check fails after 5 seconds without the window
  // becoming active.
  EXPECT_TRUE(PumpUntil([&window] { return GetActiveWindow() == window.Handle(); }))
      << "the window was never activated";
  return window;
}

// Precondition: Load has run and the control is in the loaded window.
HWND Win32WindowTest::Handle(const ControlRef& ref) const { return window_->FindControl(ref.control)->hwnd; }

bool Win32WindowTest::PumpUntil(const std::function<bool()>& done) {
  const DWORD start = GetTickCount();
  while (!done()) {
    // Unsigned subtraction keeps the elapsed time right even when GetTickCount wraps past zero.
    if (GetTickCount() - start > kPumpTimeoutMs) return false;
    PumpOnce();
  }
  return true;
}

void Win32WindowTest::PumpFor(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < milliseconds) PumpOnce();
}

std::string Win32WindowTest::TempPath(const std::string& name) {
  if (folder_.empty()) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    wchar_t folder[MAX_PATH] = {};
    // With 0 as the unique number, GetTempFileNameW creates an empty file under a new name. That
    // file is deleted and a folder is made under the same name.
    GetTempFileNameW(temp, L"cmk", 0, folder);
    DeleteFileW(folder);
    CreateDirectoryW(folder, nullptr);
    folder_ = Utf8FromWide(folder);
  }
  return folder_ + "\\" + name;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = _wfopen(WideFromUtf8(path).c_str(), L"wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The close is checked as well, because fclose can fail while flushing what fwrite buffered.
  return std::fclose(file) == 0 && written;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
  std::FILE* file = _wfopen(WideFromUtf8(path).c_str(), L"rb");
  if (file == nullptr) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[4096];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  std::fclose(file);
  return bytes;
}

MSG InputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG input{};
  input.hwnd = window;
  input.message = message;
  input.wParam = wParam;
  input.lParam = lParam;
  // Time and cursor position are filled in as the queue fills them for real input.
  input.time = GetTickCount();
  GetCursorPos(&input.pt);
  return input;
}

std::vector<std::string> MenuEntriesShownBy(const std::function<void()>& open) {
  MenuEntriesSeen().clear();
  // A timer with no window is delivered by whichever loop dispatches this thread's messages, the
  // menu's modal loop included.
  const UINT_PTR timer = SetTimer(nullptr, 0, kMenuReadDelayMs, &ReadAndCloseMenu);
  open();
  // Killed here as well, for the case where no menu opened and the timer is still pending.
  KillTimer(nullptr, timer);
  return MenuEntriesSeen();
}

std::vector<std::uint8_t> PngFileOf(int width, int height, std::uint32_t argb) {
  const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), argb);
  // A failed encoding gives an empty vector instead of an error.
  return pictures::EncodePng(pixels, width, height, pictures::PngAlpha::Keep).value_or(std::vector<std::uint8_t>{});
}

}  // namespace chatmock::testing_support
