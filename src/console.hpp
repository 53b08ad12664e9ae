// SPDX-License-Identifier: MIT
// The console operations the dialogue needs of the platform.
//
// Each platform implements them in a console_<platform>.cpp of its own. On a
// terminal they wait for the user and clear the screen; when standard input
// or standard output is not a terminal (a pipe, a file) the program runs
// unattended: wait_for_key returns at once and clear_screen ends the line, so
// a scripted run never blocks and leaves a readable transcript.
#pragma once

#include "visible_text.hpp"

#include <string>
#include <string_view>

// Sets the standard streams up, before anything is read or written: each
// flush reaches a terminal as one write, and a Windows console is read and
// written as characters, UTF-8 to the rest of the program.
void set_up_standard_streams();

// Whether a person is at a terminal: standard input and standard output are
// both one. Only then do the waits wait and the clear clear.
bool at_terminal();

// Whether standard output is a terminal, where a control character written
// would act on the screen instead of showing.
bool output_is_terminal();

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

// The cause of the failure of the last read of standard input, as errno
// numbers it, or 0 when it did not fail: the end of input is no failure.
int input_failure();

// The cause of a failed write of standard output, as errno numbers it:
// `error` as the C library left it, or on Windows the system's own error,
// which the C runtime tells loosely (a reader gone away is EINVAL there),
// told as the POSIX build tells it.
int output_failure(int error);

// Writes `text`, UTF-8, to standard error: on a Windows console as the
// characters it holds, whatever the console's code page; anywhere else byte
// for byte.
void write_error_text(const std::string& text);

// Makes Ctrl-C and Ctrl-Break end the program as they do by default, also
// while a read of standard input waits; on POSIX, makes Ctrl-C, Ctrl-\,
// SIGTERM and SIGHUP end it as PID 1 too, where the kernel drops a signal
// left at its default.
void set_up_interrupts();

// To be called when a read of standard input took nothing: if Ctrl-C or
// Ctrl-Break cut it short (a Windows console read returns before the
// interrupt ends the program), it waits for the interrupt to end the program,
// so that no read error and no end of input is reported for it.
void settle_interrupted_read();

// Whether the terminal showed the line that standard input holds now, its
// Enter included, as it was typed: not so for keys typed while the key wait
// had echo off. True off a terminal.
bool line_echoed();

// Reads and discards one character of standard input, through the same buffer
// as the formatted reads: on a terminal, the rest of the typed line stays there
// for the next read.
void wait_for_enter();

// Waits for one key press read directly from the keyboard, without echo and
// without Enter, and discards it. Standard input's buffer is left as it is.
// Whatever stops, continues or ends the program meanwhile leaves the terminal
// as it was before the wait, or as the user set it while the program was
// stopped. On a POSIX terminal, throws StreamError (stream_errors.hpp) when
// the key cannot be read: the terminal is gone.
void wait_for_key();

// Empties the terminal window and its scroll-back, with the cursor at the top
// left.
void clear_screen();

// What clears a terminal that takes escape sequences: cursor home, erase the
// screen, erase the scroll-back (which only ESC [3J empties).
constexpr const char clear_sequence[] = "\x1b[H\x1b[2J\x1b[3J";
