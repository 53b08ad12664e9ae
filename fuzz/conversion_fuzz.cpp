// SPDX-License-Identifier: MIT
// libFuzzer target for the two conversions: any bytes in, and the properties
// that must hold for every input.

#include "conversion.hpp"
#include "working.hpp"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void require(bool holds)
{
    if (!holds) {
        __builtin_trap();
    }
}

// The int at the start of `text` as strtol reads it, a reader independent of
// the stream extraction under test; 0 when there is none or it does not fit.
std::int32_t leading_int(const std::string& text)
{
    const char* const start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    if (end == start || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) {
        return 0;
    }
    return static_cast<std::int32_t>(value);
}

void check_decimal_to_binary(const std::string& text)
{
    const std::string digits = decimal_to_binary(text);
    require(digits.size() == 9);
    std::uint32_t shown = 0;
    for (const char digit : digits) {
        require(digit == '0' || digit == '1');
        shown = shown * 2 + static_cast<std::uint32_t>(digit - '0');
    }
    require(shown == (static_cast<std::uint32_t>(leading_int(text)) & 511U));
    require(convert_number(1, text) == digits);
}

void check_binary_to_decimal(const std::string& text)
{
    const std::string value = binary_to_decimal(text);
    require(convert_number(2, text) == value);
    if (text.empty() || text.size() > 10) {
        require(value == "1");
        return;
    }
    // The value of the leading run of 0 and 1.
    std::int32_t expected = 0;
    for (const char digit : text) {
        if (digit != '0' && digit != '1') {
            break;
        }
        expected = expected * 2 + (digit - '0');
    }
    require(value == std::to_string(expected));
}

// The working of any word ends with the result of its conversion.
void check_working(const std::string& text)
{
    for (const MenuChoice choice : {1, 2}) {
        const std::string working = conversion_working(choice, text);
        const std::string result = convert_number(choice, text);
        require(working.size() > result.size() && working.back() == '\n');
        require(working.compare(working.size() - 1 - result.size(), result.size(), result) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    check_decimal_to_binary(text);
    check_binary_to_decimal(text);
    check_working(text);
    return 0;
}
