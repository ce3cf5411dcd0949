#pragma once
// The Windows program asks the user through the common file dialogs and
// message boxes, owned by the window that asks.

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

// The filter as OPENFILENAMEA takes a list of one entry: the label, the
// patterns, and an empty entry that ends the list; in the ANSI code page.
std::string DialogFilter(const FileFilter& filter);

}  // namespace chatmock
