// Writes the large pictures the decode-picture tool is timed on.
//
//   chatmock_bench_tool_pictures DIR
//
// Makes DIR/large_photo.jpg and DIR/large_still.gif. Exit 1 when a picture
// cannot be made or written.

#include <QGuiApplication>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/tool_pictures.h"

namespace {

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return false;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  QGuiApplication application(argc, argv);  // the JPEG writer is a plug-in
  const std::string directory = argv[1];
  bool written = WriteFile(directory + "/large_photo.jpg", chatmock::bench::MakeLargeJpeg());
  written = WriteFile(directory + "/large_still.gif", chatmock::bench::MakeLargeGif()) && written;
  if (!written) std::fprintf(stderr, "%s: cannot make or write the pictures\n", argv[0]);
  return written ? 0 : 1;
}
