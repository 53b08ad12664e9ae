// SPDX-License-Identifier: MIT
#include "practice.hpp"

#include "working.hpp"

#include <algorithm>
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

struct KindName {
    TaskKind kind;
    std::string_view name;
};
constexpr KindName kind_names[] = {{TaskKind::to_binary, "bin"},
                                   {TaskKind::to_decimal, "dec"},
                                   {TaskKind::to_twos_complement, "u2"},
                                   {TaskKind::from_twos_complement, "u2dec"}};

std::string_view name_of(TaskKind kind)
{
    for (const KindName& known : kind_names) {
        if (known.kind == kind) {
            return known.name;
        }
    }
    return {};
}

// A count in a text, with the noun's form Polish gives it after the
// numbers of the widths, 4 to 9: "4 bity", "5 bitow"; "4 cyfry", "9 cyfr".
std::string counted(std::size_t count, const char* two_to_four, const char* five_and_more)
{
    const bool few = count % 10 >= 2 && count % 10 <= 4 && (count % 100 < 12 || count % 100 > 14);
    return std::to_string(count) + ' ' + (few ? two_to_four : five_and_more);
}

// A binary numeral without zeros in front: "101101" for 45.
std::string binary_numeral(std::int32_t value)
{
    const std::string bits = decimal_to_binary(int_to_text(value));
    return bits.substr(std::min(bits.find('1'), bits.size() - 1));
}

// `value` on the task's bits, in two's complement where it is below 0: the
// low bits of the conversions' nine, which hold every width up to nine.
std::string code_of(std::int32_t value, std::size_t width)
{
    return decimal_to_binary(int_to_text(value)).substr(binary_digits - width);
}

std::string without_leading_zeros(std::string_view bits)
{
    bits.remove_prefix(std::min(bits.find_first_not_of('0'), bits.size() - 1));
    return std::string(bits);
}

std::string inverted(std::string bits)
{
    for (char& bit : bits) {
        bit = bit == '0' ? '1' : '0';
    }
    return bits;
}

// The value of `bits` in the natural code, or in two's complement.
std::int32_t value_of(std::string_view bits, bool twos_complement)
{
    std::int32_t value = 0;
    for (const char bit : bits) {
        value = value * 2 + (bit == '1' ? 1 : 0);
    }
    if (twos_complement && !bits.empty() && bits.front() == '1') {
        value -= std::int32_t{1} << bits.size();
    }
    return value;
}

// What separates the words of a reply, and is no part of an answer.
constexpr const char* blanks = " \t\r\n\v\f";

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

// Whether the answer is binary digits: the task gives a decimal number.
bool answered_in_binary(TaskKind kind)
{
    switch (kind) {
    case TaskKind::to_binary:
    case TaskKind::to_twos_complement:
        return true;
    case TaskKind::to_decimal:
    case TaskKind::from_twos_complement:
        return false;
    }
    return false;
}

// The usual slips of a binary answer, whole (on the task's bits) and wrong:
// the remainders read from the top down; in U2 the bits inverted without the
// 1 added, or the magnitude's bits left as they are.
std::string binary_hint(const Task& task, const std::string& bits)
{
    if (task.kind == TaskKind::to_binary) {
        std::string remainders = binary_numeral(task.value);
        std::reverse(remainders.begin(), remainders.end());
        return without_leading_zeros(bits) == without_leading_zeros(remainders)
                   ? "Wskazowka: reszty czytamy od dolu do gory.\n"
                   : "";
    }
    const std::int32_t magnitude = -task.value;
    const std::string magnitude_bits = code_of(magnitude, task.width);
    if (bits == inverted(magnitude_bits)) {
        return "Wskazowka: po odwroceniu bitow trzeba jeszcze dodac 1.\n";
    }
    if (bits == magnitude_bits) {
        return "Wskazowka: to zapis liczby " + std::to_string(magnitude) +
               "; w kodzie U2 odwracamy jeszcze bity i dodajemy 1.\n";
    }
    return {};
}

// A decimal answer that reads the task's bits in the other code.
std::string decimal_hint(const Task& task, const std::string& value)
{
    if (task.kind == TaskKind::to_decimal) {
        const std::string numeral = binary_numeral(task.value);
        return numeral.size() == task.width && value == std::to_string(value_of(numeral, true))
                   ? "Wskazowka: to wartosc w kodzie U2.\n"
                   : "";
    }
    return value == std::to_string(value_of(code_of(task.value, task.width), false))
               ? "Wskazowka: to wartosc w NKB.\n"
               : "";
}

CheckedAnswer mistake(const Task& task, const std::string& hint)
{
    const std::string answer = task_answer(task);
    return {Verdict::wrong, "Zle. Poprawna odpowiedz: " + answer + "\n" + hint +
                                task_working(task) + answer + "\n\n"};
}

CheckedAnswer check_binary(const Task& task, std::string_view reply)
{
    // Tests print bits in groups, "111 001 011": the blanks are no digits.
    std::string bits(reply);
    bits.erase(std::remove_if(bits.begin(), bits.end(),
                              [](char character) { return character == ' ' || character == '\t'; }),
               bits.end());
    if (!all_of(bits, "01")) {
        return {Verdict::not_of_the_kind, "To nie jest liczba dwojkowa (tylko 0 i 1).\n"};
    }
    // A width slip is not a wrong number: the task is asked again.
    if (bits.size() > task.width) {
        return {Verdict::not_of_the_kind,
                "Odpowiedz ma wiecej niz " + counted(task.width, "cyfry", "cyfr") + ".\n"};
    }
    // A negative's code starts with 1: none of its bits may be left out.
    if (task.kind == TaskKind::to_twos_complement && bits.size() < task.width) {
        return {Verdict::not_of_the_kind,
                "W kodzie U2 podaj wszystkie " + counted(task.width, "bity", "bitow") + ".\n"};
    }
    const std::string answer = task_answer(task);
    const std::string whole = std::string(task.width - bits.size(), '0') + bits;
    if (whole != answer) {
        return mistake(task, binary_hint(task, whole));
    }
    if (bits.size() < task.width) {
        return {Verdict::right,
                "Dobrze.\nNa " + std::to_string(task.width) + " bitach: " + answer + "\n"};
    }
    return {Verdict::right, "Dobrze.\n"};
}

CheckedAnswer check_decimal(const Task& task, std::string_view reply)
{
    const bool negative = reply.front() == '-';
    const std::string_view digits = reply.substr(negative ? 1 : 0);
    if (!all_of(digits, "0123456789")) {
        return {Verdict::not_of_the_kind, "To nie jest liczba dziesietna.\n"};
    }
    const std::string value = canonical_decimal(digits, negative);
    if (value != task_answer(task)) {
        return mistake(task, decimal_hint(task, value));
    }
    return {Verdict::right, "Dobrze.\n"};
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

std::string prompt_text(const Task& task)
{
    const std::string width = std::to_string(task.width);
    switch (task.kind) {
    case TaskKind::to_binary:
        return "zapisz liczbe " + int_to_text(task.value) + " w systemie dwojkowym (" +
               counted(task.width, "bity", "bitow") + "): ";
    case TaskKind::to_decimal:
        return "zapisz liczbe " + binary_numeral(task.value) + "(2) w systemie dziesietnym: ";
    case TaskKind::to_twos_complement:
        return "zapisz liczbe " + int_to_text(task.value) + " w kodzie U2 na " + width +
               " bitach: ";
    case TaskKind::from_twos_complement:
        return "zapisz w systemie dziesietnym liczbe o kodzie U2 " +
               code_of(task.value, task.width) + ": ";
    }
    return {};
}

// One option of a set's line, "--width=8", put into `options`; false when
// the word is no such option.
bool take_option(std::string_view word, SetOptions& options)
{
    const std::size_t equals = word.find('=');
    if (equals == std::string_view::npos) {
        return false;
    }
    const std::string_view name = word.substr(0, equals);
    const std::string_view value = word.substr(equals + 1);
    if (name == "--tasks") {
        const std::optional<std::size_t> tasks = tasks_value(value);
        options.tasks = tasks.value_or(options.tasks);
        return tasks.has_value();
    }
    if (name == "--width") {
        const std::optional<std::size_t> width = width_value(value);
        options.width = width.value_or(options.width);
        return width.has_value();
    }
    if (name == "--kinds") {
        std::optional<std::vector<TaskKind>> kinds = kinds_value(value);
        if (kinds) {
            options.kinds = std::move(*kinds);
        }
        return kinds.has_value();
    }
    return false;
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
    return "Zadanie " + std::to_string(number) + " z " + std::to_string(count) + ": " +
           prompt_text(task);
}

std::string task_answer(const Task& task)
{
    return answered_in_binary(task.kind) ? code_of(task.value, task.width)
                                         : int_to_text(task.value);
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
        return {Verdict::not_of_the_kind, "Nie wpisano odpowiedzi.\n"};
    }
    return answered_in_binary(task.kind) ? check_binary(task, reply) : check_decimal(task, reply);
}

std::string set_line(const PracticeSet& set)
{
    const SetOptions defaults;
    std::string line = "Zestaw: " + std::to_string(set.seed);
    if (set.options.tasks != defaults.tasks) {
        line += " --tasks=" + std::to_string(set.options.tasks);
    }
    if (set.options.width != defaults.width) {
        line += " --width=" + std::to_string(set.options.width);
    }
    if (set.options.kinds != defaults.kinds) {
        line += " --kinds=";
        for (const TaskKind kind : set.options.kinds) {
            line.append(kind == set.options.kinds.front() ? "" : ",").append(name_of(kind));
        }
    }
    return line;
}

std::string answer_key(const PracticeSet& set, bool with_working)
{
    return each_task(set, [with_working](const std::string& prompt, const Task& task) {
        return prompt + task_answer(task) + '\n' +
               (with_working ? task_working(task) + '\n' : std::string());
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
    std::string lines;
    if (score.unanswered > 0) {
        lines += "Zadania bez odpowiedzi: " + std::to_string(score.unanswered) + '\n';
    }
    lines += "Wynik: " + std::to_string(score.right) + " z " + std::to_string(score.tasks);
    if (score.tasks > 0) {
        const std::size_t per_cent = (200 * score.right + score.tasks) / (2 * score.tasks);
        lines += " (" + std::to_string(per_cent) + "%)";
    }
    lines += '\n';
    if (!score.mistaken.empty()) {
        lines += "Zadania z bledem: ";
        for (const std::size_t number : score.mistaken) {
            lines += (number == score.mistaken.front() ? "" : ", ") + std::to_string(number);
        }
        lines += '\n';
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
            std::find_if(std::begin(kind_names), std::end(kind_names),
                         [name](const KindName& candidate) { return candidate.name == name; });
        if (known == std::end(kind_names) ||
            std::find(kinds.begin(), kinds.end(), known->kind) != kinds.end()) {
            return std::nullopt;
        }
        kinds.push_back(known->kind);
        start = comma + 1;
    }
    return kinds;
}

SetReply read_set_reply(std::string_view line, const SetOptions& given)
{
    std::vector<std::string_view> words;
    for (std::size_t start = line.find_first_not_of(blanks); start != std::string_view::npos;) {
        const std::size_t end = std::min(line.find_first_of(blanks, start), line.size());
        words.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(blanks, end);
    }
    if (words.empty()) {
        return {SetReply::Kind::random, {0, given}};
    }
    const std::optional<PracticeSeed> seed = seed_value(words.front());
    PracticeSet set{seed.value_or(0), SetOptions{}};
    const bool whole =
        seed && std::all_of(words.begin() + 1, words.end(), [&set](std::string_view word) {
            return take_option(word, set.options);
        });
    return {whole ? SetReply::Kind::chosen : SetReply::Kind::not_a_set, set};
}
