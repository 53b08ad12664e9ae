// SPDX-License-Identifier: MIT
#include "stream_errors.hpp"

#include "console.hpp"
#include "texts.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>

void skip_byte_order_mark(const Console& console)
{
    std::streambuf& input = *console.in.rdbuf();
    const std::string_view mark = "\xef\xbb\xbf";
    std::size_t matched = 0;
    while (matched < mark.size() &&
           input.sgetc() == std::char_traits<char>::to_int_type(mark[matched])) {
        input.sbumpc();
        ++matched;
    }
    if (matched == mark.size()) {
        return;
    }
    // Part of a mark only: its bytes go back, where a read just took them.
    while (matched > 0) {
        input.sputbackc(mark[--matched]);
    }
    check_input(console);
}

void check_input(const Console& console)
{
    if (const int cause = console.read_failure(console.in); cause != 0) {
        throw read_error(cause);
    }
    // Bad without a failed read: the word being read did not fit in memory.
    if (console.in.bad()) {
        throw read_error(ENOMEM);
    }
}

void report(const StreamError& error)
{
    const Placeholder cause{"cause", std::strerror(error.cause)};
    std::string message;
    switch (error.stream) {
    case Stream::input:
        message = say(Text::read_failed, {cause});
        break;
    case Stream::output:
        message = say(Text::write_failed, {cause});
        break;
    }
    // One call of the C library's, which writes the line whole to standard
    // error, unbuffered.
    std::fprintf(stderr, "%s\n", say(Text::error_line, {{"message", message}}).c_str());
}
