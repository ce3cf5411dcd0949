#pragma once
// GIF files of the benchmarks' palette pictures, stated as plans for the
// decoder tests' writer: its own LZW coder, not the program's, makes the codes.

#include <cstdint>
#include <vector>

#include "bench/indexed_frame.h"

namespace chatmock::bench {

inline constexpr int kGifDisposeNone = 1;
inline constexpr int kGifDisposePrevious = 3;

struct GifFrame {
  int left = 0;
  int top = 0;
  IndexedFrame pixels;
  std::vector<Rgb> localTable;  // empty: the frame uses the global table
  int delayCs = 10;
  int disposal = kGifDisposeNone;
  int transparentIndex = -1;
};

struct GifMovie {
  int width = 0;
  int height = 0;
  std::vector<Rgb> globalTable;  // a power of two entries, 2 to 256
  bool loops = true;             // a NETSCAPE2.0 block, as animated pictures carry
  std::vector<GifFrame> frames;
};

// The whole file, every frame with its graphic control block.
std::vector<std::uint8_t> EncodeGif(const GifMovie& movie);

}  // namespace chatmock::bench
