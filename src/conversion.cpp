#include "conversion.hpp"

#include <cstddef>
#include <sstream>

namespace {

constexpr std::size_t binary_digits = 9;
constexpr std::size_t longest_numeral = 10;

}  // namespace

std::string convert_number(MenuChoice choice, const NumberText& number)
{
    switch (choice) {
    case 1:
        return decimal_to_binary(number);
    case 2:
        return binary_to_decimal(number);
    default:
        return {};
    }
}

std::string decimal_to_binary(const std::string& number)
{
    std::istringstream in(number);
    std::int32_t value = 0;
    // A failed read stores 0, or INT_MAX / INT_MIN on overflow; all of them
    // count as 0.
    if (!(in >> value)) {
        value = 0;
    }

    // The unsigned form of a negative value is its two's complement, so its
    // low bits are the value modulo 512.
    auto bits = static_cast<std::uint32_t>(value);
    std::string digits(binary_digits, '0');
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if ((bits & 1U) != 0) {
            *digit = '1';
        }
        bits >>= 1U;
    }
    return digits;
}

std::string binary_to_decimal(const std::string& numeral)
{
    if (numeral.empty() || numeral.size() > longest_numeral) {
        return "1";
    }

    std::int32_t sum = 0;
    for (const char digit : numeral) {
        if (digit != '0' && digit != '1') {
            break;
        }
        sum = sum * 2 + (digit - '0');
    }
    return int_to_text(sum);
}

std::string int_to_text(std::int32_t value)
{
    return std::to_string(value);
}
