// SPDX-License-Identifier: MIT
#include "working.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

constexpr std::int64_t nine_bit_values = std::int64_t{1} << binary_digits;

// The value the dialogue takes from a word, and why, when it is not the word
// itself.
struct TakenValue {
    std::int32_t value = 0;
    std::string note;  // empty when the word is a whole numeral
};

// Read as decimal_to_binary reads it.
TakenValue taken_value(const NumberText& number)
{
    const LeadingInt read = read_leading_int(number);
    if (!read.value) {
        return {0, read.end > 0 ? "0 (poza zakresem 32 bitow)"
                                : "0 (slowo nie zaczyna sie od liczby)"};
    }
    if (is_decimal_numeral(number)) {
        return {*read.value, {}};
    }
    return {*read.value, int_to_text(*read.value)};
}

std::string right_aligned(std::int64_t value, std::size_t width)
{
    std::string text = std::to_string(value);
    return std::string(width - std::min(width, text.size()), ' ') + text;
}

// The column of divisions by two: each row the number and its remainder,
// the next row the quotient, the last row the final 0 alone. Returns the
// remainders, first row first.
std::string division_column(std::int64_t value, std::string& working)
{
    const std::size_t width = std::to_string(value).size();
    std::string remainders;
    for (; value > 0; value /= 2) {
        const char remainder = static_cast<char>('0' + value % 2);
        working += right_aligned(value, width) + " | " + remainder + '\n';
        remainders += remainder;
    }
    working += right_aligned(0, width) + '\n';
    return remainders;
}

std::string decimal_working(const NumberText& number)
{
    const TakenValue taken = taken_value(number);
    std::string working;
    if (!taken.note.empty()) {
        working += "Odczytana liczba: " + taken.note + '\n';
    }
    // 64 bits: -2147483648 + 4194304*512 does not fit 32.
    std::int64_t value = taken.value;
    if (value < 0) {
        // Two's complement in nine bits is the value plus as many 512s as
        // bring it to 0..511.
        const std::int64_t multiple = (-value + nine_bit_values - 1) / nine_bit_values;
        const std::int64_t positive = value + multiple * nine_bit_values;
        working += "Liczba ujemna (kod U2 na 9 bitach): " + std::to_string(value) + " + " +
                   (multiple == 1 ? "" : std::to_string(multiple) + "*") +
                   std::to_string(nine_bit_values) + " = " + std::to_string(positive) + '\n';
        value = positive;
    }
    std::string bits;
    if (value == 0) {
        working += "Zero to zero w obu zapisach.\n";
    } else {
        bits = division_column(value, working);
        std::reverse(bits.begin(), bits.end());
        working += "Reszty od dolu: " + bits + '\n';
    }
    if (bits.size() < binary_digits) {
        working += "Na 9 bitach (zera z przodu): " + std::string(binary_digits - bits.size(), '0') +
                   bits + '\n';
    } else if (bits.size() > binary_digits) {
        working +=
            "Na 9 bitach (starsze bity odpadaja): " + bits.substr(bits.size() - binary_digits) +
            '\n';
    } else {
        working += "Na 9 bitach: " + bits + '\n';
    }
    return working;
}

// "1*2^2 + 0*2^1 + 1*2^0 = 4 + 0 + 1 = 5" for "101"; "1*2^0 = 1" for "1".
std::string sum_of_powers(std::string_view digits)
{
    std::string powers;
    std::string values;
    std::int32_t sum = 0;
    for (std::size_t position = 0; position < digits.size(); ++position) {
        const std::size_t exponent = digits.size() - 1 - position;
        const std::int32_t weight = digits[position] == '1' ? std::int32_t{1} << exponent : 0;
        const char* const plus = position == 0 ? "" : " + ";
        powers += plus + std::string(1, digits[position]) + "*2^" + std::to_string(exponent);
        values += plus + int_to_text(weight);
        sum += weight;
    }
    if (digits.size() == 1) {
        return powers + " = " + int_to_text(sum) + '\n';
    }
    return powers + " = " + values + " = " + int_to_text(sum) + '\n';
}

// Read as binary_to_decimal reads it: only the leading run of 0 and 1 counts.
std::string binary_working(const NumberText& numeral)
{
    if (numeral.size() > longest_numeral) {
        return "Wiecej niz 10 znakow: wynik " + binary_to_decimal(numeral) + '\n';
    }
    const std::string_view digits = std::string_view(numeral).substr(
        0, std::min(numeral.find_first_not_of("01"), numeral.size()));
    if (digits.empty()) {
        return "Brak cyfr 0 i 1 na poczatku: wynik " + binary_to_decimal(numeral) + '\n';
    }
    std::string working;
    if (digits.size() < numeral.size()) {
        working += "Odczytane cyfry: " + std::string(digits) + '\n';
    }
    return working + sum_of_powers(digits);
}

}  // namespace

std::string conversion_working(MenuChoice choice, const NumberText& number)
{
    switch (choice) {
    case 1:
        return decimal_working(number);
    case 2:
        return binary_working(number);
    default:
        return {};
    }
}
