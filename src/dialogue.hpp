// SPDX-License-Identifier: MIT
// The dialogue at the console: banner, menu, number, result line, key wait
// and a cleared screen, pass after pass until the choice 0 or the end of
// input.
#pragma once

// Runs the whole dialogue. Throws StreamError (stream_errors.hpp) when
// standard input cannot be read or standard output cannot be written.
void run_dialogue();
