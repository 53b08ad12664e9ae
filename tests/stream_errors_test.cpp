// SPDX-License-Identifier: MIT
// The report of a failed read or write says what failed and why, and a
// failure that left no cause in errno still reads as one.

#include "output.hpp"
#include "stream_errors.hpp"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

std::string reported(const StreamError& error)
{
    testing::internal::CaptureStderr();
    report(error);
    return testing::internal::GetCapturedStderr();
}

// What is reported of the failure that `call` throws; nothing when it throws
// none.
std::string report_of(void (*call)(const Console&), const Console& console)
{
    try {
        call(console);
    } catch (const StreamError& error) {
        return reported(error);
    }
    return {};
}

TEST(StreamErrors, ReportNamesWhatFailedAndItsCause)
{
    EXPECT_EQ(reported(write_error(ENOSPC)), "zamieniacz: blad zapisu: No space left on device\n");
    EXPECT_EQ(reported(read_error(EISDIR)), "zamieniacz: blad odczytu: Is a directory\n");
}

TEST(StreamErrors, FailedWriteWithoutACauseIsAnInputOutputError)
{
    const Console console = process_console();
    std::cout.setstate(std::ios::badbit);
    errno = 0;
    EXPECT_EQ(report_of(show_output, console), "zamieniacz: blad zapisu: Input/output error\n");
    std::cout.clear();
}

TEST(StreamErrors, FailedReadWithoutACauseIsAnInputOutputError)
{
    // A read of a closed descriptor sets the stream's error flag; the cause
    // it left in errno is then lost, as a call in between may lose it.
    const Console console = process_console();
    const int saved = dup(STDIN_FILENO);
    ASSERT_GE(saved, 0);
    close(STDIN_FILENO);
    std::cin.get();
    dup2(saved, STDIN_FILENO);
    close(saved);
    errno = 0;
    EXPECT_EQ(report_of(check_input, console), "zamieniacz: blad odczytu: Input/output error\n");
    std::clearerr(stdin);
    std::cin.clear();
}

}  // namespace
