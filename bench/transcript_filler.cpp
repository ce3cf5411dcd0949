/*
 * Fills the transcript with a few real send clicks, then repeatedly appends copies of its leading
 * entries until the count is reached. Every entry is assumed to be two paragraphs, which
 * FirstEntries uses to find entry boundaries and FillTranscript checks at the end. TranscriptEnd
 * and TruncateTranscript pair up: the position is taken before a click and everything after it is
 * removed afterwards.
 */
#include "bench/transcript_filler.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>

#include "app/control_ref.h"
#include "app/definition.h"
#include "app/dispatch.h"
#include "app/properties.h"

namespace chatmock::bench {
namespace {

constexpr int kClickedEntries = 8;
constexpr int kParagraphsPerEntry = 2;  // the header line and the message

// The fragment of the first `entries` entries, paragraph ends included.
QTextDocumentFragment FirstEntries(QTextDocument& document, int entries) {
  QTextCursor cursor(&document);
  // Block entries * 2 is the first paragraph of the entry after those copied, so the selection
  // ends just before it, paragraph ends included.
  cursor.setPosition(document.findBlockByNumber(entries * kParagraphsPerEntry).position(),
                     QTextCursor::KeepAnchor);
  return cursor.selection();
}

void AppendAtEnd(QTextDocument& document, const QTextDocumentFragment& fragment) {
  QTextCursor cursor(&document);
  cursor.movePosition(QTextCursor::End);
  cursor.insertFragment(fragment);
}

}  // namespace

void ClickSend() { RaiseEvent(controls::图形按钮1.control, events::kClicked); }

// characterCount includes the document's final paragraph separator, which a new entry is inserted
// before.
int TranscriptEnd(const RichEdit& transcript) { return transcript.document()->characterCount() - 1; }

void TruncateTranscript(RichEdit& transcript, int position) {
  QTextCursor cursor(transcript.document());
  cursor.setPosition(position);
  cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
}

bool FillTranscript(RichEdit& transcript, int entries) {
  // Emptied first, so nothing left over from an earlier fill counts.
  WriteProperty(controls::超级编辑框1, props::rich_edit::kContext, kWholeValue, "");
  // Asking for fewer than 8 entries gives clicks only.
  const int clicked = std::min(entries, kClickedEntries);
  for (int i = 0; i < clicked; ++i) ClickSend();
  QTextDocument& document = *transcript.document();
  for (int have = clicked; have < entries;) {
    // Doubling with a last partial copy: 100 entries go 8, 16, 32, 64, then 36 copied to reach
    // 100.
    const int copied = std::min(have, entries - have);
    AppendAtEnd(document, FirstEntries(document, copied));
    have += copied;
  }
  // The document always ends in the empty paragraph after the last entry.
  return document.blockCount() == entries * kParagraphsPerEntry + 1;
}

}  // namespace chatmock::bench
