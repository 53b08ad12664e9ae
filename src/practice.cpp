// SPDX-License-Identifier: MIT
#include "practice.hpp"

#include "bits.hpp"
#include "utf8.hpp"
#include "working.hpp"

#include <algorithm>
#include <cassert>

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

std::string_view without_blanks_around(std::string_view reply)
{
    const std::size_t first = reply.find_first_not_of(blank_characters);
    if (first == std::string_view::npos) {
        return {};
    }
    return reply.substr(first, reply.find_last_not_of(blank_characters) - first + 1);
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

// `text` backwards.
std::string reversed(std::string text)
{
    std::reverse(text.begin(), text.end());
    return text;
}

// The first hint of `slips` whose slip the reply is; none where it is no
// usual slip. Where two slips give the same reply, the first of the list
// is named: the older hints come first.
struct Slip {
    bool made;
    Text hint;
};
std::string first_hint(std::initializer_list<Slip> slips,
                       std::initializer_list<Placeholder> values = {})
{
    for (const Slip& slip : slips) {
        if (slip.made) {
            return say(slip.hint, values) + '\n';
        }
    }
    return {};
}

// The remainders read from the top down, with the zeros in front or not;
// or the whole code on the task's bits backwards, the zeros at the end.
std::string natural_code_hint(const Task& task, const std::string& bits)
{
    const std::string remainders = reversed(binary_numeral(task.value));
    return first_hint(
        {{without_leading_zeros(bits) == without_leading_zeros(remainders),
          Text::hint_remainders_reversed},
         {bits == reversed(code_of(task.value, task.width)), Text::hint_whole_code_reversed}});
}

// In U2 the bits inverted without the 1 added, the magnitude's bits left as
// they are, the sign bit put before the magnitude (sign and magnitude), or
// the magnitude's remainders read from the top down before the inverting.
std::string twos_complement_hint(const Task& task, const std::string& bits)
{
    const std::int32_t magnitude = -task.value;
    const std::string magnitude_bits = code_of(magnitude, task.width);
    const std::string sign_and_magnitude = "1" + magnitude_bits.substr(1);
    const auto read_backwards =
        static_cast<std::int32_t>(value_in(reversed(binary_numeral(magnitude)), Code::natural));
    return first_hint(
        {{bits == inverted(magnitude_bits), Text::hint_one_not_added},
         {bits == magnitude_bits, Text::hint_magnitude},
         {magnitude_bits.front() == '0' && bits == sign_and_magnitude,
          Text::hint_sign_and_magnitude_code},
         {bits == code_of(-read_backwards, task.width), Text::hint_remainders_reversed}},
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

// A decimal answer that reads the task's numeral in U2, gives the numeral
// itself back, or weighs its digits from the wrong end.
std::string natural_value_hint(const Task& task, const std::string& value)
{
    const std::string numeral = binary_numeral(task.value);
    return first_hint({{numeral.size() == task.width &&
                            value == std::to_string(value_in(numeral, Code::twos_complement)),
                        Text::hint_twos_complement_value},
                       {value == numeral, Text::hint_numeral_copied},
                       {value == std::to_string(value_in(reversed(numeral), Code::natural)),
                        Text::hint_weights_reversed}});
}

// A decimal answer that reads the task's U2 code in NKB, forgets its minus,
// inverts its bits without the 1 added, or reads it as sign and magnitude.
std::string twos_complement_value_hint(const Task& task, const std::string& value)
{
    const std::string bits = code_of(task.value, task.width);
    const std::int64_t sign_weight = -(std::int64_t{1} << (task.width - 1));
    return first_hint(
        {{value == std::to_string(value_in(bits, Code::natural)), Text::hint_natural_value},
         {value == std::to_string(-std::int64_t{task.value}), Text::hint_minus_forgotten},
         {value == std::to_string(-value_in(inverted(bits), Code::natural)),
          Text::hint_one_not_added},
         {value == std::to_string(-value_in(bits.substr(1), Code::natural)),
          Text::hint_sign_and_magnitude_read}},
        {{"weight", std::to_string(sign_weight)}});
}

// The usual slips of a decimal answer.
std::string decimal_hint(const Task& task, const std::string& value)
{
    switch (task.kind) {
    case TaskKind::to_decimal:
        return natural_value_hint(task, value);
    case TaskKind::from_twos_complement:
        return twos_complement_value_hint(task, value);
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

// `head` and the `items` after it, ", " between them, in lines of at most
// 79 columns (an 80-column window shows each whole): a line that would be
// longer goes on under the first item. Each line ends with a line break.
std::string listed_in_lines(const std::string& head, const std::vector<std::string>& items)
{
    const std::string indent(head.size(), ' ');
    std::string lines;
    std::string line = head;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const std::string item = items[index] + (index + 1 < items.size() ? "," : "");
        const bool first_of_line = line.size() == head.size();
        if (!first_of_line && line.size() + 1 + item.size() > widest_line) {
            lines += line + '\n';
            line = indent;
        } else if (!first_of_line) {
            line += ' ';
        }
        line += item;
    }
    return lines + line + '\n';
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

std::string verdict_again(const Task& task, std::string_view reply)
{
    // Cut, so that the line fits 79 columns whatever was typed.
    return say(Text::wrong_again,
               {{"reply", shortened(without_blanks_around(reply), longest_word_shown)},
                {"answer", task_answer(task)}});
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
    assert(score.tasks > 0 && score.unanswered <= score.tasks && "a set has tasks");
    std::string lines;
    if (score.unanswered > 0) {
        // The input ends once: the tasks left are the last ones, a range.
        const std::size_t first = score.tasks - score.unanswered + 1;
        const std::string range = first == score.tasks
                                      ? std::to_string(first)
                                      : std::to_string(first) + "-" + std::to_string(score.tasks);
        lines += say(Text::score_unanswered, {{"numbers", range}}) + '\n';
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
        lines += listed_in_lines(say(Text::score_mistaken, {{"numbers", ""}}), numbers);
    }
    return lines;
}
