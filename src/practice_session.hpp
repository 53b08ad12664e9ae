// SPDX-License-Identifier: MIT
// A practice session at the console: task after task, each answer checked,
// the working shown on a mistake, the score at the end.
#pragma once

#include "console.hpp"
#include "practice.hpp"

#include <optional>

// Asks the tasks of set `seed` with `options`, on `console`, until the last is answered or
// the input ends, then writes the score and the set's line; at a terminal it
// then waits for a key, so that a window opened for the session stays until
// the pupil has read it. Without a seed, a person at a terminal is first
// asked for the set (the line the teacher wrote on the board), and may leave
// the choice to the clock, as a session without a terminal does. Throws
// StreamError (stream_errors.hpp) when the input cannot be read or the
// output cannot be written.
void run_practice(const Console& console, const SetOptions& options,
                  std::optional<PracticeSeed> seed);
