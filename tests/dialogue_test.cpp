// SPDX-License-Identifier: MIT
// The whole dialogue as a process whose standard streams are pipes: what a
// script that drives the program gets, byte for byte.

#include "case_name.hpp"
#include "dialogue_transcripts.hpp"
#include "process.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace dialogue_transcript;

class Dialogue : public testing::TestWithParam<Transcript> {};

TEST_P(Dialogue, WritesExactlyThisAndExitsWithZero)
{
    const Finished run = run_with_input(program_command(), GetParam().input);
    EXPECT_EQ(run.output, with_line_breaks_of_the_program(GetParam().output));
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Passes, Dialogue, testing::ValuesIn(dialogue_passes()), CaseName());
INSTANTIATE_TEST_SUITE_P(MenuChoices, Dialogue, testing::ValuesIn(dialogue_menu_choices()),
                         CaseName());
INSTANTIATE_TEST_SUITE_P(Streams, Dialogue, testing::ValuesIn(dialogue_streams()), CaseName());
INSTANTIATE_TEST_SUITE_P(EndOfInput, Dialogue, testing::ValuesIn(dialogue_end_of_input()),
                         CaseName());

}  // namespace
