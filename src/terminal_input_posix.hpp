// SPDX-License-Identifier: MIT
// Standard input at a terminal, handed to the program a line at a time.
//
// The kernel hands a read one line once Enter ends it, but what was typed
// while the terminal was in key mode comes as one "line" when line mode is
// back: a paste of "x2\n101\ny0\n" into the key wait reaches the next read
// whole. Kept apart from the line that read needs, what follows it belongs to
// the key waits and reads it was typed for, in its order, as a console hands
// over one line at a time. Each line is still one read of the terminal, so
// that job control sees the reads it always saw.
#pragma once

#include <streambuf>
#include <string>

class TerminalLineInput : public std::streambuf {
public:
    explicit TerminalLineInput(int descriptor) : descriptor_(descriptor) {}

    // The cause of the read that failed, as errno numbers it, or 0.
    int failure() const
    {
        return failure_;
    }

    // Whether bytes typed after the current line have been read with it; the
    // key wait takes them, one at a time, before it reads the terminal.
    bool holds_typed_ahead() const
    {
        return !typed_ahead_.empty();
    }
    char take_typed_ahead();

    // The key wait ends with keys still queued, typed while echo was off:
    // the next read of the terminal takes them, and the lines it holds were
    // never shown.
    void expect_unechoed()
    {
        next_echoed_ = false;
    }
    // Whether the terminal showed the line the reads take now as it was typed.
    bool line_echoed() const
    {
        return line_echoed_;
    }

protected:
    int_type underflow() override;

private:
    int descriptor_;
    std::string line_;          // what the reads take now
    std::string typed_ahead_;   // what came after it in the same read
    bool next_echoed_ = true;   // of the bytes the next read takes
    bool ahead_echoed_ = true;  // of typed_ahead_
    bool line_echoed_ = true;
    int failure_ = 0;
    bool ended_ = false;
};
