#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace chatmock::tools {

// The output file is written under a temporary name in its own folder and
// takes the output's name only once the whole picture is in it, so a run
// that fails partway leaves a file that was there before exactly as it was.
// Devices and pipes (/dev/stdout, a FIFO) have no earlier content to keep
// and cannot be renamed over: they are written directly.
class StagedOutput {
 public:
  explicit StagedOutput(const std::string& output);
  ~StagedOutput();
  StagedOutput(const StagedOutput&) = delete;
  StagedOutput& operator=(const StagedOutput&) = delete;

  // Reserves the temporary file and tells where to write; nothing when no
  // file can be made there (a missing folder, an output that is a folder).
  std::optional<std::string> Begin();
  // Gives the written file the output's name. False when that fails; the
  // temporary file is gone either way.
  bool Commit();

 private:
  void RemoveTemporary();

  std::filesystem::path output_;
  std::filesystem::path temporary_;
  bool direct_ = false;  // a device or pipe, written in place
};

}  // namespace chatmock::tools
