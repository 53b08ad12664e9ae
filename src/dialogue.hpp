// SPDX-License-Identifier: MIT
// The dialogue at the console: banner, menu, number, result line, key wait
// and a cleared screen, pass after pass until the choice 0 or the end of
// input.
#pragma once

#include "console.hpp"
#include "working.hpp"

// Runs the whole dialogue on `console`; with the working shown, each result
// line comes after the working of its conversion. Throws StreamError
// (stream_errors.hpp) when the input cannot be read or the output cannot be
// written.
void run_dialogue(const Console& console, Working working = Working::hidden);
