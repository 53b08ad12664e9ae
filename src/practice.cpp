// SPDX-License-Identifier: MIT
#include "practice.hpp"

#include "bits.hpp"
#include "split_mix.hpp"
#include "working.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

namespace {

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
    return first_hint({{task.codes == Codes::both && numeral.size() == task.width &&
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

// The part of a key or a sheet for `set`: the pupil's number where it has
// one, each task's prompt of `tasks` and what follows it, the set's line.
template <typename After>
std::string each_task(const PracticeSet& set, const std::vector<Task>& tasks, After after)
{
    std::string text;
    if (set.options.pupil) {
        text += say(Text::pupil_heading, {{"pupil", std::to_string(*set.options.pupil)}}) + '\n';
    }
    for (std::size_t index = 0; index < tasks.size(); ++index) {
        text += after(task_prompt(tasks[index], index + 1, tasks.size()), tasks[index]);
    }
    return text + set_line(set) + '\n';
}

std::string key_part(const PracticeSet& set, const std::vector<Task>& tasks, Working working)
{
    return each_task(set, tasks, [working](const std::string& prompt, const Task& task) {
        return prompt + task_answer(task) + '\n' +
               (working == Working::shown ? task_working(task) + '\n' : std::string());
    });
}

// Three empty lines under each task: room for a column of divisions.
std::string sheet_part(const PracticeSet& set, const std::vector<Task>& tasks)
{
    // The prompt's blank is for the cursor, which a sheet has not.
    return say(Text::sheet_name_line) + "\n\n" +
           each_task(set, tasks, [](const std::string& prompt, const Task&) {
               return std::string(without_blanks_around(prompt)) + "\n\n\n\n";
           });
}

// Each pupil's part of `pupils`, `between` them.
template <typename Part>
std::string each_pupil(const PracticeSet& set, PupilRange pupils, const char* between, Part part)
{
    const std::vector<std::vector<Task>> lists = tasks_of_pupils(set, pupils.last);
    std::string text;
    for (std::size_t pupil = pupils.first; pupil <= pupils.last; ++pupil) {
        PracticeSet of_pupil = set;
        of_pupil.options.pupil = pupil;
        text += (pupil == pupils.first ? "" : between) + part(of_pupil, lists[pupil]);
    }
    return text;
}

// Whether a set teaches U2: only then does a working read bits in it.
Codes codes_of(const std::vector<TaskKind>& kinds)
{
    const bool twos_complement = std::any_of(kinds.begin(), kinds.end(), [](TaskKind kind) {
        return kind == TaskKind::to_twos_complement || kind == TaskKind::from_twos_complement;
    });
    return twos_complement ? Codes::both : Codes::natural_only;
}

// The list of the set's tasks of draw `draw`: one number drawn for each
// task, in order, from the numbers of its kind not asked yet, so that a
// shorter set is the start of a longer one. Each draw has a generator of
// its own, started at the set's number and the draw's: draw 0 starts at the
// set's number alone.
std::vector<Task> drawn_tasks(const PracticeSet& set, std::uint32_t draw)
{
    const SetOptions& options = set.options;
    std::uint64_t state = set.seed | (std::uint64_t{draw} << 32U);
    const Codes codes = codes_of(options.kinds);
    std::vector<std::vector<std::int32_t>> not_asked(options.kinds.size());
    std::vector<Task> tasks;
    tasks.reserve(options.tasks);
    for (std::size_t index = 0; index < options.tasks && !options.kinds.empty(); ++index) {
        const std::size_t turn = index % options.kinds.size();
        std::vector<std::int32_t>& left = not_asked[turn];
        if (left.empty()) {
            left = range_of(options.kinds[turn], options.width);
        }
        const auto drawn = static_cast<std::ptrdiff_t>(next_random(state) % left.size());
        tasks.push_back(
            {options.kinds[turn], left[static_cast<std::size_t>(drawn)], options.width, codes});
        left.erase(left.begin() + drawn);
    }
    return tasks;
}

// How many different lists of tasks the set's options allow, counted up
// to `enough`: 8 for one U2 task on 4 bits, more than a class for most.
std::uint64_t lists_possible(const SetOptions& options, std::uint64_t enough)
{
    std::vector<std::size_t> left(options.kinds.size(), 0);
    std::uint64_t lists = 1;
    for (std::size_t index = 0; index < options.tasks && !options.kinds.empty(); ++index) {
        const std::size_t turn = index % options.kinds.size();
        if (left[turn] == 0) {
            left[turn] = range_of(options.kinds[turn], options.width).size();
        }
        lists = std::min(enough, lists * left[turn]--);
    }
    return lists;
}

}  // namespace

std::vector<Task> practice_tasks(const PracticeSet& set)
{
    const std::size_t pupil = set.options.pupil.value_or(0);
    return std::move(tasks_of_pupils(set, pupil)[pupil]);
}

std::vector<std::vector<Task>> tasks_of_pupils(const PracticeSet& set, std::size_t last)
{
    // Draw 0 is the class's, as a set without a pupil number has always
    // drawn it. Each pupil takes the draws after the one before, passing
    // over a list given already while there are lists not given.
    const std::uint64_t different = lists_possible(set.options, last + 1);
    std::vector<std::vector<Task>> lists{drawn_tasks(set, 0)};
    std::uint32_t draw = 0;
    while (lists.size() <= last) {
        std::vector<Task> list = drawn_tasks(set, ++draw);
        while (lists.size() < different &&
               std::find(lists.begin(), lists.end(), list) != lists.end()) {
            list = drawn_tasks(set, ++draw);
        }
        lists.push_back(std::move(list));
    }
    return lists;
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
        return conversion_working(Notation::decimal, int_to_text(task.value), task.width,
                                  task.codes);
    case TaskKind::to_decimal:
        return conversion_working(Notation::binary, binary_numeral(task.value), task.width,
                                  task.codes);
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
    return say(Text::wrong_again, {{"reply", cut_for_a_message(without_blanks_around(reply))},
                                   {"answer", task_answer(task)}});
}

std::string answer_key(const PracticeSet& set, Working working)
{
    return key_part(set, practice_tasks(set), working);
}

std::string worksheet(const PracticeSet& set)
{
    return sheet_part(set, practice_tasks(set));
}

std::string answer_keys(const PracticeSet& set, PupilRange pupils, Working working)
{
    return each_pupil(set, pupils, "\n",
                      [working](const PracticeSet& of_pupil, const std::vector<Task>& tasks) {
                          return key_part(of_pupil, tasks, working);
                      });
}

std::string worksheets(const PracticeSet& set, PupilRange pupils)
{
    return each_pupil(set, pupils, "\f", sheet_part);
}

std::string score_lines(const Score& score)
{
    assert(score.tasks > 0 && score.unanswered <= score.tasks && "a set has tasks");
    std::string lines;
    if (score.unanswered > 0) {
        lines += say(Text::score_unanswered, {{"numbers", unanswered_numbers(score)}}) + '\n';
    }
    lines += say(Text::score, {{"right", std::to_string(score.right)},
                               {"tasks", std::to_string(score.tasks)},
                               {"per_cent", std::to_string(per_cent_of(score))}}) +
             '\n';
    if (!score.mistaken.empty()) {
        lines +=
            listed_in_lines(say(Text::score_mistaken, {{"numbers", ""}}), mistaken_numbers(score));
    }
    return lines;
}

std::size_t per_cent_of(const Score& score)
{
    return (200 * score.right + score.tasks) / (2 * score.tasks);
}

std::string unanswered_numbers(const Score& score)
{
    // The input ends once: the tasks left are the last ones, a range.
    const std::size_t first = score.tasks - score.unanswered + 1;
    return first == score.tasks ? std::to_string(first)
                                : std::to_string(first) + "-" + std::to_string(score.tasks);
}

std::vector<std::string> mistaken_numbers(const Score& score)
{
    std::vector<std::string> numbers;
    for (const std::size_t number : score.mistaken) {
        numbers.push_back(std::to_string(number));
    }
    return numbers;
}
