// SPDX-License-Identifier: MIT
// The key wait under job control, as a shell does it: Ctrl-Z and the other
// stops, fg and bg, a continue, the background, a mode set while stopped,
// and sessions where a stop cannot happen.

#include "at_terminal.hpp"
#include "case_name.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ostream>
#include <string>

namespace {

using namespace std::chrono_literals;

struct Stops : NamedCase {
    int count;  // Ctrl-Z typed this many times in one wait, each time with fg after
};

class CtrlZInTheWait : public AtTerminal<testing::TestWithParam<Stops>> {};

// Each Ctrl-Z stops the program with the terminal put back, and each fg
// takes the key mode again: the wait goes on, waiting for its own key.
TEST_P(CtrlZInTheWait, StopsWithTheTerminalRestoredAndTheWaitGoesOn)
{
    start();
    answer("3", range_message);
    expect_key_wait();
    for (int stop = 1; stop <= GetParam().count; ++stop) {
        session.type("\x1a");
        ASSERT_TRUE(session.becomes_stopped()) << "stop " << stop;
        EXPECT_TRUE(session.reaches_line_mode(true, 0ms)) << "stopped without echo, stop " << stop;
        ASSERT_TRUE(session.in_foreground(false));
        session.foreground();
        ASSERT_TRUE(session.reaches_line_mode(false))
            << "continued without the key wait, stop " << stop;
    }
    EXPECT_EQ(session.read_for(quiet), "");
    press_key_for_menu();
    exit_with_zero();
}

INSTANTIATE_TEST_SUITE_P(Stops, CtrlZInTheWait,
                         testing::Values(Stops{"once", 1}, Stops{"twice_in_the_same_wait", 2}),
                         CaseName());

// `kill %1` after Ctrl-Z: the shell sends SIGTERM and SIGCONT to a job in the
// background. The program must die by the signal at once, without touching
// the terminal, which is the shell's now (asking would stop it again).
TEST_F(Terminal, KilledInTheBackgroundAfterCtrlZDiesAndLeavesTheShellsMode)
{
    start();
    ASSERT_NO_FATAL_FAILURE(stop_in_the_key_wait());
    // A mode of the shell's own, unlike the program's found mode.
    termios shells = session.mode();
    shells.c_lflag &= ~static_cast<tcflag_t>(ECHOCTL);
    session.set_mode(shells);

    session.send_signal(SIGTERM);
    session.send_signal(SIGCONT);
    EXPECT_EQ(session.exit_status(1s), 128 + SIGTERM) << "-1: still there after a second";
    EXPECT_EQ(session.mode().c_lflag, shells.c_lflag);
}

// `kill -STOP`, then `fg`: the shell put back line mode while the program was
// stopped; the continue takes the key mode again, so that one key, not
// echoed, ends the wait.
TEST_F(Terminal, StoppedFromOutsideAndContinuedTakesTheKeyModeAgain)
{
    start();
    answer("1", number_prompt);
    answer("5", "\r\n\r\n5 = 000000101");
    expect_key_wait();
    session.send_signal(SIGSTOP);
    ASSERT_TRUE(session.becomes_stopped());
    ASSERT_TRUE(session.in_foreground(false));
    termios line_mode = session.mode();
    line_mode.c_lflag |= ECHO | ICANON;
    session.set_mode(line_mode);

    session.foreground();
    ASSERT_TRUE(session.reaches_line_mode(false)) << "continued in line mode";
    press_key_for_menu("q");
    exit_with_zero();
}

// A continue, alone or after a stop, cuts the wait's read short; the wait
// goes on as it was, and a lone Escape still ends it after its pause.
TEST_F(Terminal, LoneEscapeEndsTheWaitAfterAContinue)
{
    if (calls_are_hidden()) {
        GTEST_SKIP() << "the program's system calls are qemu-user's";
    }
    start();
    reach_the_key_wait();
    const unsigned long before = asleep_in_read();
    session.send_signal(SIGCONT);
    reads_again(before);
    press_key_for_menu("\x1b");

    stop_in_the_key_wait();
    session.foreground();
    ASSERT_TRUE(session.reaches_line_mode(false));
    asleep_in_read();
    press_key_for_menu("\x1b");
    exit_with_zero();
}

// Continued in the background (`bg`), the wait leaves the shell's terminal
// alone; back in the foreground, it takes the key mode.
TEST_F(Terminal, ContinuedInTheBackgroundWaitsForTheForeground)
{
    start();
    answer("8", range_message);
    expect_key_wait();
    session.type("\x1a");
    ASSERT_TRUE(session.becomes_stopped());
    ASSERT_TRUE(session.in_foreground(false));
    termios line_mode = session.mode();
    session.send_signal(SIGCONT);
    // Reading from the terminal in the background stops it again (SIGTTIN).
    ASSERT_TRUE(session.becomes_stopped());
    EXPECT_EQ(session.mode().c_lflag, line_mode.c_lflag);

    session.foreground();
    ASSERT_TRUE(session.reaches_line_mode(false));
    press_key_for_menu("q");
    exit_with_zero();
}

class SessionLeader : public AtTerminal<testing::Test> {
protected:
    SessionLeader() : AtTerminal(started(Start::as_session_leader)) {}
};

// Exec'd as the leader of its session, the program leads an orphaned process
// group: the kernel discards every stop from the keyboard or from kill. The
// wait must go on in key mode, with the stop's key taken as no key.
TEST_F(SessionLeader, DiscardedStopsLeaveTheWaitInKeyMode)
{
    if (calls_are_hidden()) {
        GTEST_SKIP() << "the program's system calls are qemu-user's";
    }
    start();
    answer("3", range_message);
    expect_key_wait();
    unsigned long before = asleep_in_read();
    session.type("\x1a");
    reads_again(before);
    for (const int stop : {SIGTSTP, SIGTTIN, SIGTTOU}) {
        before = session.sleeps();
        session.send_signal(stop);
        reads_again(before);
    }
    EXPECT_TRUE(session.reaches_line_mode(false, 0ms)) << "the wait went on in line mode";
    EXPECT_EQ(session.read_for(quiet), "");
    press_key_for_menu("q");
    exit_with_zero();
}

class NoControllingTerminal : public AtTerminal<testing::Test> {
protected:
    NoControllingTerminal() : AtTerminal(started(Start::without_controlling_terminal)) {}
};

// Without a controlling terminal no job control applies: the terminal is the
// program's to set and to put back.
TEST_F(NoControllingTerminal, GetsItsLineModeBackAfterEveryWait)
{
    start();
    answer("1", number_prompt);
    answer("13", "\r\n\r\n13 = 000001101");
    expect_key_wait();
    press_key_for_menu();
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms)) << "left without echo after the wait";
    answer("7", range_message);
    expect_key_wait();
    press_key_for_menu();
    exit_with_zero();
}

// The other stop signals, sent as `kill -TTIN` is: the program stops with
// the terminal put back, and `fg` takes the key mode again.
class StoppedBy : public AtTerminal<testing::TestWithParam<Interruption>> {};

TEST_P(StoppedBy, PutsTheTerminalBackAndFgTakesTheKeyModeAgain)
{
    start();
    answer("3", range_message);
    expect_key_wait();
    if (GetParam().keys != nullptr) {
        session.type(GetParam().keys);
    } else {
        session.send_signal(GetParam().signal);
    }
    ASSERT_TRUE(session.becomes_stopped());
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms)) << "stopped without echo";
    ASSERT_TRUE(session.in_foreground(false));
    session.foreground();
    EXPECT_TRUE(session.reaches_line_mode(false)) << "continued without the key wait";
    press_key_for_menu();
    exit_with_zero();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Signals, StoppedBy, testing::Values(
    Interruption{"ctrl_z", "\x1a", SIGTSTP},
    Interruption{"sigtstp", nullptr, SIGTSTP},
    Interruption{"sigttin", nullptr, SIGTTIN},
    Interruption{"sigttou", nullptr, SIGTTOU}),
    CaseName());
// clang-format on

// `stty -ixon erase ^H` while the program is stopped, as under dash, which
// keeps no modes of its own for a job: the mode the program puts back at the
// end is the one the user set, not what it found before the stop.
TEST_F(Terminal, ModeSetWhileStoppedIsTheOneItPutsBack)
{
    start();
    ASSERT_NO_FATAL_FAILURE(stop_in_the_key_wait());
    termios users = session.mode();
    users.c_iflag &= ~static_cast<tcflag_t>(IXON);
    users.c_cc[VERASE] = '\b';
    session.set_mode(users);

    session.foreground();
    ASSERT_TRUE(session.reaches_line_mode(false));
    press_key_for_menu();
    exit_with_zero();
    EXPECT_EQ(session.mode().c_iflag & IXON, 0U) << "the user's -ixon is gone";
    EXPECT_EQ(session.mode().c_cc[VERASE], '\b') << "the user's erase is gone";
}

struct ModeChange : NamedCase {
    void (*change)(termios&);
};

class ModeChangedWhileStopped : public AtTerminal<testing::TestWithParam<ModeChange>> {};

// The key mode itself, set while stopped, is taken for the program's own
// (a SIGSTOP leaves it so too); a mode that differs from it in any one part
// is the user's, and is kept: each part of the comparison counts on its own.
TEST_P(ModeChangedWhileStopped, IsTheOneItPutsBack)
{
    start();
    ASSERT_NO_FATAL_FAILURE(stop_in_the_key_wait());
    termios users = session.mode();
    users.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    users.c_cc[VMIN] = 1;
    users.c_cc[VTIME] = 0;
    GetParam().change(users);
    session.set_mode(users);

    session.foreground();
    ASSERT_TRUE(session.reaches_line_mode(false));
    press_key_for_menu();
    // The user's mode neither echoes nor edits lines: the choice is read as
    // it is typed, up to the line break.
    session.type("0\r");
    EXPECT_EQ(session.exit_status(), 0);
    const termios after = session.mode();
    EXPECT_EQ(after.c_iflag, users.c_iflag);
    EXPECT_EQ(after.c_oflag, users.c_oflag);
    EXPECT_EQ(after.c_cflag, users.c_cflag);
    EXPECT_EQ(after.c_lflag, users.c_lflag);
    for (std::size_t index = 0; index < NCCS; ++index) {
        EXPECT_EQ(after.c_cc[index], users.c_cc[index]) << "control character " << index;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Parts, ModeChangedWhileStopped, testing::Values(
    ModeChange{"input_flags", [](termios& mode) { mode.c_iflag ^= IXANY; }},
    ModeChange{"output_flags", [](termios& mode) { mode.c_oflag ^= TAB3; }},
    ModeChange{"control_flags", [](termios& mode) { mode.c_cflag ^= HUPCL; }},
    ModeChange{"local_flags", [](termios& mode) { mode.c_lflag ^= ECHOKE; }},
    ModeChange{"one_control_character", [](termios& mode) { mode.c_cc[VKILL] = '\x0b'; }}),
    CaseName());
// clang-format on

// Before the first wait the program is in no key mode: a continue at the
// menu leaves the terminal's line editing and echo alone.
TEST_F(Terminal, ContinueBeforeAnyWaitLeavesTheTerminalAlone)
{
    start();
    session.send_signal(SIGCONT);
    EXPECT_EQ(session.read_for(quiet), "");
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms));
    answer("1", number_prompt);
    answer("13", "\r\n\r\n13 = 000001101");
    expect_key_wait();
    press_key_for_menu();
    exit_with_zero();
}

// Once the wait is over, its handlers are gone: a stop at the menu is a plain
// stop, and the read after it goes on instead of failing as interrupted.
TEST_F(Terminal, CtrlZAtTheMenuAfterAWaitIsAPlainStop)
{
    start();
    answer("7", range_message);
    expect_key_wait();
    press_key_for_menu();
    session.type("\x1a");
    ASSERT_TRUE(session.becomes_stopped());
    EXPECT_EQ(session.read(2), "^Z");
    ASSERT_TRUE(session.in_foreground(false));
    session.foreground();
    ASSERT_TRUE(session.in_foreground());
    exit_with_zero();
}

// The wait begins while the program runs in the background: setting the key
// mode stops it (SIGTTOU), and after `fg` the setting is made again.
TEST_F(Terminal, WaitBegunInTheBackgroundSetsTheKeyModeAfterFg)
{
    if (calls_are_hidden()) {
        GTEST_SKIP() << "the program's system calls are qemu-user's";
    }
    start();
    asleep_in_read();
    session.take_terminal_away();
    ASSERT_TRUE(session.in_foreground(false));
    // The read already waiting at the menu takes the line.
    session.type("7\r");
    ASSERT_TRUE(session.becomes_stopped()) << "the key mode was set from the background";
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms));
    EXPECT_EQ(session.read(3 + range_message.size()), "7" + enter + range_message);

    session.foreground();
    ASSERT_TRUE(session.reaches_line_mode(false)) << "no key mode after fg";
    press_key_for_menu();
    exit_with_zero();
}

// A signal while the wait looks for the rest of a key after ESC must not
// cut the key in two: the pause goes on, and the arrow is one key.
TEST_F(Terminal, StopDuringThePauseAfterEscapeKeepsTheArrowWhole)
{
    if (calls_are_hidden()) {
        GTEST_SKIP() << "the program's system calls are qemu-user's";
    }
    start();
    answer("7", range_message);
    expect_key_wait();
    asleep_in_read();
    for (int attempt = 0;; ++attempt) {
        const auto typed = std::chrono::steady_clock::now();
        const unsigned long before = session.sleeps();
        session.type("\x1b");
        ASSERT_TRUE(session.sleeps_in(poll_calls, before)) << "no pause after ESC";
        session.send_signal(SIGSTOP);
        // The pause lasts 100 ms from after the ESC; stopped within it, the
        // program is surely still in it.
        if (std::chrono::steady_clock::now() - typed < 90ms) {
            break;
        }
        // Too late to tell: the ESC may have become the Escape key.
        session.send_signal(SIGCONT);
        ASSERT_EQ(session.read(clear.size() + menu.size()), clear + menu);
        if (attempt == 5) {
            GTEST_SKIP() << "the machine was too slow to send a signal within the pause";
        }
        answer("7", range_message);
        expect_key_wait();
        asleep_in_read();
    }
    ASSERT_TRUE(session.becomes_stopped());
    session.type("[A");
    session.foreground();
    press_key_for_menu("");
    EXPECT_EQ(session.read_for(quiet), "") << "the arrow's tail reached the menu";
    exit_with_zero();
}

}  // namespace
