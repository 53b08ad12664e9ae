// SPDX-License-Identifier: MIT
#include "practice_session.hpp"

#include "console.hpp"
#include "output.hpp"
#include "result_code.hpp"
#include "stream_errors.hpp"
#include "texts.hpp"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A set nobody chose: the clock's nanoseconds, folded into the 32 bits of a
// set's number, which the score shows so that the set can be given again.
PracticeSeed seed_from_clock()
{
    const auto ticks =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return static_cast<PracticeSeed>(ticks ^ (ticks >> 32U));
}

// The line typed after `prompt`, or nothing once the input has ended. A
// line, not a word: an empty line is a reply too. The first read of the
// session passes over a byte-order mark, which a file written by Notepad
// starts with.
std::optional<std::string> read_reply(const Console& console, const std::string& prompt, bool first)
{
    console.out << prompt;
    show_output(console);
    if (first) {
        skip_byte_order_mark(console);
    }
    std::string reply;
    const bool read = static_cast<bool>(std::getline(console.in, reply));
    if (!read) {
        check_input(console);
    }
    // At a terminal the echo of Enter ends the prompt's line; a pipe
    // echoes nothing, and the input may end inside the line.
    if (!read || !console.at_terminal) {
        end_line(console);
    }
    return read ? std::optional<std::string>(reply) : std::nullopt;
}

// The pupil's number in the class register, asked until it is one or the
// line is empty (no number: the class's tasks); nothing when the input
// ended instead.
std::optional<std::optional<std::size_t>> asked_pupil(const Console& console)
{
    for (;;) {
        const std::optional<std::string> line = read_reply(console, say(Text::pupil_prompt), false);
        if (!line) {
            return std::nullopt;
        }
        const std::string_view typed = without_blanks_around(*line);
        if (typed.empty()) {
            return std::optional<std::size_t>();
        }
        if (const std::optional<std::size_t> pupil = pupil_value(typed)) {
            return pupil;
        }
        console.out << visible_on_terminal(
            say(Text::pupil_refused, {{"value", cut_for_a_message(typed)},
                                      {"low", std::to_string(first_pupil)},
                                      {"high", std::to_string(last_pupil)}}));
        end_line(console);
    }
}

// The set the person at the terminal names, as the board line says it,
// then their number where neither the line nor the command line gave one;
// nothing when the input ended instead.
std::optional<PracticeSet> asked_set(const Console& console, const SetOptions& options)
{
    for (;;) {
        const std::optional<std::string> line = read_reply(console, say(Text::set_prompt), true);
        if (!line) {
            return std::nullopt;
        }
        SetReply reply = read_set_reply(*line, options);
        switch (reply.kind) {
        case SetReply::Kind::chosen: {
            // The board line is the class's: each pupil adds their number.
            PracticeSet& set = reply.set;
            if (!set.options.pupil) {
                set.options.pupil = options.pupil;
            }
            if (!set.options.pupil) {
                const auto pupil = asked_pupil(console);
                if (!pupil) {
                    return std::nullopt;
                }
                set.options.pupil = *pupil;
            }
            return set;
        }
        case SetReply::Kind::random:
            reply.set.seed = seed_from_clock();
            return reply.set;
        case SetReply::Kind::not_a_set:
            // The line names the word the pupil typed: shown as its echo.
            console.out << visible_on_terminal(reply.refusal);
            end_line(console);
            break;
        }
    }
}

// At a terminal, the verdict again just above a wait for Enter, so that
// both are on the screen however long the working that scrolled the answer
// away; the line typed there is dropped. False when the input ended there.
// Through a pipe nothing waits.
bool verdict_read(const Console& console, const Task& task, const std::string& reply)
{
    if (!console.at_terminal) {
        return true;
    }
    console.out << visible_on_terminal(verdict_again(task, reply));
    end_line(console);
    return read_reply(console, say(Text::press_enter_to_go_on), false).has_value();
}

// The tasks of `set` asked in turn, a task asked again after a reply that
// is no answer of its kind, until all are answered or the input ends.
Score asked_tasks(const Console& console, const PracticeSet& set, bool first_read)
{
    const std::vector<Task> tasks = practice_tasks(set);
    Score score{tasks.size(), 0, {}, 0};
    for (std::size_t index = 0; index < tasks.size();) {
        const std::optional<std::string> reply =
            read_reply(console, task_prompt(tasks[index], index + 1, tasks.size()), first_read);
        first_read = false;
        if (!reply) {
            score.unanswered = tasks.size() - index;
            break;
        }
        const CheckedAnswer checked = check_answer(tasks[index], *reply);
        write_lines(console, checked.said);
        if (checked.verdict == Verdict::not_of_the_kind) {
            continue;
        }
        ++index;
        if (checked.verdict == Verdict::right) {
            ++score.right;
        } else {
            score.mistaken.push_back(index);
            if (!verdict_read(console, tasks[index - 1], *reply)) {
                score.unanswered = tasks.size() - index;
                break;
            }
        }
    }
    return score;
}

// The result a score comes to, for the code the pupil hands in.
Result result_of(const Score& score, std::optional<std::size_t> pupil)
{
    Result result{pupil, std::vector<Outcome>(score.tasks, Outcome::right)};
    for (const std::size_t number : score.mistaken) {
        result.outcomes[number - 1] = Outcome::wrong;
    }
    std::fill(result.outcomes.end() - static_cast<std::ptrdiff_t>(score.unanswered),
              result.outcomes.end(), Outcome::unanswered);
    return result;
}

}  // namespace

void run_practice(const Console& console, const SetOptions& options,
                  std::optional<PracticeSeed> seed)
{
    // Through a pipe nothing is asked: a script gives --seed, or takes the
    // clock's set as before.
    const bool ask = !seed && console.at_terminal;
    const std::optional<PracticeSet> set =
        ask ? asked_set(console, options) : PracticeSet{seed.value_or(seed_from_clock()), options};
    if (!set) {
        return;
    }
    // At a terminal the set is said in words before its first task, so that
    // a pupil who typed another line than the board's sees it at once.
    if (console.at_terminal) {
        console.out << set_in_words(set->options);
        end_line(console);
    }
    const Score score = asked_tasks(console, *set, !ask);
    write_lines(console, score_lines(score));
    // The code the teacher collects, before the set's line it is checked
    // with.
    console.out << say(Text::result_code,
                       {{"code", result_code(*set, result_of(score, set->options.pupil))}});
    end_line(console);
    console.out << set_line(*set);
    end_line(console);
    if (!console.at_terminal) {
        return;
    }
    // Enter, not any key: a key pressed by chance would close a window
    // opened for the session, and the code with it. Once the pupil has
    // ended the input (Ctrl-D) a line can no longer be read: a key then.
    if (console.in.eof()) {
        console.out << say(Text::press_any_key);
        show_output(console);
        console.wait_for_key();
        end_line(console);
    } else {
        read_reply(console, say(Text::press_enter_to_end), false);
    }
}
