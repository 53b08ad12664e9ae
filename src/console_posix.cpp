// SPDX-License-Identifier: MIT
// The console operations on a POSIX terminal (termios).

#include "console.hpp"
#include "key_sequence.hpp"
#include "stream_errors.hpp"
#include "terminal_input_posix.hpp"
#include "text_input.hpp"

#include <langinfo.h>
#ifdef __APPLE__
// newlocale and uselocale: POSIX puts them in <locale.h>, macOS here.
#include <xlocale.h>
#endif
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// The signals whose default action is to do nothing. Every other signal that
// can be caught is handled during the wait: the stops stop with the terminal
// put back, a continue takes the key mode again, and all the rest end the
// program, which must find the terminal put back first. A list of those would
// miss the ones it forgot (SIGPWR, the real-time signals).
constexpr int signals_left_alone[] = {SIGCHLD, SIGURG, SIGWINCH};
constexpr int stop_signals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// Standard input when it is a terminal; a pipe or a file is left to the C
// library, which reads it in blocks. The key wait takes what was typed ahead
// of the line the last read took before it reads the terminal.
TerminalLineInput* terminal_input = nullptr;

// The state of one wait. The signal handlers need the modes and the actions
// to put back, so these cannot live on the stack of the wait; each is set
// before the handlers that read it are installed.
termios found_mode;  // put back when the wait ends, or the program stops or ends
termios key_mode;    // found_mode without echo and line editing
volatile std::sig_atomic_t in_key_mode = 0;

// What the wait did with each signal, by number: whether it installed a
// handler, and the action it found, which it puts back after.
struct HandledSignal {
    bool taken_over = false;
    struct sigaction previous {};
};
// Real-time signals go up to SIGRTMAX, known only at run time; NSIG bounds
// it.
std::array<HandledSignal, NSIG> handled_signals;

// The last signal: SIGRTMAX where there are real-time signals (Linux), the
// last below NSIG where the system has none (macOS).
int last_signal()
{
#ifdef SIGRTMAX
    return SIGRTMAX;
#else
    return NSIG - 1;
#endif
}

template <class List> bool listed(const List& list, int signal)
{
    return std::find(std::begin(list), std::end(list), signal) != std::end(list);
}

// Flow control off too: Ctrl-S and Ctrl-Q are keys like any other in the
// wait, not a freeze of the screen that the clear and the menu would wait
// behind. Turning it off also lets out what a Ctrl-S typed before the wait
// held back.
termios key_mode_of(termios mode)
{
    mode.c_iflag &= ~static_cast<tcflag_t>(IXON);
    mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    return mode;
}

bool same_mode(const termios& one, const termios& other)
{
    return one.c_iflag == other.c_iflag && one.c_oflag == other.c_oflag &&
           one.c_cflag == other.c_cflag && one.c_lflag == other.c_lflag &&
           std::equal(std::begin(one.c_cc), std::end(one.c_cc), std::begin(other.c_cc));
}

// Whether the terminal is the program's to set: the program is in its
// foreground, or it is not the controlling terminal at all (setsid, a
// session leader started on a terminal it did not open as controlling), where
// no job control stops a program for setting it. Only a terminal that names
// another process group as its foreground is the shell's.
bool owns_terminal()
{
    const pid_t foreground = tcgetpgrp(STDIN_FILENO);
    return foreground == getpgrp() || (foreground == -1 && errno == ENOTTY);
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

// Sets the terminal's mode, unless it is the shell's: asking would then stop
// the program with SIGTTOU. (The handlers block SIGTTOU, so a change of
// foreground between the two calls cannot stop them either.)
void set_mode_if_owned(const termios& mode)
{
    if (owns_terminal()) {
        set_mode(mode);
    }
}

// Back from a stop, or from a stop the kernel discarded (the program leads
// an orphaned process group: `exec zamieniacz`, tmux, ssh -t), the wait goes
// on in key mode. What the user set while the program was stopped (stty) is
// the mode to put back at the end, unless it is the key mode itself: the stop
// handler and the continue handler may both come here for one continue.
void take_key_mode_again()
{
    if (in_key_mode == 0 || !owns_terminal()) {
        return;
    }
    termios now{};
    if (tcgetattr(STDIN_FILENO, &now) == 0 && !same_mode(now, key_mode)) {
        found_mode = now;
        key_mode = key_mode_of(now);
    }
    set_mode(key_mode);
}

void unblock(int signal)
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, signal);
    sigprocmask(SIG_UNBLOCK, &signals, nullptr);
}

// Puts the terminal back, then lets the signal do what it would have done
// without this handler: end the program, or run the handler that was there.
// Each handler keeps errno as it found it: the read it interrupts looks at it.
void end_by_signal(int signal)
{
    const int saved_errno = errno;
    set_mode_if_owned(found_mode);
    const struct sigaction& previous = handled_signals[static_cast<std::size_t>(signal)].previous;
    sigaction(signal, &previous, nullptr);
    unblock(signal);
    raise(signal);
    // The kernel drops a signal whose action is the default when it is sent
    // to the first process of a PID namespace (the program as PID 1 in a
    // container): the raise returns. The signal still ends the program, as
    // the status a shell would report for it.
    if (previous.sa_handler == SIG_DFL) {
        _exit(128 + signal);
    }
    errno = saved_errno;
}

bool install(int signal, void (*handler)(int));

// Ctrl-Z, SIGTTIN, SIGTTOU: stop with the terminal put back. The stop returns
// once continued, or at once when the kernel discards it.
void suspend(int signal)
{
    const int saved_errno = errno;
    set_mode_if_owned(found_mode);
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigaction(signal, &stop, nullptr);
    unblock(signal);
    raise(signal);
    install(signal, suspend);
    take_key_mode_again();
    errno = saved_errno;
}

// Continued, after a stop from the keyboard or SIGSTOP: the shell may have
// put back its own mode meanwhile. In the background the terminal is not ours
// yet; the read then stops the program with SIGTTIN, and the continue after
// `fg` comes back here.
void resume(int /*signal*/)
{
    const int saved_errno = errno;
    take_key_mode_again();
    errno = saved_errno;
}

// No SA_RESTART: a signal that does not end the program interrupts the read,
// which then goes on. While one handler runs, every other signal waits, and
// SIGTTOU cannot stop it.
bool install(int signal, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask);
    return sigaction(signal, &action, nullptr) == 0;
}

void (*handler_for(int signal))(int)
{
    if (signal == SIGCONT) {
        return resume;
    }
    return listed(stop_signals, signal) ? suspend : end_by_signal;
}

// A signal the program was started with ignored (as nohup ignores SIGHUP, or
// a shell without job control SIGINT) stays ignored. sigaction refuses
// SIGKILL, SIGSTOP and the signals the C library keeps for itself.
void install_handlers()
{
    for (int signal = 1; signal <= last_signal(); ++signal) {
        HandledSignal& handled = handled_signals[static_cast<std::size_t>(signal)];
        handled.taken_over = !listed(signals_left_alone, signal) &&
                             sigaction(signal, nullptr, &handled.previous) == 0 &&
                             handled.previous.sa_handler != SIG_IGN &&
                             install(signal, handler_for(signal));
    }
}

void remove_handlers()
{
    for (int signal = 1; signal <= last_signal(); ++signal) {
        HandledSignal& handled = handled_signals[static_cast<std::size_t>(signal)];
        if (handled.taken_over) {
            sigaction(signal, &handled.previous, nullptr);
            handled.taken_over = false;
        }
    }
}

// The terminal in key mode and the signals handled, for as long as it lives:
// whichever way the wait ends, a read error included, both are put back.
class KeyModeWait {
public:
    // The flag is up before any handler that reads it is there: a stop in
    // the moment before the key mode is set keeps what stty set meanwhile.
    KeyModeWait()
    {
        in_key_mode = 1;
        install_handlers();
    }
    ~KeyModeWait()
    {
        in_key_mode = 0;
        set_mode_if_owned(found_mode);
        remove_handlers();
    }
    KeyModeWait(const KeyModeWait&) = delete;
    KeyModeWait& operator=(const KeyModeWait&) = delete;
};

}  // namespace

void set_up_standard_streams()
{
    // The C library already buffers a terminal by lines and a pipe fully; the
    // dialogue flushes at every line break and before every read and wait.
    if (isatty(STDIN_FILENO) == 1) {
        static TerminalLineInput line_input(STDIN_FILENO);
        terminal_input = &line_input;
        std::cin.rdbuf(terminal_input);
    } else {
        // A pipe or a file may be UTF-16, from a Windows editor.
        static TextInput text(*std::cin.rdbuf(), false);
        std::cin.rdbuf(&text);
    }
}

// Whether anyone is there to press a key or look at the screen. Asked once:
// neither side changes while the program runs.
namespace {

bool at_terminal()
{
    static const bool found = isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
    return found;
}

bool output_is_terminal()
{
    static const bool found = isatty(STDOUT_FILENO) == 1;
    return found;
}

}  // namespace

namespace {

// The user's character set (LC_CTYPE as set), for the decoder, which the
// key wait and the caret notation call with it; the program's own streams
// stay in the classic locale.
locale_t user_locale = nullptr;

// The C library reads the character, so that a set it supports is read
// right whatever its name (EUC-JP, GBK, Big5, KOI8-R, ARMSCII-8).
DecodedCharacter decode_by_locale(std::string_view bytes)
{
    if (bytes.empty()) {
        return {};
    }
    const locale_t previous = uselocale(user_locale);
    std::mbstate_t state{};
    wchar_t character = 0;
    const std::size_t length = std::mbrtowc(&character, bytes.data(), bytes.size(), &state);
    uselocale(previous);
    if (length == static_cast<std::size_t>(-2)) {
        return {0, true, 0};
    }
    if (length == static_cast<std::size_t>(-1)) {
        return {};
    }
    // glibc's wide characters are Unicode's code points.
    return {length == 0 ? 1 : length, false, static_cast<char32_t>(character)};
}

}  // namespace

// Asked once. UTF-8, plain ASCII and a locale that is unset or missing
// (docker, many ssh sessions) keep the rule that lets Polish letters in
// UTF-8 be letters; any other set is read by the C library.
Encoding terminal_encoding()
{
    static const Encoding found = [] {
        user_locale = newlocale(LC_CTYPE_MASK, "", nullptr);
        if (user_locale == nullptr) {
            return Encoding{};
        }
        // nl_langinfo_l() of a static glibc names ASCII for every locale;
        // nl_langinfo() in the locale names its set.
        const locale_t previous = uselocale(user_locale);
        const std::string character_set = nl_langinfo(CODESET);
        const bool single_byte = MB_CUR_MAX == 1;
        uselocale(previous);
        if (character_set == "UTF-8" || character_set == "ANSI_X3.4-1968") {
            return Encoding{};
        }
        return Encoding{decode_by_locale, single_byte};
    }();
    return found;
}

namespace {

int standard_input_failure(std::istream& /*in*/)
{
    if (terminal_input != nullptr) {
        return terminal_input->failure();
    }
    // A failed call that set no errno is still a failure.
    return std::ferror(stdin) != 0 ? (errno != 0 ? errno : EIO) : 0;
}

// The streams are synchronised with C stdio, whose error flag also keeps a
// failure of a write that happened before the last flush.
int standard_output_failure(std::ostream& out)
{
    const int error = errno;
    if (out && std::ferror(stdout) == 0) {
        return 0;
    }
    return error != 0 ? error : EIO;
}

}  // namespace

void write_error_text(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stderr);
}

namespace {

void end_as_pid_one(int signal)
{
    _exit(128 + signal);
}

}  // namespace

// As PID 1 (`docker run -it` without an init), the kernel drops every signal
// whose action is the default: Ctrl-C, Ctrl-\, SIGTERM and SIGHUP would do
// nothing at all. Handled for the whole run, they end the program as they
// would under a shell, as an init such as tini makes them do; the key wait
// puts the terminal back first, as for any ending signal. One ignored at
// start stays ignored.
void set_up_interrupts()
{
    if (getpid() != 1) {
        return;
    }
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
        struct sigaction found {};
        if (sigaction(signal, nullptr, &found) == 0 && found.sa_handler != SIG_IGN) {
            install(signal, end_as_pid_one);
        }
    }
}

namespace {

bool line_echoed()
{
    return terminal_input == nullptr || terminal_input->line_echoed();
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
    const Encoding encoding = terminal_encoding();
    key_mode = key_mode_of(found_mode);
    const KeyModeWait wait;
    // Started in the background, the program stops here (SIGTTOU) until
    // `fg`, and the continue sets the mode.
    if (set_mode(key_mode)) {
        {
            KeyModeReads reads(STDIN_FILENO, terminal_input);
            read_one_key({[&reads](std::size_t most) { return reads.next_bytes(most); },
                          [&reads](std::size_t count) { reads.took(count); },
                          [&reads](int timeout_ms) { return reads.byte_within(timeout_ms); }},
                         encoding);
        }
        // What is still queued was typed with echo off, and line mode would
        // hand it to the next read whole: counted while it is all there is,
        // so that the line reads take just that back a line at a time.
        int queued = 0;
        if (terminal_input != nullptr && ioctl(STDIN_FILENO, FIONREAD, &queued) == 0 &&
            queued > 0) {
            terminal_input->expect_unechoed(static_cast<std::size_t>(queued));
        }
    }
}

}  // namespace

namespace {

bool terminal_can_clear()
{
    static const bool found = [] {
        const char* const term = std::getenv("TERM");
        return at_terminal() && (term == nullptr || std::string_view(term) != "dumb");
    }();
    return found;
}

void clear_screen(std::ostream& out)
{
    if (terminal_can_clear()) {
        out << clear_sequence << std::flush;
    } else {
        out << std::endl;
    }
}

}  // namespace

Console process_console()
{
    return {std::cin,
            std::cout,
            at_terminal(),
            output_is_terminal(),
            standard_output_failure,
            standard_input_failure,
            line_echoed,
            wait_for_key,
            clear_screen};
}
