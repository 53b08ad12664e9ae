// SPDX-License-Identifier: MIT
#include "stream_errors.hpp"

#include "console.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what, int cause)
{
    // A stream can fail without a system call that failed (a short write that
    // set no errno); say something true rather than "Success".
    throw StreamError{what, cause != 0 ? cause : EIO};
}

}  // namespace

void show_output()
{
    std::cout.flush();
    // The streams are synchronised with C stdio, whose error flag also keeps
    // a failure of a write that happened before this flush.
    if (!std::cout || std::ferror(stdout) != 0) {
        fail("blad zapisu", output_failure(errno));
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

void skip_byte_order_mark()
{
    std::streambuf& input = *std::cin.rdbuf();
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
    check_input();
}

void check_input()
{
    if (std::cin.fail()) {
        settle_interrupted_read();
    }
    if (const int cause = input_failure(); cause != 0) {
        fail("blad odczytu", cause);
    }
    // Bad without a failed read: the word being read did not fit in memory.
    if (std::cin.bad()) {
        fail("blad odczytu", ENOMEM);
    }
}

void report(const StreamError& error)
{
    std::fprintf(stderr, "zamieniacz: %s: %s\n", error.what, std::strerror(error.cause));
}
