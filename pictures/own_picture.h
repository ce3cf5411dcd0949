#pragma once
// The user's own pictures: a file chosen in the open dialog or dropped on a
// picture box. Both platforms take their texts and their rules from here,
// so they say and do the same.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/control_ref.h"
#include "app/file_filter.h"
#include "app/user_asking.h"
#include "pictures/decode/picture_budget.h"

namespace chatmock {

// A larger file is refused before it is read.
inline constexpr std::uint64_t kMaxOwnPictureBytes = std::uint64_t{16} * 1024 * 1024;

// What the open dialog offers (the formats the decoders know).
inline constexpr const char* kOwnPicturePatterns[] = {"*.png", "*.jpg", "*.jpeg", "*.bmp",
                                                      "*.gif", "*.ico", "*.cur", "*.pcx"};

// The open dialog's filter.
inline constexpr FileFilter kOwnPictureFilter{"图片文件", kOwnPicturePatterns};

enum class OwnPictureProblem { TooLarge, Unreadable, NoPicture };

// The platform's way into the chosen file.
class OwnPictureSource {
 public:
  virtual ~OwnPictureSource() = default;
  // The file's size in bytes; none when it cannot be told (the bounded read
  // then tells a file that is too large).
  virtual std::optional<std::uint64_t> Size() = 0;
  // At most `limit` bytes from the start of the file (fewer when the file is
  // shorter); none when reading fails.
  virtual std::optional<std::vector<std::uint8_t>> Read(std::size_t limit) = 0;
};

// A file reached through the C++ library by its name in the platform's own
// narrow encoding (UTF-8 on Linux, the ANSI code page on Windows).
class NamedFileSource : public OwnPictureSource {
 public:
  explicit NamedFileSource(std::string nativePath) : path_(std::move(nativePath)) {}
  std::optional<std::uint64_t> Size() override;
  std::optional<std::vector<std::uint8_t>> Read(std::size_t limit) override;

 private:
  std::string path_;
};

struct OwnPictureOutcome {
  std::vector<std::uint8_t> bytes;           // the whole file, when it is a picture
  std::optional<OwnPictureProblem> problem;  // otherwise why not
  std::string message;                       // UTF-8, to show the user; empty when accepted

  bool Accepted() const { return !problem.has_value(); }
};

// The rule for a chosen or dropped file: its size is checked before it is
// read, then the bytes are detected and decoded as a picture box would (the
// size caps apply, and pixels beyond `maxPixelBytes` make no picture).
// `nameUtf8` is the file's name as the message shows it.
OwnPictureOutcome ReadOwnPicture(std::string_view nameUtf8, OwnPictureSource& source,
                                 std::size_t maxPixelBytes = pictures::kPictureBudgetBytes);

// "无法使用图片“<name>”：…" with the reason.
std::string OwnPictureMessage(std::string_view nameUtf8, OwnPictureProblem problem);

// The boxes that take an own picture: the avatar and both show figures.
bool TakesOwnPicture(ControlRef box);

// Writes the bytes into the box's picture exactly as a fetched picture is
// written, so the box's display mode places it; no bytes clear the box.
void WriteOwnPicture(ControlRef box, std::span<const std::uint8_t> bytes);
void ClearOwnPicture(ControlRef box);

// How a platform opens a file by the path its dialogs and drops give: the
// C++ library's narrow name by default; Windows goes through the UTF-16 form
// of a UTF-8 path, so that a name in any script opens.
using FileOpener = std::unique_ptr<OwnPictureSource> (*)(const std::string& path);
std::unique_ptr<OwnPictureSource> OpenNamedFile(const std::string& path);

// A file the user chose or dropped (named as the platform names files):
// into the box when it is a picture; otherwise the user is told why and the
// box keeps what it showed. True when the picture was taken.
bool TakeOwnPictureFile(ControlRef box, const std::string& path, UserAsking& asking,
                        FileOpener open = &OpenNamedFile);
// Asks for a file and takes it, if the box is still there once the user
// has answered (the dialog runs its own event loop).
void ChooseOwnPicture(ControlRef box, UserAsking& asking, FileOpener open = &OpenNamedFile);

}  // namespace chatmock
