#pragma once
// The chat window's picture in the forms it leaves the program in: a PNG
// file and a device-independent bitmap for the clipboard.

#include <cstdint>
#include <vector>

#include "app/win32/window_snapshot.h"

namespace chatmock {

// The bytes of a PNG file without an alpha channel; empty when encoding fails.
std::vector<std::uint8_t> PngFileOfSnapshot(const SnapshotPixels& snapshot);

// CF_DIB: a BITMAPINFOHEADER and 24-bit rows, bottom row first, each padded
// to four bytes; empty for a picture without pixels.
std::vector<std::uint8_t> DibOfSnapshot(const SnapshotPixels& snapshot);

}  // namespace chatmock
