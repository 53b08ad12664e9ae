// SPDX-License-Identifier: MIT
// Practice: the tasks a set's number gives, and how each kind of answer is
// marked.

#include "case_name.hpp"
#include "conversion.hpp"
#include "practice.hpp"
#include "practice_texts.hpp"
#include "working.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Found by argument-dependent lookup, which looks where Task is: a task as
// gtest prints and compares it.
static std::ostream& operator<<(std::ostream& out, const Task& task)
{
    return out << "Task{" << static_cast<int>(task.kind) << ", " << task.value << "}";
}

static bool operator==(const Task& one, const Task& other)
{
    return one.kind == other.kind && one.value == other.value;
}

namespace {

struct FirstTasks : NamedCase {
    PracticeSeed seed;
    std::int32_t to_binary;
    std::int32_t to_decimal;
    std::int32_t to_twos_complement;
};

class SetOfTasks : public testing::TestWithParam<FirstTasks> {};

// A class given one number gets one set, on every platform and in every
// build: any change to the generator shows here.
TEST_P(SetOfTasks, StartsWithTheseTasks)
{
    const FirstTasks& first = GetParam();
    const std::vector<Task> expected = {{TaskKind::to_binary, first.to_binary},
                                        {TaskKind::to_decimal, first.to_decimal},
                                        {TaskKind::to_twos_complement, first.to_twos_complement}};
    EXPECT_EQ(practice_tasks(first.seed, 3), expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Seeds, SetOfTasks, testing::Values(
    FirstTasks{"zero", 0, 431, 464, -177},
    FirstTasks{"one", 1, 193, 162, -162},
    FirstTasks{"seven", 7, 471, 158, -254},
    FirstTasks{"a_teachers_number", 1234, 219, 78, -38},
    FirstTasks{"largest", 4294967295U, 448, 73, -141},
    // SplitMix64's published first outputs for the seed 1234567 are
    // 6457827717110365317, 3203168211198807973 and 9817491932198370423:
    // 133 is the first mod 512, 423 is 1 + the second mod 511, -137 is
    // -256 + the third mod 256.
    FirstTasks{"published_splitmix64_outputs", 1234567, 133, 423, -137}),
    CaseName());
// clang-format on

TEST(SetOfTasks, KindsComeInTurnAndValuesInTheirRanges)
{
    for (PracticeSeed seed = 0; seed < 2000; seed += 7) {
        const std::vector<Task> tasks = practice_tasks(seed, 100);
        ASSERT_EQ(tasks.size(), 100U);
        for (std::size_t index = 0; index < tasks.size(); ++index) {
            const Task& task = tasks[index];
            SCOPED_TRACE("seed " + std::to_string(seed) + ", task " + std::to_string(index));
            switch (index % 3) {
            case 0:
                EXPECT_EQ(task.kind, TaskKind::to_binary);
                EXPECT_TRUE(task.value >= 0 && task.value <= 511) << task.value;
                break;
            case 1:
                EXPECT_EQ(task.kind, TaskKind::to_decimal);
                EXPECT_TRUE(task.value >= 1 && task.value <= 511) << task.value;
                break;
            default:
                EXPECT_EQ(task.kind, TaskKind::to_twos_complement);
                EXPECT_TRUE(task.value >= -256 && task.value <= -1) << task.value;
                break;
            }
        }
    }
}

// Every value of each range comes up, the ends included.
TEST(SetOfTasks, EveryValueOfARangeComesUp)
{
    std::vector<bool> seen(768, false);  // -256..511
    for (PracticeSeed seed = 0; seed < 300; ++seed) {
        for (const Task& task : practice_tasks(seed, 60)) {
            seen[static_cast<std::size_t>(task.value) + 256U] = true;
        }
    }
    for (std::size_t index = 0; index < seen.size(); ++index) {
        EXPECT_TRUE(seen[index]) << static_cast<int>(index) - 256;
    }
}

TEST(SetOfTasks, AShorterSetIsTheStartOfALongerOne)
{
    for (const PracticeSeed seed : {0U, 1U, 7U, 1234U, 4294967295U}) {
        const std::vector<Task> hundred = practice_tasks(seed, 100);
        for (const std::size_t count : {1U, 6U, 10U, 99U}) {
            const std::vector<Task> shorter = practice_tasks(seed, count);
            const std::vector<Task> start(hundred.begin(),
                                          hundred.begin() + static_cast<std::ptrdiff_t>(count));
            EXPECT_EQ(shorter, start) << seed << ", " << count;
        }
    }
}

struct Prompt : NamedCase {
    Task task;
    std::size_t number;
    std::size_t count;
    std::string prompt;
    std::string answer;
};

class TaskText : public testing::TestWithParam<Prompt> {};

TEST_P(TaskText, AsksForItsAnswer)
{
    EXPECT_EQ(task_prompt(GetParam().task, GetParam().number, GetParam().count), GetParam().prompt);
    EXPECT_EQ(task_answer(GetParam().task), GetParam().answer);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, TaskText, testing::Values(
    Prompt{"to_binary", {TaskKind::to_binary, 37}, 1, 10,
           "Zadanie 1 z 10: zapisz 37 w systemie dwojkowym (9 bitow): ", "000100101"},
    Prompt{"to_binary_zero", {TaskKind::to_binary, 0}, 4, 6,
           "Zadanie 4 z 6: zapisz 0 w systemie dwojkowym (9 bitow): ", "000000000"},
    Prompt{"to_decimal", {TaskKind::to_decimal, 45}, 2, 10,
           "Zadanie 2 z 10: zapisz 101101 w systemie dziesietnym: ", "45"},
    Prompt{"to_decimal_one", {TaskKind::to_decimal, 1}, 2, 3,
           "Zadanie 2 z 3: zapisz 1 w systemie dziesietnym: ", "1"},
    Prompt{"to_decimal_nine_digits", {TaskKind::to_decimal, 511}, 100, 100,
           "Zadanie 100 z 100: zapisz 111111111 w systemie dziesietnym: ", "511"},
    Prompt{"to_twos_complement", {TaskKind::to_twos_complement, -5}, 3, 10,
           "Zadanie 3 z 10: zapisz -5 w kodzie U2 na 9 bitach: ", "111111011"},
    Prompt{"to_twos_complement_smallest", {TaskKind::to_twos_complement, -256}, 3, 10,
           "Zadanie 3 z 10: zapisz -256 w kodzie U2 na 9 bitach: ", "100000000"}),
    CaseName());
// clang-format on

// What a mistake of the task is told.
std::string mistake(const Task& task, MenuChoice choice, const std::string& number)
{
    return ::mistake(task_answer(task), choice, number);
}

const Task thirty_seven{TaskKind::to_binary, 37};
const Task forty_five{TaskKind::to_decimal, 45};
const Task minus_five{TaskKind::to_twos_complement, -5};

struct Reply : NamedCase {
    Task task;
    std::string reply;
    Verdict verdict;
    std::string said;
};

class Answer : public testing::TestWithParam<Reply> {};

TEST_P(Answer, IsMarkedSo)
{
    const CheckedAnswer checked = check_answer(GetParam().task, GetParam().reply);
    EXPECT_EQ(static_cast<int>(checked.verdict), static_cast<int>(GetParam().verdict));
    EXPECT_EQ(checked.said, GetParam().said);
}

const std::string right = "Dobrze.\n";
const std::string not_binary = "To nie jest liczba dwojkowa (tylko 0 i 1).\n";
const std::string not_decimal = "To nie jest liczba dziesietna.\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(ToBinary, Answer, testing::Values(
    Reply{"nine_digits", thirty_seven, "000100101", Verdict::right, right},
    Reply{"zeros_left_out", thirty_seven, "100101", Verdict::right,
          right + "Na 9 bitach: 000100101\n"},
    Reply{"some_zeros_left_out", thirty_seven, "0100101", Verdict::right,
          right + "Na 9 bitach: 000100101\n"},
    Reply{"blanks_around", thirty_seven, " \t100101 \r", Verdict::right,
          right + "Na 9 bitach: 000100101\n"},
    Reply{"zero_as_one_digit", {TaskKind::to_binary, 0}, "0", Verdict::right,
          right + "Na 9 bitach: 000000000\n"},
    Reply{"wrong_bits", thirty_seven, "000100111", Verdict::wrong, mistake(thirty_seven, 1, "37")},
    Reply{"more_than_nine_digits", thirty_seven, "0000100101", Verdict::wrong,
          mistake(thirty_seven, 1, "37")},
    Reply{"one_digit", {TaskKind::to_binary, 1}, "1", Verdict::right,
          right + "Na 9 bitach: 000000001\n"},
    Reply{"other_digits", thirty_seven, "10a1", Verdict::not_of_the_kind, not_binary},
    Reply{"decimal_digits", thirty_seven, "37", Verdict::not_of_the_kind, not_binary},
    Reply{"blanks_inside", thirty_seven, "100 101", Verdict::not_of_the_kind, not_binary},
    Reply{"empty_line", thirty_seven, "", Verdict::not_of_the_kind, not_binary},
    Reply{"blank_line", thirty_seven, "   ", Verdict::not_of_the_kind, not_binary}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(ToDecimal, Answer, testing::Values(
    Reply{"the_value", forty_five, "45", Verdict::right, right},
    Reply{"zeros_in_front", forty_five, "0045", Verdict::right, right},
    Reply{"a_zero_before_one_digit", Task{TaskKind::to_decimal, 7}, "07", Verdict::right, right},
    Reply{"blanks_around", forty_five, "  45\t", Verdict::right, right},
    Reply{"wrong_value", forty_five, "44", Verdict::wrong, mistake(forty_five, 2, "101101")},
    Reply{"negative", forty_five, "-45", Verdict::wrong, mistake(forty_five, 2, "101101")},
    Reply{"beyond_any_int", forty_five, "99999999999999999999999945", Verdict::wrong,
          mistake(forty_five, 2, "101101")},
    Reply{"the_numeral_itself", forty_five, "101101", Verdict::wrong,
          mistake(forty_five, 2, "101101")},
    Reply{"decimal_comma", forty_five, "1,5", Verdict::not_of_the_kind, not_decimal},
    Reply{"plus_sign", forty_five, "+45", Verdict::not_of_the_kind, not_decimal},
    Reply{"sign_alone", forty_five, "-", Verdict::not_of_the_kind, not_decimal},
    Reply{"letters", forty_five, "45a", Verdict::not_of_the_kind, not_decimal},
    Reply{"empty_line", forty_five, "", Verdict::not_of_the_kind, not_decimal}),
    CaseName());

// A negative's nine bits start with 1: all nine are the answer.
INSTANTIATE_TEST_SUITE_P(ToTwosComplement, Answer, testing::Values(
    Reply{"nine_bits", minus_five, "111111011", Verdict::right, right},
    Reply{"blanks_around", minus_five, " 111111011 ", Verdict::right, right},
    Reply{"leading_bit_left_out", minus_five, "11111011", Verdict::wrong,
          mistake(minus_five, 1, "-5")},
    Reply{"magnitude_only", minus_five, "101", Verdict::wrong, mistake(minus_five, 1, "-5")},
    Reply{"inverted_without_adding_one", minus_five, "111111010", Verdict::wrong,
          mistake(minus_five, 1, "-5")},
    Reply{"ten_bits", minus_five, "1111111011", Verdict::wrong, mistake(minus_five, 1, "-5")},
    Reply{"minus_sign", minus_five, "-101", Verdict::not_of_the_kind, not_binary},
    Reply{"the_decimal_number", minus_five, "-5", Verdict::not_of_the_kind, not_binary}),
    CaseName());
// clang-format on

// The working of a mistake is the one `zamieniacz -s -d -5` prints: here, as
// it reads, so that the line the pupil learns from is seen once whole.
TEST(Answer, WrongShowsTheWorkingOfTheTask)
{
    EXPECT_EQ(check_answer(minus_five, "101").said,
              "Zle. Poprawna odpowiedz: 111111011\n"
              "Kod U2 na 9 bitach: zakres od -256 do 255.\n"
              "Zapisujemy 5, odwracamy bity, dodajemy 1.\n"
              "5 | 1\n2 | 0\n1 | 1\n0\n"
              "Reszty czytane od dolu: 101(2)\n"
              "Na 9 bitach: 000000101\n"
              "Odwracamy bity: 111111010\n"
              "Dodajemy 1: 111111011\n"
              "Sprawdzenie (U2): 111111011(2)\n"
              "= 1*(-2^8) + 1*2^7 + 1*2^6 + 1*2^5 + 1*2^4 + 1*2^3 + 0*2^2 + 1*2^1 + 1*2^0\n"
              "= -256 + 128 + 64 + 32 + 16 + 8 + 0 + 2 + 1\n"
              "= -5(10)\n"
              "W NKB ten sam zapis oznacza 507.\n"
              "111111011\n"
              "\n");
}

struct Score : NamedCase {
    std::size_t right;
    std::size_t answered;
    std::string line;
};

class ScoreLine : public testing::TestWithParam<Score> {};

TEST_P(ScoreLine, RoundsTheShareHalfUp)
{
    EXPECT_EQ(score_line(GetParam().right, GetParam().answered), GetParam().line);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Shares, ScoreLine, testing::Values(
    Score{"all", 10, 10, "Wynik: 10 z 10 (100%)"},
    Score{"eight_of_ten", 8, 10, "Wynik: 8 z 10 (80%)"},
    Score{"none_right", 0, 4, "Wynik: 0 z 4 (0%)"},
    Score{"nothing_answered", 0, 0, "Wynik: 0 z 0"},
    Score{"third_rounds_down", 1, 3, "Wynik: 1 z 3 (33%)"},
    Score{"two_thirds_round_up", 2, 3, "Wynik: 2 z 3 (67%)"},
    Score{"half_rounds_up", 1, 8, "Wynik: 1 z 8 (13%)"},
    Score{"another_half_up", 1, 200, "Wynik: 1 z 200 (1%)"},
    Score{"just_below_a_half", 1, 201, "Wynik: 1 z 201 (0%)"}),
    CaseName());
// clang-format on

TEST(AnswerKey, IsEachTaskWithItsAnswerThenTheSet)
{
    EXPECT_EQ(answer_key(1234567, 3),
              "Zadanie 1 z 3: zapisz 133 w systemie dwojkowym (9 bitow): 010000101\n"
              "Zadanie 2 z 3: zapisz 110100111 w systemie dziesietnym: 423\n"
              "Zadanie 3 z 3: zapisz -137 w kodzie U2 na 9 bitach: 101110111\n"
              "Zestaw: 1234567\n");
}

}  // namespace
