// SPDX-License-Identifier: MIT
// Runs the program on a pseudo-terminal, as a person at a terminal would.
//
// A small stand-in for a shell with job control sits between the test and the
// program: it gives the program a session with the terminal as its
// controlling terminal and puts it in the foreground process group, so that
// Ctrl-C, Ctrl-\ and Ctrl-Z reach the program and Ctrl-Z really stops it.
// As a shell does, it takes the terminal back while the program is stopped,
// and gives it back before continuing it on foreground().
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

class TerminalSession {
public:
    // Starts the program with TERM set to `term`, and the signals `ignored`
    // ignored, as nohup starts a program.
    explicit TerminalSession(const std::string& term = "xterm",
                             const std::vector<int>& ignored = {});
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Types on the keyboard: "\r" is Enter, "\x03" Ctrl-C, "\x1b[A" arrow up.
    void type(std::string_view keys);

    // The next `count` bytes on the screen, as the terminal gets them (line
    // ends as CR LF); fewer when `limit` passes first.
    std::string read(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5));

    // Everything up to and including the first `text`; what came when `limit`
    // passes first.
    std::string read_until(std::string_view text,
                           std::chrono::milliseconds limit = std::chrono::seconds(5));

    // Whatever reaches the screen during `span`: empty when the program keeps
    // quiet.
    std::string read_for(std::chrono::milliseconds span);

    // The terminal's current mode, as the program left or set it.
    termios mode() const;

    // Whether the terminal echoes and edits lines (ECHO and ICANON both on)
    // within `limit`, or (with `wanted` false) both are off.
    bool reaches_line_mode(bool wanted,
                           std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

    // Whether the program is stopped (Ctrl-Z), within `limit`.
    bool becomes_stopped(std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

    // Whether the program's group is (or, with `wanted` false, is not) the
    // terminal's foreground within `limit`.
    bool in_foreground(bool wanted = true,
                       std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

    // `fg`: the shell gives the terminal to the stopped program, then
    // continues it.
    void foreground() const;

    // Sets the terminal's mode from outside, as a shell does for itself while
    // the program is stopped.
    void set_mode(const termios& mode) const;

    void send_signal(int signal) const;
    void resize(unsigned short rows, unsigned short columns) const;

    // The program's exit status, 128 + N after signal N, or -1 if it still
    // runs when `limit` passes.
    int exit_status(std::chrono::milliseconds limit = std::chrono::seconds(5));

private:
    bool fill(std::chrono::steady_clock::time_point deadline);

    int master_ = -1;
    int slave_ = -1;
    int commands_ = -1;  // to the shell
    pid_t shell_ = -1;
    pid_t program_ = -1;
    std::string pending_;
};
