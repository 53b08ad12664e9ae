// SPDX-License-Identifier: MIT
// Writing to a console's output: every line shown at once, and a failed
// write found at once, as StreamError (stream_errors.hpp).
#pragma once

#include "console.hpp"

#include <functional>
#include <string>

// Sends everything written to `console.out` so far on its way. Throws
// StreamError when any of it could not be written, now or before.
void show_output(const Console& console);

// Writes a line break and shows it at once: the screen is always up to
// date, whatever buffering the stream has, and a lost line is never
// followed by more work for nobody. Throws as show_output() does.
void end_line(const Console& console);

// Writes each line of `text` (every one ended with a line break) as a line
// of its own, passed through `shown` first where one is given.
void write_lines(const Console& console, const std::string& text,
                 const std::function<std::string(const std::string& line)>& shown = {});
