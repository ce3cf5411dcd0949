#include "transcript/qt/rich_edit.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>

#include "app/kind_properties.h"
#include "app/qt/codepage.h"
#include "app/qt/look.h"
#include "transcript/char_format.h"
#include "transcript/paragraph_breaks.h"

namespace chatmock {
namespace {

// The protected effect is kept on the characters; no handler of this window
// sets it, so the box does not refuse edits of protected text.
constexpr int kProtectedProperty = QTextFormat::UserProperty + 1;

// The rows the box's RichEditRows part serves: ReadVia wants members of the box's own class.
template <RawValue (RichEditRows::*Get)() const>
RawValue ReadRow(QWidget& control) {
  return (static_cast<RichEdit&>(control).*Get)();
}
template <void (RichEditRows::*Set)(const RawInput&)>
void WriteRow(QWidget& control, const RawInput& value) {
  (static_cast<RichEdit&>(control).*Set)(value);
}

namespace rows = props::rich_edit;
constexpr std::array kRichEditRows = {
    PropertyAccessor{rows::kContextType, &ReadRow<&RichEditRows::ReadContextType>,
                     &WriteRow<&RichEditRows::WriteContextType>},
    PropertyAccessor{rows::kContext, &ReadVia<RichEdit, &RichEdit::ReadContext>,
                     &WriteVia<RichEdit, &RichEdit::WriteContext>},
    PropertyAccessor{rows::kMaxAllowLength, &ReadRow<&RichEditRows::ReadMaxAllowLength>,
                     &WriteRow<&RichEditRows::WriteMaxAllowLength>},
    PropertyAccessor{rows::kSelStart, &ReadRow<&RichEditRows::ReadSelStart>, &WriteRow<&RichEditRows::WriteSelStart>},
    PropertyAccessor{rows::kSelLength, &ReadRow<&RichEditRows::ReadSelLength>,
                     &WriteRow<&RichEditRows::WriteSelLength>},
    PropertyAccessor{rows::kSelText, &ReadVia<RichEdit, &RichEdit::ReadSelText>,
                     &WriteVia<RichEdit, &RichEdit::WriteSelText>},
};

// The window is a mock-up of a 96-dpi screen whatever the display's own
// resolution: sizes and offsets become the pixels they have there.
constexpr std::int64_t kMockupDpi = 96;
// A format measures in twentieths of a point.
constexpr std::int64_t kTwipsPerPoint = 20;
constexpr std::int64_t kTwipsPerInch = 72 * kTwipsPerPoint;
// The sizes a rich edit box shows, 1 to 1638 points; a size or an offset
// past them is taken at the nearer end, so that no arithmetic overflows and
// no glyph outgrows what can be drawn.
constexpr std::int64_t kSmallestTwips = 1 * kTwipsPerPoint;
constexpr std::int64_t kLargestTwips = 1638 * kTwipsPerPoint;
constexpr double kPercent = 100.0;

std::int64_t Twips(std::int32_t points) { return std::int64_t{points} * kTwipsPerPoint; }

int PixelsForTwips(std::int64_t twips) {
  return static_cast<int>((twips * kMockupDpi + kTwipsPerInch / 2) / kTwipsPerInch);
}

int PixelsForPoints(std::int32_t points) { return PixelsForTwips(Twips(points)); }

// Every size, zero and negative ones included, is a size: the nearest one
// the box shows, never "keep what was there".
int FontPixelsFor(std::int32_t points) {
  return std::max(1, PixelsForTwips(std::clamp(Twips(points), kSmallestTwips, kLargestTwips)));
}

// The toolkit raises a character by a share of its font's height; the
// offset is in points.
double BaselineShareFor(std::int32_t points, const QFont& font) {
  const std::int64_t twips = std::clamp(Twips(points), -kLargestTwips, kLargestTwips);
  const double pixels = static_cast<double>(twips * kMockupDpi) / kTwipsPerInch;
  const double height = QFontMetricsF(font).height();
  return height > 0 ? kPercent * pixels / height : 0.0;
}

// Plain text from the code page, each paragraph break the "\n" that starts a
// block of the document.
QString ParagraphsFromText(std::string_view bytes) { return DecodeCodePage(WithParagraphBreaks(bytes, "\n")); }

// Paragraph and line separators as "\r\n", in one pass.
QString TextWithCrLf(const QString& text) {
  QString result;
  result.reserve(text.size() + text.count(QChar('\n')) + 16);
  for (const QChar c : text) {
    if (c == QChar('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
      result += QChar('\r');
      result += QChar('\n');
    } else {
      result += c;
    }
  }
  return result;
}

// The face name that reaches the box: at most 31 bytes, cut before a
// character that would not fit whole.
QString FaceName(TextRef name) {
  std::string_view bytes = name.Data() ? std::string_view(name.Data()) : std::string_view();
  if (bytes.size() <= kMaxFaceNameBytes) return DecodeCodePage(bytes);
  QString face = DecodeCodePage(bytes.substr(0, kMaxFaceNameBytes));
  if (face.endsWith(QChar::ReplacementCharacter)) face.chop(1);
  return face;
}

}  // namespace

QTextCharFormat DefaultCharFormat() {
  const RichEditSettings& settings = RichEditDefaults();
  QTextCharFormat format;
  QFont font(QString::fromUtf8(settings.fontFace));
  font.setPixelSize(PixelsForPoints(settings.fontPoints));
  MakeCrispAtSmallSizes(font, font.pixelSize());
  format.setFont(font, QTextCharFormat::FontPropertiesAll);
  format.clearForeground();
  return format;
}

RichEdit::RichEdit(const ControlDef& def, QWidget* parent) : QTextEdit(parent), RichEditRows(RichEditDefaults()) {
  const RichEditSettings& settings = RichEditDefaults();
  setFrameStyle(QFrame::NoFrame);
  setAcceptRichText(false);
  setReadOnly(settings.readOnly);
  setLineWrapMode(settings.autoNextLine ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(settings.autoNextLine ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  QPalette colours = palette();
  colours.setColor(QPalette::Base, ColorFromBgr(settings.backColor, WindowColor()));
  colours.setColor(QPalette::Text, Qt::black);
  if (settings.hideSelection) {
    // Without the focus the selection is not shown.
    colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Base));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, colours.color(QPalette::Text));
  }
  setPalette(colours);

  const QTextCharFormat format = DefaultCharFormat();
  document()->setDefaultFont(format.font());
  document()->setDocumentMargin(1);
  setCurrentCharFormat(format);
  if (def.text != nullptr && *def.text != '\0') setPlainText(QString::fromUtf8(def.text));
  document()->setModified(false);
}

std::span<const PropertyAccessor> RichEdit::Accessors() { return kRichEditRows; }

int RichEdit::EndPosition() const {
  const QString text = document()->toRawText();
  int surrogatePairs = 0;
  for (const QChar c : text) surrogatePairs += c.isHighSurrogate() ? 1 : 0;
  return document()->characterCount() - 1 - surrogatePairs;  // less the final paragraph end
}

// A character position to the document's own, where a character outside the
// basic plane takes two.
int RichEdit::DocumentPosition(int characters) const {
  const int documentEnd = document()->characterCount() - 1;
  // Every character takes at least one position, so this many reach the end.
  if (characters >= documentEnd) return documentEnd;
  const QString text = document()->toRawText();
  int position = 0;
  for (int counted = 0; counted < characters && position < documentEnd; ++counted) {
    position += text[position].isHighSurrogate() ? 2 : 1;
  }
  return std::min(position, documentEnd);
}

void RichEdit::SelectCharacters(std::optional<CharacterRange> range) {
  QTextCursor cursor = textCursor();
  if (!range) {
    cursor.select(QTextCursor::Document);
  } else {
    cursor.setPosition(DocumentPosition(range->start));
    cursor.setPosition(DocumentPosition(range->end), QTextCursor::KeepAnchor);
  }
  setTextCursor(cursor);
}

// Typed text is measured against MaxAllowLength as it comes (RoomFor).
void RichEdit::LimitInput(std::int32_t) {}

RawValue RichEdit::ReadContext() const {
  // Rich text (ContextType 1) is not offered: both boxes of the window hold
  // plain text and nothing switches them.
  return RawValue{0, encodedContext_.Encode(TextWithCrLf(toPlainText()))};
}

// A transcript grows at its end: the bytes of the text read last time are
// kept, and only what follows them is encoded again. The code page is
// stateless, so the pieces join into the same bytes as a whole encoding.
std::string RichEdit::EncodedText::Encode(const QString& text) {
  const bool grewAtEnd = !text_.isEmpty() && text.startsWith(text_) &&
                         !text_.back().isHighSurrogate();
  if (grewAtEnd) {
    bytes_ += EncodeCodePage(text.sliced(text_.size()));
  } else {
    bytes_ = EncodeCodePage(text);
  }
  text_ = text;
  return bytes_;
}

void RichEdit::WriteContext(const RawInput& value) {
  QTextCursor cursor(document());
  cursor.select(QTextCursor::Document);
  cursor.insertText(ParagraphsFromText(value.bytes), DefaultCharFormat());
}

RawValue RichEdit::ReadSelText() const {
  return RawValue{0, EncodeCodePage(TextWithCrLf(textCursor().selectedText()))};
}

void RichEdit::WriteSelText(const RawInput& value) {
  QTextCursor cursor = textCursor();
  // Plain text takes the insertion-point format.
  cursor.insertText(ParagraphsFromText(value.bytes));
  setTextCursor(cursor);
  // A chat window that hides its newest message is not what its user expects.
  ensureCursorVisible();
}

void RichEdit::ApplyCharFormat(const CharFormat& record) {
  QTextCharFormat format;
  QFont font(FaceName(record.FontName));
  font.setPixelSize(FontPixelsFor(record.FontSize));
  font.setBold(record.Effects & effects::kBold);
  font.setItalic(record.Effects & effects::kItalic);
  font.setUnderline(record.Effects & effects::kUnderline);
  font.setStrikeOut(record.Effects & effects::kStrikeout);
  MakeCrispAtSmallSizes(font, font.pixelSize());
  format.setFont(font, QTextCharFormat::FontPropertiesAll);
  format.setBaselineOffset(record.Offset == 0 ? 0.0 : BaselineShareFor(record.Offset, font));
  format.setProperty(kProtectedProperty, (record.Effects & effects::kProtected) != 0);
  if (record.Color == kAutomaticColor) {
    format.clearForeground();
  } else {
    format.setForeground(ColorFromBgr(record.Color, Qt::black));
  }
  QTextCursor cursor = textCursor();
  cursor.setCharFormat(format);
  setTextCursor(cursor);
}

bool RichEdit::RoomFor(int characters) const {
  return MaxAllowLength() <= 0 || EndPosition() + characters <= MaxAllowLength();
}

void RichEdit::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & Qt::ShiftModifier)) {
    // Shift+Enter would insert a line separator; a paragraph break is what
    // the content reads back as "\r\n".
    QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                    event->text());
    QTextEdit::keyPressEvent(&plain);
    return;
  }
  if (!event->text().isEmpty() && event->text()[0].isPrint() && !textCursor().hasSelection() &&
      !RoomFor(static_cast<int>(event->text().size()))) {
    event->accept();
    return;
  }
  QTextEdit::keyPressEvent(event);
}

void RichEdit::insertFromMimeData(const QMimeData* source) {
  // Plain text only: the content is read back as plain text anyway.
  if (source->hasText()) textCursor().insertText(source->text());
}

}  // namespace chatmock
