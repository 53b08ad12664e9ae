// SPDX-License-Identifier: MIT
#include "wine_console.hpp"

#include "process_linux.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int rows = terminal_rows;
constexpr int columns = terminal_columns;

// In the child, before the exec.
// Ctrl-C reaches the console host as a signal of its terminal. (Both ends
// of the terminal close at the exec.)
void set_up_program(int slave)
{
    lead_a_session_on(slave);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    setenv("TERM", "xterm", 1);
}

}  // namespace

WineConsole::WineConsole(const std::vector<std::string>& command)
    // What the terminal answers to the host's queries goes back to it.
    : screen_(rows, columns, [this](std::string_view bytes) { answer(bytes); })
{
    keep_standard_descriptors_open();
    const PseudoTerminal terminal = open_pseudo_terminal();
    master_ = terminal.master;
    const int slave = terminal.slave;
    tcgetattr(master_, &initial_mode_);
    try {
        child_ = spawn(command, [&] { set_up_program(slave); });
    } catch (...) {
        close(slave);
        throw;
    }
    close(slave);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

WineConsole::~WineConsole()
{
    if (running()) {
        // The program's whole session: Wine's processes for it too.
        kill(-child_, SIGKILL);
        kill(child_, SIGKILL);
        int raw = 0;
        waitpid(child_, &raw, 0);
    }
    close(master_);
}

void WineConsole::answer(std::string_view bytes) const
{
    const char* next = bytes.data();
    std::size_t length = bytes.size();
    while (length > 0) {
        const ssize_t written = write(master_, next, length);
        if (written > 0) {
            next += written;
            length -= static_cast<std::size_t>(written);
            continue;
        }
        // The descriptor does not block: wait a bounded while for room, so
        // that a host that stopped reading fails the test instead of hanging
        // it.
        pollfd room{master_, POLLOUT, 0};
        if (written == 0 || (errno != EINTR && (errno != EAGAIN || poll(&room, 1, 1000) <= 0))) {
            return;
        }
    }
}

void WineConsole::type(std::string_view keys)
{
    answer(keys);
}

bool WineConsole::reads_keys(std::chrono::milliseconds limit)
{
    return draw_until_it_holds(limit, [&] { return (mode().c_lflag & ICANON) == 0; });
}

bool WineConsole::draw_until(Clock::time_point deadline)
{
    const std::size_t drawn = received_.size();
    if (!read_some(master_, deadline, received_)) {
        // Back before the deadline, the terminal is gone with the program
        // (EIO): nothing more comes, and asking again at once would spin.
        if (Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    screen_.draw(std::string_view(received_).substr(drawn));
    return true;
}

template <class Condition>
bool WineConsole::draw_until_it_holds(std::chrono::milliseconds limit, Condition holds)
{
    // In short slices: the mode of the terminal changes without a byte drawn.
    return holds_within(limit, holds, [&](Clock::time_point deadline) {
        draw_until(std::min(deadline, Clock::now() + std::chrono::milliseconds(5)));
    });
}

Screen WineConsole::screen()
{
    while (draw_until(Clock::now())) {
    }
    return screen_.screen();
}

bool WineConsole::shows(std::string_view text, std::chrono::milliseconds limit)
{
    return draw_until_it_holds(limit,
                               [&] { return screen().text.find(text) != std::string::npos; });
}

bool WineConsole::becomes(const Screen& expected, std::chrono::milliseconds limit)
{
    return draw_until_it_holds(limit, [&] { return screen() == expected; });
}

bool WineConsole::keeps_quiet(std::chrono::milliseconds span)
{
    const std::size_t before = received_.size();
    const Clock::time_point deadline = Clock::now() + span;
    while (Clock::now() < deadline) {
        draw_until(deadline);
    }
    return received_.size() == before;
}

termios WineConsole::mode() const
{
    termios now{};
    tcgetattr(master_, &now);
    return now;
}

void WineConsole::pass_ctrl_z_on() const
{
    termios now = mode();
    now.c_cc[VSUSP] = _POSIX_VDISABLE;
    tcsetattr(master_, TCSANOW, &now);
}

bool WineConsole::running()
{
    if (status_ >= 0) {
        return false;
    }
    int raw = 0;
    if (waitpid(child_, &raw, WNOHANG) == child_) {
        status_ = shell_status(raw);
        return false;
    }
    return true;
}

int WineConsole::exit_status(std::chrono::milliseconds limit)
{
    draw_until_it_holds(limit, [&] { return !running(); });
    return status_;
}
