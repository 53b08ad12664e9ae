// SPDX-License-Identifier: MIT
// The working shown step by step: the whole text for the values a lesson
// would take, and, for any value, that its arithmetic holds and that it ends
// at the result of the conversion.

#include "case_name.hpp"
#include "conversion.hpp"
#include "fixture.hpp"
#include "lines.hpp"
#include "visible_text.hpp"
#include "working.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A word and its whole working, which is the fixture of the case's name
// (tests/fixtures/working/): the reader of a change sees it as a diff.
struct Working : NamedCase {
    Notation typed_in;
    std::string number;
};

// The fixture keeps no state; it only ties the rows to the test body, and all four tables
// instantiate it. The plain TESTs further down use the same suite name without deriving from it.
// GoogleTest builds its class names from suite and test name together, so their names must differ
// from the one used with TEST_P.
class ConversionWorking : public testing::TestWithParam<Working> {};

TEST_P(ConversionWorking, IsTheWholeWorking)
{
    const std::string folder = GetParam().typed_in == Notation::decimal ? "decimal/" : "binary/";
    expect_fixture("working/" + folder + GetParam().name + ".txt",
                   conversion_working(GetParam().typed_in, GetParam().number));
}

// One letter of two bytes, used to see that a note quotes the whole letter and not just its first
// byte. As a std::string it can be joined to the literals around it with +, which two plain
// literals could not.
const std::string l_with_stroke = "\xc5\x82";  // U+0142

// clang-format off
INSTANTIATE_TEST_SUITE_P(Decimal, ConversionWorking, testing::Values(
    Working{"thirteen", Notation::decimal, "13"},
    Working{"zero", Notation::decimal, "0"},
    Working{"largest_with_a_zero_first", Notation::decimal, "255"},
    Working{"smallest_with_nine_digits", Notation::decimal, "256"},
    // Nine bits that start with 1 are another number in U2.
    Working{"read_otherwise_in_u2", Notation::decimal, "300"},
    Working{"largest_in_nine_bits", Notation::decimal, "511"},
    // Too large: the higher bits are dropped, and the check says so.
    Working{"first_beyond_nine_bits", Notation::decimal, "512"},
    Working{"thousand", Notation::decimal, "1000"},
    Working{"whole_numeral_with_sign_and_zeros", Notation::decimal, "+007"},
    Working{"int_max", Notation::decimal, "2147483647"},
    // Negative: |x| in binary, inverted, 1 added; the sign bit weighs -2^8.
    Working{"minus_one", Notation::decimal, "-1"},
    Working{"minus_five", Notation::decimal, "-5"},
    Working{"minus_212", Notation::decimal, "-212"},
    Working{"minus_255", Notation::decimal, "-255"},
    Working{"smallest_in_u2", Notation::decimal, "-256"},
    // Below -256: nine bits are kept, and the check says what they are.
    Working{"first_below_u2", Notation::decimal, "-257"},
    // The carry of adding 1 goes past the nine bits.
    Working{"minus_512_carries_out", Notation::decimal, "-512"},
    Working{"minus_thousand", Notation::decimal, "-1000"},
    // The magnitude does not fit 32 bits.
    Working{"int_min", Notation::decimal, "-2147483648"}),
    CaseName());

// The dialogue reads a word forgivingly: what it took, and where it stopped,
// comes first.
INSTANTIATE_TEST_SUITE_P(DecimalWords, ConversionWorking, testing::Values(
    Working{"number_then_letters", Notation::decimal, "12abc"},
    Working{"decimal_comma", Notation::decimal, "1,5"},
    Working{"no_number", Notation::decimal, "abc"},
    // Shown as <U+202E>, the character makes the note 80 columns wide.
    Working{"directional_control_is_no_number", Notation::decimal, "\xe2\x80\xae\x35"},
    Working{"two_signs_are_no_number", Notation::decimal, "+-5"},
    Working{"beyond_32_bits", Notation::decimal, "99999999999"},
    Working{"empty", Notation::decimal, ""},
    Working{"negative_then_letters", Notation::decimal, "-1x"},
    // C4 C0 is no sequence: the reading stops at the C4 alone.
    Working{"stops_at_a_byte_that_starts_no_letter", Notation::decimal, "7\xc4\xc0"},
    Working{"stops_at_a_whole_letter", Notation::decimal, "7" + l_with_stroke}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(Binary, ConversionWorking, testing::Values(
    Working{"zero", Notation::binary, "0"},
    Working{"one", Notation::binary, "1"},
    Working{"five", Notation::binary, "101"},
    Working{"leading_zero_counts", Notation::binary, "0101"},
    // Nine digits that start with 1 are also a number in U2.
    Working{"nine_ones", Notation::binary, "111111111"},
    Working{"three_hundred", Notation::binary, "100101100"},
    Working{"ten_ones", Notation::binary, "1111111111"}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(BinaryWords, ConversionWorking, testing::Values(
    Working{"digits_then_a_decimal_digit", Notation::binary, "12"},
    Working{"decimal_digit_first", Notation::binary, "2"},
    Working{"letter_first", Notation::binary, "x1"},
    Working{"zero_one_then_a_letter", Notation::binary, "01x"},
    // Shown as the word is shown: the caller makes it visible.
    Working{"digits_then_a_control_character", Notation::binary, "1\x01"},
    Working{"digits_then_a_whole_letter", Notation::binary, "1" + l_with_stroke},
    Working{"empty", Notation::binary, ""},
    Working{"eleven_ones", Notation::binary, "11111111111"},
    Working{"more_than_ten_characters_of_any_kind", Notation::binary, "1010101010x"}),
    CaseName());

// clang-format on

// The line that starts with `start`, from its end on; empty when none does.
std::string after(const std::vector<std::string>& lines, const std::string& start)
{
    // The first line that matches wins. The comparison is case-sensitive and tied to the line's
    // start, which keeps the headings out: "Zapisujemy 5, odwracamy bity, dodajemy 1." is not
    // taken for the later line that starts with "Dodajemy 1".
    for (const std::string& line : lines) {
        // With 0 as the last position allowed, rfind can match only at the front of the line, so
        // this is a test for a prefix and does not search the rest.
        if (line.rfind(start, 0) == 0) {
            return line.substr(start.size());
        }
    }
    // A line that is nothing but `start` gives the same empty string as no line at all; callers
    // compare the text or check its length, and so fail in both cases.
    return {};
}

// The equation that starts with `start`, on one line whichever way the
// working broke it: its next lines start with "= ". Empty when none does.
std::string equation_from(const std::vector<std::string>& lines, const std::string& start)
{
    // Doubles as the state of the loop: while it is empty the first line is still being looked
    // for, and once it holds text the continuation lines are being gathered.
    std::string equation;
    for (const std::string& line : lines) {
        if (equation.empty() && line.rfind(start, 0) == 0) {
            equation = line;
        } else if (!equation.empty() && line.rfind("= ", 0) == 0) {
            // The space put back here turns the break before "=" into the " = " of the one-line
            // form, so one parser serves both layouts. For 13 this joins "Sprawdzenie:
            // 000001101(2)", the line of powers, the line of values and "= 13(10)".
            equation += " " + line;
        } else if (!equation.empty()) {
            // The first line that does not continue the equation ends it, which keeps the closing
            // sentence about the other code out of the result.
            break;
        }
    }
    return equation;
}

// `value`'s binary digits with no zeros in front, worked out apart from the
// program: "1101" for 13.
std::string binary_digits_of(std::uint64_t value)
{
    // Stays empty for 0, since the loop then never runs. nine_of turns that into nine zeros, but a
    // caller that expects the text "0" has to treat zero apart.
    std::string digits;
    for (; value > 0; value >>= 1) {
        // The lowest bit comes out first, so each digit goes in front of those already there: 13
        // gives "1", "01", "101", "1101".
        digits.insert(digits.begin(), static_cast<char>('0' + (value & 1U)));
    }
    return digits;
}

// The last nine binary digits, which is the value modulo 512 written on nine places. It covers
// padding and cutting alike: "1101" becomes "000001101", and the ten digits of 512, "1000000000",
// become "000000000".
std::string nine_of(const std::string& digits)
{
    // Nine zeros in front make the string at least nine long whatever comes in, the empty string
    // included, so the subtraction on the next line cannot wrap around.
    const std::string padded = std::string(9, '0') + digits;
    return padded.substr(padded.size() - 9);
}

// Checks "Sprawdzenie: BITS(2|U2) = d*2^8 + ... + d*2^0 = v + ... + v =
// SUM(10)[, ...]": nine terms, each of its bit and weight; nine values, each
// its term worked out, that add up to SUM; SUM is the value where it fits
// nine bits, and the equation says why where it does not.
void expect_true_check(const std::string& equation, std::int64_t value, const std::string& bits)
{
    const bool twos_complement = value < 0;
    const std::string start = "Sprawdzenie: " + bits + (twos_complement ? "(U2) = " : "(2) = ");
    ASSERT_EQ(equation.rfind(start, 0), 0U) << equation;
    std::istringstream sides(equation.substr(start.size()));
    std::vector<std::int64_t> weights;
    for (std::size_t position = 0; position < 9; ++position) {
        std::string term;
        std::string plus_or_equals;
        sides >> term >> plus_or_equals;
        EXPECT_EQ(plus_or_equals, position < 8 ? "+" : "=") << equation;
        const std::size_t exponent = 8 - position;
        const bool sign_bit = twos_complement && position == 0;
        const std::string weight = sign_bit ? "(-2^8)" : "2^" + std::to_string(exponent);
        EXPECT_EQ(term, std::string(1, bits[position]) + "*" + weight) << equation;
        weights.push_back(
            bits[position] == '1' ? (sign_bit ? -1 : 1) * (std::int64_t{1} << exponent) : 0);
    }
    std::int64_t sum = 0;
    for (std::size_t position = 0; position < 9; ++position) {
        std::int64_t shown = 0;
        std::string plus_or_equals;
        sides >> shown >> plus_or_equals;
        EXPECT_EQ(shown, weights[position]) << equation;
        EXPECT_EQ(plus_or_equals, position < 8 ? "+" : "=") << equation;
        sum += shown;
    }
    std::string rest;
    std::getline(sides, rest);
    const bool fits = twos_complement ? value >= -256 : value <= 511;
    if (fits) {
        EXPECT_EQ(sum, value) << equation;
        EXPECT_EQ(rest, " " + std::to_string(value) + "(10)") << equation;
    } else {
        const std::string why = twos_complement ? "liczba nie miesci sie w 9 bitach."
                                                : "starsze bity zostaly odrzucone.";
        EXPECT_EQ(rest,
                  " " + std::to_string(sum) + "(10), a nie " + std::to_string(value) + ": " + why)
            << equation;
    }
}

// The last line: what the nine bits mean in the other code, where they
// start with 1; else the check ends the working.
void expect_other_code_said(const std::vector<std::string>& lines, const std::string& bits,
                            bool twos_complement)
{
    // A leading 0 means the same number in both codes, so there is nothing to add and the last
    // line must still belong to the equation. `bits` may not be empty, as its first character is
    // read.
    if (bits.front() != '1') {
        EXPECT_EQ(lines.back().rfind("= ", 0), 0U) << lines.back();
        return;
    }
    // Reads the bits as plain binary whichever code the working used. From a leading 1 the two
    // readings lie 512 apart: 100101100 is 300 here and -212 in U2, and 111111011, the code of -5,
    // is 507.
    const std::int64_t unsigned_value = static_cast<std::int64_t>(std::stoul(bits, nullptr, 2));
    EXPECT_EQ(lines.back(), twos_complement ? "W NKB ten sam zapis oznacza " +
                                                  std::to_string(unsigned_value) + "."
                                            : "W kodzie U2 ten sam zapis oznacza " +
                                                  std::to_string(unsigned_value - 512) + ".");
}

// Counts bytes, which equals columns only while the lines are plain ASCII. That holds for the
// numbers and numerals its callers pass; words with other characters are measured with
// columns_shown instead. The limit is one column short of the screen's 80.
void expect_fits_the_screen(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 79U) << line;
    }
}

// Whatever the value, the working's steps are arithmetic that holds: the
// remainders are the binary digits of the value (of its magnitude when it is
// negative), the bits inverted and 1 added give the result line, and the
// check reads it back, term by term and value by value. Every line fits an
// 80-column screen.
void expect_sound_decimal_working(std::int32_t value)
{
    // The value goes in as its plain decimal text, so no note about the reading comes first and
    // nothing is left over after the number.
    const std::string number = std::to_string(value);
    // Adds the number to each failure message from here on, those of the helper functions
    // included; without it a failure in a loop over thousands of values would not say which one
    // broke.
    SCOPED_TRACE(number);
    const std::vector<std::string> lines = lines_of(conversion_working(Notation::decimal, number));
    // Must stop here on an empty working, because a later check looks at the last line.
    ASSERT_FALSE(lines.empty());
    expect_fits_the_screen(lines);
    // The conversion itself, called apart from the working. Comparing the steps with it ties the
    // explanation to the answer the program gives.
    const std::string result = decimal_to_binary(number);
    // Negating the value as a 32-bit int would overflow for the smallest one. Widened to 64 bits
    // first, then subtracted from 0 in unsigned arithmetic, -2147483648 gives 2147483648 and -5
    // gives 5.
    const std::uint64_t magnitude =
        value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(std::int64_t{value})
                  : static_cast<std::uint64_t>(value);
    // Zero has no divisions and so no line of remainders; its working says in words that zero is
    // zero in both notations.
    if (magnitude > 0) {
        EXPECT_EQ(after(lines, "Reszty czytane od dolu: "), binary_digits_of(magnitude) + "(2)");
    }
    // "Na 9 bitach: ...", or with what happened to the digits in between.
    const std::string nine_line = after(lines, "Na 9 bitach");
    // Guards the subtraction below: with fewer than nine characters left it would wrap around and
    // substr would throw.
    ASSERT_GE(nine_line.size(), 9U);
    // Whatever note stands between the words and the colon, the line ends with the nine digits, so
    // they are taken from its end.
    const std::string nine = nine_line.substr(nine_line.size() - 9);
    // For a negative value these are still the digits of the magnitude, not the result: -5 has
    // 000000101 here, and the inversion below starts from it.
    EXPECT_EQ(nine, nine_of(binary_digits_of(magnitude)));
    // Follows the three steps for a negative number. For -5: 000000101 inverted is 111111010, and
    // 1 added gives 111111011, which must be the conversion's result.
    if (value < 0) {
        const std::string inverted = after(lines, "Odwracamy bity: ");
        // The loop below indexes all nine places, and the number parsed after it needs digits to
        // read, so a missing or short line ends the check here.
        ASSERT_EQ(inverted.size(), 9U);
        // Compares place by place, so a failure names the bit that was not inverted.
        for (std::size_t bit = 0; bit < 9; ++bit) {
            EXPECT_NE(inverted[bit], nine[bit]) << bit;
        }
        // At most 512, reached when all nine inverted bits are 1, that is, when the lowest nine
        // bits of the magnitude are 0, as with -512 and -1024.
        const std::uint64_t plus_one = std::stoull(inverted, nullptr, 2) + 1;
        const std::string added = after(lines, "Dodajemy 1");
        // Comparing with everything after "Dodajemy 1" means the note about the dropped carry must
        // be there when the sum is 512 and must be absent otherwise.
        const std::string carry =
            plus_one == 512 ? " (odrzucamy przeniesienie poza 9 bitow): " : ": ";
        // The remainder drops the carry: 512 % 512 is 0, whose digits are an empty string, and
        // nine_of makes nine zeros of that.
        EXPECT_EQ(added, carry + nine_of(binary_digits_of(plus_one % 512)));
        EXPECT_EQ(added.substr(added.size() - 9), result);
    } else {
        // A value of 0 or more needs no further step, so the nine digits kept are already the
        // result.
        EXPECT_EQ(nine, result);
    }
    // The shared beginning "Sprawdzenie" finds the line of either code; the helper then insists on
    // the label that suits the sign.
    expect_true_check(equation_from(lines, "Sprawdzenie"), value, result);
    expect_other_code_said(lines, result, value < 0);
}

// The range takes in both sides of each limit of the nine bits: 255 and 256, where the leading
// digit turns to 1, 511 and 512, and -256 and -257. It also reaches past 1024 both ways, so the
// carry falls out at -512 and again at -1024.
TEST(ConversionWorking, DecimalArithmeticHoldsFromMinus1100To1100)
{
    for (std::int32_t value = -1100; value <= 1100; ++value) {
        expect_sound_decimal_working(value);
    }
}

TEST(ConversionWorking, DecimalArithmeticHoldsAtTheExtremesAndForRandomValues)
{
    using limits = std::numeric_limits<std::int32_t>;
    // The smallest value has a magnitude no 32-bit int can hold. Adding 512 to it keeps the lowest
    // nine bits at 0, so the carry is dropped there as well, while adding 1 leaves a magnitude
    // with nine ones at its end, whose inversion is all zeros.
    for (const std::int32_t value : {limits::min(), limits::min() + 1, limits::min() + 512,
                                     limits::max() - 1, limits::max()}) {
        expect_sound_decimal_working(value);
    }
    // A fixed seed makes each run with the same standard library try the same values, so a failure
    // can be repeated. The distribution's results may differ between libraries.
    std::mt19937 random(20261224);
    // Both ends belong to the range, so the extremes themselves can be drawn too.
    std::uniform_int_distribution<std::int32_t> any_int(limits::min(), limits::max());
    for (int round = 0; round < 300; ++round) {
        expect_sound_decimal_working(any_int(random));
    }
}

TEST(ConversionWorking, BinaryEndsAtTheResultForRandomNumerals)
{
    std::mt19937 random(20261223);
    // Up to twelve characters, so some numerals pass the limit of ten and get the agreed result,
    // while the shorter ones are read.
    std::uniform_int_distribution<int> length(1, 12);
    // An index into "01x": about one character in three is an x, which gives words that stop early
    // and words that start with no digit.
    std::uniform_int_distribution<int> character(0, 2);
    for (int round = 0; round < 400; ++round) {
        std::string numeral;
        for (int digit = length(random); digit > 0; --digit) {
            numeral += "01x"[character(random)];
        }
        std::vector<std::string> lines = lines_of(conversion_working(Notation::binary, numeral));
        // Must stop on an empty working, since the last line is read and may be removed below.
        ASSERT_FALSE(lines.empty()) << numeral;
        expect_fits_the_screen(lines);
        // The sentence about U2 comes after the result, so it is taken off to make the line with
        // the result the last one. Only a nine-digit numeral with a leading 1 has it, and the
        // equation is left behind it.
        if (lines.back().rfind("W kodzie U2 ", 0) == 0) {
            lines.pop_back();
        }
        // "... = 5(10)", or "...: wynik 0", or "(wynik umowny 1)".
        std::string result = lines.back().substr(lines.back().rfind(' ') + 1);
        // The order matters: "5(10)" must lose "(10)" as a whole. With ")" tried first it would
        // become "5(10", and the longer ending would no longer match. "1)" from the agreed result
        // loses only the bracket, and the "0" of "wynik 0" passes unchanged.
        for (const std::string end : {"(10)", ")"}) {
            // Strictly longer, so at least one character is left to compare.
            if (result.size() > end.size() &&
                result.compare(result.size() - end.size(), end.size(), end) == 0) {
                result.resize(result.size() - end.size());
            }
        }
        // The number at the end of the explanation must be the text the conversion gives for the
        // same word, for words it refuses or reads only in part too.
        EXPECT_EQ(result, binary_to_decimal(numeral)) << numeral;
    }
}

// Every binary numeral of one to ten digits: its values are its powers
// worked out, they add up to its number, every line fits the screen, and
// nine digits that start with 1 say what they are in U2.
TEST(ConversionWorking, BinarySumHoldsForEveryNumeral)
{
    // Goes by the number of digits and not by value alone, because zeros in front count: "1", "01"
    // and "001" are three numerals with different workings. In all 2 + 4 + ... + 1024 = 2046 are
    // tried.
    for (std::size_t digits = 1; digits <= 10; ++digits) {
        for (std::uint32_t value = 0; value < (1U << digits); ++value) {
            std::string numeral;
            // Counts from `digits` down to 1 and shifts by one less, since an unsigned counter
            // would never fall below 0. With four digits the value 5 gives "0101".
            for (std::size_t bit = digits; bit > 0; --bit) {
                numeral += static_cast<char>('0' + ((value >> (bit - 1)) & 1U));
            }
            SCOPED_TRACE(numeral);
            const std::vector<std::string> lines =
                lines_of(conversion_working(Notation::binary, numeral));
            expect_fits_the_screen(lines);
            // Short numerals have the whole equation on one line and long ones have it on several;
            // after joining, both read the same from here on.
            std::istringstream sides(equation_from(lines, numeral + "(2)"));
            std::string skip;
            // Passes over the numeral with its "(2)" and the first equals sign, which leaves the
            // stream at the first term.
            sides >> skip >> skip;
            std::vector<std::uint32_t> weights;
            for (std::size_t position = 0; position < digits; ++position) {
                std::string term;
                // The sign after the term is read only to get past it; this test does not check
                // whether it is "+" or "=".
                sides >> term >> skip;
                const std::size_t exponent = digits - 1 - position;
                // An ASSERT, because after one wrong term the words that follow would be out of
                // step and each would fail for the same reason.
                ASSERT_EQ(term, numeral.substr(position, 1) + "*2^" + std::to_string(exponent));
                weights.push_back(numeral[position] == '1' ? 1U << exponent : 0);
            }
            std::uint32_t sum = 0;
            // A single digit has no side of values: "1(2) = 1*2^0 = 1(10)" goes from the term
            // straight to the total. Without the test on `digits` this loop would consume the
            // total as if it were a value.
            for (std::size_t position = 0; digits > 1 && position < digits; ++position) {
                std::uint32_t shown = 0;
                // The last pass also takes the equals sign after the values, so the next word in
                // the stream is the total.
                sides >> shown >> skip;
                EXPECT_EQ(shown, weights[position]);
                sum += shown;
            }
            std::string total;
            sides >> total;
            EXPECT_EQ(total, std::to_string(value) + "(10)");
            // For a single digit nothing was added and the sum is still 0, which would be wrong
            // for the numeral "1".
            if (digits > 1) {
                EXPECT_EQ(sum, value);
            }
            // The value of a nine-digit numeral with a leading 1 lies between 256 and 511, so its
            // U2 reading lies between -256 and -1.
            const bool read_in_u2 = digits == 9 && numeral.front() == '1';
            // Compares two truth values, so the sentence must be the last line when it applies and
            // must not be when it does not. The value is widened to a signed type first, because
            // an unsigned 300 - 512 would wrap around instead of giving -212.
            EXPECT_EQ(lines.back() == "W kodzie U2 ten sam zapis oznacza " +
                                          std::to_string(static_cast<std::int64_t>(value) - 512) +
                                          ".",
                      read_in_u2);
        }
    }
}

// A word of up to 20 characters gives lines that fit the screen as the
// terminal shows them, whatever stops its reading: a control character
// shown as ^A, a letter beyond ASCII, a directional control shown by its
// number (eight columns), the longest numbers.
TEST(ConversionWorking, LinesOfAnyShortWordFitTheScreen)
{
    // Digits and letters right after a byte escape are written as escapes too, as in
    // "\xae\x31\x32": a hex escape takes in every hex digit that follows, so a plain 1 there would
    // become part of it.
    for (const std::string word :
         {"12345678901234567890", "-2147483648xxxxxxxxx", "99999999999999999999", "+-+-+-+-+-",
          "abcdefghijabcdefghij", "1111111111111111111x", "-", "0000000000000000000", "\x1b[2J",
          "-2147483648\x7f", "1111111111\x01", "\xc5\x82\xc3\xb3\x64\xc5\xba", "7\xc4\xc0",
          "\xe2\x80\xae", "\xe2\x80\xae\x31\x32", "1010101010\xe2\x80\xae"}) {
        SCOPED_TRACE(word);
        // Each word is read both ways because the two readings give different notes:
        // "12345678901234567890" is out of range as a decimal number and too long as a binary
        // numeral.
        for (const Notation notation : {Notation::decimal, Notation::binary}) {
            for (const std::string& line : lines_of(conversion_working(notation, word))) {
                // Bytes are no measure here: a letter of two bytes takes one column, and a control
                // character of one byte is shown as two.
                EXPECT_LE(columns_shown(line), 79U) << line;
            }
        }
    }
}

// Another width gives the working on that many bits, with its own range:
// what practice needs for a class that has learned fewer.
TEST(ConversionWorking, OfAnotherWidthIsOnThatManyBits)
{
    EXPECT_EQ(conversion_working(Notation::decimal, "13", 8),
              "Naturalny kod binarny (NKB) na 8 bitach: zakres od 0 do 255.\n"
              "13 | 1\n"
              " 6 | 0\n"
              " 3 | 1\n"
              " 1 | 1\n"
              " 0\n"
              "Reszty czytane od dolu: 1101(2)\n"
              "Na 8 bitach (dopisujemy zera z przodu): 00001101\n"
              "Sprawdzenie: 00001101(2)\n"
              "= 0*2^7 + 0*2^6 + 0*2^5 + 0*2^4 + 1*2^3 + 1*2^2 + 0*2^1 + 1*2^0\n"
              "= 0 + 0 + 0 + 0 + 8 + 4 + 0 + 1\n"
              "= 13(10)\n");
    EXPECT_EQ(conversion_working(Notation::decimal, "-5", 4),
              "Kod U2 na 4 bitach: zakres od -8 do 7.\n"
              "Zapisujemy 5, odwracamy bity, dodajemy 1.\n"
              "5 | 1\n"
              "2 | 0\n"
              "1 | 1\n"
              "0\n"
              "Reszty czytane od dolu: 101(2)\n"
              "Na 4 bitach: 0101\n"
              "Odwracamy bity: 1010\n"
              "Dodajemy 1: 1011\n"
              "Sprawdzenie: 1011(U2)\n"
              "= 1*(-2^3) + 0*2^2 + 1*2^1 + 1*2^0\n"
              "= -8 + 0 + 2 + 1\n"
              "= -5(10)\n"
              "W NKB ten sam zapis oznacza 11.\n");
    EXPECT_EQ(conversion_working(Notation::decimal, "-9", 4),
              "Kod U2 na 4 bitach: zakres od -8 do 7.\n"
              "-9 nie miesci sie w tym zakresie: zostaje 4 najmlodsze bity.\n"
              "Zapisujemy 9, odwracamy bity, dodajemy 1.\n"
              "9 | 1\n"
              "4 | 0\n"
              "2 | 0\n"
              "1 | 1\n"
              "0\n"
              "Reszty czytane od dolu: 1001(2)\n"
              "Na 4 bitach: 1001\n"
              "Odwracamy bity: 0110\n"
              "Dodajemy 1: 0111\n"
              "Sprawdzenie: 0111(U2)\n"
              "= 0*(-2^3) + 1*2^2 + 1*2^1 + 1*2^0\n"
              "= 0 + 4 + 2 + 1\n"
              "= 7(10), a nie -9: liczba nie miesci sie w 4 bitach.\n");
    // Four takes the form of two to four: "4 bity", where five takes "5 bitow".
    EXPECT_EQ(conversion_working(Notation::decimal, "-16", 4),
              "Kod U2 na 4 bitach: zakres od -8 do 7.\n"
              "-16 nie miesci sie w tym zakresie: zostaje 4 najmlodsze bity.\n"
              "Zapisujemy 16, odwracamy bity, dodajemy 1.\n"
              "16 | 0\n"
              " 8 | 0\n"
              " 4 | 0\n"
              " 2 | 0\n"
              " 1 | 1\n"
              " 0\n"
              "Reszty czytane od dolu: 10000(2)\n"
              "Na 4 bitach (odrzucamy starsze bity): 0000\n"
              "Odwracamy bity: 1111\n"
              "Dodajemy 1 (odrzucamy przeniesienie poza 4 bity): 0000\n"
              "Sprawdzenie: 0000(U2)\n"
              "= 0*(-2^3) + 0*2^2 + 0*2^1 + 0*2^0\n"
              "= 0 + 0 + 0 + 0\n"
              "= 0(10), a nie -16: liczba nie miesci sie w 4 bitach.\n");
}

// A binary numeral of the width's digits is read in U2 as well, on that
// width; one of other digits is not.
TEST(ConversionWorking, OfABinaryNumeralReadsTheWidthInTheOtherCode)
{
    // Five digits on a width of five, starting with 1: 22 as plain binary and 22 - 32 = -10 in U2.
    EXPECT_EQ(conversion_working(Notation::binary, "10110", 5),
              "10110(2) = 1*2^4 + 0*2^3 + 1*2^2 + 1*2^1 + 0*2^0 = 16 + 0 + 4 + 2 + 0 = 22(10)\n"
              "W kodzie U2 ten sam zapis oznacza -10.\n");
    // Nine digits match neither width, so the width leaves no trace in the text and the two
    // workings must be equal.
    EXPECT_EQ(conversion_working(Notation::binary, "100101100", 5),
              conversion_working(Notation::binary, "100101100", 8));
    // The equality above would also hold if both texts had a U2 sentence, so its absence is
    // checked separately. On the default width this same numeral does get one.
    EXPECT_EQ(conversion_working(Notation::binary, "100101100", 5).find("U2"), std::string::npos);
}

// One row for the check standing alone. As in the other table type, the opening string of a row
// goes to the NamedCase base.
struct Code : NamedCase {
    // A code of '0' and '1' whose length is also its width: the rows have four, eight and nine
    // digits, and the leftmost one is the sign bit.
    std::string bits;
    std::string working;
};

// A separate fixture, because its rows hold a code and not a typed word with a choice of notation.
class TwosComplementCheck : public testing::TestWithParam<Code> {};

// What a code in U2 is worth, as the check of a working reads it.
TEST_P(TwosComplementCheck, ReadsTheSignBitBelowZero)
{
    // Only the bits are passed, so the value must come from them alone: "1000" is -8 because its
    // one set bit weighs -2^3. The row "0101" shows that the U2 label and the term 0*(-2^3) stay
    // even when the number is positive, and that the closing sentence about plain binary then
    // falls away.
    EXPECT_EQ(twos_complement_check(GetParam().bits), GetParam().working);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Codes, TwosComplementCheck, testing::Values(
    Code{"nine_bits", "111111011",
         "Sprawdzenie: 111111011(U2)\n"
         "= 1*(-2^8) + 1*2^7 + 1*2^6 + 1*2^5 + 1*2^4 + 1*2^3 + 0*2^2 + 1*2^1 + 1*2^0\n"
         "= -256 + 128 + 64 + 32 + 16 + 8 + 0 + 2 + 1\n"
         "= -5(10)\n"
         "W NKB ten sam zapis oznacza 507.\n"},
    Code{"smallest_of_four", "1000",
         "Sprawdzenie: 1000(U2)\n"
         "= 1*(-2^3) + 0*2^2 + 0*2^1 + 0*2^0\n"
         "= -8 + 0 + 0 + 0\n"
         "= -8(10)\n"
         "W NKB ten sam zapis oznacza 8.\n"},
    Code{"minus_one_of_eight", "11111111",
         "Sprawdzenie: 11111111(U2)\n"
         "= 1*(-2^7) + 1*2^6 + 1*2^5 + 1*2^4 + 1*2^3 + 1*2^2 + 1*2^1 + 1*2^0\n"
         "= -128 + 64 + 32 + 16 + 8 + 4 + 2 + 1\n"
         "= -1(10)\n"
         "W NKB ten sam zapis oznacza 255.\n"},
    Code{"positive", "0101",
         "Sprawdzenie: 0101(U2)\n"
         "= 0*(-2^3) + 1*2^2 + 0*2^1 + 1*2^0\n"
         "= 0 + 4 + 0 + 1\n"
         "= 5(10)\n"}),
    CaseName());
// clang-format on

}  // namespace
