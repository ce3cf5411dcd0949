// The Windows program's fatal path as a person and a parent process see it:
// an error box titled "chatmock" that says what broke, and, once the box is
// answered, the exit code 0xFFFFFFFF.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>


namespace chatmock {
namespace {

// The exit code a parent reads for a program that ends with -1, since 0xFFFFFFFF is -1 as a signed
// 32-bit int.
constexpr DWORD kFatalExitCode = 0xFFFFFFFF;
// The text the fatal path should show for the id that fatal_child.cpp loads, 0x52010099.
constexpr wchar_t kExpectedMessage[] = L"the window 0x52010099 is not in the definition";
// "#32770" is the system class of dialog boxes, message boxes among them; it picks the error box
// out of the child's windows.
constexpr char kDialogClass[] = "#32770";
// Both values are 20 seconds: kPatience bounds the search for the box, and kPatienceMs bounds the
// wait for the exit.
constexpr auto kPatience = std::chrono::seconds(20);
constexpr DWORD kPatienceMs = 20'000;
// Each WM_GETTEXT gets 2 seconds, so a hung child fails the test instead of stalling it.
constexpr UINT kTextTimeoutMs = 2'000;

std::string ChildPath() {
  std::vector<char> path(MAX_PATH * 4, '\0');
  // length is the number of characters written, so the string below stops at the path's end.
  const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
  std::string folder(path.data(), length);
  // Keeps everything up to and including the last separator: "C:\t\suite.exe" becomes "C:\t\".
  // With no separator, npos + 1 wraps to 0 and the whole string is cleared.
  folder.erase(folder.find_last_of("\\/") + 1);
  return folder + CHATMOCK_FATAL_CHILD;
}

// The child ends with the test: a box nobody answered must not outlive it.
class ChildProcess {
 public:
  explicit ChildProcess(const std::string& path) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // Quoting keeps a path with spaces as a single argument.
    std::string commandLine = "\"" + path + "\"";
    started_ = CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &info_) != FALSE;
  }
  ~ChildProcess() {
    if (!started_) return;
    // A zero wait only polls, so a child still running, such as one whose box nobody answered, is
    // terminated with code 1.
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 1);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return started_; }
  DWORD Id() const { return info_.dwProcessId; }
  // With the default wait of 0 this only polls whether the child has ended.
  bool Ended(DWORD waitMs = 0) const { return WaitForSingleObject(info_.hProcess, waitMs) == WAIT_OBJECT_0; }
  DWORD ExitCode() const {
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
  }

 private:
  PROCESS_INFORMATION info_{};
  bool started_ = false;
};

struct BoxSearch {
  DWORD processId;
  HWND box = nullptr;
};

// Returning FALSE stops the enumeration at the first window that has all three: the child's
// process id, visibility and the dialog class.
BOOL CALLBACK NoteBoxOfProcess(HWND window, LPARAM search) {
  auto& wanted = *reinterpret_cast<BoxSearch*>(search);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char className[64] = {};
  GetClassNameA(window, className, sizeof className);
  if (owner == wanted.processId && IsWindowVisible(window) && std::string(className) == kDialogClass) {
    wanted.box = window;
    return FALSE;
  }
  return TRUE;
}

// The visible dialog box of the child; null when none came in time or the child ended first.
HWND WaitForBox(const ChildProcess& child) {
  const auto end = std::chrono::steady_clock::now() + kPatience;
  // Polls every 20 ms and stops at the deadline or as soon as the child ends without showing a
  // box.
  while (std::chrono::steady_clock::now() < end && !child.Ended()) {
    // Each round starts a fresh search, so a window found earlier cannot carry over.
    BoxSearch search{child.Id()};
    EnumWindows(&NoteBoxOfProcess, reinterpret_cast<LPARAM>(&search));
    if (search.box != nullptr) return search.box;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return nullptr;
}

// Asked through WM_GETTEXT, which the system carries to the other process.
std::wstring TextOf(HWND window) {
  wchar_t text[1024] = {};
  DWORD_PTR copied = 0;
  // copied receives WM_GETTEXT's result, the number of characters copied. On a timeout or a
  // failure the text is empty.
  if (!SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                           kTextTimeoutMs, &copied)) {
    return {};
  }
  return std::wstring(text, copied);
}

// Returning TRUE goes on through all the box's children, so the list holds the message text as
// well as the button captions.
BOOL CALLBACK CollectText(HWND child, LPARAM texts) {
  reinterpret_cast<std::vector<std::wstring>*>(texts)->push_back(TextOf(child));
  return TRUE;
}

std::vector<std::wstring> TextsInside(HWND box) {
  std::vector<std::wstring> texts;
  EnumChildWindows(box, &CollectText, reinterpret_cast<LPARAM>(&texts));
  return texts;
}

TEST(FatalPathTest, ShowsTheErrorBoxThenEndsWithMinusOne) {
  ChildProcess child(ChildPath());
  ASSERT_TRUE(child.Started()) << ChildPath();
  const HWND box = WaitForBox(child);
  ASSERT_NE(box, nullptr) << "no error box; the child ended with " << std::hex << child.ExitCode();

  // The box's caption.
  EXPECT_EQ(TextOf(box), L"chatmock");
  const std::vector<std::wstring> texts = TextsInside(box);
  EXPECT_NE(std::find(texts.begin(), texts.end(), kExpectedMessage), texts.end())
      << "the box says: " << testing::PrintToString(texts);
  // Checked while the box is still open; the program ending here would mean it did not wait for
  // the answer.
  EXPECT_FALSE(child.Ended()) << "the program must wait for the box to be answered";

  // A posted click on OK does not block the test while the child's box returns and the child
  // exits.
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  ASSERT_TRUE(child.Ended(kPatienceMs)) << "the program did not end after the box";
  EXPECT_EQ(child.ExitCode(), kFatalExitCode);
}

}  // namespace
}  // namespace chatmock
