#pragma once
// The file a snapshot of the chat window is saved to: the save dialog's
// filter, the suggested name and the message when writing fails. Both
// platforms take them from here, so they say the same.

#include <string>
#include <string_view>

#include "app/file_filter.h"

namespace chatmock {

inline constexpr const char* kSnapshotPatterns[] = {"*.png"};
inline constexpr FileFilter kSnapshotFilter{"PNG", kSnapshotPatterns};

// A local date and time as the caller's clock gives it.
struct LocalDateTime {
  int year = 0;
  int month = 0;   // 1-12
  int day = 0;     // 1-31
  int hour = 0;    // 0-23
  int minute = 0;  // 0-59
  int second = 0;  // 0-60
};

// The snapshot's default file name, UTF-8: "聊天截图 2026-12-12 19-45-03.png".
std::string SnapshotFileName(const LocalDateTime& time);

// "无法保存截图“<name>”：无法写入文件。"
std::string SnapshotSaveFailedMessage(std::string_view nameUtf8);

}  // namespace chatmock
