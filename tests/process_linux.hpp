// SPDX-License-Identifier: MIT
// The part of the harness that only Linux has: pseudo-terminals (openpty),
// a controlling terminal taken with TIOCSCTTY, and the memory of a run read
// from /proc under ptrace, without address-space randomisation
// (personality). The pipe tests need none of it (process.hpp).
#pragma once

#include "process.hpp"

#include <string>
#include <vector>

// A new pseudo-terminal of 24 rows and 80 columns, as a terminal window
// opens one; both ends are closed at an exec. Throws when none can be made.
constexpr int terminal_rows = 24;
constexpr int terminal_columns = 80;
struct PseudoTerminal {
    int master;
    int slave;
};
PseudoTerminal open_pseudo_terminal();

// In a child, before its exec: a session of its own, with `terminal` as its
// controlling terminal, as a terminal window starts its shell.
void lead_a_session_on(int terminal);

// With `fixed`, the program runs without address-space randomisation, so
// that where its libraries and heap land, and so how many pages they touch,
// is the same in every run.
enum class Layout { randomised, fixed };

// What a run held just before it exited, in KiB.
struct Memory {
    // The peak of the resident set. Its pages of files (the program, its
    // libraries) count as the kernel maps them, a few pages beside each one
    // touched where those are in the page cache: so the same run maps more
    // or less of them as other processes leave the cache.
    long peak = -1;
    // The resident pages of no file: the heap and the stack, which only the
    // run itself touches.
    long anonymous = -1;
};
Memory memory_at_exit(const std::vector<std::string>& command, const std::string& input,
                      Layout layout = Layout::randomised);
