// SPDX-License-Identifier: MIT
// The console operations the program needs of the platform.
//
// Each platform implements them in a console_<platform>.cpp of its own. On a
// terminal they wait for the user and clear the screen; when standard input
// or standard output is not a terminal (a pipe, a file) the program runs
// unattended: the key wait returns at once and the clear ends the line, so
// a scripted run never blocks and leaves a readable transcript.
#pragma once

#include "visible_text.hpp"

#include <iosfwd>
#include <string>
#include <string_view>

// Sets the standard streams up, before anything is read or written: each
// flush reaches a terminal as one write, and a Windows console is read and
// written as characters, UTF-8 to the rest of the program.
void set_up_standard_streams();

// How the terminal on standard output reads the bytes 0x80-0x9F: on POSIX
// by the character set of the user's locale (LC_CTYPE as set, asked once);
// on Windows the console is written as characters, UTF-8 to the program.
Encoding terminal_encoding();

// `text` as it may reach the terminal: visible_text() by the terminal's
// encoding. Every word the user typed, and every message that names one,
// passes through it.
inline std::string visible_on_terminal(std::string_view text)
{
    return visible_text(text, terminal_encoding());
}

// Writes `text`, UTF-8, to standard error: on a Windows console as the
// characters it holds, whatever the console's code page; anywhere else byte
// for byte.
void write_error_text(const std::string& text);

// Makes Ctrl-C and Ctrl-Break end the program as they do by default, also
// while a read of standard input waits; on POSIX, makes Ctrl-C, Ctrl-\,
// SIGTERM and SIGHUP end it as PID 1 too, where the kernel drops a signal
// left at its default.
void set_up_interrupts();

// The console a dialogue or a practice session runs on: the streams it
// reads and writes, and what the platform does there. The process's is
// process_console(), on standard input and output; unattended_console()
// serves any other streams (a test's), as a pipe is served.
struct Console {
    std::istream& in;
    std::ostream& out;
    // Whether a person is at a terminal: standard input and standard output
    // are both one. Only then do the waits wait and the clear clear.
    bool at_terminal = false;
    // Whether `out` is a terminal, where a control character written would
    // act on the screen instead of showing.
    bool output_is_terminal = false;
    // The cause of the failure of the last write of `out`, as errno numbers
    // it (a short write that set none is EIO), or 0 when none failed.
    int (*write_failure)(std::ostream& out);
    // The cause of the failure of the last read of `in`, or 0 when it did
    // not fail: the end of input is no failure. On Windows, a read that
    // Ctrl-C cut short waits here for the interrupt to end the program.
    int (*read_failure)(std::istream& in);
    // Whether the terminal showed the line `in` holds now, its Enter
    // included, as it was typed: not so for keys typed while the key wait
    // had echo off.
    bool (*line_echoed)();
    // Waits for one key press read directly from the keyboard, without echo
    // and without Enter, and discards it; `in`'s buffer is left as it is.
    // Whatever stops, continues or ends the program meanwhile leaves the
    // terminal as it was before the wait, or as the user set it while the
    // program was stopped. On a POSIX terminal, throws StreamError
    // (stream_errors.hpp) when the key cannot be read: the terminal is gone.
    // Off a terminal it returns at once.
    void (*wait_for_key)();
    // Empties the terminal window and its scroll-back, with the cursor at
    // the top left; off a terminal, ends the line, so that a transcript
    // stays readable.
    void (*clear_screen)(std::ostream& out);
};

// Standard input and output, and this platform's operations on them.
Console process_console();

// `in` and `out` as no terminal: nothing waits, the clear ends the line, a
// failed stream is an input/output error.
Console unattended_console(std::istream& in, std::ostream& out);

// What more than one platform's console does the same: a write failure told
// by the stream's own state, and a line always echoed as it was typed.
int stream_write_failure(std::ostream& out);
bool line_always_echoed();

// What clears a terminal that takes escape sequences: cursor home, erase the
// screen, erase the scroll-back (which only ESC [3J empties).
constexpr const char clear_sequence[] = "\x1b[H\x1b[2J\x1b[3J";
