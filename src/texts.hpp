// SPDX-License-Identifier: MIT
// The program's texts: every sentence it shows, by name, each held whole in
// a catalogue with named placeholders ("{value} = {bits}"), and filled in
// where it is said.
//
// A placeholder is "{name}", replaced by the value given for it, or
// "{name:one|few|many}", replaced by the form of the noun that the number
// given for `name` takes: the catalogue's plural rule chooses it, so that
// "4 bity" and "5 bitow" come from one sentence. The core is given its
// catalogue as it is given the terminal's Encoding, and asks no locale.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Every text, named for what it says. The groups follow the program's
// parts; a new text is a name here and a sentence in each catalogue.
enum class Text : std::size_t {
    // The dialogue.
    banner_title,
    banner_author,
    menu_question,
    menu_decimal,
    menu_binary,
    menu_exit,
    menu_prompt,
    range_message,
    number_prompt,
    result_line,
    // The conversions' refusal of a value that is not a whole numeral.
    fault_empty,
    fault_not_a_digit,
    fault_not_a_binary_digit,
    fault_no_digits,
    fault_out_of_range,
    fault_too_many_digits,
    // The working.
    taken_part,
    taken_out_of_range,
    taken_empty,
    taken_no_number,
    natural_code_range,
    twos_complement_range,
    beyond_range,
    zero_in_both,
    remainders,
    on_width,
    on_width_zeros_added,
    on_width_bits_dropped,
    twos_complement_plan,
    bits_inverted,
    one_added,
    one_added_carry_dropped,
    check_natural,
    check_twos_complement,
    check_bits_dropped,
    check_does_not_fit,
    in_twos_complement,
    in_natural_code,
    numeral_too_long,
    numeral_empty,
    numeral_no_digit,
    numeral_part,
    // Practice: the tasks, the marking, the score, the set.
    task_to_binary,
    task_to_decimal,
    task_to_twos_complement,
    task_from_twos_complement,
    no_answer,
    not_binary,
    too_many_bits,
    all_bits_in_twos_complement,
    not_decimal,
    right,
    right_on_width,
    wrong,
    wrong_again,
    press_enter_to_go_on,
    hint_remainders_reversed,
    hint_one_not_added,
    hint_magnitude,
    hint_twos_complement_value,
    hint_natural_value,
    hint_whole_code_reversed,
    hint_sign_and_magnitude_code,
    hint_minus_forgotten,
    hint_sign_and_magnitude_read,
    hint_numeral_copied,
    hint_weights_reversed,
    score_unanswered,
    score,
    score_mistaken,
    set_line,
    set_prompt,
    set_two_numbers,
    set_number_refused,
    set_no_such_option,
    set_option_needs_value,
    set_without_number,
    set_value_refused,
    set_kinds_refused,
    set_in_words,
    set_in_words_of_pupil,
    pupil_prompt,
    pupil_refused,
    result_code,
    press_enter_to_end,
    pupil_heading,
    sheet_name_line,
    kind_to_binary,
    kind_to_decimal,
    kind_to_twos_complement,
    kind_from_twos_complement,
    press_any_key,
    // The command line.
    usage,
    help_tasks,
    help_width,
    help_kinds,
    help_pupil,
    version,
    error_line,
    try_help,
    ambiguous_option,
    option_takes_no_value,
    option_needs_value,
    unknown_option,
    extra_operand,
    value_not_a_number,
    value_not_kinds,
    option_needs_set,
    width_needs_use,
    option_needs_seed,
    sheet_with_answers,
    set_with_conversions,
    pupils_refused,
    pupils_need_list,
    pupil_with_pupils,
    option_with_results,
    set_line_with_option,
    set_line_without_number,
    set_line_refused,
    code_refused,
    pupil_twice,
    results_number,
    results_score,
    results_unanswered,
    results_mistaken,
    results_cell,
    results_none,
    results_without_number,
    results_mean,
    refused_decimal,
    refused_binary,
    read_failed,
    write_failed,
    count,  // not a text: how many there are
};

constexpr std::size_t text_count = static_cast<std::size_t>(Text::count);

// The widest line of any text: an 80-column window (the Windows console's
// default, a projected terminal) shows it whole, with the cursor after it.
constexpr std::size_t widest_line = 79;

// A typed word that a message names is cut to this many characters, so
// that the message still fits a line.
constexpr std::size_t longest_word_shown = 16;

// `word` as a message names it: at most longest_word_shown characters, the
// last three "..." where it is longer (shortened() in utf8.hpp).
std::string cut_for_a_message(std::string_view word);

// The forms a noun takes after a number; a language that has fewer uses
// some twice.
enum class PluralForm { one, few, many };

// The texts of one language, and its plural rule.
struct Catalogue {
    std::array<std::string_view, text_count> texts;
    PluralForm (*plural)(std::uint64_t count);
};

// The program's texts, in Polish without diacritics: the only catalogue
// (texts_pl.cpp).
const Catalogue& polish_texts();

// A value to put in place of "{name}".
struct Placeholder {
    std::string_view name;
    std::string value;
};

// `text` of `catalogue`, every placeholder replaced. A placeholder that no
// value is given for is a fault of the caller's.
std::string say(Text text, std::initializer_list<Placeholder> values = {},
                const Catalogue& catalogue = polish_texts());

// `values` joined by `separator`: "2, 6".
template <typename Values> std::string joined(const Values& values, std::string_view separator)
{
    std::string text;
    bool first = true;
    for (const auto& value : values) {
        text.append(first ? "" : separator).append(value);
        first = false;
    }
    return text;
}

// `head` and the `items` after it, ", " between them, in lines of at most
// 79 columns (an 80-column window shows each whole): a line that would be
// longer goes on under the first item. Each line ends with a line break.
std::string listed_in_lines(const std::string& head, const std::vector<std::string>& items);

// `text` in a column of `width`, blanks after it or before it; text wider
// than the column is left as it is.
std::string padded(std::string_view text, std::size_t width);
std::string right_aligned(std::string_view text, std::size_t width);
