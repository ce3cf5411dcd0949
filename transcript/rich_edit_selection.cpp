/*
 * Clamps the recorded selection start and length, and turns them into a character range, or into
 * nothing when the whole content is meant.
 */
#include "transcript/rich_edit_selection.h"

#include <algorithm>
#include <limits>

namespace chatmock {
namespace {

constexpr std::int32_t kLowestStart = 0;
constexpr std::int32_t kWholeContent = -1;
constexpr std::int32_t kLargestPosition = std::numeric_limits<std::int32_t>::max();

}  // namespace

void RichEditSelection::SetStart(std::int32_t start) { start_ = std::max(start, kLowestStart); }

// Any length below -1 becomes -1, which selects the whole content.
void RichEditSelection::SetLength(std::int32_t length) { length_ = std::max(length, kWholeContent); }

std::optional<CharacterRange> RichEditSelection::Range() const {
  if (length_ == kWholeContent) return std::nullopt;
  // The length is cut so the end never passes the largest int32: start 10 with the largest length
  // gives that largest value as end.
  return CharacterRange{start_, start_ + std::min(length_, kLargestPosition - start_)};
}

}  // namespace chatmock
