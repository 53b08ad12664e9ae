// SPDX-License-Identifier: MIT
#include "practice_set.hpp"

#include "conversion.hpp"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <iterator>
#include <utility>

namespace {

// What separates the words of a line, and is no part of a value.
constexpr std::string_view blanks = blank_characters;

// Whether `kind` is one of the enum's: a kind added there and not here
// does not compile (-Werror=switch).
constexpr bool is_task_kind(TaskKind kind)
{
    switch (kind) {
    case TaskKind::to_binary:
    case TaskKind::to_decimal:
    case TaskKind::to_twos_complement:
    case TaskKind::from_twos_complement:
        return true;
    }
    return false;
}

constexpr bool is_set_option(SetOption option)
{
    switch (option) {
    case SetOption::tasks:
    case SetOption::width:
    case SetOption::kinds:
        return true;
    }
    return false;
}

// Whether a table indexed by an enum holds each value at its place, and
// none is left out: the value after the last row is none of the enum's
// (`is_value` names them all in a switch, which a new value fails).
template <typename Row, std::size_t rows, typename Key, typename IsValue>
constexpr bool in_order_and_whole(const Row (&table)[rows], Key key_of, IsValue is_value)
{
    std::size_t index = 0;
    for (const Row& row : table) {
        if (static_cast<std::size_t>(key_of(row)) != index++) {
            return false;
        }
    }
    using Enum = decltype(key_of(table[0]));
    return !is_value(static_cast<Enum>(index));
}

static_assert(in_order_and_whole(
                  every_task_kind, [](TaskKind kind) { return kind; }, is_task_kind),
              "every_task_kind holds every TaskKind, in order");

static_assert(in_order_and_whole(
                  set_option_specs, [](const SetOptionSpec& spec) { return spec.option; },
                  is_set_option),
              "set_option_specs holds every SetOption, in order");

// The kinds' names for a message, "bin, dec, u2, u2dec".
std::string every_kind_name()
{
    std::vector<std::string_view> names;
    for (const TaskKind kind : every_task_kind) {
        names.push_back(kind_name(kind));
    }
    return joined(names, ", ");
}

// A whole number of decimal digits from `low` to `high`, or nothing: no
// sign, no blank, nothing after the digits. Any number of digits is read,
// and a value beyond the type is out of range, not an exception.
std::optional<std::uint64_t> number_between(std::string_view text, std::uint64_t low,
                                            std::uint64_t high)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size() || number < low || number > high) {
        return std::nullopt;
    }
    return number;
}

// A long option of a set written as the command line takes it, matched
// as getopt_long matches one: the name whole, or a start of it that no
// other option shares.
const SetOptionSpec* set_option_named(std::string_view name)
{
    const SetOptionSpec* found = nullptr;
    for (const SetOptionSpec& spec : set_option_specs) {
        if (spec.name == name) {
            return &spec;
        }
        if (!name.empty() && spec.name.substr(0, name.size()) == name) {
            if (found != nullptr) {
                return nullptr;
            }
            found = &spec;
        }
    }
    return found;
}

// The words of `line`, split at blanks.
std::vector<std::string_view> words_of(std::string_view line)
{
    std::vector<std::string_view> words;
    for (std::size_t start = line.find_first_not_of(blanks); start != std::string_view::npos;) {
        const std::size_t end = std::min(line.find_first_of(blanks, start), line.size());
        words.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(blanks, end);
    }
    return words;
}

// The set that `words` name: one number and any options of a set, each
// "--name=value" or "--name value"; none when the words are not one.
std::optional<PracticeSet> set_named(const std::vector<std::string_view>& words)
{
    std::optional<PracticeSeed> seed;
    SetOptions options;
    for (std::size_t index = 0; index < words.size(); ++index) {
        const std::string_view word = words[index];
        if (word.substr(0, 2) != "--") {
            if (seed) {
                return std::nullopt;
            }
            seed = seed_value(word);
            if (!seed) {
                return std::nullopt;
            }
            continue;
        }
        const std::size_t equals = word.find('=');
        const SetOptionSpec* const spec = set_option_named(word.substr(2, equals - 2));
        const bool value_apart = equals == std::string_view::npos;
        if (spec == nullptr || (value_apart && index + 1 == words.size())) {
            return std::nullopt;
        }
        const std::string_view value = value_apart ? words[++index] : word.substr(equals + 1);
        if (take_set_option(spec->option, value, options)) {
            return std::nullopt;
        }
    }
    return seed ? std::optional<PracticeSet>(PracticeSet{*seed, options}) : std::nullopt;
}

// The value of `option` in `options`, as the set's line writes it: "12",
// "8", "bin,dec".
std::string value_written(SetOption option, const SetOptions& options)
{
    switch (option) {
    case SetOption::tasks:
        return std::to_string(options.tasks);
    case SetOption::width:
        return std::to_string(options.width);
    case SetOption::kinds: {
        std::vector<std::string_view> names;
        for (const TaskKind kind : options.kinds) {
            names.push_back(kind_name(kind));
        }
        return joined(names, ",");
    }
    }
    return {};
}

}  // namespace

std::string_view kind_name(TaskKind kind)
{
    switch (kind) {
    case TaskKind::to_binary:
        return "bin";
    case TaskKind::to_decimal:
        return "dec";
    case TaskKind::to_twos_complement:
        return "u2";
    case TaskKind::from_twos_complement:
        return "u2dec";
    }
    assert(false && "a kind of task");
    return {};
}

std::string set_line(const PracticeSet& set)
{
    const SetOptions defaults;
    std::string words = std::to_string(set.seed);
    for (const SetOptionSpec& spec : set_option_specs) {
        const std::string value = value_written(spec.option, set.options);
        if (value != value_written(spec.option, defaults)) {
            words.append(" --").append(spec.name).append("=").append(value);
        }
    }
    return say(Text::set_line, {{"set", words}});
}

std::optional<std::size_t> tasks_value(std::string_view text)
{
    const auto tasks = number_between(text, fewest_tasks, most_tasks);
    // Within most_tasks, which any size_t holds (wasm32's too).
    return tasks ? std::optional<std::size_t>(static_cast<std::size_t>(*tasks)) : std::nullopt;
}

std::optional<std::size_t> width_value(std::string_view text)
{
    const auto width = number_between(text, narrowest_width, widest_width);
    return width ? std::optional<std::size_t>(static_cast<std::size_t>(*width)) : std::nullopt;
}

std::optional<PracticeSeed> seed_value(std::string_view text)
{
    const auto seed = number_between(text, 0, largest_seed);
    return seed ? std::optional<PracticeSeed>(static_cast<PracticeSeed>(*seed)) : std::nullopt;
}

std::optional<std::vector<TaskKind>> kinds_value(std::string_view text)
{
    std::vector<TaskKind> kinds;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view name = text.substr(start, comma - start);
        const auto* const known =
            std::find_if(std::begin(every_task_kind), std::end(every_task_kind),
                         [name](TaskKind kind) { return kind_name(kind) == name; });
        if (known == std::end(every_task_kind) ||
            std::find(kinds.begin(), kinds.end(), *known) != kinds.end()) {
            return std::nullopt;
        }
        kinds.push_back(*known);
        start = comma + 1;
    }
    return kinds;
}

std::optional<std::string> take_set_option(SetOption option, std::string_view value,
                                           SetOptions& options)
{
    const SetOptionSpec& spec = set_option_specs[static_cast<std::size_t>(option)];
    const Placeholder named{"option", "--" + std::string(spec.name)};
    const Placeholder given{"value", std::string(value)};
    switch (option) {
    case SetOption::tasks:
    case SetOption::width: {
        const std::optional<std::uint64_t> number = number_between(value, spec.low, spec.high);
        if (!number) {
            return say(Text::value_not_a_number, {named,
                                                  given,
                                                  {"low", std::to_string(spec.low)},
                                                  {"high", std::to_string(spec.high)}});
        }
        // Within the bounds, which any size_t holds (wasm32's too).
        (option == SetOption::tasks ? options.tasks : options.width) =
            static_cast<std::size_t>(*number);
        return std::nullopt;
    }
    case SetOption::kinds:
        if (std::optional<std::vector<TaskKind>> kinds = kinds_value(value)) {
            options.kinds = std::move(*kinds);
            return std::nullopt;
        }
        return say(Text::value_not_kinds, {named, given, {"kinds", every_kind_name()}});
    }
    return std::nullopt;
}

std::string set_options_help()
{
    const SetOptions defaults;
    std::string lines;
    for (const SetOptionSpec& spec : set_option_specs) {
        lines += say(spec.help, {{"low", std::to_string(spec.low)},
                                 {"high", std::to_string(spec.high)},
                                 {"default", value_written(spec.option, defaults)}});
    }
    return lines;
}

SetReply read_set_reply(std::string_view line, const SetOptions& given)
{
    const std::vector<std::string_view> words = words_of(line);
    if (words.empty()) {
        return {SetReply::Kind::random, {0, given}};
    }
    const std::optional<PracticeSet> set = set_named(words);
    return set ? SetReply{SetReply::Kind::chosen, *set} : SetReply{};
}
