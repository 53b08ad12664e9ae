// SPDX-License-Identifier: MIT
#include "practice_session.hpp"

#include "console.hpp"
#include "output.hpp"
#include "stream_errors.hpp"

#include <chrono>
#include <cstdint>
#include <iostream>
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

// The line typed at a task, or nothing once the input has ended. A line,
// not a word: an empty line is an answer too, one that is no number.
std::optional<std::string> read_reply()
{
    show_output();
    std::string reply;
    if (std::getline(std::cin, reply)) {
        return reply;
    }
    check_input();
    return std::nullopt;
}

}  // namespace

void run_practice(std::size_t count, std::optional<PracticeSeed> seed)
{
    const PracticeSeed set = seed ? *seed : seed_from_clock();
    const std::vector<Task> tasks = practice_tasks(set, count);
    std::size_t answered = 0;
    std::size_t right = 0;
    for (std::size_t index = 0; index < tasks.size();) {
        std::cout << task_prompt(tasks[index], index + 1, count);
        if (index == 0 && answered == 0) {
            show_output();
            skip_byte_order_mark();
        }
        const std::optional<std::string> reply = read_reply();
        // At a terminal the echo of Enter ends the prompt's line; a pipe
        // echoes nothing, and the input may end inside the line.
        if (!reply || !at_terminal()) {
            end_line();
        }
        if (!reply) {
            break;
        }
        const CheckedAnswer checked = check_answer(tasks[index], *reply);
        write_lines(checked.said);
        if (checked.verdict == Verdict::not_of_the_kind) {
            continue;
        }
        ++answered;
        right += checked.verdict == Verdict::right ? 1 : 0;
        ++index;
    }
    std::cout << score_line(right, answered);
    end_line();
    std::cout << set_line(set);
    end_line();
    if (at_terminal()) {
        std::cout << "Nacisnij dowolny klawisz.";
        show_output();
        wait_for_key();
        end_line();
    }
}
