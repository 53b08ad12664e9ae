// SPDX-License-Identifier: MIT
// Reads and writes on the standard streams that fail.
//
// A failure is not the end of input: Ctrl-D or the end of a pipe ends the
// dialogue normally, while a read error (a directory or a closed descriptor
// as standard input, EIO from a terminal that is gone) or a write error (a
// full disk, a reader that is gone while SIGPIPE is ignored) ends it with a
// message and status 1. The check runs at once after each flush and each read
// that took nothing, while errno still holds the cause.
#pragma once

#include <string>

// What failed: a read of standard input or a write of standard output.
struct StreamError {
    const char* what;  // in the message: "blad odczytu", "blad zapisu"
    int cause;         // errno of the failed call
};

// Sends everything written to standard output so far on its way. Throws
// StreamError when any of it could not be written, now or before.
void show_output();

// Writes a line break to standard output and shows it at once: the screen
// is always up to date, whatever buffering the stream has, and a lost line
// is never followed by more work for nobody. Throws as show_output() does.
void end_line();

// Writes each line of `text` (every one ended with a line break) as a line
// of its own, passed through `shown` first.
void write_lines(const std::string& text, std::string (*shown)(const std::string& line) = nullptr);

// Drops a UTF-8 byte-order mark (EF BB BF, as Notepad begins a file) at the
// very start of standard input, and nothing else: the first bytes of
// anything else stay for the reads. Call it once, before the first read;
// it waits for input as a read does.
void skip_byte_order_mark();

// To be called after every read of standard input: throws StreamError when
// the read failed. The end of input is no failure: it returns then.
void check_input();

// Writes "zamieniacz: blad zapisu: No space left on device" and a line break
// to standard error.
void report(const StreamError& error);
