// SPDX-License-Identifier: MIT
// Times a scripted one-pass session of the program, and a one-shot conversion
// from the command line, as whole processes against the floor program, in
// alternating runs, and reports the ratio of the median
// times and of the peak memory; then the peak memory of a long session.
//
//     startup_bench [PROGRAM [FLOOR [FLOOR_FLUSHED [RUNS]]]]

#include "process_linux.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const std::string one_pass = "\n1\n13\n0\n";

// A pipe that holds all of `text` and then ends, as `printf ... |` gives.
int piped(const std::string& text)
{
    const PipeEnds ends = cloexec_pipe();
    if (write(ends.write, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        throw std::runtime_error("cannot fill the input pipe");
    }
    close(ends.write);
    return ends.read;
}

// One run from spawn to reaped exit, in microseconds.
double time_one_run(const std::string& program, const std::string& text,
                    const std::vector<std::string>& arguments = {})
{
    const int input = piped(text);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> command = {program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = argument_vector(command);

    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    int raw = 0;
    waitpid(child, &raw, 0);
    const Clock::time_point end = Clock::now();
    posix_spawn_file_actions_destroy(&actions);
    close(input);
    if (shell_status(raw) != 0) {
        throw std::runtime_error(program + " failed");
    }
    return std::chrono::duration<double, std::micro>(end - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median peak of `runs` runs: what a run maps of the binary varies a
// little with the page cache.
long median_peak_kib(const std::string& program, const std::string& input, int runs)
{
    std::vector<double> peaks;
    for (int run = 0; run < runs; ++run) {
        peaks.push_back(static_cast<double>(memory_at_exit({program}, input).peak));
    }
    return static_cast<long>(median(peaks));
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string program = argc > 1 ? argv[1] : ZAMIENIACZ_PROGRAM;
    const std::string floor = argc > 2 ? argv[2] : ZAMIENIACZ_FLOOR;
    const std::string flushed = argc > 3 ? argv[3] : ZAMIENIACZ_FLOOR_FLUSHED;
    const int runs = argc > 4 ? std::atoi(argv[4]) : 2000;

    std::vector<double> session_times;
    std::vector<double> floor_times;
    std::vector<double> flushed_times;
    std::vector<double> one_shot_times;
    // Alternating, so that whatever else the machine does falls on all alike.
    for (int run = 0; run < runs; ++run) {
        session_times.push_back(time_one_run(program, one_pass));
        floor_times.push_back(time_one_run(floor, one_pass));
        flushed_times.push_back(time_one_run(flushed, one_pass));
        one_shot_times.push_back(time_one_run(program, "", {"-d", "13"}));
    }
    const double one_shot_time = median(one_shot_times);
    const double session_time = median(session_times);
    const double floor_time = median(floor_times);
    const double flushed_time = median(flushed_times);

    constexpr int memory_runs = 51;
    const long session_peak = median_peak_kib(program, one_pass, memory_runs);
    const long floor_peak = median_peak_kib(floor, one_pass, memory_runs);
    const long flushed_peak = median_peak_kib(flushed, one_pass, memory_runs);
    const long long_peak = memory_at_exit({program}, scripted_passes(100000)).peak;

    std::printf("%d timed runs of each, alternating; peak memory as the median of %d runs\n", runs,
                memory_runs);
    std::printf("one-pass session       median %7.1f us  peak %6ld KiB\n", session_time,
                session_peak);
    std::printf("floor                  median %7.1f us  peak %6ld KiB\n", floor_time, floor_peak);
    std::printf("floor, 20 flushes      median %7.1f us  peak %6ld KiB\n", flushed_time,
                flushed_peak);
    std::printf("session / floor        time %.3fx  memory %.3fx\n", session_time / floor_time,
                static_cast<double>(session_peak) / static_cast<double>(floor_peak));
    std::printf("session / 20 flushes   time %.3fx  memory %.3fx\n", session_time / flushed_time,
                static_cast<double>(session_peak) / static_cast<double>(flushed_peak));
    std::printf("one-shot -d 13         median %7.1f us, %.3fx the floor\n", one_shot_time,
                one_shot_time / floor_time);
    std::printf("100000 passes          peak %6ld KiB, %.3fx one pass\n", long_peak,
                static_cast<double>(long_peak) / static_cast<double>(session_peak));
    return 0;
}
