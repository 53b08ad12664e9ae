// SPDX-License-Identifier: MIT
// Zamieniacz: converts a whole number between decimal and binary notation,
// in a dialogue at the console, or once for each value given on the command
// line; and sets tasks of the same kind for practice.

#include "arguments.hpp"
#include "command_line.hpp"
#include "console.hpp"
#include "dialogue.hpp"
#include "output.hpp"
#include "practice_session.hpp"
#include "stream_errors.hpp"

#include <variant>

namespace {

int perform(const Dialogue& action, const Console& console)
{
    run_dialogue(console, action.working);
    return 0;
}

int perform(const Practice& action, const Console& console)
{
    run_practice(console, action.options, action.seed);
    return 0;
}

}  // namespace

// std::visit throws only for a variant left empty by an exception, which no
// Action read here is; an allocation failure ends the program uncaught.
int main(int argc, char** argv)  // NOLINT(bugprone-exception-escape)
{
    set_up_standard_streams();
    set_up_interrupts();
    try {
        const Console console = process_console();
        // Every action has its perform(): one that has none does not compile.
        const int status =
            std::visit([&console](const auto& action) { return perform(action, console); },
                       read_command_line(typed_arguments(argc, argv)));
        // What is still buffered must arrive too, or the run failed.
        show_output(console);
        return status;
    } catch (const StreamError& error) {
        report(error);
        return 1;
    }
}
