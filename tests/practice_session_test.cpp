// SPDX-License-Identifier: MIT
// Practice as a process, through pipes: a whole session byte for byte, its
// end at the end of input, a failed write, the teacher's key, and the
// command line's practice options.

#include "case_name.hpp"
#include "conversion.hpp"
#include "lines.hpp"
#include "practice_texts.hpp"
#include "process.hpp"
#include "working.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the program once: the arguments go after the words program_command() gives, and the whole
// of `input` is fixed before the run starts. Answers therefore can't depend on what the program
// prints. A test that needs an earlier run's output, such as a key or a set number, has to finish
// that run and build the next input from it.
Finished run_with_arguments(const std::vector<std::string>& arguments, const std::string& input)
{
    std::vector<std::string> command = program_command();
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run_with_input(command, input);
}

// Set 1 of six tasks: 193 to binary, 10100010 to decimal, -162 in U2, 91 to
// binary, 110011101 to decimal, -188 in U2. Through a pipe nothing echoes the
// answer, so a line break follows it.
TEST(Practice, WholeSessionThroughAPipe)
{
    // Nine lines answer six tasks, because three of them (the "1,5", the empty line and the eight
    // bits 10111100) are asked again and use up no task. Adding or removing one such line shifts
    // each answer after it to another task. The right answers by hand: 512 - 162 = 350 =
    // 101011110, 1011011 = 64 + 16 + 8 + 2 + 1 = 91, and 110011101 = 256 + 128 + 16 + 8 + 4 + 1 =
    // 413.
    const std::string input = "11000001\n"  // leading zero left out: right
                              "1,5\n"       // no decimal number: asked again
                              "161\n"       // wrong
                              "101011110\n"
                              "  1 011 011  \n"  // grouped as tests print bits
                              "\n"               // nothing typed: asked again
                              "413\n"
                              "10111100\n"    // not all nine bits: asked again
                              "010111100\n";  // the magnitude's bits: wrong
    const std::string first = "Zadanie 1 z 6: zapisz liczbe 193 w systemie dwojkowym (9 bitow): \n";
    // This question, the fifth and the sixth have names because each stands twice in the expected
    // text: an answer the program cannot take brings back the whole question under the same task
    // number.
    const std::string second =
        "Zadanie 2 z 6: zapisz liczbe 10100010(2) w systemie dziesietnym: \n";
    const std::string fifth =
        "Zadanie 5 z 6: zapisz liczbe 110011101(2) w systemie dziesietnym: \n";
    const std::string sixth = "Zadanie 6 z 6: zapisz liczbe -188 w kodzie U2 na 9 bitach: \n";
    // A right binary answer typed without its leading zeros is accepted and then shown at full
    // width: 11000001 becomes 011000001 and 1011011 becomes 001011011. In U2 the same shortening
    // is refused, since there the first bit carries the sign. The score counts tasks and not
    // attempts: tasks 2 and 6 are wrong, so 4 of 6 is 66.7%, printed as 67%.
    const std::string expected =
        first + "Dobrze.\nNa 9 bitach: 011000001\n" + second + "To nie jest liczba dziesietna.\n" +
        second + mistake("162", Notation::binary, "10100010") +
        "Zadanie 3 z 6: zapisz liczbe -162 w kodzie U2 na 9 bitach: \nDobrze.\n"
        "Zadanie 4 z 6: zapisz liczbe 91 w systemie dwojkowym (9 bitow): \n"
        "Dobrze.\nNa 9 bitach: 001011011\n" +
        fifth + "Nie wpisano odpowiedzi.\n" + fifth + "Dobrze.\n" + sixth +
        "W kodzie U2 podaj wszystkie 9 bitow.\n" + sixth +
        mistake("101000100", Notation::decimal, "-188",
                "Wskazowka: to zapis liczby 188; w kodzie U2 odwracamy jeszcze bity i dodajemy "
                "1.\n") +
        "Wynik: 4 z 6 (67%)\nZadania z bledem: 2, 6\nKod wyniku: 2UMK-H7\nZestaw: 1 --tasks=6\n";
    // The output is compared as one text, so a moved line break or a changed space fails the test.
    // The expected text is written with plain "\n" and passed through
    // with_line_breaks_of_the_program() before it is compared.
    const Finished run = run_with_arguments({"-p", "--seed=1", "--tasks=6"}, input);
    EXPECT_EQ(run.output, with_line_breaks_of_the_program(expected));
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0) << "whatever the score";
}

// A lesson for grades 7-8 and one for the matura, as a pupil's session goes.
TEST(Practice, SessionOfOtherKindsAndWidths)
{
    // Dividing 23 by 2 leaves 1, 1, 1, 0, 1 in that order. Read from the last remainder up this is
    // 10111, the right answer; read from the first down it is 11101, the mistake that brings out
    // the hint about the direction. The second answer is right, as 10011 = 16 + 2 + 1 = 19, so the
    // score is 1 of 2.
    const Finished lesson =
        run_with_arguments({"-p", "--seed=7", "--kinds=bin,dec", "--width=5", "--tasks=2"},
                           "11101\n"  // the remainders of 23 from the top
                           "19\n");
    // The expected working is asked for with Codes::natural_only, as neither kind of this lesson
    // uses U2. The last line names the options in a fixed order, tasks, width, kinds, although the
    // command line gave them the other way round.
    EXPECT_EQ(lesson.output,
              with_line_breaks_of_the_program(
                  "Zadanie 1 z 2: zapisz liczbe 23 w systemie dwojkowym (5 bitow): \n" +
                  mistake_worked(
                      "10111", conversion_working(Notation::decimal, "23", 5, Codes::natural_only),
                      "Wskazowka: reszty czytamy od dolu do gory.\n") +
                  "Zadanie 2 z 2: zapisz liczbe 10011(2) w systemie dziesietnym: \nDobrze.\n"
                  "Wynik: 1 z 2 (50%)\nZadania z bledem: 1\n"
                  "Kod wyniku: 5949\n"
                  "Zestaw: 7 --tasks=2 --width=5 --kinds=bin,dec\n"));
    // Both answers are typical slips, each with a hint of its own. 41 is 00101001 on 8 bits,
    // inverted 11010110, and with 1 added 11010111. 10011100 is 156 as a natural number, but its
    // first bit counts as -128 in U2, so the value is 156 - 256 = -100.
    const Finished matura =
        run_with_arguments({"-p", "--seed=7", "--kinds=u2,u2dec", "--width=8", "--tasks=2"},
                           "11010110\n"  // -41 inverted, without the 1 added
                           "156\n");     // 10011100 read in the natural code
    // The working is taken from conversion_working() and twos_complement_check() and is not
    // written out here. This test therefore fixes where the working stands, between the correct
    // answer and the hint, and for which number and width it is made, but not its wording.
    EXPECT_EQ(matura.output,
              with_line_breaks_of_the_program(
                  "Zadanie 1 z 2: zapisz liczbe -41 w kodzie U2 na 8 bitach: \n" +
                  mistake_worked("11010111", conversion_working(Notation::decimal, "-41", 8),
                                 "Wskazowka: po odwroceniu bitow trzeba jeszcze dodac 1.\n") +
                  "Zadanie 2 z 2: zapisz w systemie dziesietnym liczbe 10011100(U2): \n" +
                  mistake_worked("-100", twos_complement_check("10011100"),
                                 "Wskazowka: to wartosc w NKB.\n") +
                  "Wynik: 0 z 2 (0%)\nZadania z bledem: 1, 2\n"
                  "Kod wyniku: EXSH\n"
                  "Zestaw: 7 --tasks=2 --width=8 --kinds=u2,u2dec\n"));
    // The task "0": a wrong answer gets the correct one, worked, like any other.
    const Finished zero =
        run_with_arguments({"-p", "--seed=6", "--tasks=1", "--width=4", "--kinds=bin"}, "1\n");
    // The correct answer to 0 is all four bits, 0000, and not a single 0. The question also shows
    // the Polish plural at work: "4 bity" here, but "5 bitow" and "9 bitow" in the other tests.
    EXPECT_EQ(
        zero.output,
        with_line_breaks_of_the_program(
            "Zadanie 1 z 1: zapisz liczbe 0 w systemie dwojkowym (4 bity): \n" +
            mistake_worked("0000",
                           conversion_working(Notation::decimal, "0", 4, Codes::natural_only), "") +
            "Wynik: 0 z 1 (0%)\nZadania z bledem: 1\n"
            "Kod wyniku: 597Q\n"
            "Zestaw: 6 --tasks=1 --width=4 --kinds=bin\n"));
    EXPECT_EQ(zero.status, 0);
}

// One way for the input to stop before the set is done, with the complete text the program must
// print for it.
struct Ending : NamedCase {
    // Raw bytes, which may include zeros: the UTF-16 case passes its length, 24, to the
    // constructor, because a string made from the bare literal would end at the first zero byte.
    std::string input;
    // Written with "\n" alone; the test converts the line breaks, so a new case should not hold a
    // "\r" of its own.
    std::string output;
};

class PracticeEnding : public testing::TestWithParam<Ending> {};

// The end of input ends the session where it is; the score counts the whole
// set, and says how many tasks were left.
TEST_P(PracticeEnding, ScoresTheWholeSet)
{
    // The same seed and number of tasks as in the whole session above, so the questions are the
    // same too. The practice option is given in its long form here, while the other sessions use
    // "-p".
    const Finished run =
        run_with_arguments({"--practice", "--seed=1", "--tasks=6"}, GetParam().input);
    EXPECT_EQ(run.output, with_line_breaks_of_the_program(GetParam().output));
    EXPECT_EQ(run.errors, "");
    // Input that ends early is a normal way to stop, not a failure: the status stays 0 even when
    // no task was answered.
    EXPECT_EQ(run.status, 0);
}

// The questions of set 1 as the program prints them. They depend on the seed and the options of
// the test above, so changing any of those means changing these texts and the result codes below.
const std::string first_task =
    "Zadanie 1 z 6: zapisz liczbe 193 w systemie dwojkowym (9 bitow): \n";
const std::string second_task =
    "Zadanie 2 z 6: zapisz liczbe 10100010(2) w systemie dziesietnym: \n";
// Each case ends with this line, however far its session got. It names the number of tasks but not
// the width or the kinds, since the run leaves those two at their defaults.
const std::string set_one = "Zestaw: 1 --tasks=6\n";
// The result codes of set one: none answered, the first right, the first
// two right, the first wrong.
const std::string none_answered = "Kod wyniku: 4FSE-KF\n";
// The same code is expected whether the first answer came as plain bytes, behind a byte-order mark
// or in UTF-16: it follows from how the tasks went and not from how the input was written. In the
// same way an answer that was only asked again leaves the code of a session without answers.
const std::string first_right = "Kod wyniku: 4FJY-6J\n";
const std::string two_right = "Kod wyniku: 4EXM-UV\n";
// The score is 0 of 6 here and for a set with no answers, yet the two codes differ: a mistake and
// a task left open are told apart in the code.
const std::string first_wrong = "Kod wyniku: 4FP7-B2\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(EndOfInput, PracticeEnding, testing::Values(
    Ending{"at_once", "", first_task + "Zadania bez odpowiedzi: 1-6\nWynik: 0 z 6 (0%)\n" +
           none_answered + set_one},
    Ending{"after_one_answer", "011000001\n",
           first_task + "Dobrze.\n" + second_task +
           "Zadania bez odpowiedzi: 2-6\nWynik: 1 z 6 (17%)\n" + first_right + set_one},
    Ending{"inside_the_last_line", "011000001\n162",
           first_task + "Dobrze.\n" + second_task + "Dobrze.\n" +
           "Zadanie 3 z 6: zapisz liczbe -162 w kodzie U2 na 9 bitach: \n"
           "Zadania bez odpowiedzi: 3-6\nWynik: 2 z 6 (33%)\n" + two_right + set_one},
    // A byte-order mark before the first answer is no part of it.
    Ending{"after_one_answer_behind_a_byte_order_mark", "\xef\xbb\xbf" "011000001\n",
           first_task + "Dobrze.\n" + second_task +
           "Zadania bez odpowiedzi: 2-6\nWynik: 1 z 6 (17%)\n" + first_right + set_one},
    // A file of UTF-16 behind its mark, lines ended by CR LF, as Notepad
    // writes it, is read as its text.
    Ending{"after_one_answer_in_utf16", std::string("\xff\xfe" "0\0" "1\0" "1\0" "0\0" "0\0" "0\0" "0\0" "0\0" "1\0" "\r\0" "\n\0", 24),
           first_task + "Dobrze.\n" + second_task +
           "Zadania bez odpowiedzi: 2-6\nWynik: 1 z 6 (17%)\n" + first_right + set_one},
    Ending{"after_an_answer_of_another_kind", "x\n",
           first_task + "To nie jest liczba dwojkowa (tylko 0 i 1).\n" + first_task +
           "Zadania bez odpowiedzi: 1-6\nWynik: 0 z 6 (0%)\n" + none_answered + set_one},
    // Left without an answer, a task is not a mistake.
    Ending{"after_a_mistake", "0\n",
           first_task + mistake("011000001", Notation::decimal, "193") + second_task +
           "Zadania bez odpowiedzi: 2-6\nWynik: 0 z 6 (0%)\nZadania z bledem: 1\n" +
           first_wrong + set_one}),
    CaseName());
// clang-format on

// The right answers of the key, given up to each task in turn: however early
// the input ends, the score is over the whole set.
TEST(Practice, EndingAtEveryTaskScoresTheWholeSet)
{
    // Five tasks make each right answer worth exactly 20%, which the score built below relies on.
    // With another number of tasks both the multiplication and the fixed 5s in this test would
    // have to change.
    const std::vector<std::string> options = {"--seed=5", "--tasks=5", "--kinds=u2dec,bin",
                                              "--width=6"};
    std::vector<std::string> key_arguments = options;
    key_arguments.emplace_back("--answers");
    const std::vector<std::string> key = lines_of(run_with_arguments(key_arguments, "").output);
    // Five task lines and the line that names the set. The loop below indexes the key by task and
    // compares its last line, so the test stops here if the key has another shape.
    ASSERT_EQ(key.size(), 6U);
    std::vector<std::string> practice_arguments = options;
    practice_arguments.emplace_back("-p");
    // Grows by one right answer at the end of each round, so round `given` runs the session again
    // from the start with exactly that many answers.
    std::string input;
    for (std::size_t given = 0; given <= 5; ++given) {
        SCOPED_TRACE(given);
        const std::vector<std::string> lines =
            lines_of(run_with_arguments(practice_arguments, input).output);
        // The checks below count back from the end of the output. With fewer than four lines the
        // unsigned subtraction would wrap round and read outside the vector.
        ASSERT_GE(lines.size(), 4U);
        const std::string score =
            "Wynik: " + std::to_string(given) + " z 5 (" + std::to_string(given * 20) + "%)";
        // The session closes with the tasks left, the score, the code and the set, in that order.
        // After two answers the first of these reads "3-5", after four just "5", and after all
        // five the line is not there, so it is not looked for.
        if (given < 5) {
            // The tasks left are the last ones: "2-5", or "5" alone.
            EXPECT_EQ(lines[lines.size() - 4],
                      "Zadania bez odpowiedzi: " + std::to_string(given + 1) +
                          (given < 4 ? "-5" : ""));
        }
        EXPECT_EQ(lines[lines.size() - 3], score);
        EXPECT_EQ(lines[lines.size() - 2].rfind("Kod wyniku: ", 0), 0U);
        // A session and the key of its set name the set with the same line, which lets a teacher
        // match one to the other.
        EXPECT_EQ(lines.back(), key.back());
        if (given < 5) {
            // The answer is what follows the last ": " of a key line. The search must run from the
            // end, because "Zadanie 2 z 5: " holds the same two characters earlier. The check on
            // `given` keeps the line of the set, key[5], from being taken for an answer.
            input += key[given].substr(key[given].rfind(": ") + 2) + "\n";
        }
    }
}

// Puts `path` on descriptor `target` in the child.
void put_on(int target, const char* path, int flags)
{
    // dup2() closes whatever `target` was and makes it a second descriptor of the opened file, so
    // closing the first one leaves `target` open. This needs `target` to be in use beforehand:
    // were it free, open() could return that very number, and close() would then shut the
    // descriptor just put in place.
    const int file = open(path, flags);
    dup2(file, target);
    close(file);
}

// A stream that fails, and the complete text expected on standard error. The reason at the end of
// each message is the system's own wording for the error: ENOSPC for a write to /dev/full, EISDIR
// for a read from a directory.
struct Failing : NamedCase {
    // A plain function pointer, so a lambda given here can capture nothing and has to name its
    // descriptor, path and flags in its own body.
    void (*set_up)();
    std::string errors;
};

class PracticeStreams : public testing::TestWithParam<Failing> {};

// A failed read or write ends the session as it ends the dialogue: one line
// on standard error, status 1.
TEST_P(PracticeStreams, FailureIsReportedWithStatusOne)
{
    // Standard output is not compared, as it differs between the cases: with a full device nothing
    // can be written, while a session that fails to read may already have shown its first
    // question.
    std::vector<std::string> command = program_command();
    command.insert(command.end(), {"-p", "--seed=1"});
    const Finished run = run_with_input(command, "011000001\n", child_set_up(GetParam().set_up));
    EXPECT_EQ(run.errors, GetParam().errors);
    EXPECT_EQ(run.status, 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Failures, PracticeStreams, testing::Values(
    Failing{"full_device", [] { put_on(STDOUT_FILENO, "/dev/full", O_WRONLY); },
            "zamieniacz: blad zapisu: No space left on device\n"},
    Failing{"directory_as_input", [] { put_on(STDIN_FILENO, "/", O_RDONLY | O_DIRECTORY); },
            "zamieniacz: blad odczytu: Is a directory\n"}),
    CaseName());
// clang-format on

// Without --seed the clock chooses the set, and the score says which: given
// again with --seed, it is the same set.
TEST(Practice, SetChosenByTheClockCanBeGivenAgain)
{
    // The input is empty, so the session shows its first question, scores nothing and names its
    // set. That is enough here: the question, the result code and the set line all have to come
    // out the same in the second run.
    const Finished chosen = run_with_arguments({"-p", "--tasks=3"}, "");
    const std::string set_line = "Zestaw: ";
    const std::size_t at = chosen.output.rfind(set_line);
    ASSERT_NE(at, std::string::npos) << chosen.output;
    // The number runs from the end of "Zestaw: " to the next space or line break: "Zestaw: 123
    // --tasks=3" gives "123". The line break characters matter when no option follows the number,
    // as for a set with all defaults.
    const std::string number = chosen.output.substr(
        at + set_line.size(),
        chosen.output.find_first_of(" \r\n", at + set_line.size()) - at - set_line.size());
    const Finished again = run_with_arguments({"-p", "--tasks=3", "--seed=" + number}, "");
    EXPECT_EQ(again.output, chosen.output);
}

// The keys of set 1234 and of a matura lesson: the same on every platform
// and build (run natively, under Wine and under qemu for arm64).
TEST(PracticeKey, IsTheSameEverywhere)
{
    // The tasks are written out as text and not computed, so any change in how a seed turns into
    // tasks fails here. Such a change would make sheets and keys already printed disagree with a
    // new run of the same seed. Without --kinds the three kinds take turns: binary, decimal, U2.
    const Finished run = run_with_arguments({"--answers", "--seed=1234", "--tasks=20"}, "");
    EXPECT_EQ(run.output,
              with_line_breaks_of_the_program(
                  "Zadanie 1 z 20: zapisz liczbe 219 w systemie dwojkowym (9 bitow): 011011011\n"
                  "Zadanie 2 z 20: zapisz liczbe 1001110(2) w systemie dziesietnym: 78\n"
                  "Zadanie 3 z 20: zapisz liczbe -38 w kodzie U2 na 9 bitach: 111011010\n"
                  "Zadanie 4 z 20: zapisz liczbe 493 w systemie dwojkowym (9 bitow): 111101101\n"
                  "Zadanie 5 z 20: zapisz liczbe 110010001(2) w systemie dziesietnym: 401\n"
                  "Zadanie 6 z 20: zapisz liczbe -137 w kodzie U2 na 9 bitach: 101110111\n"
                  "Zadanie 7 z 20: zapisz liczbe 401 w systemie dwojkowym (9 bitow): 110010001\n"
                  "Zadanie 8 z 20: zapisz liczbe 111011110(2) w systemie dziesietnym: 478\n"
                  "Zadanie 9 z 20: zapisz liczbe -116 w kodzie U2 na 9 bitach: 110001100\n"
                  "Zadanie 10 z 20: zapisz liczbe 259 w systemie dwojkowym (9 bitow): 100000011\n"
                  "Zadanie 11 z 20: zapisz liczbe 11100101(2) w systemie dziesietnym: 229\n"
                  "Zadanie 12 z 20: zapisz liczbe -77 w kodzie U2 na 9 bitach: 110110011\n"
                  "Zadanie 13 z 20: zapisz liczbe 201 w systemie dwojkowym (9 bitow): 011001001\n"
                  "Zadanie 14 z 20: zapisz liczbe 101010011(2) w systemie dziesietnym: 339\n"
                  "Zadanie 15 z 20: zapisz liczbe -121 w kodzie U2 na 9 bitach: 110000111\n"
                  "Zadanie 16 z 20: zapisz liczbe 462 w systemie dwojkowym (9 bitow): 111001110\n"
                  "Zadanie 17 z 20: zapisz liczbe 110010101(2) w systemie dziesietnym: 405\n"
                  "Zadanie 18 z 20: zapisz liczbe -203 w kodzie U2 na 9 bitach: 100110101\n"
                  "Zadanie 19 z 20: zapisz liczbe 261 w systemie dwojkowym (9 bitow): 100000101\n"
                  "Zadanie 20 z 20: zapisz liczbe 110111000(2) w systemie dziesietnym: 440\n"
                  "Zestaw: 1234 --tasks=20\n"));
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
    // The first two tasks are those of the matura session above, which asks for only two tasks of
    // seed 7: here a longer set begins with the same tasks as the shorter one. The last line
    // leaves out --tasks, because ten is the default, and names the width and the kinds.
    EXPECT_EQ(
        run_with_arguments({"--answers", "--seed=7", "--kinds=u2,u2dec", "--width=8"}, "").output,
        with_line_breaks_of_the_program(
            "Zadanie 1 z 10: zapisz liczbe -41 w kodzie U2 na 8 bitach: 11010111\n"
            "Zadanie 2 z 10: zapisz w systemie dziesietnym liczbe 10011100(U2): -100\n"
            "Zadanie 3 z 10: zapisz liczbe -48 w kodzie U2 na 8 bitach: 11010000\n"
            "Zadanie 4 z 10: zapisz w systemie dziesietnym liczbe 10110101(U2): -75\n"
            "Zadanie 5 z 10: zapisz liczbe -2 w kodzie U2 na 8 bitach: 11111110\n"
            "Zadanie 6 z 10: zapisz w systemie dziesietnym liczbe 11110001(U2): -15\n"
            "Zadanie 7 z 10: zapisz liczbe -80 w kodzie U2 na 8 bitach: 10110000\n"
            "Zadanie 8 z 10: zapisz w systemie dziesietnym liczbe 10111011(U2): -69\n"
            "Zadanie 9 z 10: zapisz liczbe -58 w kodzie U2 na 8 bitach: 11000110\n"
            "Zadanie 10 z 10: zapisz w systemie dziesietnym liczbe 11001100(U2): -52\n"
            "Zestaw: 7 --width=8 --kinds=u2,u2dec\n"));
}

// The sheet for paper and the worked key of one set: the same tasks, the
// same last line.
TEST(PracticeKey, SheetAndWorkedKeyOfOneSet)
{
    // The options both runs share. Only what is added to a copy of them differs, so the two
    // outputs are bound to describe one set.
    const std::vector<std::string> set = {"--seed=7", "--kinds=bin,dec", "--width=5", "--tasks=2"};
    std::vector<std::string> sheet_arguments = set;
    sheet_arguments.emplace_back("--sheet");
    const Finished sheet = run_with_arguments(sheet_arguments, "");
    // On paper a question ends at its colon, without the space that follows it in a session, and
    // three empty lines leave room for the working. No answer and no result code is printed, but
    // the set line is, so the key can be found from the sheet.
    EXPECT_EQ(sheet.output,
              with_line_breaks_of_the_program(
                  "Imie i nazwisko: ______________________________  Klasa: ______  Data: ________\n"
                  "\n"
                  "Zadanie 1 z 2: zapisz liczbe 23 w systemie dwojkowym (5 bitow):\n"
                  "\n\n\n"
                  "Zadanie 2 z 2: zapisz liczbe 10011(2) w systemie dziesietnym:\n"
                  "\n\n\n"
                  "Zestaw: 7 --tasks=2 --width=5 --kinds=bin,dec\n"));
    EXPECT_EQ(sheet.status, 0);
    // With "-s" the key shows the working under each answer, and an empty line closes each task.
    // Without it, as in the key of set 1234, a task takes one line.
    std::vector<std::string> key_arguments = set;
    key_arguments.insert(key_arguments.end(), {"--answers", "-s"});
    const Finished key = run_with_arguments(key_arguments, "");
    EXPECT_EQ(key.output,
              with_line_breaks_of_the_program(
                  "Zadanie 1 z 2: zapisz liczbe 23 w systemie dwojkowym (5 bitow): 10111\n" +
                  conversion_working(Notation::decimal, "23", 5, Codes::natural_only) +
                  "\nZadanie 2 z 2: zapisz liczbe 10011(2) w systemie dziesietnym: 19\n" +
                  conversion_working(Notation::binary, "10011", 5, Codes::natural_only) +
                  "\nZestaw: 7 --tasks=2 --width=5 --kinds=bin,dec\n"));
    EXPECT_EQ(key.status, 0);
    // -p is the pupil's: the key and the sheet are printed instead.
    sheet_arguments.emplace_back("-p");
    EXPECT_EQ(run_with_arguments(sheet_arguments, "").output, sheet.output);
}

// A pupil's session through a pipe: the pupil's own tasks, the key of that
// pupil, the code; then the teacher's table of three codes and a slip.
TEST(Practice, LessonOfThreePupilsThroughPipes)
{
    const std::vector<std::string> set = {"--seed=7", "--width=5", "--kinds=bin,dec", "--tasks=4"};
    std::vector<std::string> key_arguments = set;
    key_arguments.insert(key_arguments.end(), {"--answers", "--pupils=1-3"});
    const std::vector<std::string> key = lines_of(run_with_arguments(key_arguments, "").output);
    // A pupil takes six lines, a heading, four tasks and the set, and an empty line parts one
    // pupil from the next: 3 * 6 + 2 = 20. Pupil N therefore starts at index (N - 1) * 7, which
    // gives 14 for the third, and the set line stands five lines further on. The indexes below all
    // rest on this layout.
    ASSERT_EQ(key.size(), 20U);
    EXPECT_EQ(key[0], "Uczen nr 1");
    EXPECT_EQ(key[5], "Zestaw: 7 --tasks=4 --width=5 --kinds=bin,dec --pupil=1");
    EXPECT_EQ(key[14], "Uczen nr 3");
    std::string codes;
    // The codes are collected in the order 3, 1, 2 on purpose: the table expected below lists the
    // pupils as 1, 2, 3, so it cannot simply follow its input.
    for (const std::size_t pupil : {3U, 1U, 2U}) {
        // Pupil N gets the first N tasks right, the rest wrong.
        std::string answers;
        for (std::size_t task = 0; task < 4; ++task) {
            const std::string& line = key[(pupil - 1) * 7 + 1 + task];
            const std::string answer = line.substr(line.rfind(": ") + 2);
            // The wrong answer is 00000, or 00001 where the key itself says 00000. It has to be
            // one the program accepts as a number of either kind: anything else would be asked
            // again, and the answers after it would move to the wrong tasks.
            answers += (task < pupil ? answer : (answer == "00000" ? "00001" : "00000")) + "\n";
        }
        std::vector<std::string> arguments = set;
        arguments.insert(arguments.end(), {"-p", "--pupil=" + std::to_string(pupil)});
        const std::vector<std::string> session =
            lines_of(run_with_arguments(arguments, answers).output);
        ASSERT_GE(session.size(), 3U);
        EXPECT_EQ(session.back(), key[(pupil - 1) * 7 + 5]);
        // The whole line is kept, with its "Kod wyniku: " in front, so the table is also tested on
        // lines copied straight from a session.
        codes += session[session.size() - 2] + "\n";
    }
    std::vector<std::string> results_arguments = set;
    results_arguments.emplace_back("--results");
    const Finished table = run_with_arguments(results_arguments, codes + "\nKod wyniku: 2222\n");
    // A bad code doesn't stop the table: the three good ones are listed, and the average is theirs
    // alone, (1 + 2 + 3) / 3 = 2,0 of 4, or 50%. The complaint goes to standard error, and the
    // status of 1 tells a script that a line was left out.
    EXPECT_EQ(table.output, with_line_breaks_of_the_program(
                                "Nr  Wynik             Bez odpowiedzi  Zadania z bledem\n"
                                " 1  1 z 4 (25%)       -               2, 3, 4\n"
                                " 2  2 z 4 (50%)       -               3, 4\n"
                                " 3  3 z 4 (75%)       -               4\n"
                                "Srednia: 2,0 z 4 (50%), 3 kody\n"));
    EXPECT_EQ(table.errors,
              with_line_breaks_of_the_program(
                  "zamieniacz: wiersz 5: niepoprawny kod wyniku: 'Kod wyniku: 2222'\n"));
    EXPECT_EQ(table.status, 1);
    // The same codes without the bad line end with status 0, which shows that the 1 above came
    // from that line.
    EXPECT_EQ(run_with_arguments(results_arguments, codes).status, 0);
}

// The ends of both ranges are values, however many leading zeros they have.
TEST(PracticeOptions, EndsOfTheirRangesAreTaken)
{
    struct Accepted {
        std::string seed, tasks, last_line;
    };
    // The third entry has more digits than the largest 64-bit number, yet its value is 7: leading
    // zeros must not count towards a limit on length. Compare the numbers of 21 and 30 digits
    // among the usage errors below, which really are too large. The last entry gives the default
    // of ten tasks outright, and the set line still leaves it out.
    for (const Accepted& accepted :
         std::vector<Accepted>{{"0", "1", "Zestaw: 0 --tasks=1\n"},
                               {"4294967295", "100", "Zestaw: 4294967295 --tasks=100\n"},
                               {"000000000000000000000000000000007",
                                "0000000000000000000000000000001", "Zestaw: 7 --tasks=1\n"},
                               {"7", "10", "Zestaw: 7\n"}}) {
        const Finished run = run_with_arguments(
            {"--answers", "--seed=" + accepted.seed, "--tasks=" + accepted.tasks}, "");
        EXPECT_EQ(run.status, 0) << accepted.seed;
        EXPECT_EQ(run.errors, "") << accepted.seed;
        const std::string last_line = with_line_breaks_of_the_program(accepted.last_line);
        // Guards the subtraction in the next check: with a shorter output it would wrap round, and
        // substr() would throw instead of reporting a failed comparison.
        ASSERT_GE(run.output.size(), last_line.size()) << accepted.seed;
        EXPECT_EQ(run.output.substr(run.output.size() - last_line.size()), last_line)
            << accepted.seed;
    }
}

// --steps changes nothing: the working is shown on every mistake already.
TEST(Practice, StepsChangeNothing)
{
    // The two runs get the same seed and the same lines, so "-s" is the only difference between
    // them. The test compares the outputs with each other and does not depend on which of the
    // answers are right.
    const std::string input = "1\n2\n3\n";
    EXPECT_EQ(run_with_arguments({"-s", "-p", "--seed=5", "--tasks=3"}, input).output,
              run_with_arguments({"-p", "--seed=5", "--tasks=3"}, input).output);
}

// A command line the program must refuse. `errors` holds only the middle of the message; the test
// adds the program's name in front and the hint about --help after it.
struct Invocation : NamedCase {
    std::vector<std::string> arguments;
    std::string errors;
};

class PracticeOptions : public testing::TestWithParam<Invocation> {};

// A usage error: the message, the hint, nothing on standard output, no
// session.
TEST_P(PracticeOptions, AreAUsageError)
{
    // An answer is supplied although none should be read: a session started by mistake would print
    // a question, and the empty output rules that out.
    const Finished run = run_with_arguments(GetParam().arguments, "1\n");
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, with_line_breaks_of_the_program("zamieniacz: " + GetParam().errors +
                                                          "\nSprobuj 'zamieniacz --help'.\n"));
    // Usage errors have a status of their own, 2, apart from the 1 of a failed read or write or of
    // a bad result code.
    EXPECT_EQ(run.status, 2);
}

// These endings begin with the quote that closes the one opened in the table: "--tasks '" + "0" +
// this text reads "--tasks '0': liczba od 1 do 100".
const std::string tasks_range = "': liczba od 1 do 100";
// The upper end is 2^32 - 1, so 4294967296 is the first number refused. In the messages a long
// value is cut to its first 13 characters and three dots, as in '1844674407370...', while the ten
// digits of 4294967296 are shown whole.
const std::string seed_range = "': liczba od 0 do 4294967295";
const std::string width_range = "': liczba od 4 do 9";
const std::string kinds_list = "': rodzaje bin, dec, u2, u2dec, kazdy raz";
// Goes after an option's name whose opening quote is already there, as in "opcja '--tasks" + this
// text. The message for --width is written out in its table entry, because that option is also
// allowed with '-d' and '-b'.
const std::string needs_a_set = "' wymaga opcji '-p', '--answers' albo '--sheet'";

// clang-format off
INSTANTIATE_TEST_SUITE_P(UsageErrors, PracticeOptions, testing::Values(
    Invocation{"tasks_alone", {"--tasks=5"}, "opcja '--tasks" + needs_a_set},
    Invocation{"seed_alone", {"--seed=5"}, "opcja '--seed" + needs_a_set},
    Invocation{"width_alone", {"--width=8"},
               "opcja '--width' wymaga '-p', '--answers', '--sheet', '-d' albo '-b'"},
    Invocation{"kinds_alone", {"--kinds=bin"}, "opcja '--kinds" + needs_a_set},
    Invocation{"tasks_with_a_decimal", {"-d", "5", "--tasks=8"}, "opcja '--tasks" + needs_a_set},
    Invocation{"kinds_with_a_binary", {"--kinds=bin", "-b", "1"}, "opcja '--kinds" + needs_a_set},
    Invocation{"width_of_three", {"-p", "--width=3"}, "--width '3" + width_range},
    Invocation{"width_of_ten", {"-p", "--width=10"}, "--width '10" + width_range},
    Invocation{"width_with_a_sign", {"--answers", "--seed=1", "--width=+8"},
               "--width '+8" + width_range},
    Invocation{"no_kinds", {"-p", "--kinds="}, "--kinds '" + kinds_list},
    Invocation{"a_kind_twice", {"-p", "--kinds=bin,bin"},
               "--kinds 'bin,bin" + kinds_list},
    Invocation{"an_unknown_kind", {"-p", "--kinds=hex"},
               "--kinds 'hex" + kinds_list},
    Invocation{"kinds_without_a_value", {"-p", "--kinds"}, "opcja wymaga wartosci: '--kinds'"},
    Invocation{"sheet_without_a_seed", {"--sheet"}, "opcja '--sheet' wymaga opcji '--seed'"},
    Invocation{"sheet_with_a_decimal", {"--sheet", "--seed=1", "-d", "5"},
               "opcji '--sheet' nie mozna laczyc z '-d' ani z '-b'"},
    Invocation{"sheet_with_a_binary", {"-b", "1", "--sheet", "--seed=1"},
               "opcji '--sheet' nie mozna laczyc z '-d' ani z '-b'"},
    Invocation{"sheet_and_answers", {"--sheet", "--answers", "--seed=1"},
               "opcji '--sheet' nie mozna laczyc z '--answers'"},
    Invocation{"sheet_with_a_value", {"--sheet=1", "--seed=1"},
               "opcja nie przyjmuje wartosci: '--sheet=1'"},
    Invocation{"practice_of_a_width_with_a_decimal", {"-p", "--width=5", "-d", "5"},
               "opcji '-p' nie mozna laczyc z '-d' ani z '-b'"},
    Invocation{"no_tasks", {"-p", "--tasks=0"}, "--tasks '0" + tasks_range},
    Invocation{"too_many_tasks", {"-p", "--tasks=101"},
               "--tasks '101" + tasks_range},
    Invocation{"tasks_not_a_number", {"-p", "--tasks=x"},
               "--tasks 'x" + tasks_range},
    Invocation{"tasks_with_a_sign", {"-p", "--tasks=+5"},
               "--tasks '+5" + tasks_range},
    Invocation{"negative_seed", {"-p", "--seed=-1"},
               "--seed '-1" + seed_range},
    Invocation{"seed_beyond_32_bits", {"-p", "--seed=4294967296"},
               "--seed '4294967296" + seed_range},
    Invocation{"empty_seed", {"-p", "--seed="}, "--seed '" + seed_range},
    // Past the 20 digits of the largest 64-bit number, and at 2^64 itself.
    Invocation{"seed_of_20_digits", {"-p", "--seed=99999999999999999999"},
               "--seed '9999999999999..." + seed_range},
    Invocation{"seed_of_21_digits", {"-p", "--seed=100000000000000000000"},
               "--seed '1000000000000..." + seed_range},
    Invocation{"seed_of_30_digits", {"-p", "--seed=123456789012345678901234567890"},
               "--seed '1234567890123..." + seed_range},
    Invocation{"seed_of_2_to_the_64", {"--seed=18446744073709551616", "--answers"},
               "--seed '1844674407370..." + seed_range},
    Invocation{"tasks_of_20_digits", {"--answers", "--seed=1", "--tasks=99999999999999999999"},
               "--tasks '9999999999999..." + tasks_range},
    Invocation{"tasks_of_21_digits", {"-p", "--tasks=100000000000000000000"},
               "--tasks '1000000000000..." + tasks_range},
    Invocation{"tasks_of_30_digits", {"-p", "--tasks=999999999999999999999999999999"},
               "--tasks '9999999999999..." + tasks_range},
    Invocation{"tasks_of_2_to_the_64", {"-p", "--tasks=18446744073709551616"},
               "--tasks '1844674407370..." + tasks_range},
    Invocation{"answers_without_a_seed", {"--answers"}, "opcja '--answers' wymaga opcji '--seed'"},
    Invocation{"practice_with_a_decimal", {"-p", "-d", "5"},
               "opcji '-p' nie mozna laczyc z '-d' ani z '-b'"},
    Invocation{"practice_with_a_binary", {"-b", "1", "--practice"},
               "opcji '-p' nie mozna laczyc z '-d' ani z '-b'"},
    Invocation{"answers_with_a_decimal", {"--answers", "--seed=1", "-d", "5"},
               "opcji '--answers' nie mozna laczyc z '-d' ani z '-b'"},
    Invocation{"tasks_without_its_value", {"-p", "--tasks"}, "opcja wymaga wartosci: '--tasks'"},
    Invocation{"answers_with_a_value", {"--answers=3", "--seed=1"},
               "opcja nie przyjmuje wartosci: '--answers=3'"},
    Invocation{"pupil_alone", {"--pupil=3"}, "opcja '--pupil" + needs_a_set},
    Invocation{"pupil_of_none", {"-p", "--pupil=0"}, "--pupil '0': liczba od 1 do 99"},
    Invocation{"pupil_of_a_hundred", {"-p", "--pupil=100"},
               "--pupil '100': liczba od 1 do 99"},
    Invocation{"pupils_alone", {"--pupils=1-30"}, "opcja '--pupils' wymaga opcji '--answers' albo '--sheet'"},
    Invocation{"pupils_in_practice", {"-p", "--pupils=1-30"},
               "opcja '--pupils' wymaga opcji '--answers' albo '--sheet'"},
    Invocation{"pupils_backwards", {"--sheet", "--seed=1", "--pupils=30-1"},
               "--pupils '30-1': np. 1-30, numery od 1 do 99"},
    Invocation{"pupils_past_the_register", {"--sheet", "--seed=1", "--pupils=1-100"},
               "--pupils '1-100': np. 1-30, numery od 1 do 99"},
    Invocation{"pupil_and_pupils", {"--answers", "--seed=1", "--pupils=1-3", "--pupil=2"},
               "opcji '--pupil' nie mozna laczyc z '--pupils'"},
    Invocation{"results_without_a_seed", {"--results"}, "opcja '--results' wymaga opcji '--seed'"},
    Invocation{"results_of_a_pupil", {"--results", "--seed=1", "--pupil=2"},
               "opcji '--pupil' nie mozna laczyc z '--results'"},
    Invocation{"results_with_a_key", {"--results", "--seed=1", "--answers"},
               "opcji '--answers' nie mozna laczyc z '--results'"},
    Invocation{"results_with_a_binary", {"--results", "--seed=1", "-b", "1"},
               "opcji '-b' nie mozna laczyc z '--results'"},
    Invocation{"results_in_practice", {"-p", "--results", "--seed=1"},
               "opcji '-p' nie mozna laczyc z '--results'"}),
    CaseName());
// clang-format on

// As for the other options, --help and --version win over wrong values.
TEST(PracticeOptions, HelpAndVersionWin)
{
    // Each line would be a usage error without its last option: a number out of range, a seed that
    // is no number, and --answers with no seed. The faulty option comes first every time, so
    // reading the arguments in order must not stop at the first error.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--tasks=0", "--help"}, {"-p", "--seed=x", "-h"}, {"--answers", "--version"}}) {
        const Finished run = run_with_arguments(arguments, "");
        EXPECT_EQ(run.status, 0) << arguments[0];
        EXPECT_EQ(run.errors, "") << arguments[0];
        // Only checks that something was printed; the wording of the help and of the version is
        // not fixed here.
        EXPECT_NE(run.output, "") << arguments[0];
    }
}

}  // namespace
