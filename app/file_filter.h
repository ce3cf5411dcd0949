#pragma once
// A file dialog's filter, written once for both platforms' dialogs: Qt's
// take "name (*.a *.b)", Windows' take "name (*.a;*.b)" and "*.a;*.b".

#include <span>
#include <string>

namespace chatmock {

struct FileFilter {
  const char* name;  // UTF-8
  std::span<const char* const> patterns;
};

// Qt's dialogs separate the patterns with a space, Windows' with ';'.
inline constexpr char kQtPatternSeparator = ' ';
inline constexpr char kWindowsPatternSeparator = ';';

// The patterns joined by `separator`.
std::string JoinedPatterns(const FileFilter& filter, char separator);
// The filter as the dialog shows it: "图片文件 (*.png *.jpg …)".
std::string FilterLabel(const FileFilter& filter, char separator);

}  // namespace chatmock
