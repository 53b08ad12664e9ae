// SPDX-License-Identifier: MIT
// The floor of the start-up benchmark: the least a C++ program that writes a
// line through std::cout can cost. Built a second time with FLUSHED_LINES set
// to the number of flushed writes a one-pass session makes, to show what the
// flushes alone cost.
#include <iostream>

#ifndef FLUSHED_LINES
#define FLUSHED_LINES 1
#endif

int main()
{
    for (int line = 0; line < FLUSHED_LINES; ++line) {
        std::cout << "13 = 000001101" << std::endl;
    }
    return 0;
}
