// SPDX-License-Identifier: MIT
// Standard input and output at a Windows console, read and written as
// characters (ReadConsoleW, WriteConsoleW) whatever the console's code page,
// and handed to the rest of the program as UTF-8, as on Linux. Read as bytes
// of a code page, the console would turn what the page lacks into
// look-alikes or '?' before the program saw it.
#pragma once

// When standard input is a console, std::cin reads it as characters from
// now on; with the C runtime's rules for text: CR LF is a line break, and
// Ctrl-Z ends the input where it stands. Whether it is a console.
bool read_console_input_as_characters();

// When standard output is a console, std::cout writes it as characters
// from now on, each flush one write.
void write_console_output_as_characters();

// Whether the last read of std::cin at a console failed, other than by
// Ctrl-C; the system's error is then in _doserrno.
bool console_read_failed();
