// SPDX-License-Identifier: MIT
// The command line: --help, --version, and one-shot conversions for scripts.
#pragma once

// Runs what the arguments ask for and returns the exit status: 0 when all
// went well, 1 when a value was refused, 2 for a usage error (an unknown
// option, a missing value, an operand), with nothing on standard output then.
// Throws StreamError (stream_errors.hpp) when standard output cannot be
// written.
int run_command_line(int argc, char** argv);
