// SPDX-License-Identifier: MIT
// The dialogue at the console: banner, menu, number, result line, key wait
// and a cleared screen, pass after pass until the choice 0 or the end of
// input.
#pragma once

#include "working.hpp"

// Runs the whole dialogue; with the working shown, each result line comes
// after the working of its conversion. Throws StreamError (stream_errors.hpp)
// when standard input cannot be read or standard output cannot be written.
void run_dialogue(Working working = Working::hidden);
