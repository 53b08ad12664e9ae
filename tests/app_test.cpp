// SPDX-License-Identifier: MIT
// The dialogue and practice run in-process on streams of the test's own,
// as no terminal: the same transcripts as through pipes, and a stream that
// fails, with no process in between.

#include "case_name.hpp"
#include "console.hpp"
#include "dialogue.hpp"
#include "dialogue_transcripts.hpp"
#include "practice_session.hpp"
#include "stream_errors.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <streambuf>
#include <string>

namespace {

using namespace dialogue_transcript;

class DialogueInProcess : public testing::TestWithParam<Transcript> {};

TEST_P(DialogueInProcess, WritesWhatThePipeGets)
{
    std::istringstream in(GetParam().input);
    std::ostringstream out;
    run_dialogue(unattended_console(in, out));
    EXPECT_EQ(out.str(), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(Passes, DialogueInProcess, testing::ValuesIn(dialogue_passes()),
                         CaseName());
INSTANTIATE_TEST_SUITE_P(MenuChoices, DialogueInProcess, testing::ValuesIn(dialogue_menu_choices()),
                         CaseName());
INSTANTIATE_TEST_SUITE_P(Streams, DialogueInProcess, testing::ValuesIn(dialogue_streams()),
                         CaseName());
INSTANTIATE_TEST_SUITE_P(EndOfInput, DialogueInProcess, testing::ValuesIn(dialogue_end_of_input()),
                         CaseName());

// An output that takes `room` bytes and then refuses every write, as a full
// disk does.
class FullAfter : public std::streambuf {
public:
    explicit FullAfter(std::size_t room) : room_(room) {}
    const std::string& taken() const
    {
        return taken_;
    }

protected:
    int_type overflow(int_type character) override
    {
        if (traits_type::eq_int_type(character, traits_type::eof()) || taken_.size() >= room_) {
            return traits_type::eof();
        }
        taken_ += traits_type::to_char_type(character);
        return character;
    }

private:
    std::size_t room_;
    std::string taken_;
};

// A write that fails ends the dialogue at once with a write error, and
// nothing is written after it.
TEST(DialogueInProcess, FailedWriteEndsItAsAWriteError)
{
    for (const std::size_t room : {0U, 10U, 30U, 100U}) {
        std::istringstream in("\n1\n13\n1\n13\n0\n");
        FullAfter full(room);
        std::ostream out(&full);
        try {
            run_dialogue(unattended_console(in, out));
            ADD_FAILURE() << "no error after " << room << " bytes";
        } catch (const StreamError& error) {
            EXPECT_EQ(error.stream, Stream::output);
            EXPECT_EQ(error.cause, EIO);
        }
        EXPECT_EQ(full.taken().size(), room);
        // Nothing more was read than the dialogue needed before it failed.
        EXPECT_FALSE(in.eof()) << "after " << room << " bytes";
    }
}

// Practice through a stream: the tasks of the set, each reply marked, the
// score and the set's line; no question of the set and no key wait, as
// through a pipe.
TEST(PracticeInProcess, AsksTheSetAndScoresIt)
{
    std::istringstream in("11000001\n162\n");
    std::ostringstream out;
    run_practice(unattended_console(in, out), SetOptions{2}, PracticeSeed{1});
    EXPECT_EQ(out.str(), "Zadanie 1 z 2: zapisz liczbe 193 w systemie dwojkowym (9 bitow): \n"
                         "Dobrze.\n"
                         "Na 9 bitach: 011000001\n"
                         "Zadanie 2 z 2: zapisz liczbe 10100010(2) w systemie dziesietnym: \n"
                         "Dobrze.\n"
                         "Wynik: 2 z 2 (100%)\n"
                         "Kod wyniku: 227R\n"
                         "Zestaw: 1 --tasks=2\n");
}

}  // namespace
