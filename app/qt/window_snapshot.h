#pragma once
// The finished mock-up as a picture: the area of the chat-frame picture with
// every control over it, at its own pixel size, without a caret, a selection
// or a focus frame.

#include <QByteArray>
#include <QImage>

namespace chatmock {

class MainWindow;

// Any open caption editor is ended first, as when the window loses the
// focus: the focused control gives up the focus while the picture is drawn
// and then gets it back (the first control in tab order when it has hidden).
QImage SnapshotOfChatFrame(MainWindow& window);

// The picture as PNG file bytes; empty when encoding fails.
QByteArray PngFileBytes(const QImage& image);

}  // namespace chatmock
