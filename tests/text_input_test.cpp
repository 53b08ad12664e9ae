// SPDX-License-Identifier: MIT
#include "case_name.hpp"
#include "text_input.hpp"

#include <gtest/gtest.h>

#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>

namespace {

struct Bytes : NamedCase {
    std::string bytes;
    bool text_rules;
    std::string text;  // what the reads get
};

class ReadAsText : public testing::TestWithParam<Bytes> {};

TEST_P(ReadAsText, GivesTheTextTheBytesHold)
{
    std::istringstream source(GetParam().bytes);
    TextInput text(*source.rdbuf(), GetParam().text_rules);
    std::istream in(&text);
    const std::string read{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(read, GetParam().text);
}

const std::string mark = "\xef\xbb\xbf";  // U+FEFF, as the reads pass over it

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, ReadAsText, testing::Values(
    Bytes{"utf8_as_it_is", "\n1\n\xc5\x82\n", false, "\n1\n\xc5\x82\n"},
    Bytes{"nothing", "", false, ""},
    Bytes{"utf16le_behind_its_mark", std::string("\xff\xfe" "1\0\n\0", 6), false, mark + "1\n"},
    Bytes{"utf16be_behind_its_mark", std::string("\xfe\xff\0" "1\0\n", 6), false, mark + "1\n"},
    Bytes{"mark_alone", "\xff\xfe", false, mark},
    // К, Ě and č: 1A 04, 1A 01, 0D 01; SUB and CR only as bytes.
    Bytes{"sub_and_cr_bytes_of_letters", "\xff\xfe\x1a\x04\x1a\x01\x0d\x01", true, mark + "\xd0\x9a\xc4\x9a\xc4\x8d"},
    Bytes{"surrogate_pair", std::string("\xff\xfe\x3d\xd8\x00\xde", 6), false, mark + "\xf0\x9f\x98\x80"},
    Bytes{"high_surrogate_at_the_end", "\xff\xfe\x3d\xd8", false, mark + "\xef\xbf\xbd"},
    Bytes{"odd_byte_at_the_end", "\xff\xfe" "1", false, mark + "\xef\xbf\xbd"},
    // Without a mark nothing is guessed, and half a mark is two bytes.
    Bytes{"utf16le_without_a_mark", std::string("1\0\n\0", 4), false, std::string("1\0\n\0", 4)},
    Bytes{"first_byte_of_a_mark_only", "\xff" "1", false, "\xff" "1"},
    Bytes{"lone_first_byte_of_a_mark", "\xfe", false, "\xfe"},
    Bytes{"mark_later_is_bytes", "1\xff\xfe", false, "1\xff\xfe"},
    // The C runtime's text rules, where they hold, after decoding.
    Bytes{"crlf_as_lf", "1\r\n2\r\n", true, "1\n2\n"},
    Bytes{"crlf_kept_without_the_rules", "1\r\n", false, "1\r\n"},
    Bytes{"lone_cr_stays", "1\r2\r\r\n", true, "1\r2\r\n"},
    Bytes{"cr_at_the_end_stays", "1\r", true, "1\r"},
    Bytes{"sub_ends_the_input", "1\n\x1a" "2\n", true, "1\n"},
    Bytes{"sub_is_a_byte_without_the_rules", "1\x1a" "2", false, "1\x1a" "2"},
    Bytes{"utf16_crlf_as_lf", std::string("\xff\xfe" "1\0\r\0\n\0", 8), true, mark + "1\n"},
    Bytes{"utf16_sub_ends_the_input", std::string("\xff\xfe" "1\0\x1a\0" "2\0", 8), true, mark + "1"}),
    CaseName());
// clang-format on

// The reads may put back the bytes they just took, as the skipping of a
// UTF-8 mark does when only part of one is there: EF BB, then a digit.
TEST(TextInput, TakesBackWhatWasJustRead)
{
    std::istringstream source("\xef\xbb"
                              "1");
    TextInput text(*source.rdbuf(), false);
    EXPECT_EQ(text.sbumpc(), 0xef);
    EXPECT_EQ(text.sbumpc(), 0xbb);
    EXPECT_EQ(text.sgetc(), '1');
    EXPECT_EQ(text.sputbackc('\xbb'), 0xbb);
    EXPECT_EQ(text.sputbackc('\xef'), 0xef);
    const std::string read{std::istreambuf_iterator<char>(&text), std::istreambuf_iterator<char>()};
    EXPECT_EQ(read, "\xef\xbb"
                    "1");
}

}  // namespace
