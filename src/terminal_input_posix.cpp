// SPDX-License-Identifier: MIT
#include "terminal_input_posix.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

char TerminalLineInput::take_typed_ahead()
{
    const char byte = typed_ahead_.front();
    typed_ahead_.erase(0, 1);
    return byte;
}

// The end of input and a failure stay, as the C library's flags do.
TerminalLineInput::int_type TerminalLineInput::underflow()
{
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    while (typed_ahead_.empty() && !ended_ && failure_ == 0) {
        // The most a terminal's line discipline holds.
        char bytes[4096];
        const ssize_t count = read(descriptor_, bytes, sizeof bytes);
        if (count > 0) {
            typed_ahead_.assign(bytes, static_cast<std::size_t>(count));
            ahead_echoed_ = next_echoed_;
            next_echoed_ = true;
        } else if (count == 0) {
            ended_ = true;
        } else if (errno != EINTR) {
            failure_ = errno != 0 ? errno : EIO;
        }
    }
    if (typed_ahead_.empty()) {
        return traits_type::eof();
    }
    // A line without a line break is what Ctrl-D sent in the middle of one,
    // or a terminal out of line mode.
    const std::size_t line_break = typed_ahead_.find('\n');
    const std::size_t length =
        line_break == std::string::npos ? typed_ahead_.size() : line_break + 1;
    line_.assign(typed_ahead_, 0, length);
    line_echoed_ = ahead_echoed_;
    typed_ahead_.erase(0, length);
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return traits_type::to_int_type(*gptr());
}
