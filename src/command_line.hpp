// SPDX-License-Identifier: MIT
// The command line: what the arguments ask the program to do (-d, -b, -s,
// -p, --tasks, --width, --kinds, --seed, --answers, --sheet, --help,
// --version), and the part of it that needs no dialogue: help, version, the
// answer key, the worksheet, one-shot conversions.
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

// What the program is to do, as the arguments ask.
enum class Action {
    usage_error,  // an unknown option, a missing or wrong value, an operand
    help,
    version,
    answer_key,   // --answers: the key of a set of tasks
    worksheet,    // --sheet: the tasks of a set, for paper
    conversions,  // -d and -b, each once, in the order given
    practice,     // -p: a practice session
    dialogue,     // no arguments, or only -s and "--"
};

// What the arguments ask for.
struct CommandLine {
    Action action = Action::dialogue;
    bool help = false;
    bool version = false;
    bool steps = false;  // the working before each result, or in the dialogue
    std::vector<Conversion> conversions;
    bool practice = false;             // -p: a practice session
    bool answers = false;              // --answers: the key of a set of tasks
    bool sheet = false;                // --sheet: the tasks of a set, for paper
    SetOptions set_options;            // --tasks, --width, --kinds
    std::optional<PracticeSeed> seed;  // none: the clock chooses the set
    std::string usage_error;           // empty when the arguments are fine
};

// Reads the arguments after the program's name (typed_arguments(), in
// arguments.hpp) with getopt_long; call it once.
CommandLine read_command_line(const std::vector<std::string>& arguments);

// Does what the arguments ask for but a practice session and the dialogue
// (the usage error, --help, --version, the key of --answers, the sheet of
// --sheet, the conversions), and returns the exit status: 0 when all
// went well, 1 when a value was refused, 2 for a usage error (an unknown
// option, a missing value, an operand), with nothing on standard output then.
// Throws StreamError (stream_errors.hpp) when standard output cannot be
// written.
int run_command_line(const CommandLine& request);
