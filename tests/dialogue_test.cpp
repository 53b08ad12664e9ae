// SPDX-License-Identifier: MIT
// The whole dialogue as a process whose standard streams are pipes: what a
// script that drives the program gets, byte for byte.

#include "case_name.hpp"
#include "dialogue_transcripts.hpp"
#include "process.hpp"
#include "utf16.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace {

using namespace dialogue_transcript;

class Dialogue : public testing::TestWithParam<Transcript> {};

TEST_P(Dialogue, WritesExactlyThisAndExitsWithZero)
{
    const Finished run = run_with_input(program_command(), GetParam().input);
    EXPECT_EQ(run.output, with_line_breaks_of_the_program(GetParam().output));
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Passes, Dialogue, testing::ValuesIn(dialogue_passes()), CaseName());
INSTANTIATE_TEST_SUITE_P(MenuChoices, Dialogue, testing::ValuesIn(dialogue_menu_choices()),
                         CaseName());
INSTANTIATE_TEST_SUITE_P(Streams, Dialogue, testing::ValuesIn(dialogue_streams()), CaseName());
INSTANTIATE_TEST_SUITE_P(EndOfInput, Dialogue, testing::ValuesIn(dialogue_end_of_input()),
                         CaseName());

// `text` as UTF-16, little-endian or big-endian, without a mark.
std::string utf16(const std::string& text, bool little_endian)
{
    std::string bytes;
    for (const char16_t unit : utf16_from_utf8(text)) {
        const char low = static_cast<char>(unit & 0xffU);
        const char high = static_cast<char>(unit >> 8U);
        bytes += little_endian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

const std::string little_endian_mark = "\xff\xfe";
const std::string big_endian_mark = "\xfe\xff";

// A file as Notepad's "Unicode" and PowerShell 5.1's `>` write it: UTF-16
// behind its mark, read as its text on every platform. The letters К, Ě and
// č are 1A 04, 1A 01 and 0D 01 in UTF-16LE: the bytes of SUB and CR, which
// read as text before decoding would end the input or a line. Without its
// mark the same bytes are not guessed to be UTF-16: each word is refused,
// the NUL after the last line break one too.
// (Decoded at the platform's seam, these run through pipes only.)
// clang-format off
INSTANTIATE_TEST_SUITE_P(Utf16, Dialogue, testing::Values(
    Transcript{"little_endian_as_notepad_writes_it", little_endian_mark + utf16("\r\n1\r\n13\r\n2\r\n101\r\n0\r\n", true),
               start + converted("13", "000001101") + converted("101", "5") + exited},
    Transcript{"big_endian", big_endian_mark + utf16("\n1\n13\n0\n", false),
               start + converted("13", "000001101") + exited},
    Transcript{"letters_whose_low_byte_is_sub_or_cr", little_endian_mark + utf16("\r\n1\r\n1\u041a\u011a\u010d\r\n2\r\n11\r\n0\r\n", true),
               start + converted("1\u041a\u011a\u010d", "000000001") + converted("11", "3") + exited},
    Transcript{"letter_beyond_the_first_plane", little_endian_mark + utf16("\n1\n1\U0001F600\n0\n", true),
               start + converted("1\U0001F600", "000000001") + exited},
    Transcript{"without_its_mark_is_not_guessed", utf16("\n1\n13\n0\n", true),
               start + rejected + rejected + rejected + rejected + input_ended}),
    CaseName());
// clang-format on

}  // namespace
