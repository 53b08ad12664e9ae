// SPDX-License-Identifier: MIT
#include "practice.hpp"

#include "working.hpp"

#include <algorithm>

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

// A number from `low` to `low + count - 1`. The bias of the remainder is
// below 2^-50 for these ranges: nobody could see it.
std::int32_t drawn(std::uint64_t& state, std::int32_t low, std::uint32_t count)
{
    return low + static_cast<std::int32_t>(next_random(state) % count);
}

// What the tasks' nine bits hold: 0..511, and -256..-1 in two's complement.
constexpr std::uint32_t values_in_bits = std::uint32_t{1} << binary_digits;
constexpr std::int32_t negatives_in_bits = static_cast<std::int32_t>(values_in_bits / 2);
// "9", as the tasks' texts name the width.
std::string bits_width()
{
    return std::to_string(binary_digits);
}

constexpr TaskKind kinds_in_turn[] = {TaskKind::to_binary, TaskKind::to_decimal,
                                      TaskKind::to_twos_complement};

// A binary numeral without zeros in front: "101101" for 45.
std::string binary_numeral(std::int32_t value)
{
    const std::string bits = decimal_to_binary(int_to_text(value));
    return bits.substr(std::min(bits.find('1'), bits.size() - 1));
}

std::string_view without_blanks_around(std::string_view reply)
{
    const char* const blanks = " \t\r\n\v\f";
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

// The notation the task gives its number in, and that number as written:
// what `zamieniacz -s -d 37` or `-s -b 101101` takes for its working.
Notation task_notation(const Task& task)
{
    switch (task.kind) {
    case TaskKind::to_binary:
    case TaskKind::to_twos_complement:
        return Notation::decimal;
    case TaskKind::to_decimal:
        return Notation::binary;
    }
    return Notation::decimal;
}

std::string task_number(const Task& task)
{
    switch (task_notation(task)) {
    case Notation::decimal:
        return int_to_text(task.value);
    case Notation::binary:
        return binary_numeral(task.value);
    }
    return {};
}

std::string mistake(const Task& task)
{
    const Notation typed_in = task_notation(task);
    const std::string number = task_number(task);
    return "Zle. Poprawna odpowiedz: " + task_answer(task) + "\n" +
           conversion_working(typed_in, number) + convert(typed_in, number) + "\n\n";
}

// Whether a reply may leave out the leading zeros of the nine bits: not for
// a negative, whose nine bits start with 1.
bool zeros_may_be_left_out(TaskKind kind)
{
    switch (kind) {
    case TaskKind::to_binary:
        return true;
    case TaskKind::to_decimal:
    case TaskKind::to_twos_complement:
        return false;
    }
    return false;
}

CheckedAnswer check_binary(const Task& task, std::string_view reply)
{
    if (!all_of(reply, "01")) {
        return {Verdict::not_of_the_kind, "To nie jest liczba dwojkowa (tylko 0 i 1).\n"};
    }
    const std::string nine = task_answer(task);
    const bool right =
        reply == nine ||
        (zeros_may_be_left_out(task.kind) && reply.size() < binary_digits &&
         std::string(binary_digits - reply.size(), '0') + std::string(reply) == nine);
    if (!right) {
        return {Verdict::wrong, mistake(task)};
    }
    if (reply.size() < binary_digits) {
        return {Verdict::right, "Dobrze.\nNa " + bits_width() + " bitach: " + nine + "\n"};
    }
    return {Verdict::right, "Dobrze.\n"};
}

CheckedAnswer check_decimal(const Task& task, std::string_view reply)
{
    const bool negative = !reply.empty() && reply.front() == '-';
    const std::string_view digits = reply.substr(negative ? 1 : 0);
    if (!all_of(digits, "0123456789")) {
        return {Verdict::not_of_the_kind, "To nie jest liczba dziesietna.\n"};
    }
    if (canonical_decimal(digits, negative) != task_answer(task)) {
        return {Verdict::wrong, mistake(task)};
    }
    return {Verdict::right, "Dobrze.\n"};
}

}  // namespace

std::vector<Task> practice_tasks(PracticeSeed seed, std::size_t count)
{
    // One number drawn for each task, in order: a shorter set is the start
    // of a longer one.
    std::uint64_t state = seed;
    std::vector<Task> tasks;
    tasks.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        const TaskKind kind = kinds_in_turn[index % std::size(kinds_in_turn)];
        switch (kind) {
        case TaskKind::to_binary:
            tasks.push_back({kind, drawn(state, 0, values_in_bits)});
            break;
        case TaskKind::to_decimal:
            tasks.push_back({kind, drawn(state, 1, values_in_bits - 1)});
            break;
        case TaskKind::to_twos_complement:
            tasks.push_back({kind, drawn(state, -negatives_in_bits, values_in_bits / 2)});
            break;
        }
    }
    return tasks;
}

std::string task_prompt(const Task& task, std::size_t number, std::size_t count)
{
    std::string asked;
    switch (task.kind) {
    case TaskKind::to_binary:
        asked = int_to_text(task.value) + " w systemie dwojkowym (" + bits_width() + " bitow): ";
        break;
    case TaskKind::to_decimal:
        asked = binary_numeral(task.value) + " w systemie dziesietnym: ";
        break;
    case TaskKind::to_twos_complement:
        asked = int_to_text(task.value) + " w kodzie U2 na " + bits_width() + " bitach: ";
        break;
    }
    return "Zadanie " + std::to_string(number) + " z " + std::to_string(count) + ": zapisz " +
           asked;
}

std::string task_answer(const Task& task)
{
    return convert(task_notation(task), task_number(task));
}

CheckedAnswer check_answer(const Task& task, std::string_view reply)
{
    reply = without_blanks_around(reply);
    // The answer is in the other notation than the task's number.
    switch (task_notation(task)) {
    case Notation::decimal:
        return check_binary(task, reply);
    case Notation::binary:
        return check_decimal(task, reply);
    }
    return {Verdict::not_of_the_kind, {}};
}

std::string set_line(PracticeSeed seed)
{
    return "Zestaw: " + std::to_string(seed);
}

std::string answer_key(PracticeSeed seed, std::size_t count)
{
    std::string key;
    const std::vector<Task> tasks = practice_tasks(seed, count);
    for (std::size_t index = 0; index < tasks.size(); ++index) {
        key += task_prompt(tasks[index], index + 1, count) + task_answer(tasks[index]) + '\n';
    }
    return key + set_line(seed) + '\n';
}

std::string score_line(std::size_t right, std::size_t answered)
{
    std::string line = "Wynik: " + std::to_string(right) + " z " + std::to_string(answered);
    if (answered == 0) {
        return line;
    }
    const std::size_t per_cent = (200 * right + answered) / (2 * answered);
    return line + " (" + std::to_string(per_cent) + "%)";
}
