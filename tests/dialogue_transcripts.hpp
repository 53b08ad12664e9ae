// SPDX-License-Identifier: MIT
// The dialogue's transcripts off a terminal: each input and the whole
// output it gives, byte for byte. One table for the program through pipes
// (dialogue_test) and for the dialogue run in-process on streams
// (app_test).
#pragma once

#include "case_name.hpp"
#include "dialogue_texts.hpp"

#include <string>
#include <vector>

namespace dialogue_transcript {

const std::string& banner = dialogue_text::banner;
const std::string& menu = dialogue_text::menu;
// Off a terminal, clearing the screen ends the line instead.
const std::string cleared = "\n";

// The banner, the Enter it waits for, and the first menu.
const std::string start = banner + cleared + menu;

// One conversion pass, up to the next menu.
inline std::string converted(const std::string& number, const std::string& result)
{
    return dialogue_text::number_prompt + "\n\n" + number + " = " + result + cleared + menu;
}

// A rejected choice, up to the next menu.
const std::string rejected = dialogue_text::range_message + cleared + menu;

// The end of input at a read closes the open line, and so does the choice 0.
const std::string input_ended = "\n";
const std::string exited = "\n";

const std::string& number_prompt = dialogue_text::number_prompt;

struct Transcript : NamedCase {
    std::string input;
    std::string output;
};

// clang-format off
inline std::vector<Transcript> dialogue_passes()
{
    return {
    Transcript{"exit_at_once", "\n0\n", start + exited},
    Transcript{"decimal", "\n1\n13\n0\n", start + converted("13", "000001101") + exited},
    Transcript{"binary", "\n2\n101\n0\n", start + converted("101", "5") + exited},
    Transcript{"decimal_negative", "\n1\n-1\n0\n", start + converted("-1", "111111111") + exited},
    Transcript{"decimal_too_large", "\n1\n99999999999\n0\n", start + converted("99999999999", "000000000") + exited},
    Transcript{"binary_too_long", "\n2\n11111111111\n0\n", start + converted("11111111111", "1") + exited},
    Transcript{"several_passes", "\n1\n13\n2\n1111111111\n1\n512\n0\n",
               start + converted("13", "000001101") + converted("1111111111", "1023") +
                   converted("512", "000000000") + exited},
    Transcript{"exit_status_is_zero_after_a_rejection", "\n7\n0\n", start + rejected + exited}};
}
// clang-format on

// clang-format off
inline std::vector<Transcript> dialogue_menu_choices()
{
    return {
    Transcript{"three", "\n3\n0\n", start + rejected + exited},
    Transcript{"minus_one", "\n-1\n0\n", start + rejected + exited},
    Transcript{"int_max", "\n2147483647\n0\n", start + rejected + exited},
    Transcript{"int_min", "\n-2147483648\n0\n", start + rejected + exited},
    Transcript{"plus_two", "\n+2\n11\n0\n", start + converted("11", "3") + exited},
    Transcript{"double_zero_exits", "\n00\n", start + exited},
    Transcript{"plus_zero_exits", "\n+0\n", start + exited},
    Transcript{"minus_zero_exits", "\n-0\n", start + exited},
    Transcript{"hex_prefix_is_zero_and_exits", "\n0x5\n", start + exited},
    Transcript{"zero_ends_before_the_rest_of_its_line", "\n0 1 13\n", start + exited},
    // A failed read counts as a choice out of range and takes its whole line.
    Transcript{"word", "\nabc\n0\n", start + rejected + exited},
    Transcript{"word_is_never_the_choice_zero", "\nabc\n1\n5\n0\n",
               start + rejected + converted("5", "000000101") + exited},
    Transcript{"overflow", "\n99999999999\n0\n", start + rejected + exited},
    Transcript{"sign_alone", "\n-\n0\n", start + rejected + exited},
    Transcript{"rest_of_a_failed_line_is_dropped", "\nabc 1 13\n0\n", start + rejected + exited},
    Transcript{"failed_read_then_conversion", "\nx\n2\n10\n0\n", start + rejected + converted("10", "2") + exited}};
}
// clang-format on

// clang-format off
inline std::vector<Transcript> dialogue_streams()
{
    return {
    Transcript{"blank_lines_at_the_menu_are_skipped", "\n\n\n1\n\n13\n0\n", start + converted("13", "000001101") + exited},
    Transcript{"choice_and_number_on_one_line", "\n1 13\n0\n", start + converted("13", "000001101") + exited},
    Transcript{"word_glued_to_the_choice_is_the_number", "\n1abc\n0\n", start + converted("abc", "000000000") + exited},
    Transcript{"words_left_on_a_line_feed_the_next_reads", "\n1 13 2 101 0\n",
               start + converted("13", "000001101") + converted("101", "5") + exited},
    Transcript{"only_one_word_is_the_number", "\n2\n101 7\n0\n", start + converted("101", "5") + rejected + exited},
    Transcript{"banner_takes_one_character_only", "12\n101\n0\n", start + converted("101", "5") + exited},
    Transcript{"tabs_separate_words", "\n1\t13\t0\n", start + converted("13", "000001101") + exited},
    Transcript{"crlf_line_ends", "\r\n1\r\n13\r\n0\r\n", start + converted("13", "000001101") + exited},
    // A byte-order mark, as Notepad begins a file, is no input; anywhere but
    // at the very start it is, and so is a part of one at the start.
    Transcript{"byte_order_mark_at_the_start_is_skipped", "\xef\xbb\xbf\n1\n13\n0\n",
               start + converted("13", "000001101") + exited},
    Transcript{"byte_order_mark_before_the_banner_line", "\xef\xbb\xbf" "12\n101\n0\n",
               start + converted("101", "5") + exited},
    Transcript{"byte_order_mark_later_is_a_word", "\n1\n\xef\xbb\xbf\n0\n",
               start + converted("\xef\xbb\xbf", "000000000") + exited},
    // Whatever follows it: the banner takes the NUL.
    Transcript{"byte_order_mark_before_a_nul", std::string("\xef\xbb\xbf\0" "1\n5\n0\n", 10),
               start + converted("5", "000000101") + exited},
    // The banner takes the EF, the menu refuses "\xbb1", then 13.
    Transcript{"part_of_a_byte_order_mark_stays", "\xef\xbb" "1\n13\n0\n",
               start + rejected + rejected + exited},
    // Off a terminal a word is written as it was read, control characters and all.
    Transcript{"control_characters_of_a_word_pass_as_they_are", "\n1\n\x1b]2;X\x07\xc2\x9b\x01\n0\n",
               start + converted("\x1b]2;X\x07\xc2\x9b\x01", "000000000") + exited}};
}
// clang-format on

// clang-format off
inline std::vector<Transcript> dialogue_end_of_input()
{
    return {
    Transcript{"at_the_banner", "", start + input_ended},
    Transcript{"at_the_first_menu", "\n", start + input_ended},
    Transcript{"at_the_number", "\n1\n", start + number_prompt + input_ended},
    Transcript{"at_the_number_of_a_glued_choice", "\n2", start + number_prompt + input_ended},
    Transcript{"after_a_pass", "\n1\n13\n", start + converted("13", "000001101") + input_ended},
    Transcript{"inside_the_last_word", "\n1\n13", start + converted("13", "000001101") + input_ended},
    Transcript{"after_a_rejection", "\n5\n", start + rejected + input_ended},
    Transcript{"after_a_failed_read", "\nabc", start + rejected + input_ended},
    Transcript{"inside_a_failed_read", "\n+", start + input_ended}};
}
// clang-format on

}  // namespace dialogue_transcript
