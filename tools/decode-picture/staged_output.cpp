#include "tools/decode-picture/staged_output.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>

namespace chatmock::tools {
namespace {

namespace fs = std::filesystem;

// Names are drawn at random, so two runs writing into one folder at once
// (or a file left by a killed run) make a clash unlikely; a name already
// taken is passed over.
constexpr int kNameAttempts = 64;
constexpr char kTemporaryPrefix[] = ".decode-picture-";
constexpr char kTemporarySuffix[] = ".tmp";

// Some runtimes' random_device is a fixed sequence; the clock and an
// address mixed in keep two runs apart anyway.
std::uint64_t Seed() {
  std::random_device device;
  const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  const auto here = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&device));
  return (std::uint64_t{device()} << 32 | device()) ^ now ^ (here << 16);
}

std::string RandomName(std::mt19937_64& random) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(random()));
  return std::string(kTemporaryPrefix) + digits + kTemporarySuffix;
}

// An output given as a symbolic link is the file the link leads to: that
// file is replaced, and the link stays.
fs::path FollowLinks(const fs::path& output) {
  std::error_code error;
  if (!fs::is_symlink(output, error)) return output;
  const fs::path target = fs::canonical(output, error);
  return error ? output : target;
}

// Creates an empty file, refusing a name already taken (as far as the
// standard library can tell).
bool CreateEmpty(const fs::path& path) {
  std::error_code error;
  if (fs::exists(fs::symlink_status(path, error))) return false;
  std::FILE* file = std::fopen(path.string().c_str(), "wb");
  if (file == nullptr) return false;
  return std::fclose(file) == 0;
}

// The replacement keeps who may read the earlier file. Its owner may
// always write it: the picture still has to go in, and on some systems a
// read-only file cannot be removed when the run fails.
void CopyPermissions(const fs::path& from, const fs::path& to) {
  std::error_code error;
  const fs::file_status status = fs::status(from, error);
  if (error || !fs::is_regular_file(status)) return;
  fs::permissions(to, status.permissions() | fs::perms::owner_write, fs::perm_options::replace, error);
}

}  // namespace

StagedOutput::StagedOutput(const std::string& output) : output_(FollowLinks(output)) {}

StagedOutput::~StagedOutput() { RemoveTemporary(); }

std::optional<std::string> StagedOutput::Begin() {
  std::error_code error;
  const fs::file_status status = fs::status(output_, error);
  if (fs::is_directory(status)) return std::nullopt;
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    direct_ = true;
    return output_.string();
  }
  std::mt19937_64 random(Seed());
  const fs::path folder = output_.parent_path();
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const fs::path candidate = folder / RandomName(random);
    if (CreateEmpty(candidate)) {
      temporary_ = candidate;
      CopyPermissions(output_, temporary_);
      return temporary_.string();
    }
    // A folder that is missing or cannot be written to fails every name.
    if (!fs::is_directory(folder.empty() ? fs::path(".") : folder, error)) return std::nullopt;
  }
  return std::nullopt;
}

bool StagedOutput::Commit() {
  if (direct_) return true;
  if (temporary_.empty()) return false;
  std::error_code error;
  // Replaces an existing file of that name, on Windows as well.
  fs::rename(temporary_, output_, error);
  if (error) {
    RemoveTemporary();
    return false;
  }
  temporary_.clear();
  return true;
}

void StagedOutput::RemoveTemporary() {
  if (temporary_.empty()) return;
  std::error_code error;
  fs::remove(temporary_, error);
  temporary_.clear();
}

}  // namespace chatmock::tools
