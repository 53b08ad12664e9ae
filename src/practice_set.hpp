// SPDX-License-Identifier: MIT
// A set of tasks as a board line names it: its number (the seed), its
// options (the kinds of task, their width, how many), the line that names
// it and the reading of that line at the question of the set. One table of
// the options serves the command line, the question, the set's line, the
// messages of a wrong value and --help.
#pragma once

#include "conversion.hpp"
#include "texts.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The kinds of task, as --kinds names them.
enum class TaskKind {
    to_binary,             // bin: 0..2^N-1 as N binary digits
    to_decimal,            // dec: a binary numeral, 1..2^N-1, in decimal
    to_twos_complement,    // u2: -2^(N-1)..-1 as N binary digits in U2
    from_twos_complement,  // u2dec: N bits of U2 starting with 1, in decimal
};
// Every kind, in the order of the enum (practice.cpp checks it whole).
constexpr TaskKind every_task_kind[] = {TaskKind::to_binary, TaskKind::to_decimal,
                                        TaskKind::to_twos_complement,
                                        TaskKind::from_twos_complement};

// The name --kinds gives a kind: "bin", "dec", "u2", "u2dec".
std::string_view kind_name(TaskKind kind);

// The number of a set of tasks.
using PracticeSeed = std::uint32_t;
constexpr PracticeSeed largest_seed = UINT32_MAX;

// The widths a set may have: a class that has learned 4 or 8 bits.
constexpr std::size_t narrowest_width = 4;
constexpr std::size_t widest_width = binary_digits;

constexpr std::size_t fewest_tasks = 1;
constexpr std::size_t most_tasks = 100;

// The numbers of a class register.
constexpr std::size_t first_pupil = 1;
constexpr std::size_t last_pupil = 99;

// What a set holds besides its number; the defaults are what a set without
// options holds.
struct SetOptions {
    std::size_t tasks = 10;
    std::size_t width = widest_width;
    // Taken in turn, in this order; each kind once.
    std::vector<TaskKind> kinds = {TaskKind::to_binary, TaskKind::to_decimal,
                                   TaskKind::to_twos_complement};
    // A pupil's number in the class register: each number its own tasks of
    // the set; none, the class's tasks, which every pupil without a number
    // gets.
    std::optional<std::size_t> pupil{};
};

struct PracticeSet {
    PracticeSeed seed = 0;
    SetOptions options;
};

// "Zestaw: 7", or "Zestaw: 7 --tasks=12 --width=8 --kinds=bin,dec --pupil=3" with the
// options that differ from a set without options, always in that order:
// what, typed at the question of the set, gives the same set again. No line
// break.
std::string set_line(const PracticeSet& set);

// What follows `head` ("Zestaw:", ASCII) at the start of `line`, blanks
// before it aside, the head in any case; none where the line does not
// start with it.
std::optional<std::string_view> after_head(std::string_view line, std::string_view head);

// The options of a set besides its number, in the order the set's line
// writes them: one table for the command line's options, the question of
// the set, the set's line, the messages of a wrong value and --help.
enum class SetOption { tasks, width, kinds, pupil };
struct SetOptionSpec {
    SetOption option;
    std::string_view name;  // "tasks", written "--tasks=N"
    Text help;              // its lines of --help, with {low}, {high} and {default}
    std::uint64_t low = 0;  // the bounds of a number; kinds has none
    std::uint64_t high = 0;
};
constexpr SetOptionSpec set_option_specs[] = {
    {SetOption::tasks, "tasks", Text::help_tasks, fewest_tasks, most_tasks},
    {SetOption::width, "width", Text::help_width, narrowest_width, widest_width},
    {SetOption::kinds, "kinds", Text::help_kinds},
    {SetOption::pupil, "pupil", Text::help_pupil, first_pupil, last_pupil},
};

// Puts `value` into `options`. Returns what is wrong with it, as a usage
// error says it ("--width '3': liczba od 4 do 9", the value cut at 16
// characters), when it is not a value of the option; none when it was
// taken.
std::optional<std::string> take_set_option(SetOption option, std::string_view value,
                                           SetOptions& options);

// "10 zadan na 5 bitach: na dwojkowy, na dziesietny; uczen nr 12.": the
// set's options in words a pupil reads, one line of at most 79 columns, no
// line break.
std::string set_in_words(const SetOptions& options);

// The lines of --help for the set's options, in the table's order.
std::string set_options_help();

// The values of the options of a set, as the command line and the question
// of the set write them; none when the value is not one.
std::optional<std::size_t> tasks_value(std::string_view text);
std::optional<std::size_t> width_value(std::string_view text);
std::optional<PracticeSeed> seed_value(std::string_view text);
std::optional<std::size_t> pupil_value(std::string_view text);
// "bin,dec": each kind at most once.
std::optional<std::vector<TaskKind>> kinds_value(std::string_view text);

// The pupils of a class, by their numbers in the register: a key or a sheet
// for each.
struct PupilRange {
    std::size_t first = first_pupil;
    std::size_t last = first_pupil;
};
// "1-30", or "12" for one pupil: first at most last, both pupils' numbers.
std::optional<PupilRange> pupils_value(std::string_view text);

// What a reply to the question of the set asks for.
struct SetReply {
    enum class Kind { chosen, random, not_a_set };
    Kind kind = Kind::not_a_set;
    PracticeSet set;      // chosen: the set; random: the options, the number to draw
    std::string refusal;  // not a set: why, a sentence that names the wrong word
};

// A line typed at the question: a set's line as set_line() writes it, with
// or without its "Zestaw:" (in any case): a number (or --seed=N) and any of
// the set's options, in any order, blanks between, each written as the
// command line takes it ("--width=5", "--width 5", "--wid=5", names matched
// among the set's options only), which names the set whole, as the key and
// the sheet print it: an option it leaves out has its default, whatever
// `given` (the command line's) says. A line of blanks asks for a set with
// the options `given`, its number to be drawn. Anything else is not a set,
// and the reply says why in one line of at most 79 columns, naming the
// wrong word (cut at 16 columns).
SetReply read_set_reply(std::string_view line, const SetOptions& given);
