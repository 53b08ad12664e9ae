// SPDX-License-Identifier: MIT
#include "case_name.hpp"
#include "visible_text.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

namespace {

struct Shown : NamedCase {
    std::string text;
    std::string visible;
};

class VisibleText : public testing::TestWithParam<Shown> {};

TEST_P(VisibleText, ShowsControlCharactersInCaretNotation)
{
    EXPECT_EQ(visible_text(GetParam().text), GetParam().visible);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, VisibleText, testing::Values(
    Shown{"empty", "", ""},
    Shown{"digits", "-0123", "-0123"},
    Shown{"printable_ascii", "~!@#$%^&*()_+{}|:<>?`", "~!@#$%^&*()_+{}|:<>?`"},
    Shown{"nul", std::string("a\0b", 3), "a^@b"},
    Shown{"bell", "\x07", "^G"},
    Shown{"escape_sequence", "\x1b]2;X\x07", "^[]2;X^G"},
    Shown{"last_c0", "\x1f", "^_"},
    Shown{"delete", "\x7f", "^?"},
    Shown{"polish_letters", "za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87", "za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87"},
    Shown{"euro_and_emoji", "\xe2\x82\xac\xf0\x9f\x98\x80", "\xe2\x82\xac\xf0\x9f\x98\x80"},
    Shown{"no_break_space_is_printable", "\xc2\xa0", "\xc2\xa0"},
    Shown{"utf8_c1_first", "\xc2\x80", "M-^@"},
    Shown{"utf8_csi", "\xc2\x9b" "2J", "M-^[2J"},
    Shown{"utf8_c1_last", "\xc2\x9f", "M-^_"},
    Shown{"lone_c1_byte", "\x9b" "2J", "M-^[2J"},
    Shown{"lone_c1_bytes_after_a_lead_that_lacks_them", "\xe2\x9b", "\xe2M-^["},
    // Inside a whole sequence, 0x80-0x9F are continuation bytes, not controls.
    Shown{"continuation_bytes_in_a_sequence", "\xe2\x82\x9b", "\xe2\x82\x9b"},
    Shown{"overlong_c1_is_no_sequence", "\xe0\x82\x9b", "\xe0M-^BM-^["},
    Shown{"truncated_sequence_at_the_end", "a\xc5", "a\xc5"},
    Shown{"invalid_high_bytes_kept", "\xff\xfe\xa0", "\xff\xfe\xa0"},
    // At the edges of UTF-8: what is not a whole letter is bytes, and a byte
    // 0x80-0x9F among them is a C1 control.
    Shown{"lead_c0_overlong_nul", "\xc0\x80", "\xc0M-^@"},
    Shown{"lead_c1_overlong", "\xc1\xbf", "\xc1\xbf"},
    Shown{"lead_c2_first_letter", "\xc2\xa0", "\xc2\xa0"},
    Shown{"lead_df_last_two_byte_letter", "\xdf\xbf", "\xdf\xbf"},
    Shown{"lead_e0_first_three_byte_letter", "\xe0\xa0\x80", "\xe0\xa0\x80"},
    Shown{"lead_ed_last_before_surrogates", "\xed\x9f\xbf", "\xed\x9f\xbf"},
    Shown{"lead_ed_surrogate", "\xed\xa0\x80", "\xed\xa0M-^@"},
    Shown{"lead_ef_replacement_character", "\xef\xbf\xbd", "\xef\xbf\xbd"},
    Shown{"lead_f0_first_four_byte_letter", "\xf0\x90\x80\x80", "\xf0\x90\x80\x80"},
    Shown{"lead_f0_overlong", "\xf0\x8f\xbf\xbf", "\xf0M-^O\xbf\xbf"},
    Shown{"lead_f4_last_letter", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
    Shown{"lead_f4_past_u10ffff", "\xf4\x90\x80\x80", "\xf4M-^PM-^@M-^@"},
    Shown{"lead_f5_never_used", "\xf5\x80", "\xf5M-^@"},
    Shown{"lead_ff_never_used", "\xff\x9b", "\xffM-^["},
    Shown{"bad_second_byte", "\xc4\x41", "\xc4" "A"},
    Shown{"bad_third_byte", "\xe2\x82\x41", "\xe2M-^BA"},
    Shown{"bad_fourth_byte", "\xf0\x9f\x98\x41", "\xf0M-^_M-^XA"},
    Shown{"four_byte_letter_with_c1_continuations", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
    // Bytes that start no well-formed sequence: each shown by itself, a
    // control among them escaped, never passed on as part of a letter.
    Shown{"overlong_lead_before_a_c1_byte", "\xc1\x81", "\xc1M-^A"},
    Shown{"delete_after_a_three_byte_lead", "\xe1\x7f\x80", "\xe1^?M-^@"},
    Shown{"delete_after_another_three_byte_lead", "\xef\x7f", "\xef^?"},
    Shown{"delete_after_a_four_byte_lead", "\xf1\x7f\x80\x80", "\xf1^?M-^@M-^@"},
    Shown{"delete_after_the_last_four_byte_lead", "\xf3\x7f", "\xf3^?"},
    // Directional formatting characters are shown by number, not obeyed.
    Shown{"right_to_left_override", "1\xe2\x80\xae" "01", "1<U+202E>01"},
    Shown{"left_to_right_embedding", "\xe2\x80\xaa", "<U+202A>"},
    Shown{"pop_directional_formatting", "\xe2\x80\xac", "<U+202C>"},
    Shown{"isolates", "\xe2\x81\xa6\xe2\x81\xa9", "<U+2066><U+2069>"},
    Shown{"marks", "\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c", "<U+200E><U+200F><U+061C>"},
    // Its last two bytes are those of U+200E: a letter all the same.
    Shown{"white_corner_bracket_ends_like_a_mark", "\xe3\x80\x8e", "\xe3\x80\x8e"},
    Shown{"neighbours_are_letters", "\xe2\x80\x8d\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa\xd8\x9b",
          "\xe2\x80\x8d\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa\xd8\x9b"}),
    CaseName());
// clang-format on

class SingleByteTerminal : public testing::TestWithParam<Shown> {};

// Where the user's locale is a single-byte character set, every byte
// 0x80-0x9F is a C1 control, inside what UTF-8 would take for a letter too.
TEST_P(SingleByteTerminal, ShowsEveryByteFrom0x80To0x9FInCaretNotation)
{
    EXPECT_EQ(visible_text(GetParam().text, Encoding{nullptr, true}), GetParam().visible);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, SingleByteTerminal, testing::Values(
    Shown{"empty", "", ""},
    Shown{"polish_letters_in_iso_8859_2", "\xb3\xf3" "d\xbc", "\xb3\xf3" "d\xbc"},
    Shown{"second_byte_of_a_utf8_letter", "\xc3\x9b" "2J", "\xc3M-^[2J"},
    Shown{"every_byte_from_0x80_to_0x9f", "\x80\x8f\x90\x9f", "M-^@M-^OM-^PM-^_"},
    Shown{"high_bytes", "\xa0\xff", "\xa0\xff"},
    Shown{"escape_sequence", "\x1b]2;X\x07", "^[]2;X^G"},
    Shown{"nul_and_delete", std::string("\0\x7f", 2), "^@^?"},
    Shown{"directional_override_bytes", "\xe2\x80\xae", "\xe2M-^@\xae"}),
    CaseName());
// clang-format on

// The columns a terminal gives a text as it is shown: a letter of any
// length in bytes one, a control in caret notation two, a directional
// control shown by its number eight.
TEST(ColumnsShown, CountsTheCharactersAsTheyAreShown)
{
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0},         {"13 = 000001101", 14}, {"\xc5\x82\xc3\xb3\x64\xc5\xba", 4},
        {"\x01\x7f", 4}, {"\xc2\x85", 4},        {"\xe2\x80\xae", 8},
    };
    for (const auto& [text, columns] : cases) {
        EXPECT_EQ(columns_shown(text), columns) << visible_text(text);
    }
}

// A word cut for a message: whole up to the limit, else its start and
// "...", counted in characters, none cut in two.
TEST(Shortened, KeepsAShortTextAndCutsALongOneAtACharacter)
{
    const std::string letter = "\xc5\x82";  // U+0142, two bytes
    std::string sixteen_letters;
    for (int count = 0; count < 16; ++count) {
        sixteen_letters += letter;
    }
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"0123456789abcdef", "0123456789abcdef"},
        {"0123456789abcdefg", "0123456789abc..."},
        {sixteen_letters, sixteen_letters},
        {sixteen_letters + letter, sixteen_letters.substr(0, 13 * letter.size()) + "..."},
        // A stray byte is a character of its own.
        {std::string(17, '\xc5'), std::string(13, '\xc5') + "..."},
    };
    for (const auto& [text, cut] : cases) {
        EXPECT_EQ(shortened(text, 16), cut) << visible_text(text);
    }
}

}  // namespace
