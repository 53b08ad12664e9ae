// SPDX-License-Identifier: MIT
// The console operations that are the same on every platform.

#include "console.hpp"

#include <cerrno>
#include <istream>
#include <ostream>

int stream_write_failure(std::ostream& out)
{
    // A failed stream that left no errno is still a failure.
    return out ? 0 : (errno != 0 ? errno : EIO);
}

bool line_always_echoed()
{
    return true;
}

namespace {

// A stream of the program's own makes no call that could fail: what is
// left is a word too large for memory, which check_input() tells by the
// stream's bad bit.
int stream_read_failure(std::istream& /*in*/)
{
    return 0;
}

void no_key_wait() {}

void end_line_for_clear(std::ostream& out)
{
    out << std::endl;
}

}  // namespace

Console unattended_console(std::istream& in, std::ostream& out)
{
    return {in,
            out,
            false,
            false,
            stream_write_failure,
            stream_read_failure,
            line_always_echoed,
            no_key_wait,
            end_line_for_clear};
}
