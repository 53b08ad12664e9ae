// SPDX-License-Identifier: MIT
#include "terminal_session.hpp"

#include "process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Asks `holds` every 2 ms until it answers yes or `limit` passes.
template <class Condition> bool holds_within(std::chrono::milliseconds limit, Condition holds)
{
    return holds_within(limit, holds, [](Clock::time_point /*deadline*/) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    });
}

[[noreturn]] void start_program(int slave, const std::string& term, const std::vector<int>& ignored)
{
    for (const int signal_number : ignored) {
        signal(signal_number, SIG_IGN);
    }
    setpgid(0, 0);
    tcsetpgrp(slave, getpid());
    signal(SIGTTOU, SIG_DFL);
    // Ctrl-\ must not leave core files behind.
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    setenv("TERM", term.c_str(), 1);
    execl(ZAMIENIACZ_PROGRAM, ZAMIENIACZ_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
}

// The status of the program as a shell reports it: 128 + N after signal N.
[[noreturn]] void exit_as(int raw)
{
    if (WIFEXITED(raw)) {
        _exit(WEXITSTATUS(raw));
    }
    _exit(WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : 125);
}

// What a shell with job control does: its own session on the terminal, the
// program in a process group of its own in the foreground, the terminal taken
// back while the job is stopped, and given to it again, before SIGCONT, on
// `fg` (the byte 'f' on `commands`). Its exit status is the program's.
[[noreturn]] void run_shell(int slave, int report, int commands, const std::string& term,
                            const std::vector<int>& ignored)
{
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    // The shell hands the terminal over while it is not in the foreground.
    signal(SIGTTOU, SIG_IGN);
    const pid_t program = fork();
    if (program == 0) {
        close(commands);
        start_program(slave, term, ignored);
    }
    setpgid(program, program);
    tcsetpgrp(slave, program);
    if (write(report, &program, sizeof program) != sizeof program) {
        _exit(126);
    }
    close(report);

    for (;;) {
        int raw = 0;
        if (waitpid(program, &raw, WUNTRACED | WNOHANG) == program) {
            if (!WIFSTOPPED(raw)) {
                exit_as(raw);
            }
            tcsetpgrp(slave, getpgrp());
        }
        pollfd command{commands, POLLIN, 0};
        if (poll(&command, 1, 2) == 1) {
            char byte = 0;
            if (::read(commands, &byte, 1) != 1) {
                // The test has gone.
                kill(program, SIGKILL);
                _exit(124);
            }
            tcsetpgrp(slave, program);
            kill(-program, SIGCONT);
        }
    }
}

}  // namespace

TerminalSession::TerminalSession(const std::string& term, const std::vector<int>& ignored)
{
    keep_standard_descriptors_open();
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
        throw std::runtime_error("openpty failed");
    }
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
    int report[2];
    int commands[2];
    if (pipe2(report, O_CLOEXEC) != 0 || pipe2(commands, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    commands_ = commands[1];

    shell_ = fork();
    if (shell_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (shell_ == 0) {
        close(master_);
        close(report[0]);
        close(commands[1]);
        run_shell(slave_, report[1], commands[0], term, ignored);
    }
    close(report[1]);
    close(commands[0]);
    pollfd reported{report[0], POLLIN, 0};
    if (poll(&reported, 1, 5000) != 1 ||
        ::read(report[0], &program_, sizeof program_) != sizeof program_) {
        close(report[0]);
        throw std::runtime_error("the program did not start");
    }
    close(report[0]);
}

TerminalSession::~TerminalSession()
{
    if (program_ > 0) {
        kill(program_, SIGKILL);
    }
    if (shell_ > 0) {
        kill(shell_, SIGKILL);
        waitpid(shell_, nullptr, 0);
    }
    close(master_);
    close(slave_);
    close(commands_);
}

void TerminalSession::type(std::string_view keys)
{
    while (!keys.empty()) {
        const ssize_t count = write(master_, keys.data(), keys.size());
        if (count < 0 && errno != EINTR) {
            throw std::runtime_error("typing failed");
        }
        if (count > 0) {
            keys.remove_prefix(static_cast<std::size_t>(count));
        }
    }
}

bool TerminalSession::fill(Clock::time_point deadline)
{
    pollfd screen{master_, POLLIN, 0};
    const int ready = poll(&screen, 1, milliseconds_left(deadline));
    if (ready <= 0) {
        return false;
    }
    char buffer[4096];
    const ssize_t count = ::read(master_, buffer, sizeof buffer);
    if (count <= 0) {
        return false;
    }
    pending_.append(buffer, static_cast<std::size_t>(count));
    return true;
}

std::string TerminalSession::read(std::size_t count, std::chrono::milliseconds limit)
{
    const Clock::time_point deadline = Clock::now() + limit;
    while (pending_.size() < count && Clock::now() < deadline) {
        fill(deadline);
    }
    std::string taken = pending_.substr(0, count);
    pending_.erase(0, taken.size());
    return taken;
}

std::string TerminalSession::read_until(std::string_view text, std::chrono::milliseconds limit)
{
    const Clock::time_point deadline = Clock::now() + limit;
    std::size_t found = pending_.find(text);
    while (found == std::string::npos && Clock::now() < deadline) {
        fill(deadline);
        found = pending_.find(text);
    }
    const std::size_t end = found == std::string::npos ? pending_.size() : found + text.size();
    std::string taken = pending_.substr(0, end);
    pending_.erase(0, end);
    return taken;
}

std::string TerminalSession::read_for(std::chrono::milliseconds span)
{
    const Clock::time_point deadline = Clock::now() + span;
    while (Clock::now() < deadline) {
        fill(deadline);
    }
    std::string taken;
    taken.swap(pending_);
    return taken;
}

termios TerminalSession::mode() const
{
    termios current{};
    tcgetattr(slave_, &current);
    return current;
}

bool TerminalSession::reaches_line_mode(bool wanted, std::chrono::milliseconds limit) const
{
    const tcflag_t line_mode = ECHO | ICANON;
    return holds_within(limit,
                        [&] { return (mode().c_lflag & line_mode) == (wanted ? line_mode : 0); });
}

bool TerminalSession::becomes_stopped(std::chrono::milliseconds limit) const
{
    const std::string path = "/proc/" + std::to_string(program_) + "/stat";
    return holds_within(limit, [&] {
        // The state follows the command name, which ends with the last ')'.
        std::ifstream file(path);
        const std::string stat((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        const std::size_t name_end = stat.rfind(')');
        return name_end != std::string::npos && name_end + 2 < stat.size() &&
               stat[name_end + 2] == 'T';
    });
}

bool TerminalSession::in_foreground(bool wanted, std::chrono::milliseconds limit) const
{
    return holds_within(limit, [&] { return (tcgetpgrp(master_) == program_) == wanted; });
}

void TerminalSession::foreground() const
{
    if (write(commands_, "f", 1) != 1) {
        throw std::runtime_error("the shell is gone");
    }
}

void TerminalSession::set_mode(const termios& mode) const
{
    tcsetattr(slave_, TCSANOW, &mode);
}

void TerminalSession::send_signal(int signal) const
{
    kill(program_, signal);
}

void TerminalSession::resize(unsigned short rows, unsigned short columns) const
{
    winsize size{};
    size.ws_row = rows;
    size.ws_col = columns;
    ioctl(master_, TIOCSWINSZ, &size);
}

int TerminalSession::exit_status(std::chrono::milliseconds limit)
{
    int raw = 0;
    if (!holds_within(limit, [&] { return waitpid(shell_, &raw, WNOHANG) == shell_; })) {
        return -1;
    }
    shell_ = -1;
    program_ = -1;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}
