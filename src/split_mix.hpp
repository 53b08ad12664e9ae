// SPDX-License-Identifier: MIT
// The generator behind the sets' tasks and the check of a result code.
#pragma once

#include <cstdint>

// SplitMix64 (Steele, Lea and Flood, 2014), as its authors publish it: the
// same numbers from the same seed with any compiler and library, where the
// distributions of <random> differ between standard libraries.
inline std::uint64_t next_random(std::uint64_t& state)
{
    std::uint64_t mixed = (state += 0x9e3779b97f4a7c15U);
    mixed = (mixed ^ (mixed >> 30U)) * 0xbf58476d1ce4e5b9U;
    mixed = (mixed ^ (mixed >> 27U)) * 0x94d049bb133111ebU;
    return mixed ^ (mixed >> 31U);
}
