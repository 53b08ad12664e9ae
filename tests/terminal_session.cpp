// SPDX-License-Identifier: MIT
#include "terminal_session.hpp"

#include "process_linux.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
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

// The descriptors the program gets, and what it is started with.
struct Launch {
    int slave;
    int output;  // -1: the terminal
    int errors;  // -1: the terminal
    const SessionOptions* options;
};

// Ends a stand-in as the program it waited for ended: with its exit
// status, or by its signal (without a core file), so that the test tells a
// program killed by a signal from one that exits with 128 + N, as a calling
// script does.
[[noreturn]] void end_as(int raw)
{
    if (WIFSIGNALED(raw)) {
        const int signal_number = WTERMSIG(raw);
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        signal(signal_number, SIG_DFL);
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, signal_number);
        sigprocmask(SIG_UNBLOCK, &signals, nullptr);
        raise(signal_number);
    }
    _exit(shell_status(raw));
}

[[noreturn]] void exec_program(const Launch& launch)
{
    for (const int signal_number : launch.options->ignored) {
        signal(signal_number, SIG_IGN);
    }
    // Ctrl-\ must not leave core files behind.
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    dup2(launch.slave, STDIN_FILENO);
    dup2(launch.output >= 0 ? launch.output : launch.slave, STDOUT_FILENO);
    dup2(launch.errors >= 0 ? launch.errors : launch.slave, STDERR_FILENO);
    setenv("TERM", launch.options->term.c_str(), 1);
    for (const std::string& setting : launch.options->environment) {
        const std::size_t equals = setting.find('=');
        setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
    }
    std::vector<std::string> command = program_command();
    command.insert(command.end(), launch.options->arguments.begin(),
                   launch.options->arguments.end());
    exec_command(command);
}

// What a shell with job control does: its own session on the terminal, the
// program in a process group of its own in the foreground, the terminal taken
// back while the job is stopped, and given to it again, before SIGCONT, on
// `fg` (the byte 'f' on `commands`), or taken while it runs (the byte 'b').
// Its exit status is the program's.
[[noreturn]] void run_shell(const Launch& launch, int report, int commands)
{
    lead_a_session_on(launch.slave);
    // The shell hands the terminal over while it is not in the foreground,
    // and outlives a hang-up to report how the program ended.
    signal(SIGTTOU, SIG_IGN);
    signal(SIGHUP, SIG_IGN);
    const pid_t program = fork();
    if (program == 0) {
        close(commands);
        signal(SIGHUP, SIG_DFL);
        setpgid(0, 0);
        tcsetpgrp(launch.slave, getpid());
        signal(SIGTTOU, SIG_DFL);
        exec_program(launch);
    }
    setpgid(program, program);
    tcsetpgrp(launch.slave, program);
    if (write(report, &program, sizeof program) != sizeof program) {
        _exit(126);
    }
    close(report);

    for (;;) {
        int raw = 0;
        if (waitpid(program, &raw, WUNTRACED | WNOHANG) == program) {
            if (!WIFSTOPPED(raw)) {
                end_as(raw);
            }
            tcsetpgrp(launch.slave, getpgrp());
        }
        pollfd command{commands, POLLIN, 0};
        if (poll(&command, 1, 2) == 1) {
            char byte = 0;
            if (::read(commands, &byte, 1) != 1) {
                // The test has gone.
                kill(program, SIGKILL);
                _exit(124);
            }
            if (byte == 'b') {
                tcsetpgrp(launch.slave, getpgrp());
            } else {
                tcsetpgrp(launch.slave, program);
                kill(-program, SIGCONT);
            }
        }
    }
}

// The program alone in a session of its own, with the terminal as its
// controlling terminal or not.
[[noreturn]] void run_alone(const Launch& launch)
{
    if (launch.options->start == Start::as_session_leader) {
        lead_a_session_on(launch.slave);
    } else {
        setsid();
    }
    exec_program(launch);
}

constexpr int namespaces_refused = 125;

// Maps this process's user and group to root of a new user namespace, as
// `unshare --map-root-user` does.
bool become_root_of_a_user_namespace(uid_t user, gid_t group)
{
    const auto write_file = [](const char* path, const std::string& text) {
        const int file = open(path, O_WRONLY | O_CLOEXEC);
        const bool written =
            file >= 0 && write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        close(file);
        return written;
    };
    return write_file("/proc/self/setgroups", "deny") &&
           write_file("/proc/self/uid_map", "0 " + std::to_string(user) + " 1") &&
           write_file("/proc/self/gid_map", "0 " + std::to_string(group) + " 1");
}

// Whether this process runs in a chroot: mountinfo lists only the mounts
// under the process's root, and so none at / when that root is a folder
// inside another mount (or one whose root is not the top of its file
// system, as a bind-mounted chroot's).
bool in_a_chroot()
{
    std::ifstream mounts("/proc/self/mountinfo");
    std::string line;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string id, parent, device, root, point;
        fields >> id >> parent >> device >> root >> point;
        if (point == "/") {
            return root != "/";
        }
    }
    return static_cast<bool>(mounts.eof());
}

bool enter_new_namespaces()
{
    const uid_t user = getuid();
    const gid_t group = getgid();
    return unshare(CLONE_NEWUSER | CLONE_NEWPID) == 0 &&
           become_root_of_a_user_namespace(user, group);
}

volatile sig_atomic_t pid_one = 0;

void pass_on(int signal_number)
{
    kill(pid_one, signal_number);
}

// The first process of a new PID namespace, with the terminal; this one,
// outside, passes on what is sent to it and ends with its status.
[[noreturn]] void run_as_pid_one(const Launch& launch)
{
    if (!enter_new_namespaces()) {
        _exit(namespaces_refused);
    }
    const pid_t program = fork();
    if (program == 0) {
        // Killed with the process outside, which the test kills at its end:
        // nothing of a session keeps running after it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        lead_a_session_on(launch.slave);
        exec_program(launch);
    }
    pid_one = program;
    for (int signal_number = 1; signal_number < SIGRTMIN; ++signal_number) {
        if (signal_number != SIGCHLD && signal_number != SIGKILL && signal_number != SIGSTOP) {
            signal(signal_number, pass_on);
        }
    }
    for (;;) {
        int raw = 0;
        if (waitpid(program, &raw, 0) == program) {
            end_as(raw);
        }
    }
}

// A pipe whose writing end the child gets; the reading end is returned.
int make_pipe(bool wanted, int& child_end)
{
    child_end = -1;
    if (!wanted) {
        return -1;
    }
    const PipeEnds ends = cloexec_pipe();
    child_end = ends.write;
    return ends.read;
}

// Everything on `descriptor` until its end or `limit`.
std::string drain(int descriptor, std::chrono::milliseconds limit)
{
    const Clock::time_point deadline = Clock::now() + limit;
    std::string read_so_far;
    while (read_some(descriptor, deadline, read_so_far)) {
    }
    return read_so_far;
}

}  // namespace

std::string pid_namespace_refusal()
{
    // The child's status says how far it came: the errno of unshare, or
    // one of these.
    constexpr int maps_refused = 200;
    constexpr int fork_refused = 201;
    const pid_t child = fork();
    if (child == 0) {
        const uid_t user = getuid();
        const gid_t group = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWPID) != 0) {
            _exit(errno);
        }
        if (!become_root_of_a_user_namespace(user, group)) {
            _exit(maps_refused);
        }
        _exit(fork() >= 0 ? 0 : fork_refused);
    }
    int raw = 0;
    if (child < 0 || waitpid(child, &raw, 0) != child || !WIFEXITED(raw)) {
        return "the check of the namespaces could not be run";
    }
    const int status = WEXITSTATUS(raw);
    switch (status) {
    case 0:
        return "";
    case maps_refused:
        return "the ID maps of a new user namespace cannot be written here";
    case fork_refused:
        return "no process can be started in a new PID namespace here";
    case EPERM:
        // The kernel makes no user namespace for a process in a chroot,
        // whoever it runs as (a package's build chroot is one).
        return in_a_chroot() ? "this runs in a chroot, where the kernel makes no user namespace"
                             : "this system lets no process make a user namespace here "
                               "(unprivileged user namespaces off, or a sandbox's filter)";
    case ENOSPC:
        return "user namespaces are limited to none here (user.max_user_namespaces)";
    case EINVAL:
        return "this kernel has no user or PID namespaces";
    default:
        return std::string("unshare(CLONE_NEWUSER | CLONE_NEWPID) fails: ") + std::strerror(status);
    }
}

TerminalSession::TerminalSession(const SessionOptions& options)
{
    keep_standard_descriptors_open();
    const PseudoTerminal terminal = open_pseudo_terminal();
    master_ = terminal.master;
    slave_ = terminal.slave;
    Launch launch{slave_, -1, -1, &options};
    output_ = make_pipe(options.output_to_pipe, launch.output);
    errors_ = make_pipe(options.errors_to_pipe, launch.errors);
    const PipeEnds report = cloexec_pipe();
    const PipeEnds commands = cloexec_pipe();
    commands_ = commands.write;

    shell_ = fork();
    if (shell_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (shell_ == 0) {
        close(master_);
        close(report.read);
        close(commands.write);
        if (options.start == Start::as_job) {
            run_shell(launch, report.write, commands.read);
        }
        if (options.start == Start::as_pid_one) {
            run_as_pid_one(launch);
        }
        run_alone(launch);
    }
    close(report.write);
    close(commands.read);
    close(launch.output);
    close(launch.errors);
    if (options.start != Start::as_job) {
        program_ = shell_;
        close(report.read);
        return;
    }
    pollfd reported{report.read, POLLIN, 0};
    if (poll(&reported, 1, 5000) != 1 ||
        ::read(report.read, &program_, sizeof program_) != sizeof program_) {
        close(report.read);
        throw std::runtime_error("the program did not start");
    }
    close(report.read);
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
    close(output_);
    close(errors_);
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
    return read_some(master_, deadline, pending_);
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

// In line mode the terminal hands over a line a read.
std::string TerminalSession::unread_input() const
{
    std::string unread;
    int queued = 0;
    while (ioctl(slave_, FIONREAD, &queued) == 0 && queued > 0) {
        std::string bytes(static_cast<std::size_t>(queued), '\0');
        const ssize_t got = ::read(slave_, bytes.data(), bytes.size());
        if (got <= 0) {
            break;
        }
        unread.append(bytes, 0, static_cast<std::size_t>(got));
    }
    return unread;
}

// utime and stime, the 14th and 15th fields of /proc/PID/stat, counted
// from the state, the third, which follows the command name's last ')'.
std::chrono::milliseconds TerminalSession::processor_time() const
{
    const std::string stat = proc_file("stat");
    const std::size_t name_end = stat.rfind(')');
    if (name_end == std::string::npos) {
        return {};
    }
    std::istringstream fields(stat.substr(name_end + 2));
    std::string skipped;
    for (int field = 3; field < 14; ++field) {
        fields >> skipped;
    }
    unsigned long long user = 0;
    unsigned long long system = 0;
    fields >> user >> system;
    const long ticks = sysconf(_SC_CLK_TCK);
    return std::chrono::milliseconds((user + system) * 1000 /
                                     static_cast<unsigned long long>(ticks));
}

bool TerminalSession::reaches_line_mode(bool wanted, std::chrono::milliseconds limit) const
{
    const tcflag_t line_mode = ECHO | ICANON;
    return holds_within(limit,
                        [&] { return (mode().c_lflag & line_mode) == (wanted ? line_mode : 0); });
}

// Read with read(2), not a stream: once the program has ended, a file of
// its /proc folder that is open fails to read with ESRCH, which the
// stream's buffer throws past an istreambuf_iterator. Empty then.
std::string TerminalSession::proc_file(const char* name) const
{
    const std::string path = "/proc/" + std::to_string(program_) + "/" + name;
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return {};
    }
    std::string contents;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(file, buffer, sizeof buffer)) != 0) {
        if (got > 0) {
            contents.append(buffer, static_cast<std::size_t>(got));
        } else if (errno != EINTR) {
            contents.clear();
            break;
        }
    }
    ::close(file);
    return contents;
}

// The state in /proc/PID/stat follows the command name, which ends with the
// last ')': 'T' stopped, 'S' asleep.
char state_in(const std::string& stat)
{
    const std::size_t name_end = stat.rfind(')');
    return name_end != std::string::npos && name_end + 2 < stat.size() ? stat[name_end + 2] : '?';
}

bool TerminalSession::becomes_stopped(std::chrono::milliseconds limit) const
{
    return holds_within(limit, [&] { return state_in(proc_file("stat")) == 'T'; });
}

unsigned long TerminalSession::sleeps() const
{
    const std::string status = proc_file("status");
    const std::string field = "voluntary_ctxt_switches:";
    const std::size_t found = status.find("\n" + field);
    return found == std::string::npos
               ? 0
               : std::strtoul(status.c_str() + found + 1 + field.size(), nullptr, 10);
}

bool TerminalSession::sleeps_in(const std::vector<long>& calls, unsigned long after,
                                std::chrono::milliseconds limit) const
{
    return holds_within(limit, [&] {
        // /proc/PID/syscall starts with the number of the call the program
        // is blocked in, and says "running" while it runs.
        const std::string call = proc_file("syscall");
        if (call.empty() || std::isdigit(static_cast<unsigned char>(call.front())) == 0) {
            return false;
        }
        const long number = std::strtol(call.c_str(), nullptr, 10);
        return sleeps() > after && state_in(proc_file("stat")) == 'S' &&
               std::find(calls.begin(), calls.end(), number) != calls.end();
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

void TerminalSession::take_terminal_away() const
{
    if (write(commands_, "b", 1) != 1) {
        throw std::runtime_error("the shell is gone");
    }
}

void TerminalSession::hang_up()
{
    close(master_);
    master_ = -1;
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
    ended_by_signal_ = WIFSIGNALED(raw);
    return shell_status(raw);
}

std::string TerminalSession::output(std::chrono::milliseconds limit)
{
    return drain(output_, limit);
}

std::string TerminalSession::errors(std::chrono::milliseconds limit)
{
    return drain(errors_, limit);
}
