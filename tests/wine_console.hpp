// SPDX-License-Identifier: MIT
// Runs a Windows console program under Wine on a pseudo-terminal of its own,
// and shows what a person at that terminal sees.
//
// One pseudo-terminal is both standard input and standard output of the
// program, so Wine starts its console host on it: the program gets a real
// console, and the host draws that console on the pseudo-terminal with
// escape sequences of its own (it repaints, hides the cursor around each
// write, ends lines with CR CR LF). What those bytes draw is worked out by
// libvterm, a terminal emulator, and the tests compare screens, not bytes.
#pragma once

#include "virtual_screen.hpp"

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class WineConsole {
public:
    // Starts `command` in a new session whose controlling terminal is a new
    // pseudo-terminal of 24 rows and 80 columns.
    explicit WineConsole(const std::vector<std::string>& command);
    ~WineConsole();
    WineConsole(const WineConsole&) = delete;
    WineConsole& operator=(const WineConsole&) = delete;

    // Types on the keyboard: "\r" is Enter (a line feed is Ctrl+Enter to the
    // console host), "\x03" Ctrl-C, "\x1b[A" arrow up.
    void type(std::string_view keys);

    // Whether the console host reads the terminal key by key (ICANON off)
    // within `limit`. It switches at the program's first console read;
    // bytes typed before that go through the kernel's line editing.
    bool reads_keys(std::chrono::milliseconds limit = std::chrono::seconds(20));

    // The screen as it is now, after everything that has arrived so far.
    Screen screen();

    // Whether the screen shows `text` somewhere within `limit`.
    bool shows(std::string_view text, std::chrono::milliseconds limit = std::chrono::seconds(5));

    // Whether the screen becomes exactly `expected` within `limit`.
    bool becomes(const Screen& expected, std::chrono::milliseconds limit = std::chrono::seconds(5));

    // Whether nothing at all reaches the terminal during `span`.
    bool keeps_quiet(std::chrono::milliseconds span);

    // Every byte that reached the terminal so far, as the console host sent it.
    const std::string& received() const
    {
        return received_;
    }

    // The terminal's mode now.
    termios mode() const;

    // Turns the terminal's suspend character (Ctrl-Z) off, as a terminal
    // whose console host takes every key would have it: else the line
    // discipline stops the host with SIGTSTP instead of passing the key on.
    void pass_ctrl_z_on() const;

    // The mode the terminal had before the program started.
    const termios& initial_mode() const
    {
        return initial_mode_;
    }

    bool running();

    // The program's exit status, 128 + N after signal N, or -1 if it still
    // runs when `limit` passes. The screen goes on being drawn meanwhile.
    int exit_status(std::chrono::milliseconds limit = std::chrono::seconds(10));

private:
    // Draws what arrives before `deadline`; false when nothing came.
    bool draw_until(std::chrono::steady_clock::time_point deadline);

    template <class Condition>
    bool draw_until_it_holds(std::chrono::milliseconds limit, Condition holds);

    void answer(std::string_view bytes) const;

    int master_ = -1;
    pid_t child_ = -1;
    int status_ = -1;
    termios initial_mode_{};
    VirtualScreen screen_;
    std::string received_;
};
