// SPDX-License-Identifier: MIT
// Signals in the key wait and at the prompts: each that ends the program
// ends it with the terminal put back, one ignored at start stays ignored,
// and as PID 1 they still end it.

#include "at_terminal.hpp"
#include "case_name.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ostream>
#include <string>

namespace {

using namespace std::chrono_literals;

class Interrupted : public AtTerminal<testing::TestWithParam<Interruption>> {};

// Ended by a signal in the middle of a key wait, the program ends as that
// signal ends it, and leaves the terminal echoing and editing lines.
TEST_P(Interrupted, DuringTheKeyWaitRestoresTheTerminal)
{
    if (under_emulator() && GetParam().signal == SIGRTMAX) {
        GTEST_SKIP() << "qemu-user keeps the last real-time signal for itself";
    }
    start();
    ASSERT_NO_FATAL_FAILURE(reach_the_key_wait());
    deliver(GetParam().keys, GetParam().signal);
    const int status = session.exit_status();
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms)) << "left without echo or line editing";
#ifdef ZAMIENIACZ_SANITIZED
    // AddressSanitizer has a handler of its own for these; it reports the
    // signal and exits with status 1 instead.
    if (GetParam().signal == SIGSEGV || GetParam().signal == SIGBUS ||
        GetParam().signal == SIGFPE) {
        EXPECT_EQ(status, 1);
        return;
    }
#endif
    EXPECT_EQ(status, 128 + GetParam().signal);
    EXPECT_TRUE(session.ended_by_signal()) << "exited with 128 + N, not killed by the signal";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Signals, Interrupted, testing::Values(
    Interruption{"ctrl_c", "\x03", SIGINT},
    Interruption{"ctrl_backslash", "\x1c", SIGQUIT},
    Interruption{"sigterm", nullptr, SIGTERM},
    Interruption{"sighup", nullptr, SIGHUP},
    Interruption{"sigusr1", nullptr, SIGUSR1},
    Interruption{"sigusr2", nullptr, SIGUSR2},
    Interruption{"sigalrm", nullptr, SIGALRM},
    Interruption{"sigvtalrm", nullptr, SIGVTALRM},
    Interruption{"sigprof", nullptr, SIGPROF},
    Interruption{"sigxcpu", nullptr, SIGXCPU},
    Interruption{"sigxfsz", nullptr, SIGXFSZ},
    Interruption{"sigpipe", nullptr, SIGPIPE},
    Interruption{"sigabrt", nullptr, SIGABRT},
    Interruption{"sigsegv", nullptr, SIGSEGV},
    Interruption{"sigbus", nullptr, SIGBUS},
    Interruption{"sigfpe", nullptr, SIGFPE},
    Interruption{"sigill", nullptr, SIGILL},
    Interruption{"sigtrap", nullptr, SIGTRAP},
    Interruption{"sigsys", nullptr, SIGSYS},
    // Signals no list of the usual ones names: every one whose default
    // ends the program is handled.
    Interruption{"sigpwr", nullptr, SIGPWR},
    Interruption{"sigio", nullptr, SIGIO},
    Interruption{"sigstkflt", nullptr, SIGSTKFLT},
    Interruption{"sigrtmin", nullptr, SIGRTMIN},
    Interruption{"sigrtmin_plus_5", nullptr, SIGRTMIN + 5},
    Interruption{"sigrtmax", nullptr, SIGRTMAX}),
    CaseName());
// clang-format on

// The same in the second key wait: what the first set up and put back is
// set up again.
class InterruptedLater : public AtTerminal<testing::TestWithParam<Interruption>> {};

TEST_P(InterruptedLater, InTheSecondKeyWaitRestoresTheTerminal)
{
    start();
    ASSERT_NO_FATAL_FAILURE(reach_the_key_wait());
    press_key_for_menu();
    ASSERT_NO_FATAL_FAILURE(reach_the_key_wait());
    deliver(GetParam().keys, GetParam().signal);
    EXPECT_EQ(session.exit_status(), 128 + GetParam().signal);
    EXPECT_TRUE(session.ended_by_signal());
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms)) << "left without echo or line editing";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Signals, InterruptedLater, testing::Values(
    Interruption{"ctrl_c", "\x03", SIGINT},
    Interruption{"sigterm", nullptr, SIGTERM},
    Interruption{"sighup", nullptr, SIGHUP}),
    CaseName());
// clang-format on

class Stopped : public AtTerminal<testing::Test> {};

// Two signals that come together while the program is stopped: the first
// handled ends it, the second does not break into that handler.
TEST_F(Stopped, TwoSignalsAtOnceEndItByTheFirst)
{
    start();
    ASSERT_NO_FATAL_FAILURE(reach_the_key_wait());
    session.send_signal(SIGSTOP);
    ASSERT_TRUE(session.becomes_stopped());
    session.send_signal(SIGHUP);
    session.send_signal(SIGTERM);
    session.send_signal(SIGCONT);
    // Pending together, the lower number is delivered first.
    EXPECT_EQ(session.exit_status(), 128 + SIGHUP);
    EXPECT_TRUE(session.ended_by_signal());
}

// The program started with `Signal` ignored.
template <int Signal> class Ignoring : public AtTerminal<testing::Test> {
protected:
    Ignoring() : AtTerminal(ignoring(Signal)) {}
};
using IgnoringSighup = Ignoring<SIGHUP>;
using IgnoringSigint = Ignoring<SIGINT>;

// A signal the program was started with ignored (nohup) stays ignored during
// the wait.
TEST_F(IgnoringSighup, StaysIgnoredDuringTheKeyWait)
{
    start();
    answer("4", range_message);
    ASSERT_TRUE(session.reaches_line_mode(false));
    session.send_signal(SIGHUP);
    EXPECT_EQ(session.read_for(quiet), "");
    EXPECT_TRUE(session.reaches_line_mode(false, 0ms));
    press_key_for_menu();
    exit_with_zero();
}

// A signal ignored when the program starts (SIGINT, as `&` leaves it in a
// shell without job control) stays ignored; the others still end it.
TEST_F(IgnoringSigint, SigintChangesNothingAndSigtermStillEnds)
{
    start();
    answer("4", range_message);
    ASSERT_TRUE(session.reaches_line_mode(false));
    session.send_signal(SIGINT);
    session.type("\x03");
    EXPECT_EQ(session.read_for(quiet), "");
    EXPECT_TRUE(session.reaches_line_mode(false, 0ms));
    session.send_signal(SIGTERM);
    EXPECT_EQ(session.exit_status(), 128 + SIGTERM);
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms));
}

// Why the program cannot be PID 1 here; empty where it can.
std::string pid_one_refusal()
{
    if (std::string refusal = pid_namespace_refusal(); !refusal.empty()) {
        return refusal;
    }
    return under_emulator() ? "the emulator, not the program, is PID 1 there" : std::string();
}

// As PID 1 too, a signal ignored at the start (`trap '' HUP; exec
// zamieniacz`) stays ignored: the program goes on, and ends as asked.
class IgnoringSighupAsPidOne : public AtTerminal<testing::Test> {
protected:
    IgnoringSighupAsPidOne() : AtTerminal(options()) {}

    static SessionOptions options()
    {
        SessionOptions options = started(Start::as_pid_one);
        options.ignored = {SIGHUP};
        return options;
    }

    void SetUp() override
    {
        if (const std::string why = pid_one_refusal(); !why.empty()) {
            GTEST_SKIP() << why;
        }
    }
};

TEST_F(IgnoringSighupAsPidOne, StaysIgnored)
{
    start();
    ASSERT_NO_FATAL_FAILURE(reach_the_key_wait());
    session.send_signal(SIGHUP);
    EXPECT_EQ(session.read_for(quiet), "");
    EXPECT_TRUE(session.reaches_line_mode(false, 0ms));
    press_key_for_menu();
    exit_with_zero();
}

// Where the program waits when a signal comes.
enum class Waiting { at_the_menu, at_the_number_prompt, for_a_key };

struct EndingAsPidOne : NamedCase {
    Waiting waiting;
    const char* keys;  // the keys that send the signal, or none
    int signal;
};

class AsPidOne : public AtTerminal<testing::TestWithParam<EndingAsPidOne>> {
protected:
    AsPidOne() : AtTerminal(started(Start::as_pid_one)) {}

    void SetUp() override
    {
        if (const std::string why = pid_one_refusal(); !why.empty()) {
            GTEST_SKIP() << why;
        }
    }
};

// As PID 1, as in `docker run -it`, where the kernel drops a signal left at
// its default: Ctrl-C, SIGTERM and SIGHUP still end the program at every
// prompt and in the key wait, as under a shell, with the terminal back.
TEST_P(AsPidOne, SignalEndsTheProgramWithTheTerminalBack)
{
    start();
    if (GetParam().waiting == Waiting::at_the_number_prompt) {
        answer("1", number_prompt);
    } else if (GetParam().waiting == Waiting::for_a_key) {
        ASSERT_NO_FATAL_FAILURE(reach_the_key_wait());
    }
    deliver(GetParam().keys, GetParam().signal);
    EXPECT_EQ(session.exit_status(), 128 + GetParam().signal);
    // The kernel drops the signal's own end for PID 1: the program exits.
    EXPECT_FALSE(session.ended_by_signal());
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms)) << "left without echo or line editing";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Signals, AsPidOne, testing::Values(
    EndingAsPidOne{"ctrl_c_at_the_menu", Waiting::at_the_menu, "\x03", SIGINT},
    EndingAsPidOne{"sigterm_at_the_menu", Waiting::at_the_menu, nullptr, SIGTERM},
    EndingAsPidOne{"sighup_at_the_menu", Waiting::at_the_menu, nullptr, SIGHUP},
    EndingAsPidOne{"ctrl_c_at_the_number_prompt", Waiting::at_the_number_prompt, "\x03", SIGINT},
    EndingAsPidOne{"sigterm_at_the_number_prompt", Waiting::at_the_number_prompt, nullptr, SIGTERM},
    EndingAsPidOne{"sighup_at_the_number_prompt", Waiting::at_the_number_prompt, nullptr, SIGHUP},
    EndingAsPidOne{"ctrl_c_in_the_key_wait", Waiting::for_a_key, "\x03", SIGINT},
    EndingAsPidOne{"ctrl_backslash_in_the_key_wait", Waiting::for_a_key, "\x1c", SIGQUIT},
    EndingAsPidOne{"sigterm_in_the_key_wait", Waiting::for_a_key, nullptr, SIGTERM},
    EndingAsPidOne{"sighup_in_the_key_wait", Waiting::for_a_key, nullptr, SIGHUP},
    // Any signal whose default ends a program ends the key wait too.
    EndingAsPidOne{"sigusr1_in_the_key_wait", Waiting::for_a_key, nullptr, SIGUSR1},
    EndingAsPidOne{"sigalrm_in_the_key_wait", Waiting::for_a_key, nullptr, SIGALRM},
    EndingAsPidOne{"sigpwr_in_the_key_wait", Waiting::for_a_key, nullptr, SIGPWR}),
    CaseName());
// clang-format on

}  // namespace
