#pragma once
// The window's pre-processing of input on the message loop, ahead of
// delivery: Esc, Tab, Enter, the radio arrow keys, mnemonics, dragging the
// window, and the common control events -1 to -6 and -9 to -12.

#include <windows.h>

namespace chatmock {

// True when the message was consumed and must not be translated or delivered.
bool PreprocessMessage(const MSG& message);

}  // namespace chatmock
