// SPDX-License-Identifier: MIT
// The working shown step by step: the whole text for the values a lesson
// would take, and that it always ends at the result of the conversion.

#include "case_name.hpp"
#include "conversion.hpp"
#include "working.hpp"

#include <gtest/gtest.h>

#include <bitset>
#include <cstdint>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Working : NamedCase {
    MenuChoice choice;
    std::string number;
    std::string working;
};

class ConversionWorking : public testing::TestWithParam<Working> {};

TEST_P(ConversionWorking, IsTheWholeWorking)
{
    EXPECT_EQ(conversion_working(GetParam().choice, GetParam().number), GetParam().working);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Decimal, ConversionWorking, testing::Values(
    Working{"zero", 1, "0",
            "Zero to zero w obu zapisach.\n"
            "Na 9 bitach (zera z przodu): 000000000\n"},
    Working{"one", 1, "1",
            "1 | 1\n"
            "0\n"
            "Reszty od dolu: 1\n"
            "Na 9 bitach (zera z przodu): 000000001\n"},
    Working{"thirteen", 1, "13",
            "13 | 1\n"
            " 6 | 0\n"
            " 3 | 1\n"
            " 1 | 1\n"
            " 0\n"
            "Reszty od dolu: 1101\n"
            "Na 9 bitach (zera z przodu): 000001101\n"},
    Working{"largest_in_nine_bits", 1, "511",
            "511 | 1\n"
            "255 | 1\n"
            "127 | 1\n"
            " 63 | 1\n"
            " 31 | 1\n"
            " 15 | 1\n"
            "  7 | 1\n"
            "  3 | 1\n"
            "  1 | 1\n"
            "  0\n"
            "Reszty od dolu: 111111111\n"
            "Na 9 bitach: 111111111\n"},
    Working{"first_beyond_nine_bits", 1, "512",
            "512 | 0\n"
            "256 | 0\n"
            "128 | 0\n"
            " 64 | 0\n"
            " 32 | 0\n"
            " 16 | 0\n"
            "  8 | 0\n"
            "  4 | 0\n"
            "  2 | 0\n"
            "  1 | 1\n"
            "  0\n"
            "Reszty od dolu: 1000000000\n"
            "Na 9 bitach (starsze bity odpadaja): 000000000\n"},
    Working{"thousand", 1, "1000",
            "1000 | 0\n"
            " 500 | 0\n"
            " 250 | 0\n"
            " 125 | 1\n"
            "  62 | 0\n"
            "  31 | 1\n"
            "  15 | 1\n"
            "   7 | 1\n"
            "   3 | 1\n"
            "   1 | 1\n"
            "   0\n"
            "Reszty od dolu: 1111101000\n"
            "Na 9 bitach (starsze bity odpadaja): 111101000\n"},
    Working{"ten_ones", 1, "1023",
            "1023 | 1\n"
            " 511 | 1\n"
            " 255 | 1\n"
            " 127 | 1\n"
            "  63 | 1\n"
            "  31 | 1\n"
            "  15 | 1\n"
            "   7 | 1\n"
            "   3 | 1\n"
            "   1 | 1\n"
            "   0\n"
            "Reszty od dolu: 1111111111\n"
            "Na 9 bitach (starsze bity odpadaja): 111111111\n"},
    Working{"minus_one", 1, "-1",
            "Liczba ujemna (kod U2 na 9 bitach): -1 + 512 = 511\n"
            "511 | 1\n"
            "255 | 1\n"
            "127 | 1\n"
            " 63 | 1\n"
            " 31 | 1\n"
            " 15 | 1\n"
            "  7 | 1\n"
            "  3 | 1\n"
            "  1 | 1\n"
            "  0\n"
            "Reszty od dolu: 111111111\n"
            "Na 9 bitach: 111111111\n"},
    Working{"minus_thousand", 1, "-1000",
            "Liczba ujemna (kod U2 na 9 bitach): -1000 + 2*512 = 24\n"
            "24 | 0\n"
            "12 | 0\n"
            " 6 | 0\n"
            " 3 | 1\n"
            " 1 | 1\n"
            " 0\n"
            "Reszty od dolu: 11000\n"
            "Na 9 bitach (zera z przodu): 000011000\n"},
    Working{"int_max", 1, "2147483647",
            "2147483647 | 1\n"
            "1073741823 | 1\n"
            " 536870911 | 1\n"
            " 268435455 | 1\n"
            " 134217727 | 1\n"
            "  67108863 | 1\n"
            "  33554431 | 1\n"
            "  16777215 | 1\n"
            "   8388607 | 1\n"
            "   4194303 | 1\n"
            "   2097151 | 1\n"
            "   1048575 | 1\n"
            "    524287 | 1\n"
            "    262143 | 1\n"
            "    131071 | 1\n"
            "     65535 | 1\n"
            "     32767 | 1\n"
            "     16383 | 1\n"
            "      8191 | 1\n"
            "      4095 | 1\n"
            "      2047 | 1\n"
            "      1023 | 1\n"
            "       511 | 1\n"
            "       255 | 1\n"
            "       127 | 1\n"
            "        63 | 1\n"
            "        31 | 1\n"
            "        15 | 1\n"
            "         7 | 1\n"
            "         3 | 1\n"
            "         1 | 1\n"
            "         0\n"
            "Reszty od dolu: 1111111111111111111111111111111\n"
            "Na 9 bitach (starsze bity odpadaja): 111111111\n"},
    // The multiple of 512 overflows 32 bits.
    Working{"int_min", 1, "-2147483648",
            "Liczba ujemna (kod U2 na 9 bitach): -2147483648 + 4194304*512 = 0\n"
            "Zero to zero w obu zapisach.\n"
            "Na 9 bitach (zera z przodu): 000000000\n"},
    Working{"whole_numeral_with_sign_and_zeros", 1, "+007",
            "7 | 1\n"
            "3 | 1\n"
            "1 | 1\n"
            "0\n"
            "Reszty od dolu: 111\n"
            "Na 9 bitach (zera z przodu): 000000111\n"}),
    CaseName());

// The dialogue reads a word forgivingly: what it took comes first.
INSTANTIATE_TEST_SUITE_P(DecimalWords, ConversionWorking, testing::Values(
    Working{"number_then_letters", 1, "12abc",
            "Odczytana liczba: 12\n"
            "12 | 0\n"
            " 6 | 0\n"
            " 3 | 1\n"
            " 1 | 1\n"
            " 0\n"
            "Reszty od dolu: 1100\n"
            "Na 9 bitach (zera z przodu): 000001100\n"},
    Working{"no_number", 1, "abc",
            "Odczytana liczba: 0 (slowo nie zaczyna sie od liczby)\n"
            "Zero to zero w obu zapisach.\n"
            "Na 9 bitach (zera z przodu): 000000000\n"},
    Working{"two_signs_are_no_number", 1, "+-5",
            "Odczytana liczba: 0 (slowo nie zaczyna sie od liczby)\n"
            "Zero to zero w obu zapisach.\n"
            "Na 9 bitach (zera z przodu): 000000000\n"},
    Working{"beyond_32_bits", 1, "99999999999",
            "Odczytana liczba: 0 (poza zakresem 32 bitow)\n"
            "Zero to zero w obu zapisach.\n"
            "Na 9 bitach (zera z przodu): 000000000\n"},
    Working{"negative_then_letters", 1, "-1x",
            "Odczytana liczba: -1\n"
            "Liczba ujemna (kod U2 na 9 bitach): -1 + 512 = 511\n"
            "511 | 1\n"
            "255 | 1\n"
            "127 | 1\n"
            " 63 | 1\n"
            " 31 | 1\n"
            " 15 | 1\n"
            "  7 | 1\n"
            "  3 | 1\n"
            "  1 | 1\n"
            "  0\n"
            "Reszty od dolu: 111111111\n"
            "Na 9 bitach: 111111111\n"}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(Binary, ConversionWorking, testing::Values(
    Working{"zero", 2, "0", "0*2^0 = 0\n"},
    Working{"one", 2, "1", "1*2^0 = 1\n"},
    Working{"five", 2, "101", "1*2^2 + 0*2^1 + 1*2^0 = 4 + 0 + 1 = 5\n"},
    Working{"leading_zero_counts", 2, "0101", "0*2^3 + 1*2^2 + 0*2^1 + 1*2^0 = 0 + 4 + 0 + 1 = 5\n"},
    Working{"ten_ones", 2, "1111111111",
            "1*2^9 + 1*2^8 + 1*2^7 + 1*2^6 + 1*2^5 + 1*2^4 + 1*2^3 + 1*2^2 + 1*2^1 + 1*2^0"
            " = 512 + 256 + 128 + 64 + 32 + 16 + 8 + 4 + 2 + 1 = 1023\n"}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(BinaryWords, ConversionWorking, testing::Values(
    Working{"digits_then_letters", 2, "101x",
            "Odczytane cyfry: 101\n"
            "1*2^2 + 0*2^1 + 1*2^0 = 4 + 0 + 1 = 5\n"},
    Working{"no_binary_digit_first", 2, "x1", "Brak cyfr 0 i 1 na poczatku: wynik 0\n"},
    Working{"more_than_ten_characters", 2, "11111111111", "Wiecej niz 10 znakow: wynik 1\n"}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(OtherChoices, ConversionWorking, testing::Values(
    Working{"choice_zero", 0, "13", ""},
    Working{"choice_three", 3, "13", ""}),
    CaseName());
// clang-format on

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// What follows the last ": " of a line, or the last "= ".
std::string after_last(const std::string& line, const std::string& separator)
{
    return line.substr(line.rfind(separator) + separator.size());
}

// Whatever the value, the last line ends with what decimal_to_binary gives,
// and the remainders read from the bottom are the value's binary numeral,
// after the step that makes a negative value positive.
TEST(ConversionWorking, DecimalEndsAtTheResultForRandomValues)
{
    std::mt19937 random(20261223);
    std::uniform_int_distribution<std::int32_t> any_int(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<std::int32_t> small(-2000, 2000);
    for (int round = 0; round < 400; ++round) {
        const std::int32_t value = round % 2 == 0 ? any_int(random) : small(random);
        const std::string number = std::to_string(value);
        const std::vector<std::string> lines = lines_of(conversion_working(1, number));
        ASSERT_FALSE(lines.empty()) << number;
        EXPECT_EQ(after_last(lines.back(), ": "), decimal_to_binary(number)) << number;

        const std::int64_t positive = value < 0 ? (std::int64_t{value} % 512 + 512) % 512 : value;
        if (positive == 0) {
            continue;
        }
        std::string numeral = std::bitset<32>(static_cast<std::uint64_t>(positive)).to_string();
        numeral.erase(0, numeral.find('1'));
        const std::string remainders = after_last(lines[lines.size() - 2], ": ");
        EXPECT_EQ(remainders, numeral) << number;
    }
}

TEST(ConversionWorking, BinaryEndsAtTheResultForRandomNumerals)
{
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> length(1, 12);
    std::uniform_int_distribution<int> character(0, 2);
    for (int round = 0; round < 400; ++round) {
        std::string numeral;
        for (int digit = length(random); digit > 0; --digit) {
            numeral += "01x"[character(random)];
        }
        const std::vector<std::string> lines = lines_of(conversion_working(2, numeral));
        ASSERT_FALSE(lines.empty()) << numeral;
        const std::string last = lines.back();
        const std::string result = last.find("= ") != std::string::npos
                                       ? after_last(last, "= ")
                                       : after_last(last, "wynik ");
        EXPECT_EQ(result, binary_to_decimal(numeral)) << numeral;
    }
}

}  // namespace
