/*
 * Checks and installs a picture file the user picked or dropped. ReadOwnPicture asks the source
 * for its size, reads at most one byte past the cap, and test-decodes the bytes; it returns either
 * those bytes or a problem with its composed message. TakeOwnPictureFile shows that message or
 * hands the bytes to WriteOwnPicture, which stores them as the box's picture property.
 * ChooseOwnPicture runs the open dialog first and goes on only while the box is still live.
 */
#include "pictures/own_picture.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "app/control_peer.h"
#include "app/kind_properties.h"
#include "app/properties.h"
#include "app/values.h"
#include "pictures/decode/decode.h"

namespace chatmock {
namespace {

// Deleter for FileHandle; unique_ptr calls it only for a non-null pointer, so fclose never sees a
// failed fopen.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

FileHandle OpenForReading(const std::string& path) { return FileHandle(std::fopen(path.c_str(), "rb")); }

struct ProblemText {
  OwnPictureProblem problem;
  const char* reason;
};

// OwnPictureMessage scans this table; a problem with no entry here gets an empty message.
constexpr std::array kProblemTexts = {
    ProblemText{OwnPictureProblem::TooLarge, "文件大于 16 MB。"},
    ProblemText{OwnPictureProblem::Unreadable, "无法读取文件。"},
    ProblemText{OwnPictureProblem::NoPicture, "不是可识别的图片。"},
};

constexpr char kOwnPictureLead[] = "无法使用图片";

constexpr std::array kOwnPictureBoxes = {controls::图片框2, controls::图片框3, controls::图片框4};

OwnPictureOutcome Refused(std::string_view name, OwnPictureProblem problem) {
  return OwnPictureOutcome{{}, problem, OwnPictureMessage(name, problem)};
}

// True only when the window is found, the control is found in it, and the control reports itself
// live; a missing window gives false without looking for the control.
bool IsLiveControl(ControlRef ref) {
  WindowPeer* window = FindWindowPeer(ref.window);
  ControlPeer* control = window != nullptr ? window->FindPeer(ref.control) : nullptr;
  return control != nullptr && control->IsLive();
}

}  // namespace

// A directory opens on some systems and fails only on its first read, so one
// byte is read before the size is trusted.
std::optional<std::uint64_t> NamedFileSource::Size() {
  FileHandle file = OpenForReading(path_);
  if (!file) return std::nullopt;
  std::fgetc(file.get());
  if (std::ferror(file.get()) || std::fseek(file.get(), 0, SEEK_END) != 0) return std::nullopt;
  // ftell gives -1 on failure, hence the check below; otherwise the end offset is the size.
  const long size = std::ftell(file.get());
  if (size < 0) return std::nullopt;
  return static_cast<std::uint64_t>(size);
}

std::optional<std::vector<std::uint8_t>> NamedFileSource::Read(std::size_t limit) {
  FileHandle file = OpenForReading(path_);
  if (!file) return std::nullopt;
  // Reads in 64 KiB chunks, growing the vector only as far as data arrives. With ReadOwnPicture's
  // limit of 16 MiB + 1, a 16 MiB file fills 256 chunks; the 257th wants 1 byte, gets 0 and stops.
  // One byte more and the result exceeds the cap.
  constexpr std::size_t kChunk = 64 * 1024;
  std::vector<std::uint8_t> bytes;
  while (bytes.size() < limit) {
    const std::size_t at = bytes.size();
    const std::size_t want = std::min(kChunk, limit - at);
    bytes.resize(at + want);
    const std::size_t got = std::fread(bytes.data() + at, 1, want, file.get());
    bytes.resize(at + got);
    if (got < want) break;
  }
  // A short read at end of file is success; only a stream error turns the result into nullopt.
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

// The size is asked first so that a huge file is refused unread; the read is
// bounded one byte past the limit all the same, since the size can be unknown
// or the file can grow in between.
OwnPictureOutcome ReadOwnPicture(std::string_view nameUtf8, OwnPictureSource& source, std::size_t maxPixelBytes) {
  if (const std::optional<std::uint64_t> size = source.Size(); size && *size > kMaxOwnPictureBytes) {
    return Refused(nameUtf8, OwnPictureProblem::TooLarge);
  }
  std::optional<std::vector<std::uint8_t>> bytes = source.Read(static_cast<std::size_t>(kMaxOwnPictureBytes) + 1);
  if (!bytes) return Refused(nameUtf8, OwnPictureProblem::Unreadable);
  if (bytes->size() > kMaxOwnPictureBytes) return Refused(nameUtf8, OwnPictureProblem::TooLarge);
  // The decoded pixels are thrown away; decoding only proves the bytes make a picture within
  // maxPixelBytes, and the raw file bytes are what is kept.
  if (!pictures::DecodePicture(*bytes, maxPixelBytes)) return Refused(nameUtf8, OwnPictureProblem::NoPicture);
  return OwnPictureOutcome{std::move(*bytes), std::nullopt, {}};
}

std::string OwnPictureMessage(std::string_view nameUtf8, OwnPictureProblem problem) {
  for (const ProblemText& entry : kProblemTexts) {
    if (entry.problem == problem) return MessageAboutFile(kOwnPictureLead, nameUtf8, entry.reason);
  }
  return {};
}

bool TakesOwnPicture(ControlRef box) {
  for (const ControlRef& own : kOwnPictureBoxes) {
    if (own.window == box.window && own.control == box.control) return true;
  }
  return false;
}

void WriteOwnPicture(ControlRef box, std::span<const std::uint8_t> bytes) {
  // An empty span gives an empty value, which is how ClearOwnPicture empties the box; the local
  // ByteValue is released once WriteProperty has returned.
  ByteValue picture = ByteValue::Copy(bytes);
  WriteProperty(box, props::picture_box::kPicture, kWholeValue, picture);
  ReleaseValue(picture);
}

void ClearOwnPicture(ControlRef box) { WriteOwnPicture(box, {}); }

std::unique_ptr<OwnPictureSource> OpenNamedFile(const std::string& path) {
  return std::make_unique<NamedFileSource>(path);
}

bool TakeOwnPictureFile(ControlRef box, const std::string& path, UserAsking& asking, FileOpener open) {
  const std::unique_ptr<OwnPictureSource> source = open(path);
  // The name the asking object shows, not the raw path, goes into any message.
  const OwnPictureOutcome outcome = ReadOwnPicture(asking.ShownName(path), *source);
  if (!outcome.Accepted()) {
    asking.Tell(outcome.message);
    return false;
  }
  WriteOwnPicture(box, outcome.bytes);
  return true;
}

void ChooseOwnPicture(ControlRef box, UserAsking& asking, FileOpener open) {
  const std::optional<std::string> path = asking.FileToOpen(kOwnPictureFilter);
  // The box is looked up again by its window and control ids, not by a kept pointer.
  if (!path || path->empty() || !IsLiveControl(box)) return;
  TakeOwnPictureFile(box, *path, asking, open);
}

}  // namespace chatmock
