// SPDX-License-Identifier: MIT
#include "working.hpp"

#include "bits.hpp"
#include "texts.hpp"
#include "visible_text.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace {

// A text whose {break} is a blank where the line fits; where the character
// it names is shown wide, a line break, outside the quoted character.
std::string broken_where_wide(Text text, const std::string& character, const std::string& result)
{
    const std::string line =
        say(text, {{"character", character}, {"result", result}, {"break", " "}});
    return columns_shown(line) <= widest_line
               ? line
               : say(text, {{"character", character}, {"result", result}, {"break", "\n"}});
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
    // The width, as a text's {width} takes it.
    Placeholder said() const
    {
        return {"width", std::to_string(bits)};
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

Terms terms_of(std::string_view digits, Code code)
{
    Terms terms;
    for (std::size_t position = 0; position < digits.size(); ++position) {
        const std::size_t exponent = digits.size() - 1 - position;
        const bool sign_bit = code == Code::twos_complement && position == 0;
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
std::string in_other_code(const std::string& bits, Code code, Codes codes)
{
    const Code other = other_code(code);
    if (bits.empty() || bits.front() != '1' ||
        (other == Code::twos_complement && codes == Codes::natural_only)) {
        return {};
    }
    const Placeholder value{"value", std::to_string(value_in(bits, other))};
    switch (other) {
    case Code::natural:
        return say(Text::in_natural_code, {value}) + '\n';
    case Code::twos_complement:
        return say(Text::in_twos_complement, {value}) + '\n';
    }
    return {};
}

// "Sprawdzenie: 000001101(2) = 0*2^8 + ... + 1*2^0 = 0 + ... + 1 = 13(10)":
// the bits read back, every term and its value written out. A value that
// does not fit says so, and what it became. Then what the same bits mean in
// the other code.
std::string read_back(const std::string& bits, Code code, std::int64_t value, Width width,
                      Codes codes)
{
    const Terms terms = terms_of(bits, code);
    const Placeholder was{"value", std::to_string(value)};
    std::string tail;
    if (value > width.largest()) {
        tail = say(Text::check_bits_dropped, {was});
    } else if (value < width.smallest_in_twos_complement()) {
        tail = say(Text::check_does_not_fit, {was, width.said()});
    }
    const Placeholder read{"bits", bits};
    std::string head;
    switch (code) {
    case Code::natural:
        head = say(Text::check_natural, {read});
        break;
    case Code::twos_complement:
        head = say(Text::check_twos_complement, {read});
        break;
    }
    return equation({head, terms.powers, terms.values, std::to_string(terms.sum) + "(10)"}, tail) +
           in_other_code(bits, code, codes);
}

// The value the dialogue takes from a word, and why, when it is not the word
// itself.
struct TakenValue {
    std::int32_t value = 0;
    std::string note;  // empty when the word is a whole numeral
};

// Read as decimal_to_binary reads it.
TakenValue taken_value(const NumberText& number, Encoding encoding)
{
    const LeadingInt read = read_leading_int(number);
    if (read.value && is_decimal_numeral(number)) {
        return {*read.value, {}};
    }
    if (read.value) {
        return {*read.value,
                say(Text::taken_part, {{"value", int_to_text(*read.value)},
                                       {"character", character_at(number, read.end, encoding)}})};
    }
    if (read.end > 0) {
        return {0, say(Text::taken_out_of_range,
                       {{"smallest", int_to_text(std::numeric_limits<std::int32_t>::min())},
                        {"largest", int_to_text(std::numeric_limits<std::int32_t>::max())}})};
    }
    const std::size_t first = number.find_first_not_of(blank_characters);
    if (first == std::string::npos) {
        return {0, say(Text::taken_empty)};
    }
    return {0, broken_where_wide(Text::taken_no_number, character_at(number, first, encoding), {})};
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
        working += right_aligned(std::to_string(value), width) + " | " + remainder + '\n';
        remainders += remainder;
    }
    working += right_aligned("0", width) + '\n';
    std::reverse(remainders.begin(), remainders.end());
    working += say(Text::remainders, {{"bits", remainders}}) + '\n';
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

// Whether the line of the bits says that zeros were put in front of the
// digits: in NKB it does, while in U2 the inverting comes next.
enum class ZerosSaid { yes, no };

// "Na 9 bitach: ...", saying what was done to the digits to make it so.
std::string on_width(const std::string& digits, const std::string& bits, Width width,
                     ZerosSaid zeros)
{
    Text line = Text::on_width;
    if (digits.size() > width.bits) {
        line = Text::on_width_bits_dropped;
    } else if (digits.size() < width.bits && zeros == ZerosSaid::yes) {
        line = Text::on_width_zeros_added;
    }
    return say(line, {width.said(), {"bits", bits}}) + '\n';
}

// "1000 nie miesci sie w tym zakresie: ...", after the line of the code.
std::string beyond_range(std::int64_t value, Width width)
{
    return say(Text::beyond_range, {{"value", std::to_string(value)}, width.said()}) + '\n';
}

std::string non_negative_working(std::int64_t value, Width width, Codes codes)
{
    std::string working = say(Text::natural_code_range,
                              {width.said(), {"largest", std::to_string(width.largest())}}) +
                          '\n';
    if (value > width.largest()) {
        working += beyond_range(value, width);
    }
    std::string digits;
    if (value == 0) {
        working += say(Text::zero_in_both) + '\n';
    } else {
        digits = division_column(value, working);
    }
    const std::string bits = low_bits(digits, width);
    working += on_width(digits, bits, width, ZerosSaid::yes);
    return working + read_back(bits, Code::natural, value, width, codes);
}

// Two's complement as it is taught: |x| in binary on `width` bits, every
// bit inverted, 1 added.
std::string negative_working(std::int64_t value, Width width)
{
    const std::int64_t magnitude = -value;
    std::string working = say(Text::twos_complement_range,
                              {width.said(),
                               {"smallest", std::to_string(width.smallest_in_twos_complement())},
                               {"largest", std::to_string(width.largest_in_twos_complement())}}) +
                          '\n';
    if (value < width.smallest_in_twos_complement()) {
        working += beyond_range(value, width);
    }
    working += say(Text::twos_complement_plan, {{"magnitude", std::to_string(magnitude)}}) + '\n';
    const std::string digits = division_column(magnitude, working);
    std::string bits = low_bits(digits, width);
    working += on_width(digits, bits, width, ZerosSaid::no);
    bits = inverted(bits);
    working += say(Text::bits_inverted, {{"bits", bits}}) + '\n';
    // All the inverted bits are ones when |x| is a multiple of 2^width.
    const bool carried_out = add_one(bits);
    working += say(carried_out ? Text::one_added_carry_dropped : Text::one_added,
                   {width.said(), {"bits", bits}}) +
               '\n';
    return working + read_back(bits, Code::twos_complement, value, width, Codes::both);
}

std::string decimal_working(const NumberText& number, Width width, Codes codes, Encoding encoding)
{
    const TakenValue taken = taken_value(number, encoding);
    std::string working;
    if (!taken.note.empty()) {
        working += taken.note + '\n';
    }
    // 64 bits: the magnitude of -2147483648 does not fit 32.
    const std::int64_t value = taken.value;
    return working +
           (value < 0 ? negative_working(value, width) : non_negative_working(value, width, codes));
}

// "101(2) = 1*2^2 + 0*2^1 + 1*2^0 = 4 + 0 + 1 = 5(10)"; "1(2) = 1*2^0 = 1(10)".
// A numeral of the width's digits that starts with 1 is also a number in U2.
std::string sum_of_powers(std::string_view digits, Width width, Codes codes)
{
    const Terms terms = terms_of(digits, Code::natural);
    std::vector<std::string> sides = {std::string(digits) + "(2)", terms.powers};
    if (digits.size() > 1) {
        sides.push_back(terms.values);
    }
    sides.push_back(std::to_string(terms.sum) + "(10)");
    const std::string bits(digits);
    return equation(sides) +
           (bits.size() == width.bits ? in_other_code(bits, Code::natural, codes) : "");
}

// Read as binary_to_decimal reads it: only the leading run of 0 and 1 counts.
std::string binary_working(const NumberText& numeral, Width width, Codes codes, Encoding encoding)
{
    const Placeholder result{"result", binary_to_decimal(numeral)};
    if (numeral.size() > longest_numeral) {
        return say(Text::numeral_too_long, {{"longest", std::to_string(longest_numeral)}, result}) +
               '\n';
    }
    if (numeral.empty()) {
        return say(Text::numeral_empty, {result}) + '\n';
    }
    const std::size_t end = std::min(numeral.find_first_not_of("01"), numeral.size());
    if (end == 0) {
        return broken_where_wide(Text::numeral_no_digit, character_at(numeral, 0, encoding),
                                 result.value) +
               '\n';
    }
    const std::string_view digits = std::string_view(numeral).substr(0, end);
    std::string working;
    if (end < numeral.size()) {
        working += say(Text::numeral_part, {{"digits", std::string(digits)},
                                            {"character", character_at(numeral, end, encoding)}}) +
                   '\n';
    }
    return working + sum_of_powers(digits, width, codes);
}

}  // namespace

std::string conversion_working(Notation typed_in, const NumberText& number, std::size_t width,
                               Codes codes, Encoding encoding)
{
    switch (typed_in) {
    case Notation::decimal:
        return decimal_working(number, Width{width}, codes, encoding);
    case Notation::binary:
        return binary_working(number, Width{width}, codes, encoding);
    }
    return {};
}

std::string twos_complement_check(const std::string& bits)
{
    return read_back(bits, Code::twos_complement, value_in(bits, Code::twos_complement),
                     Width{bits.size()}, Codes::both);
}
