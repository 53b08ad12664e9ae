// SPDX-License-Identifier: MIT
#include "practice.hpp"

#include "bits.hpp"
#include "working.hpp"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <iterator>
#include <utility>

namespace {

// SplitMix64 (Steele, Lea and Flood, 2014), as its authors publish it: the
// same numbers from the same seed with any compiler and library, where the
// distributions of <random> differ between standard libraries.
std::uint64_t next_random(std::uint64_t& state)
{
    std::uint64_t mixed = (state += 0x9e3779b97f4a7c15U);
    mixed = (mixed ^ (mixed >> 30U)) * 0xbf58476d1ce4e5b9U;
    mixed = (mixed ^ (mixed >> 27U)) * 0x94d049bb133111ebU;
    return mixed ^ (mixed >> 31U);
}

// The numbers a kind of task is about on `width` bits, from the smallest.
// The two U2 kinds are about the negatives, whose codes start with 1: a
// code that starts with 0 is a task of the natural code.
std::vector<std::int32_t> range_of(TaskKind kind, std::size_t width)
{
    const auto values = std::int32_t{1} << width;
    std::int32_t low = 0;
    std::int32_t high = values - 1;
    switch (kind) {
    case TaskKind::to_binary:
        break;
    case TaskKind::to_decimal:
        low = 1;
        break;
    case TaskKind::to_twos_complement:
    case TaskKind::from_twos_complement:
        low = -values / 2;
        high = -1;
        break;
    }
    std::vector<std::int32_t> range;
    for (std::int32_t value = low; value <= high; ++value) {
        range.push_back(value);
    }
    return range;
}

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

// A binary numeral without zeros in front: "101101" for 45.
std::string binary_numeral(std::int32_t value)
{
    return without_leading_zeros(low_bits_of(value, binary_digits));
}

// `value` on the task's bits, in two's complement where it is below 0.
std::string code_of(std::int32_t value, std::size_t width)
{
    assert(width >= narrowest_width && width <= widest_width && "a task's width");
    return low_bits_of(value, width);
}

// What separates the words of a reply, and is no part of an answer.
constexpr std::string_view blanks = blank_characters;

std::string_view without_blanks_around(std::string_view reply)
{
    const std::size_t first = reply.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return reply.substr(first, reply.find_last_not_of(blanks) - first + 1);
}

bool all_of(std::string_view text, const char* allowed)
{
    return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
}

// The value of a decimal answer, as text with no zeros in front: "45" for
// "0045", "-0" for "-0". A reply of any length is compared so, not read
// into an int that it may not fit.
std::string canonical_decimal(std::string_view digits, bool negative)
{
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size() - 1));
    return (negative ? "-" : "") + std::string(digits);
}

// The notation the answer is written in: binary digits where the task
// gives a decimal number, and the other way round.
Notation answered_in(TaskKind kind)
{
    switch (kind) {
    case TaskKind::to_binary:
    case TaskKind::to_twos_complement:
        return Notation::binary;
    case TaskKind::to_decimal:
    case TaskKind::from_twos_complement:
        return Notation::decimal;
    }
    return Notation::decimal;
}

// A hint, a line of its own; none where the reply is no usual slip.
std::string hint_if(bool slip, Text hint, std::initializer_list<Placeholder> values = {})
{
    return slip ? say(hint, values) + '\n' : std::string();
}

// The remainders read from the top down: the value's digits reversed.
std::string natural_code_hint(const Task& task, const std::string& bits)
{
    std::string remainders = binary_numeral(task.value);
    std::reverse(remainders.begin(), remainders.end());
    return hint_if(without_leading_zeros(bits) == without_leading_zeros(remainders),
                   Text::hint_remainders_reversed);
}

// In U2 the bits inverted without the 1 added, or the magnitude's bits left
// as they are.
std::string twos_complement_hint(const Task& task, const std::string& bits)
{
    const std::int32_t magnitude = -task.value;
    const std::string magnitude_bits = code_of(magnitude, task.width);
    if (bits == inverted(magnitude_bits)) {
        return hint_if(true, Text::hint_one_not_added);
    }
    return hint_if(bits == magnitude_bits, Text::hint_magnitude,
                   {{"magnitude", std::to_string(magnitude)}});
}

// The usual slips of a binary answer, whole (on the task's bits) and wrong.
std::string binary_hint(const Task& task, const std::string& bits)
{
    switch (task.kind) {
    case TaskKind::to_binary:
        return natural_code_hint(task, bits);
    case TaskKind::to_twos_complement:
        return twos_complement_hint(task, bits);
    case TaskKind::to_decimal:
    case TaskKind::from_twos_complement:
        break;
    }
    assert(false && "a binary hint for a task answered in decimal");
    return {};
}

// A decimal answer that reads the task's bits in the other code.
std::string decimal_hint(const Task& task, const std::string& value)
{
    switch (task.kind) {
    case TaskKind::to_decimal: {
        const std::string numeral = binary_numeral(task.value);
        return hint_if(numeral.size() == task.width &&
                           value == std::to_string(value_in(numeral, Code::twos_complement)),
                       Text::hint_twos_complement_value);
    }
    case TaskKind::from_twos_complement:
        return hint_if(value ==
                           std::to_string(value_in(code_of(task.value, task.width), Code::natural)),
                       Text::hint_natural_value);
    case TaskKind::to_binary:
    case TaskKind::to_twos_complement:
        break;
    }
    assert(false && "a decimal hint for a task answered in binary");
    return {};
}

CheckedAnswer mistake(const Task& task, const std::string& hint)
{
    const std::string answer = task_answer(task);
    return {Verdict::wrong, say(Text::wrong, {{"answer", answer}}) + '\n' + hint +
                                task_working(task) + answer + "\n\n"};
}

// Whether every bit of a task's code must be written: a negative's code
// starts with 1, so none of its bits may be left out, where the natural
// code takes a numeral without its zeros in front.
bool all_bits_asked(TaskKind kind)
{
    switch (kind) {
    case TaskKind::to_twos_complement:
        return true;
    case TaskKind::to_binary:
        return false;
    case TaskKind::to_decimal:
    case TaskKind::from_twos_complement:
        break;
    }
    assert(false && "bits asked of a task answered in decimal");
    return false;
}

CheckedAnswer check_binary(const Task& task, std::string_view reply)
{
    // Tests print bits in groups, "111 001 011": the blanks are no digits.
    std::string bits(reply);
    bits.erase(std::remove_if(bits.begin(), bits.end(),
                              [](char character) { return character == ' ' || character == '\t'; }),
               bits.end());
    if (!all_of(bits, "01")) {
        return {Verdict::not_of_the_kind, say(Text::not_binary) + '\n'};
    }
    const Placeholder width{"width", std::to_string(task.width)};
    // A width slip is not a wrong number: the task is asked again.
    if (bits.size() > task.width) {
        return {Verdict::not_of_the_kind, say(Text::too_many_bits, {width}) + '\n'};
    }
    if (all_bits_asked(task.kind) && bits.size() < task.width) {
        return {Verdict::not_of_the_kind, say(Text::all_bits_in_twos_complement, {width}) + '\n'};
    }
    const std::string answer = task_answer(task);
    const std::string whole = std::string(task.width - bits.size(), '0') + bits;
    if (whole != answer) {
        return mistake(task, binary_hint(task, whole));
    }
    const std::string right = say(Text::right) + '\n';
    if (bits.size() < task.width) {
        return {Verdict::right,
                right + say(Text::right_on_width, {width, {"answer", answer}}) + '\n'};
    }
    return {Verdict::right, right};
}

CheckedAnswer check_decimal(const Task& task, std::string_view reply)
{
    const bool negative = reply.front() == '-';
    const std::string_view digits = reply.substr(negative ? 1 : 0);
    if (!all_of(digits, "0123456789")) {
        return {Verdict::not_of_the_kind, say(Text::not_decimal) + '\n'};
    }
    const std::string value = canonical_decimal(digits, negative);
    if (value != task_answer(task)) {
        return mistake(task, decimal_hint(task, value));
    }
    return {Verdict::right, say(Text::right) + '\n'};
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

// Each task's prompt and what follows it.
template <typename After> std::string each_task(const PracticeSet& set, After after)
{
    std::string text;
    const std::vector<Task> tasks = practice_tasks(set);
    for (std::size_t index = 0; index < tasks.size(); ++index) {
        text += after(task_prompt(tasks[index], index + 1, tasks.size()), tasks[index]);
    }
    return text + set_line(set) + '\n';
}

}  // namespace

std::vector<Task> practice_tasks(const PracticeSet& set)
{
    const SetOptions& options = set.options;
    // One number drawn for each task, in order, from the numbers of its kind
    // not asked yet: a shorter set is the start of a longer one.
    std::uint64_t state = set.seed;
    std::vector<std::vector<std::int32_t>> not_asked(options.kinds.size());
    std::vector<Task> tasks;
    tasks.reserve(options.tasks);
    for (std::size_t index = 0; index < options.tasks && !options.kinds.empty(); ++index) {
        const std::size_t turn = index % options.kinds.size();
        const TaskKind kind = options.kinds[turn];
        std::vector<std::int32_t>& left = not_asked[turn];
        if (left.empty()) {
            left = range_of(kind, options.width);
        }
        const auto drawn = static_cast<std::ptrdiff_t>(next_random(state) % left.size());
        tasks.push_back({kind, left[static_cast<std::size_t>(drawn)], options.width});
        left.erase(left.begin() + drawn);
    }
    return tasks;
}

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

std::string task_prompt(const Task& task, std::size_t number, std::size_t count)
{
    const Placeholder numbered{"number", std::to_string(number)};
    const Placeholder of{"count", std::to_string(count)};
    const Placeholder width{"width", std::to_string(task.width)};
    const Placeholder value{"value", int_to_text(task.value)};
    switch (task.kind) {
    case TaskKind::to_binary:
        return say(Text::task_to_binary, {numbered, of, value, width});
    case TaskKind::to_decimal:
        return say(Text::task_to_decimal, {numbered, of, {"numeral", binary_numeral(task.value)}});
    case TaskKind::to_twos_complement:
        return say(Text::task_to_twos_complement, {numbered, of, value, width});
    case TaskKind::from_twos_complement:
        return say(Text::task_from_twos_complement,
                   {numbered, of, {"bits", code_of(task.value, task.width)}});
    }
    return {};
}

std::string task_answer(const Task& task)
{
    switch (answered_in(task.kind)) {
    case Notation::binary:
        return code_of(task.value, task.width);
    case Notation::decimal:
        return int_to_text(task.value);
    }
    return {};
}

std::string task_working(const Task& task)
{
    switch (task.kind) {
    case TaskKind::to_binary:
    case TaskKind::to_twos_complement:
        return conversion_working(Notation::decimal, int_to_text(task.value), task.width);
    case TaskKind::to_decimal:
        return conversion_working(Notation::binary, binary_numeral(task.value), task.width);
    case TaskKind::from_twos_complement:
        return twos_complement_check(code_of(task.value, task.width));
    }
    return {};
}

CheckedAnswer check_answer(const Task& task, std::string_view reply)
{
    reply = without_blanks_around(reply);
    if (reply.empty()) {
        return {Verdict::not_of_the_kind, say(Text::no_answer) + '\n'};
    }
    switch (answered_in(task.kind)) {
    case Notation::binary:
        return check_binary(task, reply);
    case Notation::decimal:
        return check_decimal(task, reply);
    }
    return {Verdict::not_of_the_kind, {}};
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

std::string answer_key(const PracticeSet& set, Working working)
{
    return each_task(set, [working](const std::string& prompt, const Task& task) {
        return prompt + task_answer(task) + '\n' +
               (working == Working::shown ? task_working(task) + '\n' : std::string());
    });
}

std::string worksheet(const PracticeSet& set)
{
    // The prompt's blank is for the cursor, which a sheet has not.
    return each_task(set, [](const std::string& prompt, const Task&) {
        return std::string(without_blanks_around(prompt)) + "\n\n";
    });
}

std::string score_lines(const Score& score)
{
    assert(score.tasks > 0 && "a set has tasks");
    std::string lines;
    if (score.unanswered > 0) {
        lines += say(Text::score_unanswered, {{"count", std::to_string(score.unanswered)}}) + '\n';
    }
    const std::size_t per_cent = (200 * score.right + score.tasks) / (2 * score.tasks);
    lines += say(Text::score, {{"right", std::to_string(score.right)},
                               {"tasks", std::to_string(score.tasks)},
                               {"per_cent", std::to_string(per_cent)}}) +
             '\n';
    if (!score.mistaken.empty()) {
        std::vector<std::string> numbers;
        for (const std::size_t number : score.mistaken) {
            numbers.push_back(std::to_string(number));
        }
        lines += say(Text::score_mistaken, {{"numbers", joined(numbers, ", ")}}) + '\n';
    }
    return lines;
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
