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

#include <cerrno>
#include <string>

// What failed: a read of standard input or a write of standard output.
enum class Stream { input, output };
struct StreamError {
    Stream stream;
    int cause;  // errno of the failed call
};

// A failed read of standard input, and a failed write of standard output.
// A stream can fail without a system call that failed (a short write that
// set no errno): that is said as an input/output error, not as "Success".
inline StreamError read_error(int cause)
{
    return {Stream::input, cause != 0 ? cause : EIO};
}
inline StreamError write_error(int cause)
{
    return {Stream::output, cause != 0 ? cause : EIO};
}

struct Console;

// Drops a UTF-8 byte-order mark (EF BB BF, as Notepad begins a file) at the
// very start of the console's input, and nothing else: the first bytes of
// anything else stay for the reads. Call it once, before the first read;
// it waits for input as a read does.
void skip_byte_order_mark(const Console& console);

// To be called after every read of the console's input: throws StreamError
// when the read failed. The end of input is no failure: it returns then.
void check_input(const Console& console);

// Writes "zamieniacz: blad zapisu: No space left on device" and a line break
// to standard error.
void report(const StreamError& error);
