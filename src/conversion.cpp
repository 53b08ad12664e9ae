// SPDX-License-Identifier: MIT
#include "conversion.hpp"

#include "texts.hpp"
#include "visible_text.hpp"

#include <bitset>
#include <charconv>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

// from_chars does the digits and the range check; it takes no '+' and no
// blanks of its own.
LeadingInt read_leading_int(std::string_view text)
{
    std::size_t start = text.find_first_not_of(blank_characters);
    if (start == std::string_view::npos) {
        return {};
    }
    // One sign only, as `>>` takes it: "+-5" is no number.
    if (text[start] == '+' && start + 1 < text.size() && text[start + 1] != '-') {
        ++start;
    }
    std::int32_t value = 0;
    const char* const first = text.data() + start;
    const char* const last = text.data() + text.size();
    const auto [stop, error] = std::from_chars(first, last, value, 10);
    if (stop == first) {
        return {};
    }
    const auto end = static_cast<std::size_t>(stop - text.data());
    if (error != std::errc{}) {
        return {std::nullopt, end};
    }
    return {value, end};
}

std::optional<Notation> chosen_notation(MenuChoice choice)
{
    switch (choice) {
    case 1:
        return Notation::decimal;
    case 2:
        return Notation::binary;
    default:
        return std::nullopt;
    }
}

std::string convert(Notation typed_in, const NumberText& number)
{
    switch (typed_in) {
    case Notation::decimal:
        return decimal_to_binary(number);
    case Notation::binary:
        return binary_to_decimal(number);
    }
    // Reached only by a value that is none of the enumerators; the switch has no default.
    return {};
}

std::string convert_number(MenuChoice choice, const NumberText& number)
{
    const std::optional<Notation> typed_in = chosen_notation(choice);
    return typed_in ? convert(*typed_in, number) : std::string();
}

std::string decimal_to_binary(const std::string& number)
{
    // No number and overflow both become 0 here, hence "000000000". For 600 the low nine bits are
    // 88, "001011000".
    const std::int32_t value = read_leading_int(number).value.value_or(0);
    // The unsigned form of a negative value is its two's complement, so its
    // low bits are the value modulo 512.
    return std::bitset<binary_digits>(static_cast<std::uint32_t>(value)).to_string();
}

std::string binary_to_decimal(const std::string& numeral)
{
    if (numeral.empty() || numeral.size() > longest_numeral) {
        return "1";
    }
    // Unsigned, so that no '-' is taken; ten digits always fit. No digit at
    // the start leaves the sum 0.
    unsigned sum = 0;
    std::from_chars(numeral.data(), numeral.data() + numeral.size(), sum, 2);
    // Ten ones make 1023, so the cast cannot change the value.
    return int_to_text(static_cast<std::int32_t>(sum));
}

std::string int_to_text(std::int32_t value)
{
    return std::to_string(value);
}

bool is_decimal_numeral(std::string_view text)
{
    // The reading of the dialogue skips leading blanks; a script's value has
    // none.
    const bool blank_first = !text.empty() && text.find_first_of(blank_characters) == 0;
    const LeadingInt read = read_leading_int(text);
    return !blank_first && read.value.has_value() && read.end == text.size();
}

namespace {

std::string decimal_fault(std::string_view text, Encoding encoding)
{
    if (text.empty()) {
        return say(Text::fault_empty);
    }
    const std::size_t digits_from = text.front() == '-' || text.front() == '+' ? 1 : 0;
    const std::size_t other = text.find_first_not_of("0123456789", digits_from);
    if (other != std::string_view::npos) {
        return say(Text::fault_not_a_digit, {{"character", character_at(text, other, encoding)}});
    }
    if (digits_from == text.size()) {
        return say(Text::fault_no_digits);
    }
    if (!is_decimal_numeral(text)) {
        return say(Text::fault_out_of_range,
                   {{"smallest", int_to_text(std::numeric_limits<std::int32_t>::min())},
                    {"largest", int_to_text(std::numeric_limits<std::int32_t>::max())}});
    }
    return {};
}

std::string binary_fault(std::string_view text, std::size_t longest, Encoding encoding)
{
    if (text.empty()) {
        return say(Text::fault_empty);
    }
    const std::size_t other = text.find_first_not_of("01");
    if (other != std::string_view::npos) {
        return say(Text::fault_not_a_binary_digit,
                   {{"character", character_at(text, other, encoding)}});
    }
    if (text.size() > longest) {
        return say(Text::fault_too_many_digits, {{"longest", std::to_string(longest)}});
    }
    return {};
}

}  // namespace

std::string numeral_fault(Notation notation, std::string_view text, std::size_t longest,
                          Encoding encoding)
{
    switch (notation) {
    case Notation::decimal:
        return decimal_fault(text, encoding);
    case Notation::binary:
        return binary_fault(text, longest, encoding);
    }
    return {};
}
