// SPDX-License-Identifier: MIT
#include "result_code.hpp"

#include "split_mix.hpp"
#include "texts.hpp"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Digits 2-9 and the letters but I, L and O: none of 0/O, 1/I/L to mix up.
// 31 of them, a prime, so that every nonzero difference has an inverse.
constexpr std::string_view symbols = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
constexpr std::uint32_t base = 31;
static_assert(symbols.size() == base, "the code's symbols are a prime's number");
constexpr std::size_t group = 4;
constexpr std::uint32_t outcomes = 3;
constexpr std::uint32_t pupil_numbers = last_pupil + 1;  // 0: no number

// A whole number in base 31, the least significant digit first.
using Digits = std::vector<std::uint32_t>;

void multiply_add(Digits& number, std::uint32_t factor, std::uint32_t addend)
{
    std::uint32_t carry = addend;
    for (std::uint32_t& digit : number) {
        const std::uint32_t value = digit * factor + carry;
        digit = value % base;
        carry = value / base;
    }
    for (; carry > 0; carry /= base) {
        number.push_back(carry % base);
    }
}

// Divides `number` by `divisor` in place; returns the remainder.
std::uint32_t divide(Digits& number, std::uint32_t divisor)
{
    std::uint32_t remainder = 0;
    for (auto digit = number.rbegin(); digit != number.rend(); ++digit) {
        const std::uint32_t value = remainder * base + *digit;
        *digit = value / divisor;
        remainder = value % divisor;
    }
    return remainder;
}

// The result as one number: the pupil's number, then each task's outcome
// as a digit in base 3, the first task lowest.
Digits value_of(const Result& result)
{
    Digits number;
    for (auto outcome = result.outcomes.rbegin(); outcome != result.outcomes.rend(); ++outcome) {
        multiply_add(number, outcomes, static_cast<std::uint32_t>(*outcome));
    }
    multiply_add(number, pupil_numbers, static_cast<std::uint32_t>(result.pupil.value_or(0)));
    return number;
}

// The symbols that carry a result of `tasks` tasks: as many as the largest
// result needs, so that every code of a set has one length.
std::size_t data_length(std::size_t tasks)
{
    const Result largest{last_pupil, std::vector<Outcome>(tasks, Outcome::unanswered)};
    return std::max<std::size_t>(value_of(largest).size(), 1);
}

// What the two sums of a code of `set` come to: drawn from the set's number
// and options, not the pupil's number, which the code carries, nor the
// words of the set's line, which a translation changes.
std::pair<std::uint32_t, std::uint32_t> sums_of(const PracticeSet& set)
{
    std::string key = std::to_string(set.seed) + ' ' + std::to_string(set.options.tasks) + ' ' +
                      std::to_string(set.options.width);
    for (const TaskKind kind : set.options.kinds) {
        key.append(" ").append(kind_name(kind));
    }
    // FNV-1a over the key, mixed once more.
    std::uint64_t state = 14695981039346656037U;
    for (const char character : key) {
        state = (state ^ static_cast<unsigned char>(character)) * 1099511628211U;
    }
    const std::uint64_t mixed = next_random(state);
    return {static_cast<std::uint32_t>(mixed % base),
            static_cast<std::uint32_t>(mixed / base % base)};
}

// The plain sum and the sum weighed by place (from 1) of `code`, mod 31.
std::pair<std::uint32_t, std::uint32_t> sums_in(const std::vector<std::uint32_t>& code)
{
    std::uint32_t plain = 0;
    std::uint32_t weighed = 0;
    for (std::size_t place = 0; place < code.size(); ++place) {
        plain = (plain + code[place]) % base;
        weighed = static_cast<std::uint32_t>((weighed + (place + 1) % base * code[place]) % base);
    }
    return {plain, weighed};
}

// Appends the two symbols that make the sums of `code` those of the set:
// with the data's sums a and b, the last symbol c and the one before it c',
// a + c' + c = s1 and b + (n-1) c' + n c = s2 give c = s2 - b - (n-1)(s1 - a)
// and c' = s1 - a - c (mod 31), n the code's length.
void append_check(std::vector<std::uint32_t>& code, std::pair<std::uint32_t, std::uint32_t> sums)
{
    const auto [plain, weighed] = sums_in(code);
    const std::uint32_t before_last = static_cast<std::uint32_t>((code.size() + 1) % base);
    const std::uint32_t plain_left = (sums.first + base - plain) % base;
    const std::uint32_t last =
        (sums.second + base - weighed + base * base - before_last * plain_left) % base;
    code.push_back((plain_left + base - last) % base);
    code.push_back(last);
}

// The symbols of `text`, blanks, dashes and case aside; none where it holds
// another character.
std::optional<std::vector<std::uint32_t>> symbols_in(std::string_view text)
{
    std::vector<std::uint32_t> code;
    for (const char character : text) {
        if (character == '-' || blank_characters.find(character) != std::string_view::npos) {
            continue;
        }
        const auto upper = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
        const std::size_t at = symbols.find(upper);
        if (at == std::string_view::npos) {
            return std::nullopt;
        }
        code.push_back(static_cast<std::uint32_t>(at));
    }
    return code;
}

// The result that the data symbols of a code (the most significant first)
// hold for `tasks` tasks; none where they hold no result the program gives.
std::optional<Result> result_in(std::vector<std::uint32_t> data, std::size_t tasks)
{
    Digits number(data.rbegin(), data.rend());
    Result result;
    const std::uint32_t pupil = divide(number, pupil_numbers);
    if (pupil > 0) {
        result.pupil = pupil;
    }
    for (std::size_t task = 0; task < tasks; ++task) {
        const auto outcome = static_cast<Outcome>(divide(number, outcomes));
        // The input ends once: after an unanswered task every task is.
        if (!result.outcomes.empty() && result.outcomes.back() == Outcome::unanswered &&
            outcome != Outcome::unanswered) {
            return std::nullopt;
        }
        result.outcomes.push_back(outcome);
    }
    if (std::any_of(number.begin(), number.end(), [](std::uint32_t digit) { return digit != 0; })) {
        return std::nullopt;
    }
    return result;
}

}  // namespace

std::string result_code(const PracticeSet& set, const Result& result)
{
    Digits number = value_of(result);
    number.resize(data_length(set.options.tasks), 0);
    std::vector<std::uint32_t> code(number.rbegin(), number.rend());
    append_check(code, sums_of(set));
    std::string text;
    for (std::size_t place = 0; place < code.size(); ++place) {
        if (place > 0 && place % group == 0) {
            text += '-';
        }
        text += symbols[code[place]];
    }
    return text;
}

std::optional<Result> read_result_code(const PracticeSet& set, std::string_view text)
{
    const std::string line = say(Text::result_code, {{"code", ""}});
    const std::string_view head = without_blanks_around(line);
    const std::optional<std::vector<std::uint32_t>> code =
        symbols_in(after_head(text, head).value_or(text));
    const std::size_t data = data_length(set.options.tasks);
    if (!code || code->size() != data + 2 || sums_in(*code) != sums_of(set)) {
        return std::nullopt;
    }
    return result_in({code->begin(), code->begin() + static_cast<std::ptrdiff_t>(data)},
                     set.options.tasks);
}
