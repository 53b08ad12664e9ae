// SPDX-License-Identifier: MIT
// The command line: what the arguments ask the program to do (-d, -b, -s,
// -p, the set's options, --seed, --answers, --sheet, --pupils, --results,
// --help, --version), as
// one Action that holds what it needs, and the actions that need no
// dialogue: the usage error, help, version, the answer key, the worksheet,
// the class's results, one-shot conversions.
#pragma once

#include "console.hpp"
#include "conversion.hpp"
#include "practice.hpp"
#include "working.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

// One -d or -b, in the order given.
struct Conversion {
    Notation typed_in;
    std::string value;
};

// The actions, each with what it needs. An unknown option, a missing or
// wrong value, an operand: the message of the usage error.
struct UsageError {
    std::string message;
    std::string detail{};  // a line after the message (at most 79 columns), or nothing
};
struct Help {};
struct Version {};
// --answers: the key of a set of tasks, with the working after -s; with
// --pupils, a key for each pupil.
struct AnswerKey {
    PracticeSet set;
    Working working;
    std::optional<PupilRange> pupils;
};
// --sheet: the tasks of a set, for paper; with --pupils, a sheet for each.
struct Worksheet {
    PracticeSet set;
    std::optional<PupilRange> pupils;
};
// --results: the class's table of the result codes on standard input.
struct Results {
    PracticeSet set;
};
// -d and -b, each once, in the order given, on the bits of --width.
struct Conversions {
    std::vector<Conversion> conversions;
    Working working;
    // --width: the bits of a result and its working, and the most digits
    // of a binary value; none: nine bits, and ten digits.
    std::optional<std::size_t> width;
};
// -p: a practice session; without a seed the clock or the pupil names it.
struct Practice {
    SetOptions options;
    std::optional<PracticeSeed> seed;
};
// No arguments, or only -s and "--".
struct Dialogue {
    Working working;
};
using Action = std::variant<UsageError, Help, Version, AnswerKey, Worksheet, Results, Conversions,
                            Practice, Dialogue>;

// Reads the arguments after the program's name (typed_arguments(), in
// arguments.hpp) with getopt_long. A usage error wins over everything,
// --help and --version over the rest; --answers prints the key and --sheet
// the sheet even with -p.
Action read_command_line(const std::vector<std::string>& arguments);

// Each action that needs no dialogue, carried out on `console`'s output;
// each returns the exit status: 0 when all went well, 1 when a value was refused, 2 for a usage
// error, with nothing on standard output then. Each throws StreamError
// (stream_errors.hpp) when standard output cannot be written.
int perform(const UsageError& action, const Console& console);
int perform(const Help& action, const Console& console);
int perform(const Version& action, const Console& console);
int perform(const AnswerKey& action, const Console& console);
int perform(const Worksheet& action, const Console& console);
// Reads the codes from `console`'s input; 1 when one was refused (each
// named on standard error), the others' table still written. Throws
// StreamError when the input cannot be read.
int perform(const Results& action, const Console& console);
int perform(const Conversions& action, const Console& console);
