// SPDX-License-Identifier: MIT
// A scripted session of many passes costs no more memory than one pass, asks
// whether it is on a terminal a fixed number of times, and writes to its
// output only at the points where a line break or a read needs the text shown.

#include "process_linux.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <sys/personality.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Whether this process may turn address-space randomisation off for its
// children (some containers refuse personality()).
bool can_fix_the_layout()
{
    const int now = personality(0xffffffff);
    return now != -1 && personality(static_cast<unsigned long>(now) | ADDR_NO_RANDOMIZE) != -1 &&
           personality(static_cast<unsigned long>(now)) != -1;
}

TEST(LongSession, HeapAndStackStayThoseOfOnePass)
{
#ifdef ZAMIENIACZ_SANITIZED
    GTEST_SKIP() << "the sanitizers keep freed memory in quarantine";
#endif
    // Where address-space randomisation puts the heap and the stack moves
    // the pages a run touches by a few; with it off, two runs of the same
    // program touch the same pages, and a difference is the program's.
    if (under_emulator()) {
        GTEST_SKIP() << "qemu-user does not trace its programs (ptrace)";
    }
    if (!can_fix_the_layout()) {
        GTEST_SKIP() << "address-space randomisation cannot be turned off here (personality)";
    }
    // One pass of each kind, so that both conversions have run. The pages of
    // no file are compared: the pages of the program's files in the resident
    // set vary with the page cache, which other processes change.
    const Memory two = memory_at_exit(program_command(), scripted_passes(2), Layout::fixed);
    const Memory many = memory_at_exit(program_command(), scripted_passes(100000), Layout::fixed);
    ASSERT_GT(two.anonymous, 0);
    // A leak of one byte a pass would be 25 pages more.
    const long page_kib = sysconf(_SC_PAGESIZE) / 1024;
    EXPECT_LE(many.anonymous, two.anonymous + 4 * page_kib)
        << "two passes: " << two.anonymous << " KiB, 100000 passes: " << many.anonymous << " KiB";
}

#ifdef ZAMIENIACZ_STRACE

struct Calls {
    int terminal_queries = 0;  // isatty is an ioctl
    int writes = 0;
};

Calls traced(int pass_count)
{
    char trace_file[] = "/tmp/zamieniacz-trace-XXXXXX";
    const int fd = mkstemp(trace_file);
    close(fd);
    std::vector<std::string> command = {ZAMIENIACZ_STRACE, "-qq", "-o",
                                        trace_file,        "-e",  "trace=ioctl,write"};
    for (const std::string& word : program_command()) {
        command.push_back(word);
    }
    const Finished finished = run_with_input(command, scripted_passes(pass_count), {60s});
    EXPECT_EQ(finished.status, 0);

    Calls calls;
    std::ifstream trace(trace_file);
    for (std::string line; std::getline(trace, line);) {
        calls.terminal_queries += line.rfind("ioctl(", 0) == 0 ? 1 : 0;
        calls.writes += line.rfind("write(", 0) == 0 ? 1 : 0;
    }
    unlink(trace_file);
    return calls;
}

TEST(LongSession, AsksForTheTerminalOnceAndWritesOnlyWhereItMust)
{
#ifdef ZAMIENIACZ_SANITIZED
    GTEST_SKIP() << "the sanitizers make calls of their own, and LeakSanitizer stops under ptrace";
#endif
    const Calls one = traced(1);
    const Calls many = traced(1000);
    EXPECT_EQ(many.terminal_queries, one.terminal_queries);
    // A pass has nine line breaks and two prompts that a read shows: the
    // menu's four lines and its prompt, two empty lines and the number
    // prompt, two more and the result line with the line break after it.
    EXPECT_EQ(many.writes - one.writes, 11 * 999);
}

#endif

}  // namespace
