#pragma once
// The program's code page, GB18030, to and from UTF-16: the one converter
// both platforms use at their boundary, so a value has the same bytes
// whichever program made it.
//
// GB18030 codes every Unicode character, so text that is valid either way
// converts without loss. What is not valid gets a visible stand-in instead of
// vanishing: a byte that does not start a code, or a code that names no
// character, becomes U+FFFD; an unpaired surrogate becomes "?".

#include <string>
#include <string_view>

namespace chatmock::gb18030 {

inline constexpr char16_t kReplacementCharacter = 0xFFFD;
inline constexpr char kUnpairedSurrogate = '?';

std::u16string ToUtf16(std::string_view bytes);
std::string FromUtf16(std::u16string_view text);

}  // namespace chatmock::gb18030
