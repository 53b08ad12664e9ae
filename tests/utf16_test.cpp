// SPDX-License-Identifier: MIT
// UTF-16 to and from UTF-8 at the edge of a Windows console: every
// character whole, whatever the seams between reads and writes.

#include "case_name.hpp"
#include "utf16.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Checks the converters in both their forms: one takes a carry, which keeps what the end of a
// piece left unfinished for the next call, and the other takes a whole text and replaces an
// unfinished end at once. Two tables of named cases drive the parameterised tests, one of text
// that must survive in both directions and one of malformed bytes. The remaining tests cut
// characters by hand; there the carry passes from call to call, so the order of the calls matters.
struct Text : NamedCase {
    std::u16string utf16;
    std::string utf8;
};

class BothWays : public testing::TestWithParam<Text> {};

TEST_P(BothWays, ConvertsEachCharacterWhole)
{
    char16_t high = 0;
    EXPECT_EQ(utf8_from_utf16(GetParam().utf16, high), GetParam().utf8);
    // Zero means that no high surrogate is held back, so the text ended on a whole character.
    EXPECT_EQ(high, 0);
    std::string pending;
    EXPECT_EQ(utf16_from_utf8(GetParam().utf8, pending), GetParam().utf16);
    EXPECT_EQ(pending, "");
    EXPECT_EQ(utf8_from_utf16(GetParam().utf16), GetParam().utf8) << "as a whole text";
    EXPECT_EQ(utf16_from_utf8(GetParam().utf8), GetParam().utf16) << "as a whole text";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Characters, BothWays, testing::Values(
    Text{"ascii_and_controls", u"13 = 000001101\r\n\x1b\x1a", "13 = 000001101\r\n\x1b\x1a"},
    Text{"nul", std::u16string(1, u'\0'), std::string(1, '\0')},
    Text{"polish", u"\u0141\u00f3d\u017a", "\xc5\x81\xc3\xb3" "d\xc5\xba"},
    Text{"fullwidth_digits", u"\uff11\uff13", "\xef\xbc\x91\xef\xbc\x93"},
    Text{"minus_sign", u"\u22125", "\xe2\x88\x92" "5"},
    Text{"cyrillic", u"\u041f\u0440\u0438\u0432\u0435\u0442",
         "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"},
    Text{"c1_control", u"\u009b", "\xc2\x9b"},
    Text{"emoji_as_a_surrogate_pair", u"\U0001F600", "\xf0\x9f\x98\x80"},
    Text{"first_code_point_of_three_bytes", u"\u0800", "\xe0\xa0\x80"},
    Text{"first_code_point_beyond_16_bits", u"\U00010000", "\xf0\x90\x80\x80"},
    Text{"last_code_point", u"\U0010FFFF", "\xf4\x8f\xbf\xbf"}),
    CaseName());
// clang-format on

TEST(Utf16ToUtf8, SurrogatePairCutByTheEndOfARead)
{
    char16_t high = 0;
    const std::u16string emoji = u"\U0001F600";
    // U+1F600 is the pair D83D DE00. This call gets "a" and D83D, returns only "a" and leaves D83D
    // in the carry; the next gets DE00 first and joins the two into four bytes.
    EXPECT_EQ(utf8_from_utf16(u"a" + emoji.substr(0, 1), high), "a");
    EXPECT_EQ(high, emoji[0]);
    EXPECT_EQ(utf8_from_utf16(emoji.substr(1) + u"b", high), "\xf0\x9f\x98\x80"
                                                             "b");
    EXPECT_EQ(high, 0);
}

TEST(Utf16ToUtf8, LoneSurrogatesBecomeReplacementCharacters)
{
    const std::string replacement = "\xef\xbf\xbd";
    char16_t high = 0;
    // A low surrogate with no high held before it can never become whole, so it is replaced at
    // once.
    EXPECT_EQ(utf8_from_utf16(u"\xdc00x", high), replacement + "x");
    EXPECT_EQ(utf8_from_utf16(u"\xd83dx", high), replacement + "x");
    // A high at the end may still find its partner, so nothing is written yet. The second D83D
    // proves the first one alone: one replacement comes out, and the new high is held in its
    // place.
    EXPECT_EQ(utf8_from_utf16(u"\xd83d", high), "");
    EXPECT_EQ(utf8_from_utf16(u"\xd83d", high), replacement) << "two highs in a row";
    EXPECT_EQ(high, u'\xd83d');
}

// Cut anywhere, the bytes give the same characters as whole.
TEST(Utf8ToUtf16, SequenceCutAtAnyByte)
{
    const std::string text = "a\xc5\x82"
                             "b\xe2\x88\x92"
                             "c\xf0\x9f\x98\x80"
                             "d";
    std::string pending;
    const std::u16string whole = utf16_from_utf8(text, pending);
    ASSERT_EQ(whole, u"a\u0142b\u2212c\U0001F600d");
    // Both ends count as cuts, so an empty piece is tried on either side. At cut 2 the first piece
    // gives "a" and leaves C5 pending; the second begins with 82 and completes U+0142. The carry
    // is shared by the rounds, so each must leave it empty for the next.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        std::u16string joined = utf16_from_utf8(text.substr(0, cut), pending);
        joined += utf16_from_utf8(text.substr(cut), pending);
        EXPECT_EQ(joined, whole) << "cut at " << cut;
        EXPECT_EQ(pending, "");
    }
}

TEST(Utf8ToUtf16, StartOfASequenceWaitsForTheRest)
{
    // Each start can still become a valid character. E0 A0, ED 9F and F4 8F sit on the limit of
    // the second byte their lead allows.
    for (const std::string start : {"\xc5", "\xe2", "\xe2\x88", "\xe0\xa0", "\xed\x9f", "\xf0\x9f",
                                    "\xf0\x9f\x98", "\xf4\x8f\xbf"}) {
        std::string pending;
        EXPECT_EQ(utf16_from_utf8("x" + start, pending), u"x");
        EXPECT_EQ(pending, start);
    }
}

struct Malformed : NamedCase {
    std::string bytes;
    std::u16string shown;
};

class Utf8Malformed : public testing::TestWithParam<Malformed> {};

// A byte no well-formed sequence holds is shown as U+FFFD, and nothing is
// kept back for a sequence that cannot be.
TEST_P(Utf8Malformed, IsShownAsReplacementCharacters)
{
    std::string pending;
    EXPECT_EQ(utf16_from_utf8(GetParam().bytes, pending), GetParam().shown);
    // F4 90 shows why this matters: 90 is past the 8F that F4 allows, so waiting for more bytes
    // would be pointless.
    EXPECT_EQ(pending, "");
    EXPECT_EQ(utf16_from_utf8(GetParam().bytes), GetParam().shown) << "as a whole text";
}

// A whole text has no read after it: what its end leaves unfinished is
// U+FFFD, a byte at a time, as the Windows console and command line get it.
TEST(WholeText, WhatItsEndLeavesUnfinishedIsReplaced)
{
    EXPECT_EQ(utf8_from_utf16(u"a\xd83d"), "a\xef\xbf\xbd");
    EXPECT_EQ(utf16_from_utf8("a\xe2\x82"), u"a\ufffd\ufffd");
    EXPECT_EQ(utf16_from_utf8("\xf0"), u"\ufffd");
    EXPECT_EQ(utf8_from_utf16(u""), "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Bytes, Utf8Malformed, testing::Values(
    Malformed{"lone_continuation_byte", "a\x80" "b", u"a\ufffd" "b"},
    Malformed{"byte_of_a_single_byte_code_page", "\x88", u"\ufffd"},
    Malformed{"cut_sequence_before_ascii", "\xc5x", u"\ufffdx"},
    Malformed{"overlong_lead", "\xc1\x81", u"\ufffd\ufffd"},
    Malformed{"surrogate_in_utf8", "\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},
    Malformed{"beyond_u10ffff_at_the_end", "\xf4\x90", u"\ufffd\ufffd"},
    Malformed{"never_a_lead", "\xff", u"\ufffd"},
    Malformed{"lead_before_a_lead", "\xc4\xc0", u"\ufffd\ufffd"}),
    CaseName());
// clang-format on

}  // namespace
