// SPDX-License-Identifier: MIT
// A practice session at the console: task after task, each answer checked,
// the working shown on a mistake, the score at the end.
#pragma once

#include "practice.hpp"

#include <cstddef>
#include <optional>

// Asks the `count` tasks of set `seed` (or of a set chosen by the clock),
// until the last is answered or the input ends, then writes the score and the
// set's number; at a terminal it then waits for a key, so that a window
// opened for the session stays until the pupil has read it. Throws
// StreamError (stream_errors.hpp) when standard input cannot be read or
// standard output cannot be written.
void run_practice(std::size_t count, std::optional<PracticeSeed> seed);
