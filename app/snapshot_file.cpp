/*
 * Builds the snapshot's suggested name and its failure message from fixed UTF-8 texts.
 */
#include "app/snapshot_file.h"

#include <array>
#include <cstdio>

#include "app/user_asking.h"

namespace chatmock {
namespace {

constexpr char kSnapshotLead[] = "无法保存截图";
constexpr char kCannotWrite[] = "无法写入文件。";
constexpr char kSnapshotNameLead[] = "聊天截图 ";
constexpr char kSnapshotExtension[] = ".png";

}  // namespace

std::string SnapshotFileName(const LocalDateTime& time) {
  std::array<char, 80> stamp{};
  // Each field is zero-padded, so hour 9 and minute 5 give "09-05". The 80-byte buffer leaves room
  // for out-of-range values, and snprintf truncates rather than overflowing.
  std::snprintf(stamp.data(), stamp.size(), "%04d-%02d-%02d %02d-%02d-%02d", time.year, time.month, time.day,
                time.hour, time.minute, time.second);
  std::string name(kSnapshotNameLead);
  name.append(stamp.data()).append(kSnapshotExtension);
  return name;
}

std::string SnapshotSaveFailedMessage(std::string_view nameUtf8) {
  return MessageAboutFile(kSnapshotLead, nameUtf8, kCannotWrite);
}

}  // namespace chatmock
