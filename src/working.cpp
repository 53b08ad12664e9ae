// SPDX-License-Identifier: MIT
#include "working.hpp"

#include "visible_text.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace {

// The widest line of the working: an 80-column window (the Windows console's
// default, a projected terminal) shows it without breaking it, with the
// cursor after it.
constexpr std::size_t widest_line = 79;

// "reason: conclusion" on one line where it fits; where the character it
// names is shown wide, broken after the colon, outside the quoted character.
std::string note(const std::string& reason, const std::string& conclusion)
{
    const std::string line = reason + ": " + conclusion;
    return columns_shown(line) <= widest_line ? line : reason + ":\n" + conclusion;
}

// What `width` bits hold: 0..2^width - 1 in the natural binary code (NKB),
// and -2^(width-1)..2^(width-1) - 1 in two's complement (U2), whose sign bit
// weighs -2^(width-1) (nine bits: 0..511, -256..255).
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
};

// An equation, "A = B = C", on one line where it fits; where it does not,
// broken before each of its " = ", each next line starting with "= ", as a
// pupil goes on with an equation in a notebook. `tail` ends the last side.
std::string equation(const std::vector<std::string>& sides, const std::string& tail = {})
{
    std::string line;
    for (const std::string& side : sides) {
        line += (line.empty() ? "" : " = ") + side;
    }
    line += tail;
    if (line.size() <= widest_line) {
        return line + '\n';
    }
    std::string lines;
    for (std::size_t index = 0; index < sides.size(); ++index) {
        lines += (index == 0 ? "" : "= ") + sides[index] + (index + 1 == sides.size() ? tail : "") +
                 '\n';
    }
    return lines;
}

// A sum of the terms of a positional numeral, "1*2^2 + 0*2^1 + 1*2^0" and
// its values "4 + 0 + 1", with its total. In two's complement the first
// digit weighs -2^(n-1).
struct Terms {
    std::string powers;
    std::string values;
    std::int64_t sum = 0;
};

Terms terms_of(std::string_view digits, bool twos_complement)
{
    Terms terms;
    for (std::size_t position = 0; position < digits.size(); ++position) {
        const std::size_t exponent = digits.size() - 1 - position;
        const bool sign_bit = twos_complement && position == 0;
        const std::int64_t weight = (sign_bit ? -1 : 1) * (std::int64_t{1} << exponent);
        const std::int64_t value = digits[position] == '1' ? weight : 0;
        const char* const plus = position == 0 ? "" : " + ";
        terms.powers +=
            plus + std::string(1, digits[position]) + '*' +
            (sign_bit ? "(-2^" + std::to_string(exponent) + ")" : "2^" + std::to_string(exponent));
        terms.values += plus + std::to_string(value);
        terms.sum += value;
    }
    return terms;
}

// What the bits of a working mean in the other code, where that is another
// number: bits that start with 1 read in U2 below 0, and in NKB above it.
std::string in_other_code(const std::string& bits, bool twos_complement)
{
    if (bits.empty() || bits.front() != '1') {
        return {};
    }
    const Terms read = terms_of(bits, !twos_complement);
    return (twos_complement ? "W NKB" : "W kodzie U2") + std::string(" ten sam zapis oznacza ") +
           std::to_string(read.sum) + ".\n";
}

// "Sprawdzenie: 000001101(2) = 0*2^8 + ... + 1*2^0 = 0 + ... + 1 = 13(10)":
// the bits read back, every term and its value written out. A value that
// does not fit says so, and what it became. Then what the same bits mean in
// the other code.
std::string check(const std::string& bits, bool twos_complement, std::int64_t value, Width width)
{
    const Terms terms = terms_of(bits, twos_complement);
    std::string tail;
    if (value > width.largest()) {
        tail = ", a nie " + std::to_string(value) + ": starsze bity zostaly odrzucone.";
    } else if (value < width.smallest_in_twos_complement()) {
        tail = ", a nie " + std::to_string(value) + ": liczba nie miesci sie w " + width.number() +
               " bitach.";
    }
    const std::string head =
        std::string(twos_complement ? "Sprawdzenie (U2): " : "Sprawdzenie: ") + bits + "(2)";
    return equation({head, terms.powers, terms.values, std::to_string(terms.sum) + "(10)"}, tail) +
           in_other_code(bits, twos_complement);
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
    if (read.value && is_decimal_numeral(number)) {
        return {*read.value, {}};
    }
    if (read.value) {
        return {*read.value, "Odczytana liczba: " + int_to_text(*read.value) +
                                 " (czytanie konczy sie na znaku '" +
                                 character_at(number, read.end) + "')"};
    }
    if (read.end > 0) {
        return {0, "Liczba spoza zakresu od " +
                       int_to_text(std::numeric_limits<std::int32_t>::min()) + " do " +
                       int_to_text(std::numeric_limits<std::int32_t>::max()) +
                       ": program przyjmuje 0"};
    }
    const std::size_t first = number.find_first_not_of(" \t\n\v\f\r");
    if (first == std::string::npos) {
        return {0, "Puste slowo: program przyjmuje 0"};
    }
    return {0, note("Slowo nie zaczyna sie od liczby (pierwszy znak: '" +
                        character_at(number, first) + "')",
                    "program przyjmuje 0")};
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
    working += "Reszty czytane od dolu: " + remainders + "(2)\n";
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

// "Na 9 bitach: ...", saying what was done to the digits to make it so.
std::string on_width(const std::string& digits, const std::string& bits, Width width,
                     bool zeros_said)
{
    std::string line = "Na " + width.number() + " bitach";
    if (digits.size() > width.bits) {
        line += " (odrzucamy starsze bity)";
    } else if (digits.size() < width.bits && zeros_said) {
        line += " (dopisujemy zera z przodu)";
    }
    return line + ": " + bits + '\n';
}

// "1000 nie miesci sie w tym zakresie: ...", after the line of the code.
std::string beyond_range(std::int64_t value, Width width)
{
    return std::to_string(value) + " nie miesci sie w tym zakresie: zostaje " + width.number() +
           " najmlodszych bitow.\n";
}

std::string non_negative_working(std::int64_t value, Width width)
{
    std::string working = "Naturalny kod binarny (NKB) na " + width.number() +
                          " bitach: zakres od 0 do " + std::to_string(width.largest()) + ".\n";
    if (value > width.largest()) {
        working += beyond_range(value, width);
    }
    std::string digits;
    if (value == 0) {
        working += "Zero to zero w obu zapisach.\n";
    } else {
        digits = division_column(value, working);
    }
    const std::string bits = low_bits(digits, width);
    working += on_width(digits, bits, width, true);
    return working + check(bits, false, value, width);
}

// Two's complement as it is taught: |x| in binary on `width` bits, every
// bit inverted, 1 added.
std::string negative_working(std::int64_t value, Width width)
{
    const std::int64_t magnitude = -value;
    std::string working = "Kod U2 na " + width.number() + " bitach: zakres od " +
                          std::to_string(width.smallest_in_twos_complement()) + " do " +
                          std::to_string(width.largest_in_twos_complement()) + ".\n";
    if (value < width.smallest_in_twos_complement()) {
        working += beyond_range(value, width);
    }
    working += "Zapisujemy " + std::to_string(magnitude) + ", odwracamy bity, dodajemy 1.\n";
    const std::string digits = division_column(magnitude, working);
    std::string bits = low_bits(digits, width);
    working += on_width(digits, bits, width, false);
    bits = inverted(bits);
    working += "Odwracamy bity: " + bits + '\n';
    // All the inverted bits are ones when |x| is a multiple of 2^width.
    const bool carried_out = add_one(bits);
    working +=
        (carried_out ? "Dodajemy 1 (odrzucamy przeniesienie poza " + width.number() + " bitow): "
                     : std::string("Dodajemy 1: ")) +
        bits + '\n';
    return working + check(bits, true, value, width);
}

std::string decimal_working(const NumberText& number, Width width)
{
    const TakenValue taken = taken_value(number);
    std::string working;
    if (!taken.note.empty()) {
        working += taken.note + '\n';
    }
    // 64 bits: the magnitude of -2147483648 does not fit 32.
    const std::int64_t value = taken.value;
    return working +
           (value < 0 ? negative_working(value, width) : non_negative_working(value, width));
}

// "101(2) = 1*2^2 + 0*2^1 + 1*2^0 = 4 + 0 + 1 = 5(10)"; "1(2) = 1*2^0 = 1(10)".
// A numeral of the width's digits that starts with 1 is also a number in U2.
std::string sum_of_powers(std::string_view digits, Width width)
{
    const Terms terms = terms_of(digits, false);
    std::vector<std::string> sides = {std::string(digits) + "(2)", terms.powers};
    if (digits.size() > 1) {
        sides.push_back(terms.values);
    }
    sides.push_back(std::to_string(terms.sum) + "(10)");
    const std::string bits(digits);
    return equation(sides) + (bits.size() == width.bits ? in_other_code(bits, false) : "");
}

// Read as binary_to_decimal reads it: only the leading run of 0 and 1 counts.
std::string binary_working(const NumberText& numeral, Width width)
{
    if (numeral.size() > longest_numeral) {
        return "Wiecej niz " + std::to_string(longest_numeral) +
               " znakow: program tego nie przelicza (wynik umowny " + binary_to_decimal(numeral) +
               ")\n";
    }
    if (numeral.empty()) {
        return "Puste slowo: program tego nie przelicza (wynik umowny " +
               binary_to_decimal(numeral) + ")\n";
    }
    const std::size_t end = std::min(numeral.find_first_not_of("01"), numeral.size());
    if (end == 0) {
        return note("Slowo nie zaczyna sie od cyfry 0 ani 1 (pierwszy znak: '" +
                        character_at(numeral, 0) + "')",
                    "wynik " + binary_to_decimal(numeral)) +
               '\n';
    }
    const std::string_view digits = std::string_view(numeral).substr(0, end);
    std::string working;
    if (end < numeral.size()) {
        working += "Odczytane cyfry: " + std::string(digits) + " (znak '" +
                   character_at(numeral, end) + "' nie jest cyfra dwojkowa)\n";
    }
    return working + sum_of_powers(digits, width);
}

}  // namespace

std::string conversion_working(Notation typed_in, const NumberText& number, std::size_t width)
{
    switch (typed_in) {
    case Notation::decimal:
        return decimal_working(number, Width{width});
    case Notation::binary:
        return binary_working(number, Width{width});
    }
    return {};
}

std::string twos_complement_check(const std::string& bits)
{
    return check(bits, true, terms_of(bits, true).sum, Width{bits.size()});
}
