#pragma once
// Answers the program's dialogs and message boxes in place of a person and
// notes what was asked, and for which window.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "app/win32/user_dialogs.h"

namespace chatmock::testing_support {

struct Told {
  HWND owner;
  std::string text;  // UTF-8
};

class AnsweredAsking : public Win32UserAsking {
 public:
  AnsweredAsking() : Win32UserAsking(nullptr) { SetUserAskingForTesting(this); }
  ~AnsweredAsking() override { SetUserAskingForTesting(nullptr); }
  AnsweredAsking(const AnsweredAsking&) = delete;
  AnsweredAsking& operator=(const AnsweredAsking&) = delete;

  std::optional<std::string> FileToOpen(const FileFilter&) override {
    NoteDialog();
    return answer;
  }
  std::optional<std::string> FileToSave(const FileFilter&, const std::string& startFolder,
                                        std::string_view suggestedName) override {
    NoteDialog();
    folder = startFolder;
    name = suggestedName;
    return answer;
  }
  void Tell(std::string_view text) override { told.push_back({AskingWindow(), std::string(text)}); }

  std::optional<std::string> answer;  // what a file dialog gives back (ANSI); none cancels
  int dialogs = 0;
  HWND dialogOwner = nullptr;
  std::string folder;  // where the save dialog starts
  std::string name;    // the name it suggests, UTF-8
  std::vector<Told> told;

 private:
  static HWND AskingWindow() { return static_cast<Win32UserAsking*>(ReplacedAskingForTesting())->Owner(); }
  void NoteDialog() {
    ++dialogs;
    dialogOwner = AskingWindow();
  }
};

}  // namespace chatmock::testing_support
