// SPDX-License-Identifier: MIT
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

void set_up_output()
{
    // The C library already buffers a terminal by lines and a pipe fully; the
    // dialogue flushes at every line break and before every read and wait.
}

// Whether anyone is there to press a key or look at the screen. Asked once:
// neither side changes while the program runs.
bool at_terminal()
{
    static const bool found = isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
    return found;
}

namespace {

// A key that sends several bytes sends them at once. A pause this long after
// bytes that could begin a longer key (a lone ESC) means they were the key.
constexpr int pause_after_escape_ms = 100;

// The signals the wait handles. First every signal that can be caught and
// whose default action ends the program: from the keyboard, from outside,
// and the crashes; each must find the terminal put back before the program
// dies by it. Then the two of job control: a stop puts the terminal back, a
// continue in the foreground takes the key mode again, since the wait goes
// on.
constexpr int handled_signals[] = {SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                                   SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE, SIGABRT, SIGSEGV,
                                   SIGBUS,    SIGFPE,  SIGILL,  SIGTRAP, SIGSYS,  SIGTSTP, SIGCONT};

// The signal handlers need the modes and the actions to put back, so these
// cannot live on the stack of the wait. All are set before the handlers are
// installed.
termios found_mode;
termios key_mode;
volatile std::sig_atomic_t in_key_mode = 0;
// What each of handled_signals did before the wait, in the same order.
std::array<struct sigaction, std::size(handled_signals)> previous_actions;

// A signal the program was started with ignored (as nohup ignores SIGHUP, or
// a shell without job control SIGTSTP) stays ignored: the wait leaves it be.
bool is_taken_over(const struct sigaction& previous)
{
    return previous.sa_handler != SIG_IGN;
}

bool terminal_can_clear()
{
    static const bool found = [] {
        const char* const term = std::getenv("TERM");
        return at_terminal() && (term == nullptr || std::string_view(term) != "dumb");
    }();
    return found;
}

// TCSANOW, not TCSAFLUSH: keys typed ahead belong to the wait and the reads
// after it. Interrupted by a stop and continue, the call is made again.
bool set_mode(const termios& mode)
{
    int result = 0;
    do {
        result = tcsetattr(STDIN_FILENO, TCSANOW, &mode);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// Sets the terminal's mode, unless the program is in the background: the mode
// is then the shell's, and asking would stop the program with SIGTTOU. (The
// handlers block SIGTTOU, so a change of foreground between the two calls
// cannot stop them either.)
void set_mode_in_foreground(const termios& mode)
{
    if (tcgetpgrp(STDIN_FILENO) == getpgrp()) {
        set_mode(mode);
    }
}

void unblock(int signal)
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, signal);
    sigprocmask(SIG_UNBLOCK, &signals, nullptr);
}

const struct sigaction* previous_action(int signal)
{
    for (std::size_t index = 0; index < previous_actions.size(); ++index) {
        if (handled_signals[index] == signal) {
            return &previous_actions[index];
        }
    }
    return nullptr;
}

// Puts the terminal back, then lets the signal do what it would have done
// without this handler: end the program, or run the handler that was there.
void end_by_signal(int signal)
{
    set_mode_in_foreground(found_mode);
    sigaction(signal, previous_action(signal), nullptr);
    unblock(signal);
    raise(signal);
}

void install(int signal, void (*handler)(int));

// Ctrl-Z: stop with the terminal put back. SIGCONT takes the key mode again.
void suspend(int signal)
{
    const int saved_errno = errno;
    set_mode_in_foreground(found_mode);
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigaction(signal, &stop, nullptr);
    unblock(signal);
    raise(signal);  // returns once continued
    install(signal, suspend);
    errno = saved_errno;
}

// Continued, after Ctrl-Z or SIGSTOP: the shell has put back its own mode
// while the program was stopped. In the background the terminal is not ours
// yet; the read then stops the program with SIGTTIN, and the continue after
// `fg` comes back here.
void resume(int /*signal*/)
{
    const int saved_errno = errno;
    if (in_key_mode != 0) {
        set_mode_in_foreground(key_mode);
    }
    errno = saved_errno;
}

// No SA_RESTART: a signal that does not end the program interrupts the read,
// which then goes on. While one handler runs, the others wait, and SIGTTOU
// cannot stop it.
void install(int signal, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (const int handled : handled_signals) {
        sigaddset(&action.sa_mask, handled);
    }
    sigaddset(&action.sa_mask, SIGTTOU);
    sigaction(signal, &action, nullptr);
}

void (*handler_for(int signal))(int)
{
    switch (signal) {
    case SIGTSTP:
        return suspend;
    case SIGCONT:
        return resume;
    default:
        return end_by_signal;
    }
}

void install_handlers()
{
    for (std::size_t index = 0; index < previous_actions.size(); ++index) {
        const int signal = handled_signals[index];
        sigaction(signal, nullptr, &previous_actions[index]);
        if (is_taken_over(previous_actions[index])) {
            install(signal, handler_for(signal));
        }
    }
}

void remove_handlers()
{
    for (std::size_t index = 0; index < previous_actions.size(); ++index) {
        if (is_taken_over(previous_actions[index])) {
            sigaction(handled_signals[index], &previous_actions[index], nullptr);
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

bool output_is_terminal()
{
    static const bool found = isatty(STDOUT_FILENO) == 1;
    return found;
}

void wait_for_enter()
{
    std::cin.get();
}

void wait_for_key()
{
    if (!at_terminal()) {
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

    install_handlers();
    in_key_mode = 1;
    // Started in the background, the program stops here (SIGTTOU) until
    // `fg`, and the continue sets the mode.
    if (set_mode(key_mode)) {
        read_one_key();
    }
    in_key_mode = 0;
    set_mode_in_foreground(found_mode);
    remove_handlers();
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
