// SPDX-License-Identifier: MIT
// Writing to standard output: every line shown at once, and a failed write
// found at once, as StreamError (stream_errors.hpp).
#pragma once

#include <string>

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
