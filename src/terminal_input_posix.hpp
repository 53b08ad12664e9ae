// SPDX-License-Identifier: MIT
// Standard input at a terminal, handed to the program a line at a time.
//
// The kernel hands a read one line once Enter ends it, but what was typed
// while the terminal was in key mode comes as one "line" when line mode is
// back: a paste of "x2\n101\ny0\n" into the key wait would reach the next
// read whole. Those bytes are read a byte at a time up to each line break,
// and what follows a line belongs to the key waits and reads it was typed
// for, in its order, as a console hands over one line at a time; what the
// program never asks for stays in the terminal. A line typed in line mode
// is still one read of the terminal.
#pragma once

#include <chrono>
#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>

class TerminalLineInput : public std::streambuf {
public:
    explicit TerminalLineInput(int descriptor) : descriptor_(descriptor) {}

    // The cause of the read that failed, as errno numbers it, or 0.
    int failure() const
    {
        return failure_;
    }

    // Whether bytes typed after the current line have been read with it; the
    // key wait takes them before it reads the terminal.
    bool holds_typed_ahead() const
    {
        return !typed_ahead_.empty();
    }
    std::string_view typed_ahead() const
    {
        return typed_ahead_;
    }
    void drop_typed_ahead(std::size_t count);
    // Bytes the key wait read after its key, typed with echo off: the reads
    // take them first, as the terminal would have handed them over.
    void hand_back(std::string_view bytes);

    // The key wait ends with `count` bytes still queued, typed while echo
    // was off: the kernel hands them over as one "line" once line mode is
    // back, and the lines they hold were never shown. They are read a byte
    // at a time up to each line break, so that what the program never reads
    // (a paste that goes on past the last choice) stays in the terminal for
    // whoever reads it next, the shell.
    void expect_unechoed(std::size_t count)
    {
        unechoed_left_ = count;
    }
    // Whether the terminal showed the line the reads take now as it was typed.
    bool line_echoed() const
    {
        return line_echoed_;
    }

protected:
    int_type underflow() override;

private:
    void read_terminal();
    void read_unechoed_line();

    int descriptor_;
    std::string line_;               // what the reads take now
    std::string typed_ahead_;        // what came after it in the same read
    std::size_t unechoed_left_ = 0;  // of the bytes the kernel holds
    bool ahead_echoed_ = true;       // of typed_ahead_
    bool line_echoed_ = true;
    int failure_ = 0;
    bool ended_ = false;
};

// The key wait's reads of the terminal in key mode. In a control string what
// is queued is read at once: a call for each byte would cost a string of a
// megabyte two million calls, and the wait would fall behind the bytes it
// judges a pause by. What came after the key goes back to the line reads
// when the wait ends. A
// pause is counted from the read that last found bytes, not from when the
// wait got round to asking, so a key typed after a pause is never taken
// into a long string before it.
class KeyModeReads {
public:
    // Without line input (`lines` null), one byte at a time.
    KeyModeReads(int descriptor, TerminalLineInput* lines);
    ~KeyModeReads();
    KeyModeReads(const KeyModeReads&) = delete;
    KeyModeReads& operator=(const KeyModeReads&) = delete;

    // The bytes that have come and the key has not taken, at least one and
    // at most `most` (but typed ahead, all of those), waiting as long as it
    // takes; a read error or the end of the terminal throws.
    std::string_view next_bytes(std::size_t most);
    void took(std::size_t count);
    // Whether a byte comes within `timeout_ms` of the last one read.
    bool byte_within(int timeout_ms);

private:
    // Whether keys typed ahead of the line the last read took are left:
    // the wait takes those before it reads the terminal.
    bool takes_typed_ahead() const
    {
        return lines_ != nullptr && lines_->holds_typed_ahead();
    }

    int descriptor_;
    TerminalLineInput* lines_;
    char bytes_[4096] = {};
    std::size_t read_ = 0;   // bytes_ filled
    std::size_t taken_ = 0;  // of those, taken by the wait
    std::chrono::steady_clock::time_point last_read_;
};
