// SPDX-License-Identifier: MIT
// Runs the program on a pseudo-terminal, as a person at a terminal would.
//
// By default a small stand-in for a shell with job control sits between the
// test and the program: it gives the program a session with the terminal as
// its controlling terminal and puts it in the foreground process group, so
// that Ctrl-C, Ctrl-\ and Ctrl-Z reach the program and Ctrl-Z really stops
// it. As a shell does, it takes the terminal back while the program is
// stopped, and gives it back before continuing it on foreground().
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

// How the program is put on the terminal.
enum class Start {
    // As a job of the shell stand-in: a process group of its own in the
    // foreground of the shell's session.
    as_job,
    // Exec'd as the leader of a session of its own with the terminal as its
    // controlling terminal (`exec zamieniacz`, tmux, ssh -t): its process
    // group is orphaned, and the kernel discards stops from the keyboard.
    as_session_leader,
    // In a session of its own without a controlling terminal (setsid, a
    // sandbox's new session): the terminal is only a file to it.
    without_controlling_terminal,
    // As `docker run -it` starts it: PID 1 of a new PID namespace (in a user
    // namespace of its own, which needs no privilege), leading a session
    // with the terminal as its controlling terminal. A process outside
    // passes on the signals sent to it, as a container's runtime does, and
    // ends with the program's status; it ends with 125 at once where the
    // kernel refuses the namespaces (pid_namespace_refusal()).
    as_pid_one,
};

// Why this process cannot make a user and a PID namespace, which
// Start::as_pid_one needs, as far as it can tell; empty where it can.
std::string pid_namespace_refusal();

struct SessionOptions {
    std::string term = "xterm";
    // Ignored when the program starts, as nohup ignores SIGHUP.
    std::vector<int> ignored = {};
    Start start = Start::as_job;
    // Given to the program after its name.
    std::vector<std::string> arguments = {};
    // Standard output, or standard error, a pipe instead of the terminal, as
    // in `zamieniacz | tee log`; read with output() and errors().
    bool output_to_pipe = false;
    bool errors_to_pipe = false;
    // NAME=value settings the program gets besides the test's own.
    std::vector<std::string> environment = {};
};

class TerminalSession {
public:
    // Starts the program (program_command()) on a new pseudo-terminal.
    explicit TerminalSession(const SessionOptions& options = {});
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
    // What the terminal still holds for whoever reads it next, once the
    // program has ended: what was typed and the program never read.
    std::string unread_input() const;
    // The processor time the program has used so far, user and system, as
    // the kernel counts it: a bound on work that no load on the machine
    // stretches, as it stretches the time on the clock.
    std::chrono::milliseconds processor_time() const;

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

    // The shell takes the terminal while the program runs on: the program is
    // now in the background.
    void take_terminal_away() const;

    // Closes the terminal's master side, as a terminal window that is closed:
    // the program's terminal is hung up.
    void hang_up();

    // Sets the terminal's mode from outside, as a shell does for itself while
    // the program is stopped.
    void set_mode(const termios& mode) const;

    void send_signal(int signal) const;
    void resize(unsigned short rows, unsigned short columns) const;

    // The program's exit status, 128 + N after signal N, or -1 if it still
    // runs when `limit` passes.
    int exit_status(std::chrono::milliseconds limit = std::chrono::seconds(5));
    // Whether the program, once exit_status() has seen it end, was killed by
    // its signal rather than exiting.
    bool ended_by_signal() const
    {
        return ended_by_signal_;
    }

    // All the program wrote to the pipe on standard output, or on standard
    // error, up to its end or `limit`.
    std::string output(std::chrono::milliseconds limit = std::chrono::seconds(5));
    std::string errors(std::chrono::milliseconds limit = std::chrono::seconds(5));

    // How often the program has gone to sleep so far (its voluntary context
    // switches). With sleeps_in(), a test knows that the program has taken
    // what it was sent, done with it, and waits again, without guessing at
    // how long that takes.
    unsigned long sleeps() const;

    // Whether, within `limit`, the program sleeps in one of the system calls
    // `calls` (SYS_read, SYS_poll) after having gone to sleep more than
    // `after` times.
    bool sleeps_in(const std::vector<long>& calls, unsigned long after,
                   std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

private:
    bool fill(std::chrono::steady_clock::time_point deadline);
    std::string proc_file(const char* name) const;

    int master_ = -1;
    int slave_ = -1;
    int commands_ = -1;  // to the shell
    int output_ = -1;    // from the program's standard output, when a pipe
    int errors_ = -1;    // from its standard error, when a pipe
    pid_t shell_ = -1;   // the program itself, when it is not a job
    pid_t program_ = -1;
    bool ended_by_signal_ = false;
    std::string pending_;
};
