// SPDX-License-Identifier: MIT
#include "process.hpp"

#include "dialogue_texts.hpp"

#include <fcntl.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

namespace {

[[noreturn]] void exec_words(std::vector<char*>& argv)
{
    execvp(argv[0], argv.data());
    // _exit leaves out the atexit handlers and stdio buffers that the fork copied from the tests,
    // which exit would run and flush a second time. This is reached only when the exec has failed.
    _exit(127);
}

}  // namespace

pid_t spawn(const std::vector<std::string>& command, const std::function<void()>& set_up)
{
    // Made before the fork: the child only sets itself up and execs.
    std::vector<char*> argv = argument_vector(command);
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    // The child never leaves this branch, since exec_words does not return, so the return below
    // belongs to the parent alone.
    if (child == 0) {
        set_up();
        exec_words(argv);
    }
    return child;
}

void exec_command(const std::vector<std::string>& command)
{
    std::vector<char*> argv = argument_vector(command);
    exec_words(argv);
}

int shell_status(int raw)
{
    // Each macro that extracts a value holds only after its own test has said yes. An exit with 3
    // gives 3, and an end by SIGKILL, signal 9, gives 137.
    if (WIFEXITED(raw)) {
        return WEXITSTATUS(raw);
    }
    if (WIFSIGNALED(raw)) {
        return 128 + WTERMSIG(raw);
    }
    return -1;
}

PipeEnds cloexec_pipe()
{
    int ends[2];
    // The flag is set as the pipe is made, so no exec can come between. A child that kept the
    // write end of its own standard input would never see that input end.
    if (pipe2(ends, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    return {ends[0], ends[1]};
}

int milliseconds_left(Clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Never negative, because poll takes a negative time-out as waiting without end. A deadline 3
    // ms in the past gives 0, and so does one 0.4 ms ahead, as the cast cuts off the fraction.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

namespace {

enum class Chunk { read, interrupted, ended };

// One read of `descriptor`, appended to `into`.
Chunk read_chunk(int descriptor, std::string& into)
{
    char buffer[4096];
    const ssize_t count = read(descriptor, buffer, sizeof buffer);
    if (count > 0) {
        into.append(buffer, static_cast<std::size_t>(count));
        return Chunk::read;
    }
    // A count of 0 is the end of the stream and leaves errno alone, so errno is looked at only
    // below 0. Every error except an interruption counts as the end.
    return count < 0 && errno == EINTR ? Chunk::interrupted : Chunk::ended;
}

}  // namespace

bool read_some(int descriptor, Clock::time_point deadline, std::string& into)
{
    pollfd ready{descriptor, POLLIN, 0};
    // The read is made only once poll has reported something, so it does not block past the
    // deadline. A poll that is interrupted gives false as well.
    return poll(&ready, 1, milliseconds_left(deadline)) > 0 &&
           read_chunk(descriptor, into) == Chunk::read;
}

std::string scripted_passes(int count)
{
    std::string input = "\n";
    for (int pass = 0; pass < count; ++pass) {
        // Even passes choose 1 and odd ones 2, so a count of 2 gives "\n1\n13\n2\n101\n0\n".
        input += pass % 2 == 0 ? "1\n13\n" : "2\n101\n";
    }
    return input + "0\n";
}

void keep_standard_descriptors_open()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        // The numbers go upwards, so when one is found closed all the lower ones are open already,
        // and open must return this very number.
        if (fcntl(fd, F_GETFD) == -1) {
            open("/dev/null", O_RDWR);  // takes the lowest free descriptor: this one
        }
    }
}

namespace {

// Feeds `input` to the child and takes what it writes to its two pipes into
// `finished`, until it has closed both, `deadline` has passed or the output
// has grown past `limit`; false in the last two cases. Closes every pipe.
bool exchange(int to_child, const std::string& input, int output, int errors, Finished& finished,
              Clock::time_point deadline, std::size_t limit)
{
    std::size_t written = 0;
    // The loop closes the pipe only after a write, and with nothing to write the child would wait
    // for the end of its input until the deadline.
    if (input.empty()) {
        close(to_child);
        to_child = -1;
    }
    int from_child[] = {output, errors};
    std::string* into[] = {&finished.output, &finished.errors};
    bool too_much = false;
    while ((from_child[0] >= 0 || from_child[1] >= 0) && Clock::now() < deadline && !too_much) {
        // poll skips a descriptor of -1, so a closed stream keeps its place here. The array starts
        // each turn with revents at 0, so after an interrupted poll neither step below acts.
        pollfd watched[3] = {
            {to_child, POLLOUT, 0}, {from_child[0], POLLIN, 0}, {from_child[1], POLLIN, 0}};
        if (poll(watched, 3, milliseconds_left(deadline)) < 0 && errno != EINTR) {
            break;
        }
        if (to_child >= 0 && (watched[0].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
            // This end does not block, so a write takes what the pipe has room for. A blocking
            // write of a long input could hang for good against a child that is itself stuck on a
            // full output pipe.
            const ssize_t count = write(to_child, input.data() + written, input.size() - written);
            if (count > 0) {
                written += static_cast<std::size_t>(count);
            }
            // On an error such as EPIPE, when the child has closed its input, the rest counts as
            // written so that the pipe is closed below. EAGAIN only means a full pipe, and the
            // next turn tries again.
            if (count < 0 && errno != EAGAIN) {
                written = input.size();
            }
            if (written == input.size()) {
                close(to_child);
                to_child = -1;
            }
        }
        for (int index = 0; index < 2; ++index) {
            if (from_child[index] >= 0 &&
                (watched[index + 1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                // A hang-up can be reported while data is still in the pipe, so the stream is
                // closed on what the read says and not on POLLHUP.
                if (read_chunk(from_child[index], *into[index]) == Chunk::ended) {
                    close(from_child[index]);
                    from_child[index] = -1;
                }
                // The limit holds for each stream by itself and is checked after the append, so a
                // stream can end up to one buffer, 4096 bytes, above it.
                too_much = too_much || into[index]->size() > limit;
            }
        }
    }
    const bool ended = from_child[0] < 0 && from_child[1] < 0;
    for (const int fd : {to_child, from_child[0], from_child[1]}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    return ended;
}

// The child's status, as a shell reports it, once it has ended; if it has not
// by `deadline`, or at once when `waiting` is false, its whole group is
// killed and the status is -1.
int reaped(pid_t child, Clock::time_point deadline, bool waiting)
{
    int raw = 0;
    // A child may close both outputs and go on running, so its end is waited for separately.
    // WNOHANG gives 0 while it runs, which lets the loop watch the deadline.
    while (waitpid(child, &raw, WNOHANG) == 0) {
        if (Clock::now() >= deadline || !waiting) {
            // A negative number means the process group, which has the child's own number through
            // the setpgid in run_with_input. The second waitpid blocks until the killed child is
            // collected, so no zombie stays.
            kill(-child, SIGKILL);
            waitpid(child, &raw, 0);
            return -1;
        }
        usleep(1000);
    }
    return shell_status(raw);
}

}  // namespace

Finished run_with_input(const std::vector<std::string>& command, const std::string& input,
                        const RunOptions& options)
{
    keep_standard_descriptors_open();
    const PipeEnds in = cloexec_pipe();
    const PipeEnds out = cloexec_pipe();
    const PipeEnds err = cloexec_pipe();
    const pid_t child = spawn(command, [&] {
        // A group of its own, so that a time-out ends whatever it started too.
        setpgid(0, 0);
        // The copies made by dup2 do not inherit close-on-exec: these three stay open in the
        // program while the original ends close.
        dup2(in.read, STDIN_FILENO);
        dup2(out.write, STDOUT_FILENO);
        dup2(err.write, STDERR_FILENO);
        if (options.set_up_child) {
            options.set_up_child();
        }
    });
    // While the parent held a write end of the outputs, their reads would never reach an end and
    // exchange would run to the deadline.
    close(in.read);
    close(out.write);
    close(err.write);
    // The child may end before it has read everything.
    signal(SIGPIPE, SIG_IGN);
    // The flag belongs to this end alone, so the child's standard input still blocks as usual.
    fcntl(in.write, F_SETFL, O_NONBLOCK);

    // One deadline covers both the exchange and the wait for the exit, so the two together stay
    // within the limit.
    const Clock::time_point deadline = Clock::now() + options.limit;
    Finished finished;
    const bool ended =
        exchange(in.write, input, out.read, err.read, finished, deadline, options.output_limit);
    finished.status = reaped(child, deadline, ended);
    return finished;
}

RunOptions child_set_up(std::function<void()> set_up)
{
    RunOptions options;
    options.set_up_child = std::move(set_up);
    return options;
}

std::vector<char*> argument_vector(const std::vector<std::string>& command)
{
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& word : command) {
        // The exec functions take pointers to non-const characters but do not write through them.
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    return argv;
}

std::vector<std::string> program_command()
{
    const char* const configured = std::getenv("ZAMIENIACZ_COMMAND");
    std::vector<std::string> command;
    // A variable set to nothing counts as not set.
    if (configured == nullptr || *configured == '\0') {
#ifdef ZAMIENIACZ_EMULATOR
        std::istringstream emulator(ZAMIENIACZ_EMULATOR);
        for (std::string word; emulator >> word;) {
            command.push_back(word);
        }
#endif
        command.push_back(ZAMIENIACZ_PROGRAM);
        return command;
    }
    // Quotes have no meaning here: a path with a blank in it falls into two words. The built
    // program's path above is pushed whole.
    std::istringstream words(configured);
    for (std::string word; words >> word;) {
        command.push_back(word);
    }
    return command;
}

bool locale_installed(const std::string& name)
{
    const locale_t found = newlocale(LC_CTYPE_MASK, name.c_str(), nullptr);
    if (found == nullptr) {
        return false;
    }
    freelocale(found);
    return true;
}

bool reads_as_one_character(const std::string& name, const std::string& bytes)
{
    const locale_t found = newlocale(LC_CTYPE_MASK, name.c_str(), nullptr);
    if (found == nullptr) {
        return false;
    }
    // This changes the locale of the calling thread only. The previous one has to be back before
    // the freelocale, since a locale in use must not be freed.
    const locale_t previous = uselocale(found);
    std::mbstate_t state{};
    wchar_t character = 0;
    const std::size_t length = std::mbrtowc(&character, bytes.data(), bytes.size(), &state);
    uselocale(previous);
    freelocale(found);
    // Bytes that are invalid or stop short give huge values, which match no size. In a UTF-8
    // locale the bytes C4 85 give 2 of 2, while "ab" gives 1 of 2 and so false.
    return length == bytes.size();
}

bool under_emulator()
{
#ifdef ZAMIENIACZ_EMULATOR
    return true;
#else
    return false;
#endif
}

std::string with_line_breaks_of_the_program(const std::string& text)
{
    const char* const crlf = std::getenv("ZAMIENIACZ_CRLF");
    if (crlf == nullptr || std::string(crlf) != "1") {
        return text;
    }
    return on_terminal(text);
}
