/*
 * Keeps the four number rows of a rich edit box, clamping each write into its range and telling
 * the box through its hooks of limit and selection writes.
 */
#include "transcript/rich_edit_rows.h"

#include <algorithm>

namespace chatmock {
namespace {

constexpr std::int32_t kRtf = 1;  // the last content type; 0 is plain text
constexpr std::int32_t kNoLimit = 0;

}  // namespace

RichEditRows::RichEditRows(const RichEditSettings& settings)
    : contextType_(settings.contextType), maxAllowLength_(settings.maxAllowLength) {}

bool RichEditRows::HoldsRtf() const { return contextType_ == kRtf; }

RawValue RichEditRows::ReadContextType() const { return NumberValue(contextType_); }

// Only the upper end is clamped: 5 is stored as 1, while a negative number is stored as written.
void RichEditRows::WriteContextType(const RawInput& value) { contextType_ = std::min(value.number, kRtf); }

RawValue RichEditRows::ReadMaxAllowLength() const { return NumberValue(maxAllowLength_); }

void RichEditRows::WriteMaxAllowLength(const RawInput& value) {
  // A negative limit is stored as 0, no limit, and the box hears the stored value: writing -3
  // calls LimitInput(0).
  maxAllowLength_ = std::max(value.number, kNoLimit);
  LimitInput(maxAllowLength_);
}

RawValue RichEditRows::ReadSelStart() const { return NumberValue(selection_.Start()); }

void RichEditRows::WriteSelStart(const RawInput& value) {
  selection_.SetStart(value.number);
  // The box is reselected from both recorded numbers, so the last SelLength written still applies
  // after a new SelStart.
  SelectRecorded();
}

RawValue RichEditRows::ReadSelLength() const { return NumberValue(selection_.Length()); }

void RichEditRows::WriteSelLength(const RawInput& value) {
  selection_.SetLength(value.number);
  SelectRecorded();
}

}  // namespace chatmock
