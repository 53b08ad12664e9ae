// SPDX-License-Identifier: MIT
#include "working.hpp"

#include "visible_text.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

// Nine-bit two's complement holds -256..255; its sign bit weighs -2^8.
constexpr std::int64_t nine_bit_values = std::int64_t{1} << binary_digits;
constexpr std::int64_t smallest_in_nine_bits = -nine_bit_values / 2;
constexpr std::int64_t largest_in_nine_bits = nine_bit_values - 1;

// The character of `text` at `position`, whole: a UTF-8 sequence, or one byte
// where none starts (a control, a byte of a single-byte code page).
std::string character_at(std::string_view text, std::size_t position)
{
    const std::string_view rest = text.substr(position);
    return std::string(rest.substr(0, std::max<std::size_t>(1, utf8_sequence_length(rest))));
}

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
    return {*read.value, int_to_text(*read.value) + " (czytanie konczy sie na znaku '" +
                             character_at(number, read.end) + "')"};
}

std::string right_aligned(std::int64_t value, std::size_t width)
{
    std::string text = std::to_string(value);
    return std::string(width - std::min(width, text.size()), ' ') + text;
}

// The column of divisions by two of a value above 0: each row the number and
// its remainder, the next row the quotient, the last row the final 0 alone.
// Returns the remainders read from the bottom up: the value's binary digits.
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
    std::reverse(remainders.begin(), remainders.end());
    working += "Reszty od dolu: " + remainders + "(2)\n";
    return remainders;
}

// The last nine of `digits`, with zeros in front where there are fewer.
std::string nine_low_bits(const std::string& digits)
{
    if (digits.size() >= binary_digits) {
        return digits.substr(digits.size() - binary_digits);
    }
    return std::string(binary_digits - digits.size(), '0') + digits;
}

std::string inverted(std::string bits)
{
    for (char& bit : bits) {
        bit = bit == '0' ? '1' : '0';
    }
    return bits;
}

// Adds 1 as it is done on paper: the ones at the end become zeros and carry
// into the first zero. Returns whether the carry went past the first digit.
bool add_one(std::string& bits)
{
    for (auto bit = bits.rbegin(); bit != bits.rend(); ++bit) {
        if (*bit == '0') {
            *bit = '1';
            return false;
        }
        *bit = '0';
    }
    return true;
}

// "Sprawdzenie: 000001101(2) = 0*2^8 + ... + 1*2^0 = 13(10)": the nine bits
// read back, every term written out; in two's complement the first weighs
// -2^8. A value that does not fit says so, and what it became.
std::string check_line(const std::string& bits, bool twos_complement, std::int64_t value)
{
    std::string terms;
    std::int64_t sum = 0;
    for (std::size_t position = 0; position < bits.size(); ++position) {
        const std::size_t exponent = bits.size() - 1 - position;
        const bool sign_bit = twos_complement && position == 0;
        const std::int64_t weight = (sign_bit ? -1 : 1) * (std::int64_t{1} << exponent);
        terms +=
            std::string(position == 0 ? "" : " + ") + bits[position] + '*' +
            (sign_bit ? "(-2^" + std::to_string(exponent) + ")" : "2^" + std::to_string(exponent));
        sum += bits[position] == '1' ? weight : 0;
    }
    std::string line = std::string(twos_complement ? "Sprawdzenie (U2): " : "Sprawdzenie: ") +
                       bits + "(2) = " + terms + " = " + std::to_string(sum) + "(10)";
    if (value > largest_in_nine_bits) {
        line += ", a nie " + std::to_string(value) + ": starsze bity odpadly.";
    } else if (value < smallest_in_nine_bits) {
        line += ", a nie " + std::to_string(value) + ": liczba nie miesci sie w 9 bitach.";
    }
    return line + '\n';
}

std::string non_negative_working(std::int64_t value)
{
    std::string working;
    std::string digits;
    if (value == 0) {
        working += "Zero to zero w obu zapisach.\n";
    } else {
        digits = division_column(value, working);
    }
    const std::string bits = nine_low_bits(digits);
    if (digits.size() < binary_digits) {
        working += "Na 9 bitach (zera z przodu): " + bits + '\n';
    } else if (digits.size() > binary_digits) {
        working += "Na 9 bitach (starsze bity odpadaja): " + bits + '\n';
    } else {
        working += "Na 9 bitach: " + bits + '\n';
    }
    return working + check_line(bits, false, value);
}

// Two's complement as it is taught: |x| in binary on nine bits, every bit
// inverted, 1 added.
std::string negative_working(std::int64_t value)
{
    const std::int64_t magnitude = -value;
    std::string working;
    if (value >= smallest_in_nine_bits) {
        working += "Kod U2 na 9 bitach (zakres -256..255): zapisujemy " +
                   std::to_string(magnitude) + ", odwracamy bity, dodajemy 1.\n";
    } else {
        working += std::to_string(value) +
                   " nie miesci sie w kodzie U2 na 9 bitach (zakres -256..255): zostaje 9 "
                   "najmlodszych bitow.\n";
    }
    const std::string digits = division_column(magnitude, working);
    std::string bits = nine_low_bits(digits);
    working += std::string(digits.size() > binary_digits ? "Na 9 bitach (starsze bity odpadaja): "
                                                         : "Na 9 bitach: ") +
               bits + '\n';
    bits = inverted(bits);
    working += "Odwracamy bity: " + bits + '\n';
    // All nine inverted bits are ones when |x| is a multiple of 512.
    const bool carried_out = add_one(bits);
    working += std::string(carried_out ? "Dodajemy 1 (przeniesienie poza 9 bitow odpada): "
                                       : "Dodajemy 1: ") +
               bits + '\n';
    return working + check_line(bits, true, value);
}

std::string decimal_working(const NumberText& number)
{
    const TakenValue taken = taken_value(number);
    std::string working;
    if (!taken.note.empty()) {
        working += "Odczytana liczba: " + taken.note + '\n';
    }
    // 64 bits: the magnitude of -2147483648 does not fit 32.
    const std::int64_t value = taken.value;
    return working + (value < 0 ? negative_working(value) : non_negative_working(value));
}

// "101(2) = 1*2^2 + 0*2^1 + 1*2^0 = 4 + 0 + 1 = 5(10)"; "1(2) = 1*2^0 = 1(10)".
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
    const std::string start = std::string(digits) + "(2) = " + powers + " = ";
    if (digits.size() == 1) {
        return start + int_to_text(sum) + "(10)\n";
    }
    return start + values + " = " + int_to_text(sum) + "(10)\n";
}

// Read as binary_to_decimal reads it: only the leading run of 0 and 1 counts.
std::string binary_working(const NumberText& numeral)
{
    if (numeral.size() > longest_numeral) {
        return "Wiecej niz 10 znakow: wynik " + binary_to_decimal(numeral) + '\n';
    }
    if (numeral.empty()) {
        return "Puste slowo: wynik " + binary_to_decimal(numeral) + '\n';
    }
    const std::size_t end = std::min(numeral.find_first_not_of("01"), numeral.size());
    if (end == 0) {
        return "Brak cyfr 0 i 1 na poczatku (znak '" + character_at(numeral, 0) + "'): wynik " +
               binary_to_decimal(numeral) + '\n';
    }
    const std::string_view digits = std::string_view(numeral).substr(0, end);
    std::string working;
    if (end < numeral.size()) {
        working += "Odczytane cyfry: " + std::string(digits) + " (znak '" +
                   character_at(numeral, end) + "' nie jest cyfra dwojkowa)\n";
    }
    return working + sum_of_powers(digits);
}

}  // namespace

std::string conversion_working(Notation typed_in, const NumberText& number)
{
    switch (typed_in) {
    case Notation::decimal:
        return decimal_working(number);
    case Notation::binary:
        return binary_working(number);
    }
    return {};
}
