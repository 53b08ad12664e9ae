// SPDX-License-Identifier: MIT
// The working of a conversion, as it is done by hand at school.
//
// Decimal to binary is a column of divisions by two, the remainders read from
// the bottom up, and the nine bits read back as a check; a negative number is
// written in two's complement (U2) as pupils learn it: its magnitude in
// binary, the bits inverted, 1 added. Binary to decimal is a sum of powers of
// two. The working is text made from text, like the conversions it follows:
// its last number is always the one convert_number returns for the same
// input.
#pragma once

#include "conversion.hpp"

#include <cstddef>
#include <string>

// Whether a result comes after its working, as -s asks, or alone.
enum class Working { hidden, shown };

// The codes a working reads bits in: both, or only the natural code, for a
// class that has not met U2 (a set of bin and dec tasks), where a line on
// what the bits mean in U2 would only puzzle.
enum class Codes { both, natural_only };

// The working of convert(typed_in, number), one line after another, each
// ended with a line break. For a word that is not a whole numeral (as the
// dialogue reads one: "12abc", "101x") it starts with what was taken of it
// and the character where the reading stopped, whole and as the word holds
// it in the terminal's `encoding`: whoever shows the working makes it
// visible as it shows the word.
// A decimal number is worked out on `width` bits (1 to 62), the ranges and
// texts of its working those of that width; a binary numeral of `width`
// digits is also read in the other code, unless `codes` leaves U2 out. The
// conversions' own width is binary_digits, which is what convert() gives.
std::string conversion_working(Notation typed_in, const NumberText& number,
                               std::size_t width = binary_digits, Codes codes = Codes::both,
                               Encoding encoding = {});

// The reading of `bits` (1 to 62 of them) in two's complement, as the check
// of a working writes it: "Sprawdzenie: 111111011(U2)", its terms, their
// values, "= -5(10)", then what the same bits mean in the natural code.
std::string twos_complement_check(const std::string& bits);
