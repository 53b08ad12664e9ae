// SPDX-License-Identifier: MIT
// Strings of bits ('0' and '1', the most significant first) and the two
// codes they are read in: what the working and practice both do to them.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// How a string of bits is read: the natural binary code (NKB), or two's
// complement (U2), whose first bit weighs -2^(n-1).
enum class Code { natural, twos_complement };

constexpr Code other_code(Code code)
{
    switch (code) {
    case Code::natural:
        return Code::twos_complement;
    case Code::twos_complement:
        return Code::natural;
    }
    return code;
}

// Every bit turned over.
inline std::string inverted(std::string bits)
{
    for (char& bit : bits) {
        bit = bit == '0' ? '1' : '0';
    }
    return bits;
}

// The value of `bits` (at most 62 of them) in `code`.
inline std::int64_t value_in(std::string_view bits, Code code)
{
    assert(bits.size() <= 62 && "more bits than the value holds");
    std::int64_t value = 0;
    for (const char bit : bits) {
        value = value * 2 + (bit == '1' ? 1 : 0);
    }
    if (code == Code::twos_complement && !bits.empty() && bits.front() == '1') {
        value -= std::int64_t{1} << bits.size();
    }
    return value;
}

// The low `width` bits of `value` (1 to 62 of them): its natural code where
// it is 0 or more, its two's complement where it is below 0.
inline std::string low_bits_of(std::int64_t value, std::size_t width)
{
    assert(width >= 1 && width <= 62 && "a width the value does not hold");
    const auto pattern = static_cast<std::uint64_t>(value);
    std::string bits(width, '0');
    for (std::size_t position = 0; position < width; ++position) {
        if (((pattern >> (width - 1 - position)) & 1U) != 0) {
            bits[position] = '1';
        }
    }
    return bits;
}

// `bits` without the zeros in front, but for the last digit: "101" for
// "000101", "0" for "000".
inline std::string without_leading_zeros(std::string_view bits)
{
    const std::size_t first_one = bits.find_first_not_of('0');
    bits.remove_prefix(first_one == std::string_view::npos ? (bits.empty() ? 0 : bits.size() - 1)
                                                           : first_one);
    return std::string(bits);
}
