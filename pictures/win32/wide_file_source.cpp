/*
 * Reads a file through its wide-character path. Each Size or Read call opens the file anew, and
 * OwnedFile closes it when the call ends. Read grows its buffer chunk by chunk up to the caller's
 * limit, so a longer file comes back cut at the limit.
 */
#include "pictures/win32/wide_file_source.h"

#include <algorithm>
#include <memory>
#include <type_traits>

#include "app/win32/wide_text.h"

namespace chatmock {
namespace {

struct HandleCloser {
  void operator()(HANDLE file) const { CloseHandle(file); }
};
using OwnedFile = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

constexpr DWORD kChunk = 64 * 1024;

// A folder does not open without backup semantics, so it is refused here as unreadable.
OwnedFile OpenForReading(const std::wstring& path) {
  // Sharing both read and write lets the file be read while another program holds it open for
  // writing.
  HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  return OwnedFile(opened == INVALID_HANDLE_VALUE ? nullptr : opened);
}

}  // namespace

std::optional<std::uint64_t> WideFileSource::Size() {
  const OwnedFile file = OpenForReading(path_);
  LARGE_INTEGER size{};
  if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) return std::nullopt;
  return static_cast<std::uint64_t>(size.QuadPart);
}

std::optional<std::vector<std::uint8_t>> WideFileSource::Read(std::size_t limit) {
  const OwnedFile file = OpenForReading(path_);
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  while (bytes.size() < limit) {
    const std::size_t at = bytes.size();
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(kChunk, limit - at));
    // The buffer is grown by the full chunk before reading, then trimmed back to what actually
    // arrived.
    bytes.resize(at + want);
    DWORD got = 0;
    if (!ReadFile(file.get(), bytes.data() + at, want, &got, nullptr)) return std::nullopt;
    bytes.resize(at + got);
    // A short read marks the end of the file. A file that is an exact multiple of the chunk size
    // costs one more read, which returns zero bytes.
    if (got < want) break;
  }
  return bytes;
}

std::unique_ptr<OwnPictureSource> OpenWideFile(const std::string& utf8Path) {
  return std::make_unique<WideFileSource>(WideFromUtf8(utf8Path));
}

}  // namespace chatmock
