// SPDX-License-Identifier: MIT
// The console operations that are the same on every platform.

#include "console.hpp"

#include <iostream>

void wait_for_enter()
{
    std::cin.get();
}
