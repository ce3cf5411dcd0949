/*
 * Models a rich edit box as a byte string, a parallel vector holding one HeldFormat per byte, a
 * clamped selection [selStart_, selEnd_) and the format the next inserted text receives. Property
 * writes go through Write. SelStart and SelLength are stored as recorded and then turned into a
 * selection by SelectFromRecorded. SelText and Context replace bytes and keep formats_ the same
 * length as content_. Read reports the recorded SelStart and SelLength rather than the clamped
 * selection, and Select, as a user action, leaves the recorded values untouched.
 */
#include "tests/support/fake_rich_edit.h"

#include <algorithm>

#include "app/kind_properties.h"

namespace chatmock::testing_support {
namespace {

namespace rich_edit = props::rich_edit;

// A SelLength of -1 selects all; smaller values count as -1.
constexpr std::int32_t kSelectAll = -1;

}  // namespace

// Prints the face only as a byte count, since it holds code page bytes; the colour goes out in
// hex, and the stream is set back to decimal after it.
void PrintTo(const HeldFormat& f, std::ostream* os) {
  *os << "{face of " << f.face.size() << " bytes, " << f.points << " points, offset " << f.offset
      << ", effects " << f.effects << ", colour 0x" << std::hex << f.colour << std::dec << "}";
}

void PrintTo(const FormattedRun& r, std::ostream* os) {
  *os << "\"" << r.text << "\" in ";
  PrintTo(r.format, os);
}

// Builds an owning std::string from FontName's view, so the held copy does not point into the
// CharFormat.
HeldFormat HeldCopy(const CharFormat& format) {
  return HeldFormat{std::string(format.FontName.View()), format.FontSize, format.Offset,
                    format.Effects, format.Color};
}

HeldFormat DefaultHeldFormat() {
  CharFormat format = NewCharFormat();
  return HeldCopy(format);
}

// Every starting byte and the insertion point take the default format; the selection starts empty
// at 0.
FakeRichEdit::FakeRichEdit(std::string_view content)
    : content_(content), formats_(content.size(), DefaultHeldFormat()), insertion_(DefaultHeldFormat()) {}

// With an empty selection no character changes: the format waits for the next insertion.
void FakeRichEdit::ApplyCharFormat(const CharFormat& format) {
  const HeldFormat held = HeldCopy(format);
  // Select keeps selStart_ <= selEnd_ <= content size, so this range always lies inside formats_;
  // an empty selection fills nothing.
  std::fill(formats_.begin() + static_cast<std::ptrdiff_t>(selStart_),
            formats_.begin() + static_cast<std::ptrdiff_t>(selEnd_), held);
  insertion_ = held;
}

RawValue FakeRichEdit::Read(PropertyIndex index) const {
  switch (index) {
    case rich_edit::kContext: return RawValue{0, content_};
    case rich_edit::kSelStart: return NumberValue(recordedStart_);
    case rich_edit::kSelLength: return NumberValue(recordedLength_);
    // The selection is already clamped, so substr cannot go past the end; an empty selection reads
    // as empty bytes.
    case rich_edit::kSelText: return RawValue{0, content_.substr(selStart_, selEnd_ - selStart_)};
    // Rows the fake does not model read as a default RawValue.
    default: return RawValue{};
  }
}

void FakeRichEdit::Write(PropertyIndex index, const RawInput& value) {
  switch (index) {
    case rich_edit::kContext:
      // A whole new content gives every byte the current insertion format, not the default, and
      // collapses the selection to 0 while the recorded SelStart and SelLength stay as written.
      content_ = std::string(value.bytes);
      formats_.assign(content_.size(), insertion_);
      Select(0, 0);
      return;
    case rich_edit::kSelStart:
      // Negative starts count as 0; a start past the end is kept as written here and clamped only
      // by Select.
      recordedStart_ = std::max(value.number, 0);
      SelectFromRecorded();
      return;
    case rich_edit::kSelLength:
      // Example: a write of -5 records -1 and so selects all content.
      recordedLength_ = std::max(value.number, kSelectAll);
      SelectFromRecorded();
      return;
    case rich_edit::kSelText: ReplaceSelection(value.bytes); return;
    default: return;
  }
}

const HeldFormat& FakeRichEdit::FormatAt(std::size_t position) const {
  return position < formats_.size() ? formats_[position] : insertion_;
}

std::vector<FormattedRun> FakeRichEdit::Runs() const {
  std::vector<FormattedRun> runs;
  for (std::size_t at = 0; at < content_.size(); ++at) {
    // A run begins at the first byte and wherever a byte's format differs from the last run's;
    // empty content gives no runs.
    if (runs.empty() || !(runs.back().format == formats_[at])) runs.push_back({"", formats_[at]});
    runs.back().text += content_[at];
  }
  return runs;
}

void FakeRichEdit::Select(std::size_t start, std::size_t end) {
  selStart_ = std::min(start, content_.size());
  selEnd_ = std::clamp(end, selStart_, content_.size());
}

// A position past the end is the end.
void FakeRichEdit::SelectFromRecorded() {
  const auto start = static_cast<std::size_t>(recordedStart_);
  if (recordedLength_ == kSelectAll) {
    Select(0, content_.size());
  } else {
    // Example: start 3 and length 4 on 5 bytes call Select(3, 7), which clamps to [3, 5).
    Select(start, start + static_cast<std::size_t>(recordedLength_));
  }
}

// The inserted text takes the insertion-point format; the caret ends after it.
void FakeRichEdit::ReplaceSelection(std::string_view text) {
  const auto from = static_cast<std::ptrdiff_t>(selStart_);
  const auto to = static_cast<std::ptrdiff_t>(selEnd_);
  // Content and formats are cut by the same byte range, so formats_ keeps one entry per byte.
  content_.replace(selStart_, selEnd_ - selStart_, text);
  formats_.erase(formats_.begin() + from, formats_.begin() + to);
  // Example: replacing [1, 3) of "abcd" with "XYZ" gives "aXYZd", with insertion-format entries at
  // 1 to 3 and the caret at 4.
  formats_.insert(formats_.begin() + from, text.size(), insertion_);
  Select(selStart_ + text.size(), selStart_ + text.size());
}

}  // namespace chatmock::testing_support
