// SPDX-License-Identifier: MIT
#include "case_name.hpp"
#include "key_sequence.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct Key {
    const char* name;
    std::string bytes;
};

std::ostream& operator<<(std::ostream& out, const Key& key)
{
    return out << key.name;
}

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

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, WholeKey, testing::Values(
    Key{"letter", "q"},
    Key{"enter", "\n"},
    Key{"ctrl_d", "\x04"},
    Key{"space", " "},
    Key{"utf8_two_bytes", "\xc4\x85"},
    Key{"utf8_three_bytes", "\xe2\x82\xac"},
    Key{"utf8_four_bytes", "\xf0\x9f\x98\x80"},
    Key{"arrow_up", "\x1b[A"},
    Key{"arrow_up_application_mode", "\x1bOA"},
    Key{"f1", "\x1bOP"},
    Key{"f5", "\x1b[15~"},
    Key{"f12", "\x1b[24~"},
    Key{"ctrl_right", "\x1b[1;5C"},
    Key{"shift_f5", "\x1b[15;2~"},
    Key{"linux_console_f1", "\x1b[[A"},
    Key{"alt_letter", "\x1bx"},
    Key{"alt_letter_beyond_ascii", "\x1b\xc4\x85"},
    Key{"alt_three_byte_letter", "\x1b\xe2\x82\xac"},
    Key{"alt_four_byte_letter", "\x1b\xf0\x9f\x98\x80"},
    Key{"alt_arrow", "\x1b\x1b[A"}),
    CaseName());
// clang-format on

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
    // A control byte cannot be part of a control sequence and ends it.
    EXPECT_TRUE(is_whole_key("\x1b[1\n"));
}

}  // namespace
