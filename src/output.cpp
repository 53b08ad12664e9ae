// SPDX-License-Identifier: MIT
#include "output.hpp"

#include "stream_errors.hpp"

#include <ostream>
#include <string>

// Output is built in layers: write_lines() ends each line through end_line(), which flushes
// through show_output(), so a failed write throws before the next line is begun.
void show_output(const Console& console)
{
    console.out.flush();
    // Asked only after the flush, as buffered text may fail no sooner than when it is sent; 0
    // means no failure.
    if (const int cause = console.write_failure(console.out); cause != 0) {
        throw write_error(cause);
    }
}

void end_line(const Console& console)
{
    console.out << '\n';
    show_output(console);
}

void write_lines(const Console& console, const std::string& text,
                 const std::function<std::string(const std::string& line)>& shown)
{
    std::string::size_type start = 0;
    // Only text up to a line break is written: "a\nb" gives the line "a" and drops "b", and an
    // empty text gives nothing.
    for (std::string::size_type end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        const std::string line = text.substr(start, end - start);
        console.out << (shown ? shown(line) : line);
        end_line(console);
    }
}
