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
    const Clock::time_point deadline = Clock::now() + limit;
    for (;;) {
        if (holds()) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

[[noreturn]] void start_program(int slave, const std::string& term)
{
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

// What a shell does for a job in the foreground: its own session on the
// terminal, the program in a process group of its own, and its end reported
// as the shell's exit status.
[[noreturn]] void run_shell(int slave, int report, const std::string& term)
{
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    // Handing the terminal to the program's group is done from outside the
    // foreground.
    signal(SIGTTOU, SIG_IGN);
    const pid_t program = fork();
    if (program == 0) {
        start_program(slave, term);
    }
    setpgid(program, program);
    tcsetpgrp(slave, program);
    if (write(report, &program, sizeof program) != sizeof program) {
        _exit(126);
    }
    close(report);

    int raw = 0;
    while (waitpid(program, &raw, WUNTRACED) > 0 && WIFSTOPPED(raw)) {
        // A stopped job stays the foreground job here; the test continues it.
    }
    if (WIFEXITED(raw)) {
        _exit(WEXITSTATUS(raw));
    }
    _exit(WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : 125);
}

}  // namespace

TerminalSession::TerminalSession(const std::string& term)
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
    if (pipe2(report, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }

    shell_ = fork();
    if (shell_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (shell_ == 0) {
        close(master_);
        close(report[0]);
        run_shell(slave_, report[1], term);
    }
    close(report[1]);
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
