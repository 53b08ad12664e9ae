// SPDX-License-Identifier: MIT
// Runs the program as a child process with its standard streams on pipes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

struct Finished {
    std::string output;  // standard output, byte for byte
    std::string errors;  // standard error
    int status = -1;     // exit status; 128 + N after signal N; -1 if killed at the time limit
};

// How a run is bounded, and what its child does before the exec.
struct RunOptions {
    // A process still running after this is killed, with its group.
    std::chrono::milliseconds limit = std::chrono::seconds(10);
    // A process writing more than this is killed too.
    std::size_t output_limit = std::string::npos;
    // Runs in the child just before the exec, after the pipes are in place:
    // to put other files on the standard streams, close them, or change
    // signal dispositions and limits.
    std::function<void()> set_up_child = {};
};

// Starts `command`, writes all of `input` to its standard input and then
// closes it, and collects both outputs until the process ends.
Finished run_with_input(const std::vector<std::string>& command, const std::string& input,
                        const RunOptions& options = {});

// The default bounds, with `set_up` run in the child before the exec.
RunOptions child_set_up(std::function<void()> set_up);

// Opens /dev/null on any of descriptors 0, 1 and 2 that is closed (as CI may
// start the tests with no standard input), so that no pipe or terminal made
// for a child lands there and is closed again by the child's exec.
void keep_standard_descriptors_open();

// What is left of the time until `deadline`, for poll.
int milliseconds_left(std::chrono::steady_clock::time_point deadline);

// Appends to `into` what one read of `descriptor` gives, waiting for it until
// `deadline` at most; false when nothing came in time, or the end came (of a
// pipe, or EIO from a terminal whose program is gone).
bool read_some(int descriptor, std::chrono::steady_clock::time_point deadline, std::string& into);

// Asks `holds` until it answers yes or `limit` passes; between two asks,
// `pause(deadline)` waits a little, or for something to happen.
template <class Condition, class Pause>
bool holds_within(std::chrono::milliseconds limit, Condition holds, Pause pause)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (holds()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        pause(deadline);
    }
}

// The input of a scripted session: Enter at the banner, then `count` passes
// (decimal and binary by turns), then the choice 0.
std::string scripted_passes(int count);

// The command that starts the program under test: ZAMIENIACZ_COMMAND from the
// environment (words separated by blanks), or else the program built beside
// the tests, through the emulator when it is built for another machine.
std::vector<std::string> program_command();

// Whether the tests and the program run under an emulator (qemu-user), whose
// own system calls, address space and signals are what the kernel sees.
bool under_emulator();

// Whether this machine has the locale `name` (localedef made it, or the
// distribution ships it).
bool locale_installed(const std::string& name);

// Whether the C library reads `bytes` as one character in the locale `name`.
bool reads_as_one_character(const std::string& name, const std::string& bytes);

// The words of `command` as execv takes them; they point into `command`.
std::vector<char*> argument_vector(const std::vector<std::string>& command);

// Starts `command` in a child process: `set_up` runs there first (its
// descriptors, process group, signals, limits), then the exec, by PATH when
// the first word has no slash; a failed exec ends the child with 127.
// Throws when no process can be made.
pid_t spawn(const std::vector<std::string>& command, const std::function<void()>& set_up);

// The exec of `command`, as spawn() makes it, in a child set up already.
[[noreturn]] void exec_command(const std::vector<std::string>& command);

// The status of a process as a shell reports it, from what waitpid gave:
// its exit status, or 128 + N after signal N; -1 when it did neither.
int shell_status(int raw);

// A pipe whose ends are closed at an exec. Throws when none can be made.
struct PipeEnds {
    int read;
    int write;
};
PipeEnds cloexec_pipe();

// `text` with its line breaks as the program under test writes them: CR LF
// when ZAMIENIACZ_CRLF is 1 (a Windows program in text mode), else as it is.
std::string with_line_breaks_of_the_program(const std::string& text);
