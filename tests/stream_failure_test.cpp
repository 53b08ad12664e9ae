// SPDX-License-Identifier: MIT
// Standard streams that fail: a write or a read error ends the program at
// once with one line on standard error and status 1, never as a success and
// never by converting input that nobody will see.

#include "case_name.hpp"
#include "process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

namespace {

using namespace std::chrono_literals;

void put_on(int fd, const char* path, int flags)
{
    const int opened = open(path, flags);
    dup2(opened, fd);
    close(opened);
}

// A pipe with one end on `fd`: its read end on standard input, its write end
// on standard output. Returns the other end.
int pipe_on(int fd)
{
    int ends[2];
    if (pipe(ends) != 0) {
        _exit(125);
    }
    const int end_on_fd = fd == STDIN_FILENO ? 0 : 1;
    dup2(ends[end_on_fd], fd);
    close(ends[end_on_fd]);
    return ends[1 - end_on_fd];
}

// Standard input from a writer that never stops: "1" on every line, so that
// the dialogue converts pass after pass for as long as it goes on.
void endless_input()
{
    const int writer = pipe_on(STDIN_FILENO);
    if (fork() == 0) {
        close(STDIN_FILENO);
        const char lines[] = "1\n1\n1\n1\n1\n1\n1\n1\n";
        // Ends at the first failed write, once the program is gone.
        while (write(writer, lines, sizeof lines - 1) > 0) {
        }
        _exit(0);
    }
    close(writer);
}

// A pipe whose reader is gone, with SIGPIPE ignored: every write fails with
// EPIPE instead of ending the program.
void output_to_a_gone_reader()
{
    signal(SIGPIPE, SIG_IGN);
    close(pipe_on(STDOUT_FILENO));
}

// A non-blocking pipe that nobody reads: once it is full, every write fails
// with EAGAIN. (The program itself holds the unread end, so it never closes.)
void output_that_refuses_more()
{
    pipe_on(STDOUT_FILENO);
    fcntl(STDOUT_FILENO, F_SETFL, O_NONBLOCK);
}

// Standard input that gives `typed` (the Enter for the banner, say) and then
// nothing more, without ending: a pipe whose writer (the program itself)
// stays. A read after it fails at once when non-blocking, and waits for ever
// else.
void typed_then_nothing(const std::string& typed, bool non_blocking)
{
    const int writer = pipe_on(STDIN_FILENO);
    if (write(writer, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) {
        _exit(125);
    }
    if (non_blocking) {
        fcntl(STDIN_FILENO, F_SETFL, O_NONBLOCK);
    }
}

void enter_then_nothing(bool non_blocking)
{
    typed_then_nothing("\n", non_blocking);
}

// The banner (36 bytes), the cleared screen (a line break) and the menu's
// lines (89); the menu's prompt (25) and the two line breaks after the
// choice.
constexpr std::size_t up_to_the_menu = 36 + 1 + 89;
constexpr std::size_t up_to_the_number_prompt = up_to_the_menu + 25 + 2;

// A non-blocking pipe on standard output with `room` left, and then 10 bytes,
// too few for a prompt: each write up to there fits in the room of the
// pipe's last page.
void output_with_room_for(std::size_t room)
{
    pipe_on(STDOUT_FILENO);
    fcntl(STDOUT_FILENO, F_SETFL, O_NONBLOCK);
    room += 10;
    const auto capacity = static_cast<std::size_t>(fcntl(STDOUT_FILENO, F_GETPIPE_SZ));
    const std::string filler(capacity - room, '.');
    if (write(STDOUT_FILENO, filler.data(), filler.size()) != static_cast<ssize_t>(filler.size())) {
        _exit(125);
    }
}

// A failing run: the stream set up by `set_up` in the child, the output
// bounded, so that a program that goes on writing is stopped.
RunOptions failing(std::function<void()> set_up, std::chrono::milliseconds limit = 10s)
{
    RunOptions options = child_set_up(std::move(set_up));
    options.limit = limit;
    options.output_limit = 1 << 20;
    return options;
}

struct Failing : NamedCase {
    std::string input;
    std::function<void()> set_up;
    std::string message;  // the whole of standard error
};

const std::string one_pass = "\n1\n13\n0\n";

class StreamFailure : public testing::TestWithParam<Failing> {};

TEST_P(StreamFailure, IsReportedWithStatusOne)
{
    const Finished run =
        run_with_input(program_command(), GetParam().input, failing(GetParam().set_up));
    EXPECT_EQ(run.status, 1) << "-1 means it was still running after 10 s";
    EXPECT_EQ(run.errors, GetParam().message);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Outputs, StreamFailure, testing::Values(
    Failing{"full_device", one_pass, [] { put_on(STDOUT_FILENO, "/dev/full", O_WRONLY); },
            "zamieniacz: blad zapisu: No space left on device\n"},
    Failing{"closed", one_pass, [] { close(STDOUT_FILENO); },
            "zamieniacz: blad zapisu: Bad file descriptor\n"},
    Failing{"full_device_with_endless_input", "", [] {
                endless_input();
                put_on(STDOUT_FILENO, "/dev/full", O_WRONLY);
            },
            "zamieniacz: blad zapisu: No space left on device\n"},
    Failing{"gone_reader_with_endless_input", "", [] {
                endless_input();
                output_to_a_gone_reader();
            },
            "zamieniacz: blad zapisu: Broken pipe\n"},
    Failing{"non_blocking_pipe_that_is_full", "", [] {
                endless_input();
                output_that_refuses_more();
            },
            "zamieniacz: blad zapisu: Resource temporarily unavailable\n"},
    // The prompt is written before the read: its failure is found at once,
    // not after input that never comes.
    Failing{"prompt_that_does_not_fit_after_the_banner", "", [] {
                enter_then_nothing(false);
                output_with_room_for(up_to_the_menu);
            },
            "zamieniacz: blad zapisu: Resource temporarily unavailable\n"},
    Failing{"number_prompt_that_does_not_fit", "", [] {
                typed_then_nothing("\n1\n", false);
                output_with_room_for(up_to_the_number_prompt);
            },
            "zamieniacz: blad zapisu: Resource temporarily unavailable\n"}),
    CaseName());
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Inputs, StreamFailure, testing::Values(
    Failing{"directory", "", [] { put_on(STDIN_FILENO, "/", O_RDONLY | O_DIRECTORY); },
            "zamieniacz: blad odczytu: Is a directory\n"},
    Failing{"closed", "", [] { close(STDIN_FILENO); },
            "zamieniacz: blad odczytu: Bad file descriptor\n"},
    Failing{"non_blocking_and_empty_at_the_menu", "", [] { enter_then_nothing(true); },
            "zamieniacz: blad odczytu: Resource temporarily unavailable\n"}),
    CaseName());
// clang-format on

// A read that fails in practice is an error, not the end of input: the
// answer read before it is marked, and no score follows.
TEST(StreamFailure, ReadErrorInPracticeIsNoEndOfInput)
{
    std::vector<std::string> command = program_command();
    command.insert(command.end(), {"-p", "--seed=7", "--tasks=3"});
    const Finished run =
        run_with_input(command, "", failing([] { typed_then_nothing("111010111\n", true); }));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "zamieniacz: blad odczytu: Resource temporarily unavailable\n");
    EXPECT_EQ(run.output, "Zadanie 1 z 3: zapisz liczbe 471 w systemie dwojkowym (9 bitow): \n"
                          "Dobrze.\n"
                          "Zadanie 2 z 3: zapisz liczbe 10011110(2) w systemie dziesietnym: ");
}

TEST(StreamFailure, OutputGoneAfterPartOfTheDialogueIsReportedAtTheNextRead)
{
    // The reader takes the banner and goes before the first menu.
    const Finished run =
        run_with_input(program_command(), "", failing([] {
                           signal(SIGPIPE, SIG_IGN);
                           const int reader = pipe_on(STDOUT_FILENO);
                           if (fork() == 0) {
                               char banner[64];
                               _exit(read(reader, banner, sizeof banner) > 0 ? 0 : 1);
                           }
                           close(reader);
                           // Input that never ends: the program must notice the gone reader, not
                           // the end of input.
                           endless_input();
                       }));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "zamieniacz: blad zapisu: Broken pipe\n");
}

TEST(StreamFailure, WordTooLargeForMemoryIsAReadError)
{
#ifdef ZAMIENIACZ_SANITIZED
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
#endif
    if (under_emulator()) {
        GTEST_SKIP() << "qemu-user reserves its own address space and ignores the limit";
    }
    const std::string input = "\n1\n" + std::string(std::size_t{48} << 20, 'x') + "\n0\n";
    const Finished run =
        run_with_input(program_command(), input,
                       failing(
                           [] {
                               const rlimit small{std::size_t{24} << 20, std::size_t{24} << 20};
                               setrlimit(RLIMIT_AS, &small);
                           },
                           20s));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "zamieniacz: blad odczytu: Cannot allocate memory\n");
}

TEST(StreamFailure, SigpipeAtItsDefaultEndsTheProgramAsAnyFilter)
{
    const Finished run = run_with_input(program_command(), "", failing([] {
                                            endless_input();
                                            signal(SIGPIPE, SIG_DFL);
                                            close(pipe_on(STDOUT_FILENO));
                                        }));
    EXPECT_EQ(run.status, 128 + SIGPIPE);
    EXPECT_EQ(run.errors, "");
}

}  // namespace
