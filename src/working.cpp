// SPDX-License-Identifier: MIT
#include "working.hpp"

#include "visible_text.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

// What `width` bits hold: 0..2^width - 1 as a plain number, and
// -2^(width-1)..2^(width-1) - 1 in two's complement, whose sign bit weighs
// -2^(width-1) (nine bits: 0..511, -256..255).
struct Width {
    std::size_t bits;

    std::int64_t values() const
    {
        return std::int64_t{1} << bits;
    }
    std::int64_t largest() const
    {
        return values() - 1;
    }
    std::int64_t smallest_in_twos_complement() const
    {
        return -values() / 2;
    }
    std::int64_t largest_in_twos_complement() const
    {
        return values() / 2 - 1;
    }
    // "9 bitach", "9 bitow": the width in a text.
    std::string number() const
    {
        return std::to_string(bits);
    }
    std::string range_in_twos_complement() const
    {
        return "zakres " + std::to_string(smallest_in_twos_complement()) + ".." +
               std::to_string(largest_in_twos_complement());
    }
};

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

// The last `width` of `digits`, with zeros in front where there are fewer.
std::string low_bits(const std::string& digits, Width width)
{
    if (digits.size() >= width.bits) {
        return digits.substr(digits.size() - width.bits);
    }
    return std::string(width.bits - digits.size(), '0') + digits;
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

// "Sprawdzenie: 000001101(2) = 0*2^8 + ... + 1*2^0 = 13(10)": the bits read
// back, every term written out; in two's complement the first weighs
// -2^(width-1). A value that does not fit says so, and what it became.
std::string check_line(const std::string& bits, bool twos_complement, std::int64_t value,
                       Width width)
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
    if (value > width.largest()) {
        line += ", a nie " + std::to_string(value) + ": starsze bity odpadly.";
    } else if (value < width.smallest_in_twos_complement()) {
        line += ", a nie " + std::to_string(value) + ": liczba nie miesci sie w " + width.number() +
                " bitach.";
    }
    return line + '\n';
}

std::string non_negative_working(std::int64_t value, Width width)
{
    std::string working;
    std::string digits;
    if (value == 0) {
        working += "Zero to zero w obu zapisach.\n";
    } else {
        digits = division_column(value, working);
    }
    const std::string bits = low_bits(digits, width);
    const std::string on_width = "Na " + width.number() + " bitach";
    if (digits.size() < width.bits) {
        working += on_width + " (zera z przodu): " + bits + '\n';
    } else if (digits.size() > width.bits) {
        working += on_width + " (starsze bity odpadaja): " + bits + '\n';
    } else {
        working += on_width + ": " + bits + '\n';
    }
    return working + check_line(bits, false, value, width);
}

// Two's complement as it is taught: |x| in binary on `width` bits, every
// bit inverted, 1 added.
std::string negative_working(std::int64_t value, Width width)
{
    const std::int64_t magnitude = -value;
    const std::string in_code =
        "kodzie U2 na " + width.number() + " bitach (" + width.range_in_twos_complement() + ")";
    std::string working;
    if (value >= width.smallest_in_twos_complement()) {
        working += "Kod U2 na " + width.number() + " bitach (" + width.range_in_twos_complement() +
                   "): zapisujemy " + std::to_string(magnitude) + ", odwracamy bity, dodajemy 1.\n";
    } else {
        working += std::to_string(value) + " nie miesci sie w " + in_code + ": zostaje " +
                   width.number() + " najmlodszych bitow.\n";
    }
    const std::string digits = division_column(magnitude, working);
    std::string bits = low_bits(digits, width);
    const std::string on_width = "Na " + width.number() + " bitach";
    working +=
        on_width + (digits.size() > width.bits ? " (starsze bity odpadaja): " : ": ") + bits + '\n';
    bits = inverted(bits);
    working += "Odwracamy bity: " + bits + '\n';
    // All the inverted bits are ones when |x| is a multiple of 2^width.
    const bool carried_out = add_one(bits);
    working +=
        (carried_out ? "Dodajemy 1 (przeniesienie poza " + width.number() + " bitow odpada): "
                     : std::string("Dodajemy 1: ")) +
        bits + '\n';
    return working + check_line(bits, true, value, width);
}

std::string decimal_working(const NumberText& number, Width width)
{
    const TakenValue taken = taken_value(number);
    std::string working;
    if (!taken.note.empty()) {
        working += "Odczytana liczba: " + taken.note + '\n';
    }
    // 64 bits: the magnitude of -2147483648 does not fit 32.
    const std::int64_t value = taken.value;
    return working +
           (value < 0 ? negative_working(value, width) : non_negative_working(value, width));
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

std::string conversion_working(Notation typed_in, const NumberText& number, std::size_t width)
{
    switch (typed_in) {
    case Notation::decimal:
        return decimal_working(number, Width{width});
    case Notation::binary:
        return binary_working(number);
    }
    return {};
}
