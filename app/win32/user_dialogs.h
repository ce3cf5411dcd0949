#pragma once
// The Windows program asks the user through the common file dialogs and
// message boxes, owned by the window that asks. Paths go to and from the
// program as UTF-8, and to Windows as UTF-16.

#include <windows.h>

#include <string>

#include "app/file_filter.h"
#include "app/user_asking.h"

namespace chatmock {

class Win32UserAsking : public UserAsking {
 public:
  explicit Win32UserAsking(HWND owner) : owner_(owner) {}

  std::optional<std::string> FileToOpen(const FileFilter& filter) override;
  // Asks before replacing a file; a name typed without a suffix gets the
  // filter's first one.
  std::optional<std::string> FileToSave(const FileFilter& filter, const std::string& folder,
                                        std::string_view suggestedName) override;
  // A warning box; the caller goes on once it is closed.
  void Tell(std::string_view text) override;
  std::string ShownName(const std::string& path) override;

  HWND Owner() const { return owner_; }

 private:
  HWND owner_;
};

// The filter as OPENFILENAMEW takes a list of one entry: the label, the
// patterns, and an empty entry that ends the list.
std::wstring DialogFilter(const FileFilter& filter);

// The last part of a UTF-8 path, after its last backslash or slash.
std::string FileNameOfPath(std::string_view path);

}  // namespace chatmock
