// The console operations on a POSIX terminal (termios).

#include "console.hpp"
#include "key_sequence.hpp"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// A key that sends several bytes sends them at once. A pause this long after
// bytes that could begin a longer key (a lone ESC) means they were the key.
constexpr int pause_after_escape_ms = 100;

// The signals that end or stop the program from the keyboard or from outside;
// each must find the terminal as it was before the wait.
constexpr int handled_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};

// The signal handlers need the mode to put back, so it cannot live on the
// stack of the wait. These are set before the handlers are installed.
termios found_mode;
termios key_mode;
volatile std::sig_atomic_t in_key_mode = 0;

// Whether anyone is there to press a key or look at the screen. Asked once:
// neither side changes while the program runs.
bool on_terminal()
{
    static const bool found = isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
    return found;
}

bool terminal_can_clear()
{
    static const bool found = [] {
        const char* const term = std::getenv("TERM");
        return on_terminal() && (term == nullptr || std::string_view(term) != "dumb");
    }();
    return found;
}

void set_action(int signal, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void unblock(int signal)
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, signal);
    sigprocmask(SIG_UNBLOCK, &signals, nullptr);
}

// Puts the terminal back, then lets the signal end the program as it would
// have without this handler.
void end_by_signal(int signal)
{
    tcsetattr(STDIN_FILENO, TCSANOW, &found_mode);
    set_action(signal, SIG_DFL);
    unblock(signal);
    raise(signal);
}

// Ctrl-Z: stop with the terminal put back, and take the key mode again once
// continued, since the wait goes on.
void suspend(int signal)
{
    const int saved_errno = errno;
    tcsetattr(STDIN_FILENO, TCSANOW, &found_mode);
    set_action(signal, SIG_DFL);
    unblock(signal);
    raise(signal);  // returns once continued
    set_action(signal, suspend);
    if (in_key_mode != 0) {
        tcsetattr(STDIN_FILENO, TCSANOW, &key_mode);
    }
    errno = saved_errno;
}

// A signal the program ignores (as nohup ignores SIGHUP, or a shell without
// job control ignores SIGTSTP) stays ignored.
bool is_default(int signal)
{
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler == SIG_DFL;
}

// Which of handled_signals got a handler of the wait.
using Installed = std::array<bool, std::size(handled_signals)>;

Installed install_handlers()
{
    Installed installed{};
    for (std::size_t index = 0; index < installed.size(); ++index) {
        const int signal = handled_signals[index];
        installed[index] = is_default(signal);
        if (installed[index]) {
            set_action(signal, signal == SIGTSTP ? suspend : end_by_signal);
        }
    }
    return installed;
}

void remove_handlers(const Installed& installed)
{
    for (std::size_t index = 0; index < installed.size(); ++index) {
        if (installed[index]) {
            set_action(handled_signals[index], SIG_DFL);
        }
    }
}

// A signal that interrupts the read without ending the program (a stop and
// continue, or any signal with a handler) leaves the wait going on.
bool read_byte(char& byte)
{
    for (;;) {
        const ssize_t count = read(STDIN_FILENO, &byte, 1);
        if (count == 1) {
            return true;
        }
        if (count == 0 || errno != EINTR) {
            return false;
        }
    }
}

bool byte_follows(int timeout_ms)
{
    pollfd input{STDIN_FILENO, POLLIN, 0};
    for (;;) {
        const int ready = poll(&input, 1, timeout_ms);
        if (ready >= 0 || errno != EINTR) {
            return ready > 0;
        }
    }
}

void read_one_key()
{
    std::string key;
    char byte = 0;
    while (key.size() < longest_key && (key.empty() || byte_follows(pause_after_escape_ms))) {
        if (!read_byte(byte)) {
            return;
        }
        key += byte;
        if (is_whole_key(key)) {
            return;
        }
    }
}

}  // namespace

void wait_for_enter()
{
    std::cin.get();
}

void wait_for_key()
{
    if (!on_terminal()) {
        return;
    }
    // The prompt before the wait ends without a line break.
    std::cout.flush();

    if (tcgetattr(STDIN_FILENO, &found_mode) != 0) {
        return;
    }
    key_mode = found_mode;
    key_mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    key_mode.c_cc[VMIN] = 1;
    key_mode.c_cc[VTIME] = 0;

    const Installed installed = install_handlers();
    in_key_mode = 1;
    // TCSANOW, not TCSAFLUSH: keys typed ahead belong to this wait and the
    // reads after it.
    if (tcsetattr(STDIN_FILENO, TCSANOW, &key_mode) == 0) {
        read_one_key();
    }
    in_key_mode = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &found_mode);
    remove_handlers(installed);
}

void clear_screen()
{
    if (terminal_can_clear()) {
        // Cursor home, erase the screen, erase the scroll-back.
        std::cout << "\x1b[H\x1b[2J\x1b[3J" << std::flush;
    } else {
        std::cout << std::endl;
    }
}
