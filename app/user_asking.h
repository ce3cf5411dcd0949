#pragma once
// How the window's commands ask the user something: a file to open, a
// place to save, a message to read. Each platform answers with its own
// dialogs; a test answers in place of a person.

#include <optional>
#include <string>
#include <string_view>

#include "app/file_filter.h"

namespace chatmock {

class UserAsking {
 public:
  virtual ~UserAsking() = default;
  // The file the user picks, named as the platform names files; none when
  // the user cancels.
  virtual std::optional<std::string> FileToOpen(const FileFilter& filter) = 0;
  // Where to save, starting in `folder` (named as the platform names files)
  // with `suggestedName` (UTF-8); none when the user cancels.
  virtual std::optional<std::string> FileToSave(const FileFilter& filter, const std::string& folder,
                                                std::string_view suggestedName) = 0;
  // A warning (UTF-8) the user reads; the caller does not wait for it.
  virtual void Tell(std::string_view text) = 0;
  // A file's name as the user knows it (UTF-8), from a path as the
  // platform names files.
  virtual std::string ShownName(const std::string& path) = 0;
};

// A message about a file: "<what>“<name>”：<reason>", UTF-8.
std::string MessageAboutFile(std::string_view what, std::string_view name, std::string_view reason);

// While a test has set one, every command asks it instead of the platform.
void SetUserAskingForTesting(UserAsking* asking);
// The test's asking when one is set, else the platform's.
UserAsking& AskingOr(UserAsking& platform);
// For the test's asking while it answers: the platform's that it stands in
// for (to see which window owns the question, or to pass a question on).
UserAsking* ReplacedAskingForTesting();

}  // namespace chatmock
