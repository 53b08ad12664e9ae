// SPDX-License-Identifier: MIT
// libFuzzer target for the two conversions: any bytes in, and the properties
// that must hold for every input.

#include "conversion.hpp"
#include "lines.hpp"
#include "practice.hpp"
#include "require.hpp"
#include "visible_text.hpp"
#include "working.hpp"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The int at the start of `text` as strtol reads it, a reader independent of
// the reading under test (std::from_chars); 0 when there is none or it does
// not fit.
std::int32_t leading_int(const std::string& text)
{
    const char* const start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    if (end == start || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) {
        return 0;
    }
    return static_cast<std::int32_t>(value);
}

void check_decimal_to_binary(const std::string& text)
{
    const std::string digits = decimal_to_binary(text);
    require(digits.size() == 9);
    std::uint32_t shown = 0;
    for (const char digit : digits) {
        require(digit == '0' || digit == '1');
        shown = shown * 2 + static_cast<std::uint32_t>(digit - '0');
    }
    require(shown == (static_cast<std::uint32_t>(leading_int(text)) & 511U));
    require(convert(Notation::decimal, text) == digits);
}

void check_binary_to_decimal(const std::string& text)
{
    const std::string value = binary_to_decimal(text);
    require(convert(Notation::binary, text) == value);
    if (text.empty() || text.size() > 10) {
        require(value == "1");
        return;
    }
    // The value of the leading run of 0 and 1.
    std::int32_t expected = 0;
    for (const char digit : text) {
        if (digit != '0' && digit != '1') {
            break;
        }
        expected = expected * 2 + (digit - '0');
    }
    require(value == std::to_string(expected));
}

bool ends_with(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The lines of `text`, without their line breaks.
// The working of any word shows the result of its conversion: a decimal
// working checks the result's nine bits, a binary one ends its sum at the
// value (or says why it gives that value), with at most the nine bits'
// reading in the other code after it. Every line of a word of up to 20
// bytes fits an 80-column screen with the cursor after it.
void check_working(const std::string& text)
{
    const std::string decimal = conversion_working(Notation::decimal, text);
    require(ends_with(decimal, "\n"));
    const std::string bits = convert(Notation::decimal, text);
    require(decimal.find("\nSprawdzenie: " + bits + "(2)") != std::string::npos ||
            decimal.find("\nSprawdzenie: " + bits + "(U2)") != std::string::npos);

    const std::string binary = conversion_working(Notation::binary, text);
    const std::string value = convert(Notation::binary, text);
    const std::vector<std::string> lines = lines_of(binary);
    require(!lines.empty() && ends_with(binary, "\n"));
    const std::string& last = lines.back();
    const bool other_code = last.rfind("W kodzie U2 ten sam zapis oznacza -", 0) == 0;
    const std::string& result = other_code && lines.size() > 1 ? lines[lines.size() - 2] : last;
    require(ends_with(result, " " + value + "(10)") ||
            ends_with(result, "(wynik umowny " + value + ")") ||
            ends_with(result, "wynik " + value));

    if (text.size() <= 20) {
        for (const std::string& working : {decimal, binary}) {
            for (const std::string& line : lines_of(working)) {
                require(columns_shown(line) <= 79);
            }
        }
    }
}

// Any reply to a task is marked or refused, and told in whole lines, a
// mistake with the right answer; the task's own answer is right.
void check_marking(const std::string& text)
{
    for (const Task task :
         {Task{TaskKind::to_binary, 37}, Task{TaskKind::to_decimal, 45},
          Task{TaskKind::to_twos_complement, -5}, Task{TaskKind::from_twos_complement, -5},
          Task{TaskKind::to_binary, 6, 4}, Task{TaskKind::to_decimal, 22, 5},
          Task{TaskKind::to_twos_complement, -41, 8},
          Task{TaskKind::from_twos_complement, -8, 4}}) {
        const CheckedAnswer checked = check_answer(task, text);
        require(ends_with(checked.said, "\n"));
        const std::string told_wrong = "Zle. Poprawna odpowiedz: " + task_answer(task) + "\n";
        require((checked.verdict == Verdict::right) == (checked.said.rfind("Dobrze.\n", 0) == 0));
        require((checked.verdict == Verdict::wrong) == (checked.said.rfind(told_wrong, 0) == 0));
        require(check_answer(task, task_answer(task)).verdict == Verdict::right);
        // A mistake's last line before the empty one is the answer.
        if (checked.verdict == Verdict::wrong) {
            require(ends_with(checked.said, "\n" + task_answer(task) + "\n\n"));
        }
    }
}

// Any line typed at the question of the set names a set, asks for one to be
// drawn, or is refused; a set it names is the one its own line names again.
void check_set_reply(const std::string& text)
{
    const SetReply reply = read_set_reply(text, SetOptions{});
    // A refused line is told why, in one line.
    require((reply.kind == SetReply::Kind::not_a_set) == !reply.refusal.empty());
    require(reply.refusal.find('\n') == std::string::npos);
    if (reply.kind != SetReply::Kind::chosen) {
        return;
    }
    const std::string line = set_line(reply.set);
    require(line.rfind("Zestaw: ", 0) == 0);
    const SetReply again = read_set_reply(line.substr(8), SetOptions{});
    require(again.kind == SetReply::Kind::chosen && set_line(again.set) == line);
    // The whole line, as the key prints it, names the same set.
    require(set_line(read_set_reply(line, SetOptions{}).set) == line);
    require(practice_tasks(reply.set).size() == reply.set.options.tasks);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    check_decimal_to_binary(text);
    check_binary_to_decimal(text);
    check_working(text);
    check_marking(text);
    check_set_reply(text);
    return 0;
}
