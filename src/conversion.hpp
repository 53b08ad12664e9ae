// SPDX-License-Identifier: MIT
// Conversions between decimal and binary notation.
//
// Every function takes text and returns new text; none writes anything or
// keeps state between calls, and no input is refused: text outside the rules
// still converts to a defined result.
#pragma once

#include "visible_text.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The number read at the menu: 1 means the number is typed in decimal,
// 2 that it is typed in binary.
using MenuChoice = std::int32_t;

// The word read at the number prompt: any run of non-blank characters.
using NumberText = std::string;

// A decimal number is shown in this many binary digits; a binary numeral of
// more characters than longest_numeral is not converted.
constexpr std::size_t binary_digits = 9;
constexpr std::size_t longest_numeral = 10;

// The blanks that separate words, as `>>` skips them in the C locale: a
// word read, a reply split, a numeral's leading blanks.
constexpr std::string_view blank_characters = " \t\n\v\f\r";

// `text` without the blanks before and after its words.
constexpr std::string_view without_blanks_around(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(blank_characters);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blank_characters) - first + 1);
}

// The notation a number is typed in; it converts to the other one.
enum class Notation { decimal, binary };

// The notation the menu's choice names, as its lines number them: 1
// ("1. Dziesietnym") decimal, 2 ("2. Dwojkowym") binary; none for any other
// choice. The one place that knows the menu's numbers.
std::optional<Notation> chosen_notation(MenuChoice choice);

// `number`, typed in `typed_in`, in the other notation: decimal_to_binary or
// binary_to_decimal.
std::string convert(Notation typed_in, const NumberText& number);

// The conversion the menu's choice names: convert() in its notation. Any
// other choice gives the empty text.
std::string convert_number(MenuChoice choice, const NumberText& number);

// The nine low-order bits of the decimal integer at the start of `number`,
// most significant first. The number is read as `>>` reads an int (optional
// sign, decimal digits, the rest ignored); text that does not start with one,
// or a number beyond the int range, counts as 0. Negative values give their
// two's complement, so the result is always the value modulo 512.
std::string decimal_to_binary(const std::string& number);

// The decimal value of a binary numeral of 1 to 10 characters. Empty or longer
// text gives "1". Only the leading run of '0' and '1' counts: "101x" is 5 and
// "x1" is 0.
std::string binary_to_decimal(const std::string& numeral);

// `value` as `<<` writes it with default settings: "-42", "0", "1023".
std::string int_to_text(std::int32_t value);

// The decimal int at the start of `text`, as `>>` reads one: white space
// skipped, an optional sign, digits.
struct LeadingInt {
    std::optional<std::int32_t> value;  // none: no number, or beyond the int range
    std::size_t end = 0;                // where the reading stopped: 0 when no number
};
LeadingInt read_leading_int(std::string_view text);

// Whether `text` is a whole decimal numeral that fits an int: an optional
// sign and decimal digits, nothing else ("007", "-1", "+5"; not "", " 5",
// "12abc", "0x5", "2147483648"). What a script must pass, where the dialogue
// takes whatever starts a word.
bool is_decimal_numeral(std::string_view text);

// Why `text` is not a whole numeral of `notation`, or nothing when it is one:
// the first reason that applies, as a refusal tells it. Binary: "pusty
// napis", "znak '2' nie jest cyfra dwojkowa", "najwyzej 10 cyfr". Decimal:
// "pusty napis", "znak ',' nie jest cyfra" (a sign may only come first),
// "brak cyfr", "poza zakresem od -2147483648 do 2147483647". The character
// is named whole, as the word holds it in the terminal's `encoding`:
// whoever shows the reason makes it visible. A binary numeral of a width of
// bits has at most `longest` digits.
std::string numeral_fault(Notation notation, std::string_view text,
                          std::size_t longest = longest_numeral, Encoding encoding = {});
