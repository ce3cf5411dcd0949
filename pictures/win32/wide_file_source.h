#pragma once
// A chosen or dropped file read through its UTF-16 path, so that a name in
// any script opens whatever the system's ANSI code page.

#include <windows.h>

#include <memory>
#include <string>

#include "pictures/own_picture.h"

namespace chatmock {

class WideFileSource : public OwnPictureSource {
 public:
  explicit WideFileSource(std::wstring path) : path_(std::move(path)) {}
  std::optional<std::uint64_t> Size() override;
  std::optional<std::vector<std::uint8_t>> Read(std::size_t limit) override;

 private:
  std::wstring path_;
};

// A FileOpener for a UTF-8 path.
std::unique_ptr<OwnPictureSource> OpenWideFile(const std::string& utf8Path);

}  // namespace chatmock
