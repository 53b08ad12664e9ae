// SPDX-License-Identifier: MIT
// What every fuzz target asserts with: a property that fails is a crash
// libFuzzer keeps, with the input that made it.
#pragma once

inline void require(bool holds)
{
    if (!holds) {
        __builtin_trap();
    }
}
