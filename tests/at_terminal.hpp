// SPDX-License-Identifier: MIT
// The dialogue on a pseudo-terminal, step by step: what the terminal shows
// at each step, checked byte for byte, for the tests of the dialogue at a
// terminal, of job control and of signals.
#pragma once

#include "case_name.hpp"
#include "dialogue_texts.hpp"
#include "process.hpp"
#include "terminal_session.hpp"

#include <sys/syscall.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

inline const std::string banner = on_terminal(dialogue_text::banner);
inline const std::string clear = "\x1b[H\x1b[2J\x1b[3J";
inline const std::string menu = on_terminal(dialogue_text::menu);
inline const std::string number_prompt = on_terminal(dialogue_text::number_prompt);
inline const std::string range_message = on_terminal(dialogue_text::range_message);
// What the terminal echoes when Enter ends a typed line.
inline const std::string enter = "\r\n";

// Nothing is written for this long: the program is waiting.
constexpr std::chrono::milliseconds quiet{300};

// The system calls the key wait sleeps in: the read of the key, and the poll
// of the pause after ESC.
inline const std::vector<long> read_call = {SYS_read};
#ifdef SYS_poll
inline const std::vector<long> poll_calls = {SYS_poll, SYS_ppoll};
#else
inline const std::vector<long> poll_calls = {SYS_ppoll};
#endif

inline SessionOptions started(Start start)
{
    SessionOptions options;
    options.start = start;
    return options;
}

inline SessionOptions ignoring(int signal)
{
    SessionOptions options;
    options.ignored = {signal};
    return options;
}

// The steps of the dialogue at the terminal, each checked byte for byte.
template <class Base> class AtTerminal : public Base {
protected:
    explicit AtTerminal(const SessionOptions& options = {}) : session(options) {}

    // Banner, Enter, the first menu.
    void start()
    {
        ASSERT_EQ(session.read(banner.size()), banner);
        session.type("\r");
        const std::string first_menu = enter + clear + menu;
        ASSERT_EQ(session.read(first_menu.size()), first_menu);
    }

    // A whole line typed at a prompt and the output that follows it.
    void answer(const std::string& line, const std::string& output)
    {
        session.type(line + "\r");
        const std::string expected = line + enter + output;
        ASSERT_EQ(session.read(expected.size()), expected);
    }

    // The wait for a key has begun: echo and line editing are off.
    void expect_key_wait()
    {
        ASSERT_TRUE(session.reaches_line_mode(false)) << "the terminal did not leave line mode";
        EXPECT_EQ(session.read_for(quiet), "");
    }

    // `shown` up to the last wait for a key (a practice set's end), then a
    // key: the program ends there, with status 0.
    void end_at_the_key_wait(const std::string& shown)
    {
        ASSERT_EQ(session.read(shown.size()), shown);
        expect_key_wait();
        session.type("q");
        EXPECT_EQ(session.read(enter.size()), enter);
        EXPECT_EQ(session.exit_status(), 0);
    }

    // Tests that watch the program's system calls cannot see them under an
    // emulator: the kernel sees the emulator's calls, numbered for the build
    // machine.
    static bool calls_are_hidden()
    {
        return under_emulator();
    }

    // The program sleeps in the read of the key wait; how often it has slept.
    unsigned long asleep_in_read()
    {
        EXPECT_TRUE(session.sleeps_in(read_call, 0)) << "not waiting for a key";
        return session.sleeps();
    }

    // The program has taken what it was sent since `before` and reads again.
    void reads_again(unsigned long before)
    {
        EXPECT_TRUE(session.sleeps_in(read_call, before)) << "not back in the read";
    }

    // A refused choice, its key wait, and Ctrl-Z there: the program stopped,
    // the terminal the shell's.
    void stop_in_the_key_wait()
    {
        answer("3", range_message);
        expect_key_wait();
        session.type("\x1a");
        ASSERT_TRUE(session.becomes_stopped());
        ASSERT_TRUE(session.in_foreground(false));
    }

    // The keys that send a signal typed, or with none the signal sent.
    void deliver(const char* keys, int signal)
    {
        if (keys != nullptr) {
            session.type(keys);
        } else {
            session.send_signal(signal);
        }
    }

    // A conversion, up to the wait for a key after its result line.
    void reach_the_key_wait()
    {
        answer("1", number_prompt);
        answer("13", "\r\n\r\n13 = 000001101");
        ASSERT_TRUE(session.reaches_line_mode(false));
    }

    void press_key_for_menu(const std::string& key = "q")
    {
        session.type(key);
        const std::string next_menu = clear + menu;
        ASSERT_EQ(session.read(next_menu.size()), next_menu);
    }

    void exit_with_zero()
    {
        answer("0", "");
        EXPECT_EQ(session.exit_status(), 0);
        EXPECT_TRUE(session.reaches_line_mode(true, std::chrono::milliseconds(0)));
        EXPECT_EQ(session.read_for(std::chrono::milliseconds(50)), "");
    }

    TerminalSession session;
};

using Terminal = AtTerminal<testing::Test>;

struct Interruption : NamedCase {
    const char* keys;  // typed, or nullptr when the signal comes from outside
    int signal;
};
