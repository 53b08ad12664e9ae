// SPDX-License-Identifier: MIT
#include "practice_set.hpp"

#include "conversion.hpp"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
#include <iterator>
#include <optional>
#include <utility>

namespace {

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
    case SetOption::pupil:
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

// The words of `line`, split at blanks.
std::vector<std::string_view> words_of(std::string_view line)
{
    std::vector<std::string_view> words;
    for (std::size_t start = line.find_first_not_of(blank_characters);
         start != std::string_view::npos;) {
        const std::size_t end = std::min(line.find_first_of(blank_characters, start), line.size());
        words.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(blank_characters, end);
    }
    return words;
}

// What a board line's option names: one of the set's options, or the
// set's number (--seed, in place of the leading number).
struct LineOption {
    const SetOptionSpec* spec = nullptr;  // none: --seed
    bool found = false;
};

// An option of the board line written as the command line takes it,
// matched among the set's options (and --seed) as getopt_long matches one:
// the name whole, or a start of it that no other option shares.
LineOption line_option_named(std::string_view name)
{
    std::vector<std::pair<std::string_view, LineOption>> options;
    for (const SetOptionSpec& spec : set_option_specs) {
        options.push_back({spec.name, {&spec, true}});
    }
    options.push_back({"seed", {nullptr, true}});
    LineOption started;
    std::size_t starts = 0;
    for (const auto& [candidate, option] : options) {
        if (candidate == name) {
            return option;
        }
        if (!name.empty() && candidate.substr(0, name.size()) == name) {
            started = option;
            ++starts;
        }
    }
    return starts == 1 ? started : LineOption{};
}

// What follows the "Zestaw:" before `line`, in any case, that the key and
// the sheet print and a pupil may copy from the board with the rest; none
// where the line has no such head.
std::optional<std::string_view> after_set_line_head(std::string_view line)
{
    const std::string head = say(Text::set_line, {{"set", ""}});
    return after_head(line, std::string_view(head).substr(0, head.find(' ')));
}

// What is wrong with `value` of `spec`, as the question of the set says it.
std::string set_option_refusal(const SetOptionSpec& spec, std::string_view value)
{
    const Placeholder shown{"value", cut_for_a_message(value)};
    switch (spec.option) {
    case SetOption::tasks:
    case SetOption::width:
    case SetOption::pupil:
        return say(Text::set_value_refused, {{"option", "--" + std::string(spec.name)},
                                             shown,
                                             {"low", std::to_string(spec.low)},
                                             {"high", std::to_string(spec.high)}});
    case SetOption::kinds:
        return say(Text::set_kinds_refused, {shown, {"kinds", every_kind_name()}});
    }
    return {};
}

// The reading of a board line, word by word.
struct LineRead {
    std::optional<PracticeSeed> seed;
    std::string seed_word;  // as typed, for a message
    SetOptions options;
    std::string refusal;  // what is wrong with the line; empty while nothing is
};

// The set's number, from a word of its own or from --seed.
void take_number(LineRead& read, std::string_view word)
{
    if (read.seed) {
        read.refusal = say(Text::set_two_numbers, {{"first", cut_for_a_message(read.seed_word)},
                                                   {"second", cut_for_a_message(word)}});
        return;
    }
    read.seed = seed_value(word);
    read.seed_word = std::string(word);
    if (!read.seed) {
        read.refusal = say(Text::set_number_refused, {{"value", cut_for_a_message(word)},
                                                      {"largest", std::to_string(largest_seed)}});
    }
}

// The option at `words[index]`, and its value ("--width=5", or "--width 5":
// then `index` moves past the value).
void take_line_option(LineRead& read, const std::vector<std::string_view>& words,
                      std::size_t& index)
{
    const std::string_view word = words[index];
    const std::size_t equals = word.find('=');
    const std::string_view name = word.substr(0, equals);
    const LineOption option =
        name.substr(0, 2) == "--" ? line_option_named(name.substr(2)) : LineOption{};
    if (!option.found) {
        std::vector<std::string> known;
        for (const SetOptionSpec& spec : set_option_specs) {
            known.push_back("--" + std::string(spec.name));
        }
        read.refusal = say(Text::set_no_such_option,
                           {{"option", cut_for_a_message(name)}, {"known", joined(known, ", ")}});
        return;
    }
    const std::string written =
        "--" + std::string(option.spec != nullptr ? option.spec->name : "seed");
    if (equals == std::string_view::npos && index + 1 == words.size()) {
        read.refusal = say(Text::set_option_needs_value, {{"option", written}});
        return;
    }
    const std::string_view value =
        equals == std::string_view::npos ? words[++index] : word.substr(equals + 1);
    if (option.spec == nullptr) {
        take_number(read, value);
    } else if (take_set_option(option.spec->option, value, read.options)) {
        read.refusal = set_option_refusal(*option.spec, value);
    }
}

// The set that `words` name: one number and any options of a set, each
// "--name=value" or "--name value"; or why they name none.
LineRead set_named(const std::vector<std::string_view>& words)
{
    LineRead read;
    for (std::size_t index = 0; index < words.size() && read.refusal.empty(); ++index) {
        const std::string_view word = words[index];
        const bool option =
            word.front() == '-' && word.size() > 1 && (word[1] < '0' || word[1] > '9');
        if (option) {
            take_line_option(read, words, index);
        } else {
            take_number(read, word);
        }
    }
    if (read.refusal.empty() && !read.seed) {
        read.refusal = say(Text::set_without_number);
    }
    return read;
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
    case SetOption::pupil:
        return options.pupil ? std::to_string(*options.pupil) : std::string();
    }
    return {};
}

// "na dwojkowy": a kind as the set said in words names it.
Text kind_in_words(TaskKind kind)
{
    switch (kind) {
    case TaskKind::to_binary:
        return Text::kind_to_binary;
    case TaskKind::to_decimal:
        return Text::kind_to_decimal;
    case TaskKind::to_twos_complement:
        return Text::kind_to_twos_complement;
    case TaskKind::from_twos_complement:
        return Text::kind_from_twos_complement;
    }
    assert(false && "a kind of task");
    return Text::kind_to_binary;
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

std::optional<std::string_view> after_head(std::string_view line, std::string_view head)
{
    line.remove_prefix(std::min(line.find_first_not_of(blank_characters), line.size()));
    if (line.size() < head.size()) {
        return std::nullopt;
    }
    for (std::size_t index = 0; index < head.size(); ++index) {
        if (std::tolower(static_cast<unsigned char>(line[index])) !=
            std::tolower(static_cast<unsigned char>(head[index]))) {
            return std::nullopt;
        }
    }
    return line.substr(head.size());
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

std::optional<std::size_t> pupil_value(std::string_view text)
{
    const auto pupil = number_between(text, first_pupil, last_pupil);
    return pupil ? std::optional<std::size_t>(static_cast<std::size_t>(*pupil)) : std::nullopt;
}

std::optional<PupilRange> pupils_value(std::string_view text)
{
    const std::size_t dash = std::min(text.find('-'), text.size());
    const std::optional<std::size_t> first = pupil_value(text.substr(0, dash));
    const std::optional<std::size_t> last =
        dash == text.size() ? first : pupil_value(text.substr(dash + 1));
    if (!first || !last || *first > *last) {
        return std::nullopt;
    }
    return PupilRange{*first, *last};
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
    const Placeholder given{"value", cut_for_a_message(value)};
    switch (option) {
    case SetOption::tasks:
    case SetOption::width:
    case SetOption::pupil: {
        const std::optional<std::uint64_t> number = number_between(value, spec.low, spec.high);
        if (!number) {
            return say(Text::value_not_a_number, {named,
                                                  given,
                                                  {"low", std::to_string(spec.low)},
                                                  {"high", std::to_string(spec.high)}});
        }
        // Within the bounds, which any size_t holds (wasm32's too).
        const auto taken = static_cast<std::size_t>(*number);
        if (option == SetOption::pupil) {
            options.pupil = taken;
        } else {
            (option == SetOption::tasks ? options.tasks : options.width) = taken;
        }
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

std::string set_in_words(const SetOptions& options)
{
    std::vector<std::string> kinds;
    for (const TaskKind kind : options.kinds) {
        kinds.push_back(say(kind_in_words(kind)));
    }
    const Placeholder pupil{"pupil", options.pupil ? std::to_string(*options.pupil) : ""};
    return say(options.pupil ? Text::set_in_words_of_pupil : Text::set_in_words,
               {{"tasks", std::to_string(options.tasks)},
                {"width", std::to_string(options.width)},
                {"kinds", joined(kinds, ", ")},
                pupil});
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
    const std::optional<std::string_view> after_head = after_set_line_head(line);
    const std::vector<std::string_view> words = words_of(after_head.value_or(line));
    if (words.empty()) {
        // Enter alone draws a set; "Zestaw:" alone names none.
        if (after_head) {
            return {SetReply::Kind::not_a_set, {}, say(Text::set_without_number)};
        }
        return {SetReply::Kind::random, {0, given}, {}};
    }
    LineRead read = set_named(words);
    if (!read.refusal.empty()) {
        return {SetReply::Kind::not_a_set, {}, std::move(read.refusal)};
    }
    return {SetReply::Kind::chosen, {*read.seed, std::move(read.options)}, {}};
}
