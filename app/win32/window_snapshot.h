#pragma once
// A picture of the chat window on Win32: the area of the chat-frame picture
// with every control over it, painted by the controls themselves into
// memory (not copied from the screen), so that nothing covering the window
// and no caret, selection or focus frame gets into it.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace chatmock {

class MainWindow;

struct SnapshotPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first
};

// Ends an open caption editor as losing the focus would, paints the area
// with the focus off the controls, then gives the focus back (to the first
// control in tab order when the control that had it is hidden now). None
// when the window has no chat-frame picture or the memory image could not
// be made.
std::optional<SnapshotPixels> TakeChatSnapshot(MainWindow& window);

// The rectangle of the window's client area that the snapshot covers.
std::optional<RECT> ChatSnapshotArea(MainWindow& window);

}  // namespace chatmock
