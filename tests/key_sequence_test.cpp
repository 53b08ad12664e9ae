// SPDX-License-Identifier: MIT
#include "case_name.hpp"
#include "key_sequence.hpp"
#include "keys.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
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
    EXPECT_LE(bytes.size(), longest_key);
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

TEST(WholeKey, RoomForTheLongestSequencesTerminalsSend)
{
    EXPECT_GE(longest_key, 4096U);
}

// A string past the bound, fed a byte at a time as the wait reads it, with
// its middle dropped as the wait drops it: it ends at its own end, and only
// there, and what is kept stays near the bound.
TEST(LongKey, EndsWhereTheWholeStringEnds)
{
    struct Long {
        std::string start, body, end;
    };
    const std::string letter = "\xe2\x80\x9c";  // U+201C: 9C as its last byte
    for (const Long& sent :
         std::vector<Long>{{"\x1b]52;c;", std::string(10000, 'Q'), "\x07"},
                           {"\x1bP", std::string(9000, 'a') + letter + "b", "\x1b\\"},
                           {"\x1b]2;",
                            [&] {
                                std::string letters;
                                for (int count = 0; count < 3000; ++count) {
                                    letters += letter + "x";
                                }
                                return letters;
                            }(),
                            "\xc2\x9c"},
                           {"\x1b[", std::string(9000, '1'), "m"},
                           {"\x1b]0;", std::string(9000, '\xc4'), "\x18"}}) {
        const std::string bytes = sent.start + sent.body + sent.end;
        std::string key;
        std::size_t whole_at = 0;
        for (std::size_t index = 0; index < bytes.size() && whole_at == 0; ++index) {
            key += bytes[index];
            if (is_whole_key(key)) {
                whole_at = index + 1;
            }
            drop_middle_of_long_key(key);
            EXPECT_LE(key.size(), 2 * longest_key + 1);
        }
        EXPECT_EQ(whole_at, bytes.size()) << sent.start.substr(1);
    }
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
    const KeyInput input{[&] {
                             if (at == bursts[burst].size()) {
                                 ++burst;
                                 at = 0;
                             }
                             return bursts[burst][at++];
                         },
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
