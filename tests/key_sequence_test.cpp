// SPDX-License-Identifier: MIT
#include "case_name.hpp"
#include "key_sequence.hpp"
#include "keys.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Every key is whole at its last byte and not before, so the wait takes all
// of it and nothing that was typed after it.
class WholeKey : public testing::TestWithParam<Key> {};

TEST_P(WholeKey, IsWholeAtItsLastByteOnly)
{
    const std::string& bytes = GetParam().bytes;
    for (std::size_t length = 1; length < bytes.size(); ++length) {
        EXPECT_FALSE(is_whole_key(bytes.substr(0, length))) << "after " << length << " bytes";
    }
    EXPECT_TRUE(is_whole_key(bytes));
}

INSTANTIATE_TEST_SUITE_P(Keys, WholeKey, testing::ValuesIn(keys_of_one_press), CaseName());

TEST(WholeKey, NothingReadIsNoKey)
{
    EXPECT_FALSE(is_whole_key(""));
}

TEST(WholeKey, LoneEscapeWaitsForMore)
{
    // Only the pause after it tells the Escape key from an arrow's first byte.
    EXPECT_FALSE(is_whole_key("\x1b"));
    EXPECT_FALSE(is_whole_key("\x1b\x1b"));
}

TEST(WholeKey, StrayBytesAreKeysOfTheirOwn)
{
    // A continuation byte without its lead, and a lead that UTF-8 never uses.
    EXPECT_TRUE(is_whole_key("\x85"));
    EXPECT_TRUE(is_whole_key("\xff"));
    // A control byte cannot be part of a control sequence and ends it, and
    // so does a parameter byte after an intermediate one.
    EXPECT_TRUE(is_whole_key("\x1b[1\n"));
    EXPECT_TRUE(is_whole_key("\x1b[ 1"));
}

// The byte after which one parser, fed `bytes` a byte at a time as the wait
// reads them, says the key is whole; 0 if it never does.
std::size_t whole_after(const std::string& bytes, Encoding encoding = {})
{
    KeyParser key(encoding);
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        key.take(std::string_view(bytes).substr(index, 1));
        if (key.whole()) {
            return index + 1;
        }
    }
    return 0;
}

std::string repeated(const std::string& text, std::size_t count)
{
    std::string result;
    for (std::size_t done = 0; done < count; ++done) {
        result += text;
    }
    return result;
}

// GB18030 as glibc reads it, enough of it for the strings below: ASCII, two
// bytes a character (lead 81-FE, trail 40-7E or 80-FE), and four (81-FE,
// 30-39, 81-FE, 30-39), which the C library calls incomplete until all four
// are there, whatever the third. U+0080 is 81 30 81 30, so 81 30 83 38 is
// U+009C, ST.
DecodedCharacter decode_gb18030(std::string_view bytes)
{
    const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(bytes[index]); };
    if (bytes.empty()) {
        return {};
    }
    if (byte(0) < 0x80) {
        return {1, false, byte(0)};
    }
    if (byte(0) == 0x80 || byte(0) == 0xff) {
        return {};
    }
    if (bytes.size() < 2) {
        return {0, true, 0};
    }
    if (between(byte(1), 0x30, 0x39)) {
        if (bytes.size() < 4) {
            return {0, true, 0};
        }
        if (!between(byte(2), 0x81, 0xfe) || !between(byte(3), 0x30, 0x39)) {
            return {};
        }
        const char32_t linear = (byte(0) - 0x81U) * 12600U + (byte(1) - 0x30U) * 1260U +
                                (byte(2) - 0x81U) * 10U + (byte(3) - 0x30U);
        return {4, false, 0x80U + linear};
    }
    if (between(byte(1), 0x40, 0x7e) || between(byte(1), 0x80, 0xfe)) {
        return {2, false, 0x4e00U + byte(1)};
    }
    return {};
}

struct LongString : NamedCase {
    std::string bytes;  // whole at its last byte, and not before
    Encoding encoding;
};

class ControlString : public testing::TestWithParam<LongString> {};

// A string a terminal sends ends at its own end, and only there, however
// long it is and however its bytes would read from some other place in it:
// the parser reads it from its start, keeps its place and joins nothing.
TEST_P(ControlString, EndsWhereItsTerminatorIs)
{
    EXPECT_EQ(whole_after(GetParam().bytes, GetParam().encoding), GetParam().bytes.size());
}

const std::string right_quotation_mark = "\xe2\x80\x9c";  // U+201C: 9C as its last byte

// clang-format off
INSTANTIATE_TEST_SUITE_P(Strings, ControlString, testing::Values(
    LongString{"osc52_clipboard", "\x1b]52;c;" + std::string(300000, 'Q') + "\x07", {}},
    LongString{"dcs_with_a_letter_ending_in_9c", "\x1bP" + std::string(9000, 'a') + right_quotation_mark + "b\x1b\\", {}},
    LongString{"letters_ending_in_9c_then_st", "\x1b]2;" + repeated(right_quotation_mark + "x", 3000) + "\xc2\x9c", {}},
    LongString{"sequence_of_parameters", "\x1b[" + std::string(9000, '1') + "m", {}},
    LongString{"no_ascii_cancelled", "\x1b]0;" + std::string(9000, '\xc4') + "\x18", {}},
    // The terminator across byte 8193, where a string once was cut.
    LongString{"no_ascii_to_esc_backslash", "\x1b]" + std::string(8190, '\xc4') + "\x1b\\", {}},
    LongString{"no_ascii_to_c2_9c", "\x1b]" + std::string(8190, '\xc4') + "\xc2\x9c", {}},
    // C2 early and C5 9C late: joined across a cut they would be a false ST.
    LongString{"c2_early_c5_9c_late", "\x1b]" + std::string(13, '\xc4') + "\xc2" + std::string(8160, '\xc4') + "\xc5\x9c" + std::string(100, '\xc4') + "\x07", {}},
    // Ŝ: its second byte is 0x9C, and after a lead byte no ST.
    LongString{"osc_starting_with_a_letter_ending_in_9c", "\x1b]\xc5\x9c\x07", {}},
    LongString{"single_byte_set", "\x1b]0;x\x07", Encoding{nullptr, true}},
    // Read across the trail bytes: B0 81 is one letter, 30 a digit, and
    // 83 38 81 30 another letter; read from its 81, "81 30 83 38" is ST.
    LongString{"gb18030_trail_bytes_not_leads", "\x1b]\xb0\x81\x30\x83\x38\x81\x30\x07", Encoding{decode_gb18030, false}},
    LongString{"gb18030_st", "\x1b]0;\x81\x30\x83\x38", Encoding{decode_gb18030, false}},
    // BEL after a four-byte letter's first two bytes, which the C library
    // holds incomplete even with BEL as the third.
    LongString{"gb18030_bel_after_an_unfinished_letter", "\x1b]0;\x83\x38\x07", Encoding{decode_gb18030, false}},
    LongString{"gb18030_long_without_ascii", "\x1b]" + repeated("\xb0\xa1", 5000) + "\x83\x38\x1b\\", Encoding{decode_gb18030, false}}),
    CaseName());
// clang-format on

// Each byte is looked at once, as it comes: a decoder's set is asked about
// a character when its bytes come, not about all that came before it again.
TEST(ControlString, DecodesEachCharacterOnce)
{
    static std::size_t calls = 0;
    const auto counted = [](std::string_view bytes) {
        ++calls;
        return decode_gb18030(bytes);
    };
    calls = 0;
    const std::string letters = repeated("\xb0\xa1", 50000);
    EXPECT_EQ(whole_after("\x1b]" + letters + "\x07", Encoding{counted, false}),
              letters.size() + 3);
    // One call a letter, and one for the lone lead byte, asked once.
    EXPECT_LE(calls, letters.size() / 2 + 1);
}

struct Letter : NamedCase {
    std::string bytes;
    std::size_t length;  // after how many bytes the key is whole
};

// A letter beyond ASCII is sized by its first byte alone, whether or not the
// bytes after it would make a valid letter: the wait takes that many.
class LetterLength : public testing::TestWithParam<Letter> {};

TEST_P(LetterLength, IsSizedByItsLeadByte)
{
    const Letter& letter = GetParam();
    for (std::size_t length = 1; length < letter.length; ++length) {
        EXPECT_FALSE(is_whole_key(letter.bytes.substr(0, length))) << "after " << length;
    }
    EXPECT_TRUE(is_whole_key(letter.bytes.substr(0, letter.length)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Leads, LetterLength, testing::Values(
    Letter{"lead_c0_overlong", "\xc0\x80", 1},
    Letter{"lead_c1_overlong", "\xc1\xbf", 1},
    Letter{"lead_c2", "\xc2\xa0", 2},
    Letter{"lead_df", "\xdf\xbf", 2},
    Letter{"lead_e0", "\xe0\xa0\x80", 3},
    Letter{"lead_ed", "\xed\x9f\xbf", 3},
    Letter{"lead_ef", "\xef\xbf\xbd", 3},
    Letter{"lead_f0", "\xf0\x90\x80\x80", 4},
    Letter{"lead_f4", "\xf4\x8f\xbf\xbf", 4},
    Letter{"lead_f5_past_u10ffff", "\xf5\x80\x80\x80", 1},
    Letter{"lead_ff", "\xff\x80", 1},
    Letter{"bad_second_byte", "\xc4\x41", 2},
    Letter{"bad_third_byte", "\xe2\x82\x41", 3},
    Letter{"bad_fourth_byte", "\xf0\x9f\x98\x41", 4},
    Letter{"overlong_three_bytes", "\xe0\x80\x80", 3},
    Letter{"surrogate", "\xed\xa0\x80", 3},
    Letter{"past_u10ffff", "\xf4\x90\x80\x80", 4},
    Letter{"four_byte_letter", "\xf0\x9f\x98\x80", 4}),
    CaseName());
// clang-format on

// Keys typed in bursts, a pause longer than the one after Escape between
// two bursts: one key read takes its bytes, and leaves the rest.
struct Typing : NamedCase {
    std::vector<std::string> bursts;
    std::string left;
};

class OneKeyRead : public testing::TestWithParam<Typing> {};

TEST_P(OneKeyRead, TakesOneKeyAndLeavesTheRest)
{
    std::vector<std::string> bursts = GetParam().bursts;
    std::size_t burst = 0;
    std::size_t at = 0;
    // A burst comes whole, as a terminal hands over what has come.
    const KeyInput input{[&](std::size_t most) {
                             if (at == bursts[burst].size()) {
                                 ++burst;
                                 at = 0;
                             }
                             return std::string_view(bursts[burst]).substr(at, most);
                         },
                         [&](std::size_t taken) { at += taken; },
                         [&](int milliseconds) {
                             EXPECT_EQ(milliseconds, pause_after_escape_ms);
                             return at < bursts[burst].size();
                         }};
    read_one_key(input, {});
    std::string left = bursts[burst].substr(at);
    for (std::size_t later = burst + 1; later < bursts.size(); ++later) {
        left += bursts[later];
    }
    EXPECT_EQ(left, GetParam().left);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Bursts, OneKeyRead, testing::Values(
    Typing{"letter_then_more", {"qx"}, "x"},
    Typing{"letter_beyond_ascii_then_more", {"\xc5\xbc" "1"}, "1"},
    Typing{"arrow_then_more", {"\x1b[A2"}, "2"},
    Typing{"lone_escape_then_pause", {"\x1b", "2"}, "2"},
    Typing{"escape_sequence_cut_by_pause", {"\x1b[", "A"}, "A"},
    Typing{"alt_letter", {"\x1bx2"}, "2"},
    Typing{"enter", {"\n\n"}, "\n"}),
    CaseName());
// clang-format on

}  // namespace
