// SPDX-License-Identifier: MIT
// Practice as a process, through pipes: a whole session byte for byte, its
// end at the end of input, a failed write, the teacher's key, and the
// command line's practice options.

#include "case_name.hpp"
#include "conversion.hpp"
#include "practice_texts.hpp"
#include "process.hpp"
#include "working.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

Finished run_with_arguments(const std::vector<std::string>& arguments, const std::string& input)
{
    std::vector<std::string> command = program_command();
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run_with_input(command, input);
}

// Set 1 of six tasks: 193 to binary, 10100010 to decimal, -162 in U2, 267 to
// binary, 11011111 to decimal, -128 in U2. Through a pipe nothing echoes the
// answer, so a line break follows it.
TEST(Practice, WholeSessionThroughAPipe)
{
    const std::string input = "11000001\n"  // leading zero left out: right
                              "1,5\n"       // no binary number: asked again
                              "161\n"       // wrong
                              "101011110\n"
                              "  100001011  \n"
                              "\n"  // an empty line: asked again
                              "223\n"
                              "10000000\n";  // the sign bit left out: wrong
    const std::string first = "Zadanie 1 z 6: zapisz 193 w systemie dwojkowym (9 bitow): \n";
    const std::string second = "Zadanie 2 z 6: zapisz 10100010 w systemie dziesietnym: \n";
    const std::string fifth = "Zadanie 5 z 6: zapisz 11011111 w systemie dziesietnym: \n";
    const std::string expected =
        first + "Dobrze.\nNa 9 bitach: 011000001\n" + second + "To nie jest liczba dziesietna.\n" +
        second + mistake("162", 2, "10100010") +
        "Zadanie 3 z 6: zapisz -162 w kodzie U2 na 9 bitach: \nDobrze.\n"
        "Zadanie 4 z 6: zapisz 267 w systemie dwojkowym (9 bitow): \nDobrze.\n" +
        fifth + "To nie jest liczba dziesietna.\n" + fifth + "Dobrze.\n" +
        "Zadanie 6 z 6: zapisz -128 w kodzie U2 na 9 bitach: \n" + mistake("110000000", 1, "-128") +
        "Wynik: 4 z 6 (67%)\nZestaw: 1\n";
    const Finished run = run_with_arguments({"-p", "--seed=1", "--tasks=6"}, input);
    EXPECT_EQ(run.output, with_line_breaks_of_the_program(expected));
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0) << "whatever the score";
}

struct Ending : NamedCase {
    std::string input;
    std::string output;
};

class PracticeEnding : public testing::TestWithParam<Ending> {};

// The end of input ends the session where it is, with the score of what
// was answered, on a line of its own.
TEST_P(PracticeEnding, ScoresWhatWasAnswered)
{
    const Finished run =
        run_with_arguments({"--practice", "--seed=1", "--tasks=6"}, GetParam().input);
    EXPECT_EQ(run.output, with_line_breaks_of_the_program(GetParam().output));
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
}

const std::string first_task = "Zadanie 1 z 6: zapisz 193 w systemie dwojkowym (9 bitow): \n";
const std::string second_task = "Zadanie 2 z 6: zapisz 10100010 w systemie dziesietnym: \n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(EndOfInput, PracticeEnding, testing::Values(
    Ending{"at_once", "", first_task + "Wynik: 0 z 0\nZestaw: 1\n"},
    Ending{"after_one_answer", "011000001\n",
           first_task + "Dobrze.\n" + second_task + "Wynik: 1 z 1 (100%)\nZestaw: 1\n"},
    Ending{"inside_the_last_line", "011000001\n162",
           first_task + "Dobrze.\n" + second_task + "Dobrze.\n" +
           "Zadanie 3 z 6: zapisz -162 w kodzie U2 na 9 bitach: \nWynik: 2 z 2 (100%)\nZestaw: 1\n"},
    // A byte-order mark before the first answer is no part of it.
    Ending{"after_one_answer_behind_a_byte_order_mark", "\xef\xbb\xbf" "011000001\n",
           first_task + "Dobrze.\n" + second_task + "Wynik: 1 z 1 (100%)\nZestaw: 1\n"},
    Ending{"after_an_answer_of_another_kind", "x\n",
           first_task + "To nie jest liczba dwojkowa (tylko 0 i 1).\n" + first_task +
           "Wynik: 0 z 0\nZestaw: 1\n"}),
    CaseName());
// clang-format on

// Puts `path` on descriptor `target` in the child.
void put_on(int target, const char* path, int flags)
{
    const int file = open(path, flags);
    dup2(file, target);
    close(file);
}

struct Failing : NamedCase {
    void (*set_up)();
    std::string errors;
};

class PracticeStreams : public testing::TestWithParam<Failing> {};

// A failed read or write ends the session as it ends the dialogue: one line
// on standard error, status 1.
TEST_P(PracticeStreams, FailureIsReportedWithStatusOne)
{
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
    const Finished chosen = run_with_arguments({"-p", "--tasks=3"}, "");
    const std::string set_line = "Zestaw: ";
    const std::size_t at = chosen.output.rfind(set_line);
    ASSERT_NE(at, std::string::npos) << chosen.output;
    const std::string number = chosen.output.substr(
        at + set_line.size(), chosen.output.find_first_of("\r\n", at) - at - set_line.size());
    const Finished again = run_with_arguments({"-p", "--tasks=3", "--seed=" + number}, "");
    EXPECT_EQ(again.output, chosen.output);
}

// The key of set 1234: the same on every platform and build (run natively,
// under Wine and under qemu for arm64).
TEST(PracticeKey, IsTheSameEverywhere)
{
    const Finished run = run_with_arguments({"--answers", "--seed=1234", "--tasks=20"}, "");
    EXPECT_EQ(run.output,
              with_line_breaks_of_the_program(
                  "Zadanie 1 z 20: zapisz 219 w systemie dwojkowym (9 bitow): 011011011\n"
                  "Zadanie 2 z 20: zapisz 1001110 w systemie dziesietnym: 78\n"
                  "Zadanie 3 z 20: zapisz -38 w kodzie U2 na 9 bitach: 111011010\n"
                  "Zadanie 4 z 20: zapisz 51 w systemie dwojkowym (9 bitow): 000110011\n"
                  "Zadanie 5 z 20: zapisz 100011010 w systemie dziesietnym: 282\n"
                  "Zadanie 6 z 20: zapisz -239 w kodzie U2 na 9 bitach: 100010001\n"
                  "Zadanie 7 z 20: zapisz 414 w systemie dwojkowym (9 bitow): 110011110\n"
                  "Zadanie 8 z 20: zapisz 111111001 w systemie dziesietnym: 505\n"
                  "Zadanie 9 z 20: zapisz -125 w kodzie U2 na 9 bitach: 110000011\n"
                  "Zadanie 10 z 20: zapisz 355 w systemie dwojkowym (9 bitow): 101100011\n"
                  "Zadanie 11 z 20: zapisz 100111001 w systemie dziesietnym: 313\n"
                  "Zadanie 12 z 20: zapisz -73 w kodzie U2 na 9 bitach: 110110111\n"
                  "Zadanie 13 z 20: zapisz 85 w systemie dwojkowym (9 bitow): 001010101\n"
                  "Zadanie 14 z 20: zapisz 110111111 w systemie dziesietnym: 447\n"
                  "Zadanie 15 z 20: zapisz -26 w kodzie U2 na 9 bitach: 111100110\n"
                  "Zadanie 16 z 20: zapisz 255 w systemie dwojkowym (9 bitow): 011111111\n"
                  "Zadanie 17 z 20: zapisz 101110000 w systemie dziesietnym: 368\n"
                  "Zadanie 18 z 20: zapisz -78 w kodzie U2 na 9 bitach: 110110010\n"
                  "Zadanie 19 z 20: zapisz 170 w systemie dwojkowym (9 bitow): 010101010\n"
                  "Zadanie 20 z 20: zapisz 100010000 w systemie dziesietnym: 272\n"
                  "Zestaw: 1234\n"));
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
}

// The ends of both ranges are values, however many leading zeros they have.
TEST(PracticeOptions, EndsOfTheirRangesAreTaken)
{
    struct Accepted {
        std::string seed, tasks, last_line;
    };
    for (const Accepted& accepted :
         std::vector<Accepted>{{"0", "1", "Zestaw: 0\n"},
                               {"4294967295", "100", "Zestaw: 4294967295\n"},
                               {"000000000000000000000000000000007",
                                "0000000000000000000000000000001", "Zestaw: 7\n"}}) {
        const Finished run = run_with_arguments(
            {"--answers", "--seed=" + accepted.seed, "--tasks=" + accepted.tasks}, "");
        EXPECT_EQ(run.status, 0) << accepted.seed;
        EXPECT_EQ(run.errors, "") << accepted.seed;
        const std::string last_line = with_line_breaks_of_the_program(accepted.last_line);
        ASSERT_GE(run.output.size(), last_line.size()) << accepted.seed;
        EXPECT_EQ(run.output.substr(run.output.size() - last_line.size()), last_line)
            << accepted.seed;
    }
}

// --steps changes nothing: the working is shown on every mistake already.
TEST(Practice, StepsChangeNothing)
{
    const std::string input = "1\n2\n3\n";
    EXPECT_EQ(run_with_arguments({"-s", "-p", "--seed=5", "--tasks=3"}, input).output,
              run_with_arguments({"-p", "--seed=5", "--tasks=3"}, input).output);
}

struct Invocation : NamedCase {
    std::vector<std::string> arguments;
    std::string errors;
};

class PracticeOptions : public testing::TestWithParam<Invocation> {};

// A usage error: the message, the hint, nothing on standard output, no
// session.
TEST_P(PracticeOptions, AreAUsageError)
{
    const Finished run = run_with_arguments(GetParam().arguments, "1\n");
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, with_line_breaks_of_the_program("zamieniacz: " + GetParam().errors +
                                                          "\nSprobuj 'zamieniacz --help'.\n"));
    EXPECT_EQ(run.status, 2);
}

const std::string tasks_range = "' (liczba od 1 do 100)";
const std::string seed_range = "' (liczba od 0 do 4294967295)";

// clang-format off
INSTANTIATE_TEST_SUITE_P(UsageErrors, PracticeOptions, testing::Values(
    Invocation{"tasks_alone", {"--tasks=5"}, "opcja '--tasks' wymaga opcji '-p' albo '--answers'"},
    Invocation{"seed_alone", {"--seed=5"}, "opcja '--seed' wymaga opcji '-p' albo '--answers'"},
    Invocation{"no_tasks", {"-p", "--tasks=0"}, "niepoprawna wartosc opcji '--tasks': '0" + tasks_range},
    Invocation{"too_many_tasks", {"-p", "--tasks=101"},
               "niepoprawna wartosc opcji '--tasks': '101" + tasks_range},
    Invocation{"tasks_not_a_number", {"-p", "--tasks=x"},
               "niepoprawna wartosc opcji '--tasks': 'x" + tasks_range},
    Invocation{"tasks_with_a_sign", {"-p", "--tasks=+5"},
               "niepoprawna wartosc opcji '--tasks': '+5" + tasks_range},
    Invocation{"negative_seed", {"-p", "--seed=-1"},
               "niepoprawna wartosc opcji '--seed': '-1" + seed_range},
    Invocation{"seed_beyond_32_bits", {"-p", "--seed=4294967296"},
               "niepoprawna wartosc opcji '--seed': '4294967296" + seed_range},
    Invocation{"empty_seed", {"-p", "--seed="}, "niepoprawna wartosc opcji '--seed': '" + seed_range},
    // Past the 20 digits of the largest 64-bit number, and at 2^64 itself.
    Invocation{"seed_of_20_digits", {"-p", "--seed=99999999999999999999"},
               "niepoprawna wartosc opcji '--seed': '99999999999999999999" + seed_range},
    Invocation{"seed_of_21_digits", {"-p", "--seed=100000000000000000000"},
               "niepoprawna wartosc opcji '--seed': '100000000000000000000" + seed_range},
    Invocation{"seed_of_30_digits", {"-p", "--seed=123456789012345678901234567890"},
               "niepoprawna wartosc opcji '--seed': '123456789012345678901234567890" + seed_range},
    Invocation{"seed_of_2_to_the_64", {"--seed=18446744073709551616", "--answers"},
               "niepoprawna wartosc opcji '--seed': '18446744073709551616" + seed_range},
    Invocation{"tasks_of_20_digits", {"--answers", "--seed=1", "--tasks=99999999999999999999"},
               "niepoprawna wartosc opcji '--tasks': '99999999999999999999" + tasks_range},
    Invocation{"tasks_of_21_digits", {"-p", "--tasks=100000000000000000000"},
               "niepoprawna wartosc opcji '--tasks': '100000000000000000000" + tasks_range},
    Invocation{"tasks_of_30_digits", {"-p", "--tasks=999999999999999999999999999999"},
               "niepoprawna wartosc opcji '--tasks': '999999999999999999999999999999" + tasks_range},
    Invocation{"tasks_of_2_to_the_64", {"-p", "--tasks=18446744073709551616"},
               "niepoprawna wartosc opcji '--tasks': '18446744073709551616" + tasks_range},
    Invocation{"answers_without_a_seed", {"--answers"}, "opcja '--answers' wymaga opcji '--seed'"},
    Invocation{"practice_with_a_decimal", {"-p", "-d", "5"},
               "opcji '-p' nie mozna laczyc z '-d' ani z '-b'"},
    Invocation{"practice_with_a_binary", {"-b", "1", "--practice"},
               "opcji '-p' nie mozna laczyc z '-d' ani z '-b'"},
    Invocation{"answers_with_a_decimal", {"--answers", "--seed=1", "-d", "5"},
               "opcji '--answers' nie mozna laczyc z '-d' ani z '-b'"},
    Invocation{"tasks_without_its_value", {"-p", "--tasks"}, "opcja wymaga wartosci: '--tasks'"},
    Invocation{"answers_with_a_value", {"--answers=3", "--seed=1"},
               "opcja nie przyjmuje wartosci: '--answers=3'"}),
    CaseName());
// clang-format on

// As for the other options, --help and --version win over wrong values.
TEST(PracticeOptions, HelpAndVersionWin)
{
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--tasks=0", "--help"}, {"-p", "--seed=x", "-h"}, {"--answers", "--version"}}) {
        const Finished run = run_with_arguments(arguments, "");
        EXPECT_EQ(run.status, 0) << arguments[0];
        EXPECT_EQ(run.errors, "") << arguments[0];
        EXPECT_NE(run.output, "") << arguments[0];
    }
}

}  // namespace
