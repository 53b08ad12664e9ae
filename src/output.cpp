// SPDX-License-Identifier: MIT
#include "output.hpp"

#include "console.hpp"
#include "stream_errors.hpp"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>

void show_output()
{
    std::cout.flush();
    // The streams are synchronised with C stdio, whose error flag also keeps
    // a failure of a write that happened before this flush.
    if (!std::cout || std::ferror(stdout) != 0) {
        throw write_error(output_failure(errno));
    }
}

void end_line()
{
    std::cout << '\n';
    show_output();
}

void write_lines(const std::string& text, std::string (*shown)(const std::string& line))
{
    std::string::size_type start = 0;
    for (std::string::size_type end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        const std::string line = text.substr(start, end - start);
        std::cout << (shown != nullptr ? shown(line) : line);
        end_line();
    }
}
