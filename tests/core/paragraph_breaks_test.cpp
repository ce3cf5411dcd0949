// How written text breaks into paragraphs in a rich edit box, on every
// platform: each "\r\n", lone "\r" and lone "\n" is one break.

#include <gtest/gtest.h>

#include <string>

#include "transcript/paragraph_breaks.h"

namespace chatmock {
namespace {

struct BreakCase {
  const char* label;
  std::string text;
  std::string written;  // with each break as "<P>"
  friend void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.label; }
};

class ParagraphBreaksTest : public testing::TestWithParam<BreakCase> {};

TEST_P(ParagraphBreaksTest, WritesEachBreakOnce) {
  EXPECT_EQ(WithParagraphBreaks(GetParam().text, "<P>"), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParagraphBreaksTest,
    testing::Values(BreakCase{"crlf", "a\r\nb", "a<P>b"}, BreakCase{"lone_lf", "a\nb", "a<P>b"},
                    BreakCase{"lone_cr", "a\rb", "a<P>b"}, BreakCase{"lf_cr_is_two", "a\n\rb", "a<P><P>b"},
                    BreakCase{"cr_cr_lf_is_two", "a\r\r\nb", "a<P><P>b"},
                    BreakCase{"crlf_crlf_is_two", "\r\n\r\n", "<P><P>"},
                    BreakCase{"cr_at_the_end", "a\r", "a<P>"}, BreakCase{"no_break", "abc", "abc"},
                    BreakCase{"empty", "", ""},
                    BreakCase{"two_byte_characters_untouched", "\xC4\xE3\r\n\xBA\xC3", "\xC4\xE3<P>\xBA\xC3"},
                    BreakCase{"nul_bytes_kept", std::string("a\0\nb", 4), std::string("a\0<P>b", 6)}),
    [](const testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.label); });

TEST(ParagraphBreaksTest, EachPlatformsBreakIsWrittenAsGiven) {
  EXPECT_EQ(WithParagraphBreaks("a\rb\nc\r\nd", "\r\n"), "a\r\nb\r\nc\r\nd");
  EXPECT_EQ(WithParagraphBreaks("a\rb\nc\r\nd", "\n"), "a\nb\nc\nd");
}

}  // namespace
}  // namespace chatmock
