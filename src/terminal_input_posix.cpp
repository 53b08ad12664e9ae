// SPDX-License-Identifier: MIT
#include "terminal_input_posix.hpp"

#include "stream_errors.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

void TerminalLineInput::drop_typed_ahead(std::size_t count)
{
    typed_ahead_.erase(0, count);
}

// One read of the terminal into typed_ahead_, which is empty: a line as the
// kernel hands it over.
void TerminalLineInput::read_terminal()
{
    if (unechoed_left_ > 0) {
        read_unechoed_line();
        return;
    }
    // The most a terminal's line discipline holds.
    char bytes[4096];
    const ssize_t count = read(descriptor_, bytes, sizeof bytes);
    if (count > 0) {
        typed_ahead_.assign(bytes, static_cast<std::size_t>(count));
        ahead_echoed_ = true;
    } else if (count == 0) {
        ended_ = true;
    } else if (errno != EINTR) {
        failure_ = errno != 0 ? errno : EIO;
    }
}

void TerminalLineInput::read_unechoed_line()
{
    ahead_echoed_ = false;
    while (unechoed_left_ > 0) {
        char byte = 0;
        const ssize_t count = read(descriptor_, &byte, 1);
        if (count == 1) {
            typed_ahead_ += byte;
            --unechoed_left_;
            if (byte == '\n') {
                return;
            }
        } else if (count == 0) {
            ended_ = typed_ahead_.empty();
            return;
        } else if (errno != EINTR) {
            failure_ = errno != 0 ? errno : EIO;
            return;
        }
    }
}

void TerminalLineInput::hand_back(std::string_view bytes)
{
    typed_ahead_.insert(0, bytes);
    ahead_echoed_ = false;
}

// The end of input and a failure stay, as the C library's flags do.
TerminalLineInput::int_type TerminalLineInput::underflow()
{
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    while (typed_ahead_.empty() && !ended_ && failure_ == 0) {
        read_terminal();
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

KeyModeReads::KeyModeReads(int descriptor, TerminalLineInput* lines)
    : descriptor_(descriptor), lines_(lines), last_read_(std::chrono::steady_clock::now())
{}

KeyModeReads::~KeyModeReads()
{
    if (lines_ != nullptr && taken_ < read_) {
        lines_->hand_back(std::string_view(bytes_ + taken_, read_ - taken_));
    }
}

// A signal that interrupts the read without ending the program (a stop and
// continue, or any signal with a handler) leaves the wait going on. In key
// mode no byte means end of input, so a read of nothing means the terminal
// is gone. Typed ahead of the line the last read took, keys come first.
std::string_view KeyModeReads::next_bytes(std::size_t most)
{
    if (takes_typed_ahead()) {
        return lines_->typed_ahead();
    }
    while (taken_ == read_) {
        const ssize_t count =
            read(descriptor_, bytes_, lines_ != nullptr ? std::min(most, sizeof bytes_) : 1);
        if (count > 0) {
            read_ = static_cast<std::size_t>(count);
            taken_ = 0;
            last_read_ = std::chrono::steady_clock::now();
        } else if (count == 0) {
            throw read_error(EIO);
        } else if (errno != EINTR) {
            throw read_error(errno);
        }
    }
    return {bytes_ + taken_, std::min(most, read_ - taken_)};
}

void KeyModeReads::took(std::size_t count)
{
    if (takes_typed_ahead()) {
        lines_->drop_typed_ahead(count);
    } else {
        taken_ += count;
    }
}

bool KeyModeReads::byte_within(int timeout_ms)
{
    if (takes_typed_ahead() || taken_ < read_) {
        return true;
    }
    const auto deadline = last_read_ + std::chrono::milliseconds(timeout_ms);
    pollfd input{descriptor_, POLLIN, 0};
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const int ready = poll(&input, 1, static_cast<int>(std::max<long long>(0, left.count())));
        if (ready >= 0 || errno != EINTR) {
            return ready > 0;
        }
    }
}
