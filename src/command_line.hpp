// SPDX-License-Identifier: MIT
// The command line: --help, --version, and one-shot conversions for scripts.
#pragma once

#include "conversion.hpp"
#include "practice.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// One -d or -b, in the order given.
struct Conversion {
    Notation typed_in;
    std::string value;
};

// What the arguments ask for.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool steps = false;  // the working before each result, or in the dialogue
    std::vector<Conversion> conversions;
    bool practice = false;  // -p: a practice session
    bool answers = false;   // --answers: the key of a set of tasks
    std::size_t tasks = 10;
    std::optional<PracticeSeed> seed;  // none: the clock chooses the set
    std::string usage_error;           // empty when the arguments are fine
};

// Reads the arguments after the program's name (typed_arguments(), in
// arguments.hpp) with getopt_long; call it once.
CommandLine read_command_line(const std::vector<std::string>& arguments);

// Whether the arguments leave the program to the dialogue: there are none,
// or only -s and "--". The dialogue then shows the working if -s asks.
bool holds_dialogue(const CommandLine& request);

// Whether the arguments ask for a practice session (-p, with --tasks and
// --seed) and nothing that ends the program first.
bool holds_practice(const CommandLine& request);

// Does what the arguments ask for, a practice session aside (--help,
// --version, the conversions, the key of --answers), and returns the exit
// status: 0 when all
// went well, 1 when a value was refused, 2 for a usage error (an unknown
// option, a missing value, an operand), with nothing on standard output then.
// Throws StreamError (stream_errors.hpp) when standard output cannot be
// written.
int run_command_line(const CommandLine& request);
