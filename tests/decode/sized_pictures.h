#pragma once
// Small files of one format each whose header asks for a picture of the
// given size, for the cases about how much memory a picture may take.

#include "tests/decode/writers/byte_sink.h"

namespace chatmock::testing_support {

Bytes OneBitBmp(int width, int height);
Bytes OneBitPcx(int width, int height);
Bytes OneBitIcon(int width, int height);
// A logical screen of the size with one image of one pixel.
Bytes GifScreen(int width, int height);
Bytes GreyJpeg(int width, int height);
// Two images over the whole screen: red for 70 ms, then green for 80 ms.
Bytes TwoImageGif(int width, int height);

}  // namespace chatmock::testing_support
