// SPDX-License-Identifier: MIT
#include "conversion.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct Case {
    std::string input;
    std::string expected;
};

// Shows the input in the test's name and in a failure message.
std::ostream& operator<<(std::ostream& out, const Case& item)
{
    return out << '"' << item.input << "\" -> \"" << item.expected << '"';
}

class DecimalToBinary : public testing::TestWithParam<Case> {};

TEST_P(DecimalToBinary, GivesNineDigits)
{
    EXPECT_EQ(decimal_to_binary(GetParam().input), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, DecimalToBinary, testing::Values(
    Case{"0", "000000000"},
    Case{"1", "000000001"},
    Case{"5", "000000101"},
    Case{"13", "000001101"},
    Case{"255", "011111111"},
    Case{"511", "111111111"},
    // From the tenth bit up nothing shows.
    Case{"512", "000000000"},
    Case{"1000", "111101000"},
    Case{"1023", "111111111"},
    Case{"1024", "000000000"},
    Case{"2147483647", "111111111"},
    // Sign and leading zeros; the base stays ten.
    Case{"+7", "000000111"},
    Case{"007", "000000111"},
    Case{"-0", "000000000"},
    Case{"0x1F", "000000000"},
    // The number ends at the first character that cannot continue it.
    Case{"12abc", "000001100"},
    Case{"5.9", "000000101"},
    Case{"5-3", "000000101"},
    // No number at the start, or one beyond int: the value 0.
    Case{"abc", "000000000"},
    Case{"", "000000000"},
    Case{"+", "000000000"},
    Case{"-", "000000000"},
    Case{"--1", "000000000"},
    Case{"99999999999", "000000000"},
    Case{"2147483648", "000000000"},
    Case{"-2147483649", "000000000"},
    // Negative values: the two's complement, the value modulo 512.
    Case{"-1", "111111111"},
    Case{"-2", "111111110"},
    Case{"-4", "111111100"},
    Case{"-5", "111111011"},
    Case{"-511", "000000001"},
    Case{"-512", "000000000"},
    Case{"-513", "111111111"},
    Case{"-2147483648", "000000000"}));
// clang-format on

class BinaryToDecimal : public testing::TestWithParam<Case> {};

TEST_P(BinaryToDecimal, GivesTheValue)
{
    EXPECT_EQ(binary_to_decimal(GetParam().input), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, BinaryToDecimal, testing::Values(
    Case{"0", "0"},
    Case{"1", "1"},
    Case{"10", "2"},
    Case{"11", "3"},
    Case{"101", "5"},
    Case{"110", "6"},
    // Leading zeros are positions like any other.
    Case{"0000000001", "1"},
    Case{"0000000000", "0"},
    // Ten characters are the most that convert; eleven or none give "1".
    Case{"1000000000", "512"},
    Case{"1111111111", "1023"},
    Case{"11111111111", "1"},
    Case{"00000000001", "1"},
    Case{"00000000000", "1"},
    Case{"", "1"},
    // Only the leading run of 0 and 1 counts.
    Case{"101x", "5"},
    Case{"1012", "5"},
    Case{"10 1", "2"},
    Case{"2", "0"},
    Case{"x1", "0"},
    Case{"-1", "0"},
    Case{"+1", "0"},
    Case{"abcdefghij", "0"},
    // The length rule comes first, whatever the characters.
    Case{"abcdefghijk", "1"}));
// clang-format on

TEST(ConvertNumber, ChoiceOneReadsDecimal)
{
    EXPECT_EQ(convert_number(1, "13"), "000001101");
    EXPECT_EQ(convert_number(1, "101"), "001100101");
}

TEST(ConvertNumber, ChoiceTwoReadsBinary)
{
    EXPECT_EQ(convert_number(2, "101"), "5");
    EXPECT_EQ(convert_number(2, "13"), "1");
}

TEST(ConvertNumber, OtherChoicesGiveNoText)
{
    for (const MenuChoice choice : {0, 3, -1, 2147483647}) {
        EXPECT_EQ(convert_number(choice, "101"), "") << "choice " << choice;
        // Nor is there any working of them: no notation to work in.
        EXPECT_EQ(chosen_notation(choice), std::nullopt) << "choice " << choice;
    }
}

TEST(IntToText, WritesAsStreamInsertionDoes)
{
    EXPECT_EQ(int_to_text(0), "0");
    EXPECT_EQ(int_to_text(1023), "1023");
    EXPECT_EQ(int_to_text(-42), "-42");
    EXPECT_EQ(int_to_text(2147483647), "2147483647");
    EXPECT_EQ(int_to_text(-2147483647 - 1), "-2147483648");
}

}  // namespace
