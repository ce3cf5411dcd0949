#pragma once
// How text written into a rich edit box breaks into paragraphs.

#include <string>
#include <string_view>

namespace chatmock {

// The text with each paragraph break written as `paragraphBreak`: every "\r\n", lone "\r" and lone "\n"
// is one break. The text is in the code page, where neither byte is ever part of a two-byte character.
std::string WithParagraphBreaks(std::string_view text, std::string_view paragraphBreak);

}  // namespace chatmock
