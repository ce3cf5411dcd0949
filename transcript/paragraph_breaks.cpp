#include "transcript/paragraph_breaks.h"

namespace chatmock {
namespace {

// A break is rarely longer than the two bytes it replaces; a little room spares most regrowing.
constexpr std::size_t kRoomShare = 8;

bool IsBreakByte(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::string WithParagraphBreaks(std::string_view text, std::string_view paragraphBreak) {
  std::string result;
  result.reserve(text.size() + text.size() / kRoomShare);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsBreakByte(text[i])) {
      result += text[i];
      continue;
    }
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    result += paragraphBreak;
  }
  return result;
}

}  // namespace chatmock
