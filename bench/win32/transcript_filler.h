#pragma once
// Puts a given number of chat entries into the Windows program's
// transcript (the rich edit control of the loaded window).

#include <windows.h>

namespace chatmock::bench {

// The transcript's control in the loaded main window; null when there is none.
HWND TranscriptBox();

// The first entries come from real send clicks; the rest are copies of
// those (formats included, through RTF), doubled until there are `entries`,
// since clicking ten thousand times would spend the run on the set-up.
// Returns false when the transcript does not hold exactly two paragraphs
// an entry.
bool FillTranscript(HWND transcript, int entries);

// Where the next entry will start: the control's character count, each
// paragraph break counting one.
LONG TranscriptEnd(HWND transcript);

// Removes everything after `position` (the entry a timed click added) and
// the undo steps the click left.
void TruncateTranscript(HWND transcript, LONG position);

// Raises the send button's click as the window does.
void ClickSend();

}  // namespace chatmock::bench
