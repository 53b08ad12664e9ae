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

namespace {

int run(int argc, char** argv)
{
    const CommandLine request = read_command_line(typed_arguments(argc, argv));
    switch (request.action) {
    case Action::dialogue:
        run_dialogue(request.steps);
        return 0;
    case Action::practice:
        run_practice(request.set_options, request.seed);
        return 0;
    case Action::usage_error:
    case Action::help:
    case Action::version:
    case Action::answer_key:
    case Action::worksheet:
    case Action::conversions:
        break;
    }
    return run_command_line(request);
}

}  // namespace

int main(int argc, char** argv)
{
    set_up_standard_streams();
    set_up_interrupts();
    try {
        const int status = run(argc, argv);
        // What is still buffered must arrive too, or the run failed.
        show_output();
        return status;
    } catch (const StreamError& error) {
        report(error);
        return 1;
    }
}
