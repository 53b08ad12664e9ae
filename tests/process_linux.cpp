// SPDX-License-Identifier: MIT
#include "process_linux.hpp"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/personality.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

PseudoTerminal open_pseudo_terminal()
{
    PseudoTerminal terminal{-1, -1};
    winsize size{};
    size.ws_row = terminal_rows;
    size.ws_col = terminal_columns;
    if (openpty(&terminal.master, &terminal.slave, nullptr, nullptr, &size) != 0) {
        throw std::runtime_error("openpty failed");
    }
    // openpty takes no flags, so close-on-exec is set on both ends afterwards.
    fcntl(terminal.master, F_SETFD, FD_CLOEXEC);
    fcntl(terminal.slave, F_SETFD, FD_CLOEXEC);
    return terminal;
}

void lead_a_session_on(int terminal)
{
    // The order matters: only a session leader without a controlling terminal can take one.
    setsid();
    ioctl(terminal, TIOCSCTTY, 0);
}

Memory memory_at_exit(const std::vector<std::string>& command, const std::string& input,
                      Layout layout)
{
    keep_standard_descriptors_open();
    std::FILE* const in = std::tmpfile();
    if (in == nullptr || std::fwrite(input.data(), 1, input.size(), in) != input.size()) {
        throw std::runtime_error("cannot write the input file");
    }
    // Rewinding also flushes the buffered input to the file. The child shares the file offset, so
    // without this it would start reading at the end.
    std::rewind(in);
    const pid_t child = spawn(command, [&] {
        dup2(fileno(in), STDIN_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        if (layout == Layout::fixed) {
            // The setting outlives the exec, which is where the new address space is laid out.
            personality(ADDR_NO_RANDOMIZE);
        }
        // From here on a successful exec stops the child with SIGTRAP, the first stop the parent
        // waits for.
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    });
    std::fclose(in);

    Memory memory;
    int raw = 0;
    // The first stop comes at the exec; from there on, the one wanted is the
    // stop just before exit, while the process still has its memory.
    waitpid(child, &raw, 0);
    ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
    ptrace(PTRACE_CONT, child, nullptr, nullptr);
    while (waitpid(child, &raw, 0) == child && WIFSTOPPED(raw)) {
        long pass_on = WSTOPSIG(raw);
        // An event stop carries the event's number above SIGTRAP. That signal is ptrace's own, so
        // 0 is passed on, whereas any other stop hands its signal to the program.
        if (raw >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            std::ifstream status("/proc/" + std::to_string(child) + "/status");
            // Reading goes word by word, so the number follows straight after its label and the
            // unit is skipped as one more word.
            for (std::string field; status >> field;) {
                if (field == "VmHWM:") {
                    status >> memory.peak;
                } else if (field == "RssAnon:") {
                    status >> memory.anonymous;
                }
            }
            pass_on = 0;
        }
        ptrace(PTRACE_CONT, child, nullptr, pass_on);
    }
    return memory;
}
