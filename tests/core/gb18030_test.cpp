// The code-page converter: characters of every range of the code page, what
// is not valid either way, and a round trip of every character.

#include <gtest/gtest.h>

#include <string>

#include "app/gb18030.h"

namespace chatmock::gb18030 {
namespace {

struct CharacterCase {
  const char* label;
  std::u16string text;
  std::string bytes;
  // Failure output names the case by its label instead of dumping raw bytes.
  friend void PrintTo(const CharacterCase& c, std::ostream* os) { *os << c.label; }
};

class CharacterTest : public testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterTest, ConvertsBothWays) {
  // Both directions are tested from the same pair, so each case also checks the round trip.
  EXPECT_EQ(FromUtf16(GetParam().text), GetParam().bytes);
  EXPECT_EQ(ToUtf16(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, CharacterTest,
    testing::Values(
        CharacterCase{"ascii_and_nul", std::u16string(u"a\0~", 3), std::string("a\0~", 3)},
        CharacterCase{"gbk_han", u"宋体中文", "\xCB\xCE\xCC\xE5\xD6\xD0\xCE\xC4"},
        CharacterCase{"gbk_punctuation", u"\u3000\u00B7", "\xA1\xA1\xA1\xA4"},
        CharacterCase{"euro_sign", u"\u20AC", "\xA2\xE3"},
        CharacterCase{"four_byte_latin", u"\u00C5\u00DF", "\x81\x30\x87\x33\x81\x30\x89\x38"},
        CharacterCase{"pinyin_letter_two_byte", u"\u00E9", "\xA8\xA6"},
        CharacterCase{"first_four_byte", u"\u0080", "\x81\x30\x81\x30"},
        CharacterCase{"last_of_the_plane", u"\uFFFF", "\x84\x31\xA4\x39"},
        CharacterCase{"byte_order_mark_kept", u"\uFEFFa", "\x84\x31\x95\x33" "a"},
        CharacterCase{"edition_2005_pair", u"\u1E3F\uE7C7", "\xA8\xBC\x81\x35\xF4\x37"},
        CharacterCase{"user_defined_area", u"\uE000", "\xAA\xA1"},
        CharacterCase{"emoji", u"😀", "\x94\x39\xFC\x36"},
        CharacterCase{"rare_han", u"\U00020000", "\x95\x32\x82\x36"},
        CharacterCase{"last_character", u"\U0010FFFF", "\xE3\x32\x9A\x35"}));

TEST(Gb18030Test, UnpairedSurrogatesBecomeQuestionMarks) {
  const char16_t high = 0xD83D;
  const char16_t low = 0xDE00;
  // When encoding, each lone surrogate becomes '?'. A low unit before a high one is not a pair, so
  // both are replaced.
  EXPECT_EQ(FromUtf16(std::u16string{u'a', high, u'b'}), "a?b");
  EXPECT_EQ(FromUtf16(std::u16string{low, high}), "??");
  EXPECT_EQ(FromUtf16(std::u16string{high}), "?");
}

// The reverse of CharacterCase: bytes in, and the text they must decode to.
struct InvalidCase {
  const char* label;
  std::string bytes;
  std::u16string text;
  friend void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.label; }
};

class InvalidBytesTest : public testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidBytesTest, BecomeReplacementCharacters) {
  EXPECT_EQ(ToUtf16(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, InvalidBytesTest,
    testing::Values(
        InvalidCase{"byte_80", "\x80" "a", u"\uFFFDa"},
        InvalidCase{"byte_ff", "\xFF", u"\uFFFD"},
        InvalidCase{"lead_at_the_end", "a\x81", u"a\uFFFD"},
        InvalidCase{"trail_7f_read_again", "\x81\x7F", u"\uFFFD\x7F"},
        InvalidCase{"four_byte_cut", "\x81\x30\x81", u"\uFFFD" "0\uFFFD"},
        InvalidCase{"four_byte_bad_third", "\x81\x30" "a0", u"\uFFFD" "0a0"},
        InvalidCase{"past_the_plane", "\x84\x31\xA5\x30", u"\uFFFD"},
        InvalidCase{"past_the_last_character", "\xE3\x32\x9A\x36", u"\uFFFD"},
        InvalidCase{"between_the_ranges", "\x85\x30\x81\x30", u"\uFFFD"}));

TEST(Gb18030Test, EveryCharacterRoundTrips) {
  // Point 0 is left out here because the ascii_and_nul case covers it. Surrogates are skipped
  // below since they are not characters.
  for (char32_t point = 1; point <= 0x10FFFF; ++point) {
    if (point >= 0xD800 && point <= 0xDFFF) continue;
    std::u16string text;
    if (point < 0x10000) {
      text.push_back(static_cast<char16_t>(point));
    } else {
      // For 0x1F600, 0xF600 >> 10 = 0x3D gives 0xD83D and 0xF600 & 0x3FF = 0x200 gives 0xDE00.
      text.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
      text.push_back(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
    }
    // ASSERT stops at the first failing character rather than flooding the output over about 1.1
    // million points.
    ASSERT_EQ(ToUtf16(FromUtf16(text)), text) << std::hex << static_cast<unsigned>(point);
  }
}

TEST(Gb18030Test, EveryTwoByteCodeNamesOneCharacter) {
  // 126 lead bytes times 190 trail bytes (0x40 to 0xFE without 0x7F) give 23940 codes. Each must
  // decode to exactly one unit that is not a replacement and encode back to the same two bytes.
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
      const std::u16string text = ToUtf16(code);
      ASSERT_EQ(text.size(), 1u) << std::hex << lead << trail;
      ASSERT_NE(text[0], kReplacementCharacter) << std::hex << lead << trail;
      ASSERT_EQ(FromUtf16(text), code) << std::hex << lead << trail;
    }
  }
}

}  // namespace
}  // namespace chatmock::gb18030
