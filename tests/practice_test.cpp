// SPDX-License-Identifier: MIT
// Practice: the tasks a set's number and options give, how each kind of
// answer is marked, the score, and the line that names a set.

#include "case_name.hpp"
#include "conversion.hpp"
#include "fixture.hpp"
#include "lines.hpp"
#include "practice.hpp"
#include "practice_texts.hpp"
#include "visible_text.hpp"
#include "working.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Found by argument-dependent lookup, which looks where Task is: a task as
// gtest prints and compares it.
static std::ostream& operator<<(std::ostream& out, const Task& task)
{
    // The kind is cast to an int because an enum class has no stream output of its own. The codes
    // a task may mention, its fourth field, are not printed, so two tasks that differ in that
    // field alone look the same in a failure message.
    return out << "Task{" << static_cast<int>(task.kind) << ", " << task.value << ", " << task.width
               << "}";
}

namespace {

// The short names are the words that --kinds takes and that set_line prints, so the tables below
// read like the option itself.
constexpr TaskKind bin = TaskKind::to_binary;
constexpr TaskKind dec = TaskKind::to_decimal;
constexpr TaskKind u2 = TaskKind::to_twos_complement;
constexpr TaskKind u2dec = TaskKind::from_twos_complement;

// Builds a set from what a test cares about. Width 9 and the kinds bin, dec, u2 are also the
// program's defaults, so set_of(7, 10) is the set whose line is just "Zestaw: 7"; a change of the
// defaults has to be made here too.
PracticeSet set_of(PracticeSeed seed, std::size_t tasks, std::size_t width = 9,
                   std::vector<TaskKind> kinds = {bin, dec, u2})
{
    // No pupil is given, so the field keeps its default and the set is the whole class's.
    // of_pupil, further down, sets it on a copy.
    return {seed, {tasks, width, std::move(kinds)}};
}

// A set and the exact list it must give. A task written without a width, such as {bin, 431}, is on
// 9 bits, so the rows for narrower sets have to state theirs.
struct FirstTasks : NamedCase {
    PracticeSet set;
    std::vector<Task> tasks;
};

// The plain TEST(SetOfTasks, ...) cases below do not use this fixture. They can share the name
// because gtest puts the instantiation's prefix before a parameterised suite, as in
// Seeds/SetOfTasks. The same holds for Answer, ScoreLines and SetQuestion.
class SetOfTasks : public testing::TestWithParam<FirstTasks> {};

// A class given one board line gets one set, on every platform and in every
// build: any change to the generator shows here.
TEST_P(SetOfTasks, IsTheseTasks)
{
    // The vectors are compared whole, so the count, the order, the kinds and the numbers must all
    // agree. A failure prints the tasks through the operator above.
    EXPECT_EQ(practice_tasks(GetParam().set), GetParam().tasks);
}

// SplitMix64's published first outputs for the seed 1234567 are
// 6457827717110365317, 3203168211198807973 and 9817491932198370423: 133 is
// the first mod 512, 423 is 1 + the second mod 511, -137 is -256 + the third
// mod 256. A kind's later numbers are drawn from those not asked yet.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Seeds, SetOfTasks, testing::Values(
    FirstTasks{"zero", set_of(0, 3), {{bin, 431}, {dec, 464}, {u2, -177}}},
    FirstTasks{"one", set_of(1, 3), {{bin, 193}, {dec, 162}, {u2, -162}}},
    FirstTasks{"seven", set_of(7, 3), {{bin, 471}, {dec, 158}, {u2, -254}}},
    FirstTasks{"a_teachers_number", set_of(1234, 3), {{bin, 219}, {dec, 78}, {u2, -38}}},
    FirstTasks{"largest", set_of(4294967295U, 3), {{bin, 448}, {dec, 73}, {u2, -141}}},
    FirstTasks{"published_splitmix64_outputs", set_of(1234567, 6),
               {{bin, 133}, {dec, 423}, {u2, -137}, {bin, 459}, {dec, 312}, {u2, -157}}},
    FirstTasks{"five_bits_bin_dec", set_of(7, 4, 5, {bin, dec}),
               {{bin, 23, 5}, {dec, 19, 5}, {bin, 31, 5}, {dec, 4, 5}}},
    FirstTasks{"eight_bits_u2_u2dec", set_of(7, 4, 8, {u2, u2dec}),
               {{u2, -41, 8}, {u2dec, -100, 8}, {u2, -48, 8}, {u2dec, -75, 8}}},
    // Each kind draws from a range of its own: one number may come once for
    // each kind.
    FirstTasks{"five_bits_u2_u2dec", set_of(1234567, 4, 5, {u2, u2dec}),
               {{u2, -11, 5}, {u2dec, -11, 5}, {u2, -13, 5}, {u2dec, -15, 5}}}),
    CaseName());
// clang-format on

// The numbers a kind's tasks are about on `width` bits.
std::vector<std::int32_t> range_of(TaskKind kind, std::size_t width)
{
    // Two to the power of the width: 16 on 4 bits, 512 on 9.
    const std::int32_t values = std::int32_t{1} << width;
    // Zero is a number to write in binary but not one to read from it, so dec starts at 1. On 4
    // bits bin has the 16 numbers 0 to 15 and dec the 15 numbers 1 to 15.
    std::int32_t low = kind == dec ? 1 : 0;
    std::int32_t high = values - 1;
    // Both U2 kinds ask about negatives only, the half of the codes that start with 1: -8 to -1 on
    // 4 bits, -256 to -1 on 9.
    if (kind == u2 || kind == u2dec) {
        low = -values / 2;
        high = -1;
    }
    // Filled in ascending order, which the binary search in the next test depends on.
    std::vector<std::int32_t> range;
    for (std::int32_t value = low; value <= high; ++value) {
        range.push_back(value);
    }
    return range;
}

// The kinds a lesson may ask, in some orders.
const std::vector<std::vector<TaskKind>> lists_of_kinds = {
    {bin, dec, u2}, {bin, dec}, {u2, u2dec}, {u2dec}, {dec, bin}, {u2dec, u2, dec, bin}};

// The kinds in turn, each number in its kind's range, and no number twice
// for a kind until the whole range has come: 4 bits hold 8 negatives, so a
// U2 set of 100 tasks gives each of them in every run of 8.
TEST(SetOfTasks, KindsComeInTurnAndNumbersWithoutRepeats)
{
    // Each width is tried with each list of kinds and eleven seeds, 0, 37, 74 and so on up to 370.
    // A set of 100 tasks goes round the narrow ranges several times and never reaches the end of
    // the 9-bit ones, so both cases are met.
    for (std::size_t width = narrowest_width; width <= widest_width; ++width) {
        for (const std::vector<TaskKind>& kinds : lists_of_kinds) {
            for (PracticeSeed seed = 0; seed < 400; seed += 37) {
                const std::vector<Task> tasks = practice_tasks(set_of(seed, 100, width, kinds));
                // An assertion and not an expectation: with an empty list the loops below would
                // check nothing and pass.
                ASSERT_EQ(tasks.size(), 100U);
                for (std::size_t turn = 0; turn < kinds.size(); ++turn) {
                    // The number after "kind" is the place in the list of kinds, not the value of
                    // the enum.
                    SCOPED_TRACE("width " + std::to_string(width) + ", seed " +
                                 std::to_string(seed) + ", kind " + std::to_string(turn));
                    const std::vector<std::int32_t> range = range_of(kinds[turn], width);
                    std::vector<std::int32_t> run;  // since the range last began again
                    // Steps from one task of a kind to its next. With three kinds, turn 1 looks at
                    // the indexes 1, 4, 7 and so on, so the check of the kind here is also the
                    // check that the kinds come in turn.
                    for (std::size_t index = turn; index < tasks.size(); index += kinds.size()) {
                        EXPECT_EQ(tasks[index].kind, kinds[turn]);
                        EXPECT_EQ(tasks[index].width, width);
                        EXPECT_TRUE(
                            std::binary_search(range.begin(), range.end(), tasks[index].value))
                            << tasks[index].value;
                        // The task is looked for before it is added to the run, so the count must
                        // be 0. Only numbers of the same kind are in the run, since two kinds may
                        // share a number.
                        EXPECT_EQ(std::count(run.begin(), run.end(), tasks[index].value), 0)
                            << "task " << index + 1 << " repeats " << tasks[index].value;
                        run.push_back(tasks[index].value);
                        // Once the run holds as many numbers as the range, every one has come and
                        // any may come again. For u2dec alone on 4 bits, 100 tasks make twelve
                        // full runs of 8 and 4 numbers of a thirteenth.
                        if (run.size() == range.size()) {
                            run.clear();
                        }
                    }
                }
            }
        }
    }
}

// Every value of each range comes up, the ends included.
TEST(SetOfTasks, EveryValueOfARangeComesUp)
{
    // One flag for each number from -256 to 511, 256 negatives and 512 others, kept at the index
    // of the number plus 256.
    std::vector<bool> seen(768, false);  // -256..511
    for (PracticeSeed seed = 0; seed < 300; ++seed) {
        // Sixty tasks of three kinds are 20 of each, so 300 seeds give 6000 draws of a kind,
        // against 512 numbers in the widest range. The seeds are fixed, so the result is the same
        // on each run. Zero can only come from bin, and the negatives only from u2.
        for (const Task& task : practice_tasks(set_of(seed, 60))) {
            // The cast of a negative wraps round and the addition wraps it back: -1 becomes the
            // largest size_t, and adding 256 gives 255. Unsigned arithmetic is defined to do this.
            seen[static_cast<std::size_t>(task.value) + 256U] = true;
        }
    }
    for (std::size_t index = 0; index < seen.size(); ++index) {
        // Turns the index back into the number it stands for, so that a failure names the number
        // that never came.
        EXPECT_TRUE(seen[index]) << static_cast<int>(index) - 256;
    }
}

// The count of tasks must not influence the draw. A teacher who gives a set again with fewer or
// more tasks keeps the ones both have, and a generator that used the count, for example to shuffle
// a finished list, would fail here.
TEST(SetOfTasks, AShorterSetIsTheStartOfALongerOne)
{
    for (const std::size_t width : {4U, 5U, 8U, 9U}) {
        for (const std::vector<TaskKind>& kinds : lists_of_kinds) {
            // The seeds include both ends of the 32-bit range. On 4 bits a kind on its own starts
            // its range again several times within 99 tasks, so the rule is checked past those
            // points as well.
            for (const PracticeSeed seed : {0U, 7U, 1234U, 4294967295U}) {
                const std::vector<Task> hundred = practice_tasks(set_of(seed, 100, width, kinds));
                for (const std::size_t count : {1U, 6U, 10U, 99U}) {
                    // The first tasks of the long list, cut to the shorter count. The cast is
                    // there because an iterator moves by a signed distance.
                    const std::vector<Task> start(
                        hundred.begin(), hundred.begin() + static_cast<std::ptrdiff_t>(count));
                    EXPECT_EQ(practice_tasks(set_of(seed, count, width, kinds)), start)
                        << seed << ", " << count << ", width " << width;
                }
            }
        }
    }
}

// One task with its place in the set, and the two texts made from it. The number counts from 1,
// and the count is that of the whole set.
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
    // The prompt ends with a colon and a blank and has no line end, because the answer follows on
    // the same line, both when a pupil types it and in the key. A binary numeral to be read is
    // shown without zeros in front, 45 as 101101, while a U2 code is shown with all its bits.
    EXPECT_EQ(task_prompt(GetParam().task, GetParam().number, GetParam().count), GetParam().prompt);
    // Binary and U2 answers are filled up to the task's width: 37 is 000100101 on 9 bits, and 6 is
    // 0110 on 4. The two U2 kinds are opposites, so -5 and 111111011 change places between prompt
    // and answer.
    EXPECT_EQ(task_answer(GetParam().task), GetParam().answer);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, TaskText, testing::Values(
    Prompt{"to_binary", {bin, 37}, 1, 10,
           "Zadanie 1 z 10: zapisz liczbe 37 w systemie dwojkowym (9 bitow): ", "000100101"},
    Prompt{"to_binary_zero", {bin, 0}, 4, 6,
           "Zadanie 4 z 6: zapisz liczbe 0 w systemie dwojkowym (9 bitow): ", "000000000"},
    Prompt{"to_binary_on_four_bits", {bin, 6, 4}, 1, 10,
           "Zadanie 1 z 10: zapisz liczbe 6 w systemie dwojkowym (4 bity): ", "0110"},
    Prompt{"to_binary_on_five_bits", {bin, 31, 5}, 3, 10,
           "Zadanie 3 z 10: zapisz liczbe 31 w systemie dwojkowym (5 bitow): ", "11111"},
    Prompt{"to_decimal", {dec, 45}, 2, 10,
           "Zadanie 2 z 10: zapisz liczbe 101101(2) w systemie dziesietnym: ", "45"},
    Prompt{"to_decimal_one", {dec, 1}, 2, 3,
           "Zadanie 2 z 3: zapisz liczbe 1(2) w systemie dziesietnym: ", "1"},
    Prompt{"to_decimal_nine_digits", {dec, 511}, 100, 100,
           "Zadanie 100 z 100: zapisz liczbe 111111111(2) w systemie dziesietnym: ", "511"},
    Prompt{"to_twos_complement", {u2, -5}, 3, 10,
           "Zadanie 3 z 10: zapisz liczbe -5 w kodzie U2 na 9 bitach: ", "111111011"},
    Prompt{"to_twos_complement_smallest", {u2, -256}, 3, 10,
           "Zadanie 3 z 10: zapisz liczbe -256 w kodzie U2 na 9 bitach: ", "100000000"},
    Prompt{"to_twos_complement_on_four_bits", {u2, -8, 4}, 2, 2,
           "Zadanie 2 z 2: zapisz liczbe -8 w kodzie U2 na 4 bitach: ", "1000"},
    Prompt{"from_twos_complement", {u2dec, -5}, 4, 10,
           "Zadanie 4 z 10: zapisz w systemie dziesietnym liczbe 111111011(U2): ", "-5"},
    Prompt{"from_twos_complement_on_eight_bits", {u2dec, -1, 8}, 1, 1,
           "Zadanie 1 z 1: zapisz w systemie dziesietnym liczbe 11111111(U2): ", "-1"},
    Prompt{"from_twos_complement_smallest_on_four_bits", {u2dec, -8, 4}, 1, 1,
           "Zadanie 1 z 1: zapisz w systemie dziesietnym liczbe 1000(U2): ", "-8"}),
    CaseName());
// clang-format on

struct Reply : NamedCase {
    // The task alone decides how the reply is read: as binary digits for bin and u2, as a decimal
    // number with an optional minus for dec and u2dec.
    Task task;
    // The line as typed, blanks included; trimming is part of what is tested.
    std::string reply;
    // Either right, wrong, or not_of_the_kind, which is for a reply that cannot be an answer at
    // all, such as letters, too many digits or an empty line.
    Verdict verdict;
    // The whole text that answers the reply, line ends included, so a missing or extra line fails
    // the case.
    std::string said;
};

class Answer : public testing::TestWithParam<Reply> {};

TEST_P(Answer, IsMarkedSo)
{
    const CheckedAnswer checked = check_answer(GetParam().task, GetParam().reply);
    // Both sides are cast to int so that a failure shows plain numbers.
    EXPECT_EQ(static_cast<int>(checked.verdict), static_cast<int>(GetParam().verdict));
    EXPECT_EQ(checked.said, GetParam().said);
}

// The tasks the tables share, on 9 bits where no width is given. Their answers are 000100101 for
// 37, 0110 for 6, 45 for 101101, 111111011 for -5 and 1110 for -2; the last two tasks show the
// codes 111111011 and 1101 and expect -5 and -3.
const Task thirty_seven{bin, 37};
const Task six_on_four{bin, 6, 4};
const Task forty_five{dec, 45};
const Task minus_five{u2, -5};
const Task minus_two_on_four{u2, -2, 4};
const Task code_of_minus_five{u2dec, -5};
const Task code_of_minus_three_on_four{u2dec, -3, 4};

// The messages are whole lines with their line ends, because said is compared as one text and the
// tables join them, as in the verdict followed by the answer on 9 bits.
const std::string right = "Dobrze.\n";
const std::string none = "Nie wpisano odpowiedzi.\n";
const std::string not_binary = "To nie jest liczba dwojkowa (tylko 0 i 1).\n";
const std::string not_decimal = "To nie jest liczba dziesietna.\n";
// Polish changes the noun with the number, "9 cyfr" but "4 cyfry", and likewise "9 bitow" but "4
// bity" below. That is why the same message is held for both widths.
const std::string beyond_nine = "Odpowiedz ma wiecej niz 9 cyfr.\n";
const std::string beyond_four = "Odpowiedz ma wiecej niz 4 cyfry.\n";
const std::string all_nine = "W kodzie U2 podaj wszystkie 9 bitow.\n";
const std::string all_four = "W kodzie U2 podaj wszystkie 4 bity.\n";
// The hints. Each is one line that comes right after the verdict and before the working, and it is
// given only for a reply that matches the slip exactly.
const std::string from_the_bottom = "Wskazowka: reszty czytamy od dolu do gory.\n";
const std::string add_one = "Wskazowka: po odwroceniu bitow trzeba jeszcze dodac 1.\n";
const std::string in_nkb = "Wskazowka: to wartosc w NKB.\n";
const std::string in_u2 = "Wskazowka: to wartosc w kodzie U2.\n";
const std::string copied_back = "Wskazowka: to ten sam zapis; policz sume cyfr razy potegi 2.\n";
const std::string minus_forgotten =
    "Wskazowka: kod U2 zaczyna sie od 1, wiec liczba jest ujemna.\n";

// The hint for a reply that is the number without its sign, written in plain binary and not yet
// inverted. For -5 that is 000000101, so the hint names 5.
std::string magnitude_hint(int magnitude)
{
    return "Wskazowka: to zapis liczby " + std::to_string(magnitude) +
           "; w kodzie U2 odwracamy jeszcze bity i dodajemy 1.\n";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(ToBinary, Answer, testing::Values(
    Reply{"nine_digits", thirty_seven, "000100101", Verdict::right, right},
    Reply{"zeros_left_out", thirty_seven, "100101", Verdict::right,
          right + "Na 9 bitach: 000100101\n"},
    Reply{"some_zeros_left_out", thirty_seven, "0100101", Verdict::right,
          right + "Na 9 bitach: 000100101\n"},
    Reply{"blanks_around", thirty_seven, " \t100101 \r", Verdict::right,
          right + "Na 9 bitach: 000100101\n"},
    Reply{"grouped_in_threes", {bin, 459}, "111 001 011", Verdict::right, right},
    Reply{"grouped_in_fours", {bin, 353}, "1 0110 0001", Verdict::right, right},
    Reply{"grouped_without_zeros_in_front", thirty_seven, "10\t0101", Verdict::right,
          right + "Na 9 bitach: 000100101\n"},
    Reply{"zero_as_one_digit", {bin, 0}, "0", Verdict::right, right + "Na 9 bitach: 000000000\n"},
    Reply{"one_digit", {bin, 1}, "1", Verdict::right, right + "Na 9 bitach: 000000001\n"},
    Reply{"wrong_bits", thirty_seven, "000100111", Verdict::wrong, mistake("000100101", Notation::decimal, "37")},
    // 149 is 10010101; its remainders from the top are 10101001.
    Reply{"remainders_from_the_top", {bin, 149}, "10101001", Verdict::wrong,
          mistake("010010101", Notation::decimal, "149", from_the_bottom)},
    Reply{"remainders_from_the_top_with_zeros", {bin, 149}, "0101 01001", Verdict::wrong,
          mistake("010010101", Notation::decimal, "149", from_the_bottom)},
    // 6 is 110: from the top, 011.
    Reply{"remainders_from_the_top_zero_first", {bin, 6}, "011", Verdict::wrong,
          mistake("000000110", Notation::decimal, "6", from_the_bottom)},
    Reply{"same_both_ways", {bin, 5}, "101", Verdict::right, right + "Na 9 bitach: 000000101\n"},
    Reply{"ten_digits", thirty_seven, "0000100101", Verdict::not_of_the_kind, beyond_nine},
    Reply{"right_value_in_ten_digits", {bin, 459}, "0111001011", Verdict::not_of_the_kind,
          beyond_nine},
    Reply{"other_digits", thirty_seven, "10a1", Verdict::not_of_the_kind, not_binary},
    Reply{"decimal_digits", thirty_seven, "37", Verdict::not_of_the_kind, not_binary},
    Reply{"empty_line", thirty_seven, "", Verdict::not_of_the_kind, none},
    Reply{"blank_line", thirty_seven, "  \t ", Verdict::not_of_the_kind, none}),
    CaseName());

// On 4 bits the working has to be made for the width, so the expected text is built by
// mistake_worked and not by mistake. The reply 0011 shows how the slip is found: 6 is 110, its
// remainders from the top are 011, and the zero is added in front afterwards. Reversing the whole
// code 0110 would give 0110 again, the right answer. Zeros in front are fine up to the width, but
// 00110 is refused though its value is right.
INSTANTIATE_TEST_SUITE_P(ToBinaryOnFourBits, Answer, testing::Values(
    Reply{"four_digits", six_on_four, "0110", Verdict::right, right},
    Reply{"zeros_left_out", six_on_four, "110", Verdict::right, right + "Na 4 bitach: 0110\n"},
    Reply{"wrong", six_on_four, "0111", Verdict::wrong,
          mistake_worked("0110", conversion_working(Notation::decimal, "6", 4))},
    Reply{"remainders_from_the_top", six_on_four, "0011", Verdict::wrong,
          mistake_worked("0110", conversion_working(Notation::decimal, "6", 4), from_the_bottom)},
    Reply{"nine_digits", six_on_four, "000000110", Verdict::not_of_the_kind, beyond_four},
    Reply{"five_digits", six_on_four, "00110", Verdict::not_of_the_kind, beyond_four}),
    CaseName());

// A minus is read even though no answer here has one, so -45 is wrong, while a plus is not read at
// all. A number too long for any integer type is still decimal, so it has to be marked wrong
// without overflowing. The hint for U2 depends on the width: 300 has its ninth bit set and reads
// as 300 - 512 = -212, and 22 on 5 bits is 10110, which reads as 22 - 32 = -10.
INSTANTIATE_TEST_SUITE_P(ToDecimal, Answer, testing::Values(
    Reply{"the_value", forty_five, "45", Verdict::right, right},
    Reply{"zeros_in_front", forty_five, "0045", Verdict::right, right},
    Reply{"a_zero_before_one_digit", Task{dec, 7}, "07", Verdict::right, right},
    Reply{"blanks_around", forty_five, "  45\t", Verdict::right, right},
    Reply{"wrong_value", forty_five, "44", Verdict::wrong, mistake("45", Notation::binary, "101101")},
    Reply{"negative", forty_five, "-45", Verdict::wrong, mistake("45", Notation::binary, "101101")},
    Reply{"beyond_any_int", forty_five, "99999999999999999999999945", Verdict::wrong,
          mistake("45", Notation::binary, "101101")},
    Reply{"the_numeral_itself", forty_five, "101101", Verdict::wrong,
          mistake("45", Notation::binary, "101101", copied_back)},
    // 100101100 is 300, and -212 in U2 on nine bits.
    Reply{"the_value_in_twos_complement", {dec, 300}, "-212", Verdict::wrong,
          mistake("300", Notation::binary, "100101100", in_u2)},
    // 101101 has six digits: on nine bits it is 45 in either code.
    Reply{"six_digits_read_in_twos_complement", forty_five, "-19", Verdict::wrong,
          mistake("45", Notation::binary, "101101")},
    Reply{"the_value_in_twos_complement_on_five_bits", {dec, 22, 5}, "-10", Verdict::wrong,
          mistake_worked("22", conversion_working(Notation::binary, "10110", 5), in_u2)},
    Reply{"blanks_inside", forty_five, "4 5", Verdict::not_of_the_kind, not_decimal},
    Reply{"decimal_comma", forty_five, "1,5", Verdict::not_of_the_kind, not_decimal},
    Reply{"plus_sign", forty_five, "+45", Verdict::not_of_the_kind, not_decimal},
    Reply{"sign_alone", forty_five, "-", Verdict::not_of_the_kind, not_decimal},
    Reply{"letters", forty_five, "45a", Verdict::not_of_the_kind, not_decimal},
    Reply{"empty_line", forty_five, "", Verdict::not_of_the_kind, none}),
    CaseName());

// A negative's code starts with 1: all its bits are the answer.
INSTANTIATE_TEST_SUITE_P(ToTwosComplement, Answer, testing::Values(
    Reply{"nine_bits", minus_five, "111111011", Verdict::right, right},
    Reply{"blanks_around", minus_five, " 111111011 ", Verdict::right, right},
    Reply{"grouped", minus_five, "111 111 011", Verdict::right, right},
    Reply{"wrong", minus_five, "111111111", Verdict::wrong, mistake("111111011", Notation::decimal, "-5")},
    Reply{"inverted_without_adding_one", minus_five, "111111010", Verdict::wrong,
          mistake("111111011", Notation::decimal, "-5", add_one)},
    Reply{"the_magnitude", minus_five, "000000101", Verdict::wrong,
          mistake("111111011", Notation::decimal, "-5", magnitude_hint(5))},
    Reply{"the_sign_bit_left_out", minus_five, "11111011", Verdict::not_of_the_kind, all_nine},
    Reply{"the_magnitude_without_zeros", minus_five, "101", Verdict::not_of_the_kind, all_nine},
    Reply{"ten_bits", minus_five, "1111111011", Verdict::not_of_the_kind, beyond_nine},
    Reply{"minus_sign", minus_five, "-101", Verdict::not_of_the_kind, not_binary},
    Reply{"the_decimal_number", minus_five, "-5", Verdict::not_of_the_kind, not_binary},
    Reply{"empty_line", minus_five, "", Verdict::not_of_the_kind, none}),
    CaseName());

// For -2 the magnitude is 0010, inverted 1101, and with 1 added 1110; each stage that is not the
// last gets its own hint. Both 110 and 11110 stand for -2 on 3 and 5 bits, and both are refused,
// because the task asks for exactly 4.
INSTANTIATE_TEST_SUITE_P(ToTwosComplementOnFourBits, Answer, testing::Values(
    Reply{"four_bits", minus_two_on_four, "1110", Verdict::right, right},
    Reply{"inverted_without_adding_one", minus_two_on_four, "1101", Verdict::wrong,
          mistake_worked("1110", conversion_working(Notation::decimal, "-2", 4), add_one)},
    Reply{"the_magnitude", minus_two_on_four, "0010", Verdict::wrong,
          mistake_worked("1110", conversion_working(Notation::decimal, "-2", 4),
                         magnitude_hint(2))},
    // -8's code is the magnitude's bits: right, not a slip.
    Reply{"the_smallest", {u2, -8, 4}, "1000", Verdict::right, right},
    Reply{"three_bits", minus_two_on_four, "110", Verdict::not_of_the_kind, all_four},
    Reply{"five_bits", minus_two_on_four, "11110", Verdict::not_of_the_kind, beyond_four}),
    CaseName());

// Read as plain binary the code gives the value plus a power of two: 512 - 5 = 507 on 9 bits and
// 16 - 3 = 13 on 4. Typing the code back is taken as the decimal number 111111011, which is wrong
// and gets no hint, unlike in a dec task. Blanks may stand around a decimal number but not inside
// it, not even after the sign.
INSTANTIATE_TEST_SUITE_P(FromTwosComplement, Answer, testing::Values(
    Reply{"the_value", code_of_minus_five, "-5", Verdict::right, right},
    Reply{"zeros_in_front", code_of_minus_five, "-005", Verdict::right, right},
    Reply{"blanks_around", code_of_minus_five, " -5\t", Verdict::right, right},
    Reply{"the_value_in_nkb", code_of_minus_five, "507", Verdict::wrong,
          mistake_worked("-5", twos_complement_check("111111011"), in_nkb)},
    Reply{"the_sign_left_out", code_of_minus_five, "5", Verdict::wrong,
          mistake_worked("-5", twos_complement_check("111111011"), minus_forgotten)},
    Reply{"the_code_itself", code_of_minus_five, "111111011", Verdict::wrong,
          mistake_worked("-5", twos_complement_check("111111011"))},
    Reply{"on_four_bits", code_of_minus_three_on_four, "-3", Verdict::right, right},
    Reply{"the_value_in_nkb_on_four_bits", code_of_minus_three_on_four, "13", Verdict::wrong,
          mistake_worked("-3", twos_complement_check("1101"), in_nkb)},
    Reply{"blank_after_the_sign", code_of_minus_five, "- 5", Verdict::not_of_the_kind,
          not_decimal},
    Reply{"empty_line", code_of_minus_five, "", Verdict::not_of_the_kind, none}),
    CaseName());
// clang-format on

// The working of a mistake is the one `zamieniacz -s -d -5` prints, as the
// working's own fixture holds it, between the verdict and the answer.
TEST(Answer, WrongShowsTheWorkingOfTheTask)
{
    // Holds the order of the parts: the verdict with the right answer, the hint, the working, the
    // answer again and an empty line. The reply is 5 inverted, 111111010, without the 1 added.
    EXPECT_EQ(check_answer(minus_five, "111111010").said,
              "Zle. Poprawna odpowiedz: 111111011\n"
              "Wskazowka: po odwroceniu bitow trzeba jeszcze dodac 1.\n" +
                  read_fixture("working/decimal/minus_five.txt") + "111111011\n\n");
    // A task that reads a code has no divisions to show, so its working is the check by weights
    // alone. The reply 208 is 256 - 48, the same eight bits read in NKB.
    EXPECT_EQ(check_answer({u2dec, -48, 8}, "208").said,
              "Zle. Poprawna odpowiedz: -48\n"
              "Wskazowka: to wartosc w NKB.\n"
              "Sprawdzenie: 11010000(U2)\n"
              "= 1*(-2^7) + 1*2^6 + 0*2^5 + 1*2^4 + 0*2^3 + 0*2^2 + 0*2^1 + 0*2^0\n"
              "= -128 + 64 + 0 + 16 + 0 + 0 + 0 + 0\n"
              "= -48(10)\n"
              "W NKB ten sam zapis oznacza 208.\n"
              "-48\n"
              "\n");
}

// The verdict again, for the wait after a working: the reply trimmed, and
// cut where it is long, so that the line fits 79 columns.
TEST(Answer, VerdictAgainNamesTheReplyAndTheAnswer)
{
    // The blanks on both sides of the reply are gone before it is shown.
    EXPECT_EQ(verdict_again(minus_five, " 111111010 "),
              "Zle. Twoja odpowiedz: 111111010, poprawna: 111111011.");
    // The long reply keeps its first 13 characters, the minus and twelve zeros, and three dots
    // stand for the rest. The answer itself is never long enough to need this.
    EXPECT_EQ(verdict_again({u2dec, -48, 8}, "-0000000000000000000049"),
              "Zle. Twoja odpowiedz: -000000000000..., poprawna: -48.");
}

// Traces of the slips made when reading. The code of -62 on 8 bits is 11000010. Its last seven
// bits are 66, hence -66 as sign and magnitude; inverted it is 00111101, which is 61, hence -61
// without the 1 added. For 19, which is 10011, weights counted from the wrong end read 11001,
// which is 25.
struct SlipCase : NamedCase {
    Task task;
    // Traces of the slips made when writing. For -87 the magnitude 1010111 reversed is 1110101;
    // filled up to 01110101, inverted and with 1 added it gives 10001011. For -73 the sign bit is
    // simply put before 1001001. The number 13 on 5 bits is 01101, and the whole code backwards is
    // 10110.
    std::string reply;
    std::string hint;  // the line after the verdict; empty: none
};

// The order of the slips shows in the case of -128 on 8 bits: 128 is both the code read in NKB and
// the number with its minus forgotten, and the hint is the one for NKB.
class UsualSlip : public testing::TestWithParam<SlipCase> {};

// A wrong reply that is exactly a usual slip is told which, in the line
// after the verdict; where two slips give one reply, the first is named.
TEST_P(UsualSlip, IsNamedByItsHint)
{
    const CheckedAnswer checked = check_answer(GetParam().task, GetParam().reply);
    EXPECT_EQ(checked.verdict, Verdict::wrong);
    const std::vector<std::string> lines = lines_of(checked.said);
    // Stops the test here when there is no second line, since the checks below read it.
    ASSERT_GE(lines.size(), 2U);
    if (GetParam().hint.empty()) {
        // A search from the end that may start only at position 0 tests whether the line begins
        // with the word, so a hint of any wording would be caught.
        EXPECT_EQ(lines[1].rfind("Wskazowka", 0), std::string::npos) << lines[1];
    } else {
        EXPECT_EQ(lines[1], GetParam().hint);
    }
}

// The slips a matura set (--width=8 --kinds=u2,u2dec) and a set of grades
// 7-8 (--width=5 --kinds=bin,dec) meet.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Slips, UsualSlip, testing::Values(
    SlipCase{"minus_forgotten", {u2dec, -62, 8}, "62", "Wskazowka: kod U2 zaczyna sie od 1, wiec liczba jest ujemna."},
    SlipCase{"inverted_without_the_one_when_read", {u2dec, -62, 8}, "-61", "Wskazowka: po odwroceniu bitow trzeba jeszcze dodac 1."},
    SlipCase{"read_as_sign_and_magnitude", {u2dec, -62, 8}, "-66", "Wskazowka: to odczyt znak-modul; w U2 pierwszy bit wazy -128."},
    SlipCase{"read_in_nkb_before_the_rest", {u2dec, -128, 8}, "128", "Wskazowka: to wartosc w NKB."},
    SlipCase{"written_as_sign_and_magnitude", {u2, -73, 8}, "11001001", "Wskazowka: to zapis znak-modul; w U2 odwracamy bity modulu i dodajemy 1."},
    SlipCase{"remainders_reversed_inside_u2", {u2, -87, 8}, "10001011", "Wskazowka: reszty czytamy od dolu do gory."},
    SlipCase{"inverted_before_the_rest", {u2, -5, 4}, "1010", "Wskazowka: po odwroceniu bitow trzeba jeszcze dodac 1."},
    SlipCase{"whole_code_backwards", {bin, 13, 5}, "10110", "Wskazowka: zapis od konca; reszty czytamy od dolu, zera dopisujemy z przodu."},
    SlipCase{"remainders_reversed_before_the_rest", {bin, 6, 5}, "011", "Wskazowka: reszty czytamy od dolu do gory."},
    SlipCase{"numeral_copied_back", {dec, 27, 5}, "11011", "Wskazowka: to ten sam zapis; policz sume cyfr razy potegi 2."},
    SlipCase{"weights_from_the_wrong_end", {dec, 19, 5}, "25", "Wskazowka: wagi liczymy od prawej: ostatnia cyfra wazy 2^0."},
    SlipCase{"no_slip", {dec, 19, 5}, "20", ""},
    SlipCase{"no_slip_in_u2", {u2, -87, 8}, "10101010", ""}),
    CaseName());
// clang-format on

// Every task's own answer is right, on every width, in every kind.
TEST(Answer, EachTasksAnswerIsRight)
{
    // Ties the text of the key to the marking: what task_answer prints must pass check_answer. It
    // also guards the order of the checks, since a right answer can look like a slip, as 1000 does
    // for -8 on 4 bits.
    for (std::size_t width = narrowest_width; width <= widest_width; ++width) {
        // A hundred tasks of four kinds are 25 of each, which on 4 bits is more than any range
        // holds, so there every possible task is tried.
        for (const Task& task : practice_tasks(set_of(99, 100, width, {bin, dec, u2, u2dec}))) {
            EXPECT_EQ(static_cast<int>(check_answer(task, task_answer(task)).verdict),
                      static_cast<int>(Verdict::right))
                << task.value << " on " << width;
        }
    }
}

struct ScoreCase : NamedCase {
    // A constructor of its own, not aggregate initialisation: GCC 12 warns
    // of the mistakes' vector as maybe uninitialised in the copy gtest makes.
    ScoreCase(const char* case_name, Score counted, std::string said)
        : NamedCase(case_name), score(std::move(counted)), lines(std::move(said))
    {}
    // The fields are the tasks in the set, the right answers, the numbers of the mistaken tasks
    // and the count of tasks left unanswered. In each row the right, the mistaken and the
    // unanswered add up to the tasks.
    Score score;
    // The lines for unanswered tasks and for mistakes are there only when there are some. The
    // unanswered ones come before the result, the mistakes after it.
    std::string lines;
};

class ScoreLines : public testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreLines, CountTheWholeSet)
{
    // The percentage is of the whole set, not of the tasks answered, and halves go up: 1 of 8 is
    // 12.5 and gives 13, 1 of 200 is 0.5 and gives 1, and 1 of 201 is just below a half and gives
    // 0. Unanswered tasks are the last of the set, so with 9 of 10 left the range starts at 10 - 9
    // + 1 = 2.
    EXPECT_EQ(score_lines(GetParam().score), GetParam().lines);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sessions, ScoreLines, testing::Values(
    ScoreCase{"all_right", {10, 10, {}, 0}, "Wynik: 10 z 10 (100%)\n"},
    ScoreCase{"two_mistakes", {10, 8, {2, 6}, 0}, "Wynik: 8 z 10 (80%)\nZadania z bledem: 2, 6\n"},
    ScoreCase{"ended_after_one", {10, 1, {}, 9}, "Zadania bez odpowiedzi: 2-10\nWynik: 1 z 10 (10%)\n"},
    ScoreCase{"ended_at_once", {10, 0, {}, 10}, "Zadania bez odpowiedzi: 1-10\nWynik: 0 z 10 (0%)\n"},
    ScoreCase{"ended_after_a_mistake", {6, 2, {3}, 3},
           "Zadania bez odpowiedzi: 4-6\nWynik: 2 z 6 (33%)\nZadania z bledem: 3\n"},
    ScoreCase{"two_thirds_round_up", {3, 2, {1}, 0}, "Wynik: 2 z 3 (67%)\nZadania z bledem: 1\n"},
    ScoreCase{"half_rounds_up", {8, 1, {}, 7}, "Zadania bez odpowiedzi: 2-8\nWynik: 1 z 8 (13%)\n"},
    ScoreCase{"another_half_up", {200, 1, {}, 199}, "Zadania bez odpowiedzi: 2-200\nWynik: 1 z 200 (1%)\n"},
    ScoreCase{"just_below_a_half", {201, 1, {}, 200}, "Zadania bez odpowiedzi: 2-201\nWynik: 1 z 201 (0%)\n"},
    // The one task left is named alone; every line of a long list of
    // mistakes fits 79 columns, the next going on under the first number.
    ScoreCase{"the_last_task_left", {10, 8, {3}, 1},
              "Zadania bez odpowiedzi: 10\nWynik: 8 z 10 (80%)\nZadania z bledem: 3\n"},
    ScoreCase{"mistakes_in_lines", {40, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}, 15},
              "Zadania bez odpowiedzi: 26-40\nWynik: 0 z 40 (0%)\n"
              "Zadania z bledem: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,\n"
              "                  18, 19, 20, 21, 22, 23, 24, 25\n"}),
    CaseName());
// clang-format on

// Whatever the mistakes of a set of up to 100 tasks, every line of the
// score fits 79 columns, and the lines read back give every number in turn.
TEST(ScoreLines, FitTheScreenAndKeepEveryNumber)
{
    // The sizes lie around the points where the numbers gain a digit, since that is where the
    // length of a line changes.
    for (const std::size_t tasks : {1U, 9U, 10U, 37U, 99U, 100U}) {
        Score score{tasks, 0, {}, 0};
        for (std::size_t number = 1; number <= tasks; ++number) {
            // Every task is mistaken, which makes the longest list a set can have.
            score.mistaken.push_back(number);
        }
        std::string numbers;
        for (const std::string& line : lines_of(score_lines(score))) {
            EXPECT_LE(line.size(), 79U) << line;
            // The result line is left out; what remains is the list of mistakes, as no task is
            // unanswered.
            if (line.rfind("Wynik: ", 0) != 0) {
                // Starting at the first digit drops both the heading of the first line and the
                // indent of those that follow. The blank added stands for the line break, so a
                // list broken after a comma reads as if it had never been broken.
                numbers += line.substr(line.find_first_of("0123456789")) + " ";
            }
        }
        std::string expected;
        for (std::size_t number = 1; number <= tasks; ++number) {
            // The last number is followed by a blank and not a comma, to match the blank that the
            // loop above adds after the last line.
            expected += std::to_string(number) + (number < tasks ? ", " : " ");
        }
        EXPECT_EQ(numbers, expected) << tasks << " tasks";
    }
}

// A set with the line that names it. The line has no line end; the key and the sheet add one.
struct SetLineCase : NamedCase {
    PracticeSet set;
    std::string line;
};

class SetLine : public testing::TestWithParam<SetLineCase> {};

TEST_P(SetLine, NamesTheOptionsThatDiffer)
{
    // An option is named only when it differs from the default, always in the order tasks, width,
    // kinds. The order of the kinds counts as a difference, because it decides which kind each
    // task has: dec,bin,u2 is named though it holds the default three.
    EXPECT_EQ(set_line(GetParam().set), GetParam().line);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sets, SetLine, testing::Values(
    SetLineCase{"defaults", set_of(7, 10), "Zestaw: 7"},
    SetLineCase{"all_options", set_of(7, 12, 8, {bin, dec}), "Zestaw: 7 --tasks=12 --width=8 --kinds=bin,dec"},
    SetLineCase{"kinds_alone", set_of(7, 10, 9, {u2, u2dec}), "Zestaw: 7 --kinds=u2,u2dec"},
    SetLineCase{"default_kinds_in_another_order", set_of(0, 10, 9, {dec, bin, u2}), "Zestaw: 0 --kinds=dec,bin,u2"},
    SetLineCase{"ends_of_the_ranges", set_of(4294967295U, 100, 4), "Zestaw: 4294967295 --tasks=100 --width=4"}),
    CaseName());
// clang-format on

struct TypedSet : NamedCase {
    // What is typed at the question that asks for a set.
    std::string line;
    SetOptions given;  // the command line's
    // A set is chosen by its number, random when the line is empty or blank, and not_a_set for
    // everything else.
    SetReply::Kind kind;
    std::string set;  // the chosen set's line, or the options of a drawn one
};

class SetQuestion : public testing::TestWithParam<TypedSet> {};

TEST_P(SetQuestion, TakesTheBoardLine)
{
    // A chosen set is built from the line alone, with the program's defaults for what the line
    // leaves out. A random one keeps the command line's options, and its number is still 0 at this
    // point, which is why the expected lines for it begin with "Zestaw: 0".
    const SetReply reply = read_set_reply(GetParam().line, GetParam().given);
    EXPECT_EQ(reply.kind, GetParam().kind);
    // For a line that names no set there is nothing to compare; its message is tested by
    // SetQuestionRefusal.
    if (reply.kind != SetReply::Kind::not_a_set) {
        EXPECT_EQ(set_line(reply.set), GetParam().set);
    }
}

// A constant without an initialiser compiles here because SetOptions gives its plain members
// values of their own: 10 tasks on 9 bits, with bin, dec and u2.
const SetOptions defaults;
// Differs from the defaults in the width alone. A set chosen as "7" must then come out without
// --width, and a random one with --width=5, so the two rows together show which options win.
const SetOptions five_bits{10, 5, {bin, dec, u2}};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lines, SetQuestion, testing::Values(
    TypedSet{"number", "7", defaults, SetReply::Kind::chosen, "Zestaw: 7"},
    TypedSet{"blanks_around", " \t7  ", defaults, SetReply::Kind::chosen, "Zestaw: 7"},
    TypedSet{"zeros_in_front", "0007", defaults, SetReply::Kind::chosen, "Zestaw: 7"},
    TypedSet{"largest", "4294967295", defaults, SetReply::Kind::chosen, "Zestaw: 4294967295"},
    TypedSet{"with_a_width", "7 --width=8", defaults, SetReply::Kind::chosen, "Zestaw: 7 --width=8"},
    TypedSet{"options_in_another_order", "7  --kinds=bin,dec\t--width=5 --tasks=12", defaults,
             SetReply::Kind::chosen, "Zestaw: 7 --tasks=12 --width=5 --kinds=bin,dec"},
    // The line names the whole set, whatever the command line gave.
    TypedSet{"over_the_command_line", "7", five_bits, SetReply::Kind::chosen, "Zestaw: 7"},
    TypedSet{"over_the_command_line_with_options", "7 --tasks=5", five_bits, SetReply::Kind::chosen,
             "Zestaw: 7 --tasks=5"},
    TypedSet{"enter_alone", "", five_bits, SetReply::Kind::random, "Zestaw: 0 --width=5"},
    TypedSet{"blanks_alone", "  \t", defaults, SetReply::Kind::random, "Zestaw: 0"},
    TypedSet{"a_word", "siedem", defaults, SetReply::Kind::not_a_set, ""},
    TypedSet{"number_and_letters", "7x", defaults, SetReply::Kind::not_a_set, ""},
    TypedSet{"negative", "-1", defaults, SetReply::Kind::not_a_set, ""},
    TypedSet{"beyond_32_bits", "4294967296", defaults, SetReply::Kind::not_a_set, ""},
    TypedSet{"two_numbers", "7 8", defaults, SetReply::Kind::not_a_set, ""},
    TypedSet{"options_alone", "--width=8", defaults, SetReply::Kind::not_a_set, ""},
    // Copied whole from the board or the key, in any case.
    TypedSet{"the_whole_line", "Zestaw: 7", defaults, SetReply::Kind::chosen, "Zestaw: 7"},
    TypedSet{"the_whole_line_in_capitals", " ZESTAW: 7 --width=5", defaults, SetReply::Kind::chosen,
             "Zestaw: 7 --width=5"},
    TypedSet{"the_head_glued_to_the_number", "zestaw:7", defaults, SetReply::Kind::chosen,
             "Zestaw: 7"},
    TypedSet{"the_seed_in_place_of_the_number", "--seed=7 --tasks 3", defaults,
             SetReply::Kind::chosen, "Zestaw: 7 --tasks=3"},
    TypedSet{"the_seed_cut_short", "--se 7", defaults, SetReply::Kind::chosen, "Zestaw: 7"},
    TypedSet{"width_too_small", "7 --width=3", defaults, SetReply::Kind::not_a_set, ""},
    TypedSet{"width_without_value", "7 --width", defaults, SetReply::Kind::not_a_set, ""},
    TypedSet{"a_kind_twice", "7 --kinds=bin,bin", defaults, SetReply::Kind::not_a_set, ""},
    TypedSet{"no_kinds", "7 --kinds=", defaults, SetReply::Kind::not_a_set, ""},
    TypedSet{"an_unknown_kind", "7 --kinds=hex", defaults, SetReply::Kind::not_a_set, ""},
    TypedSet{"the_seed_as_an_option", "7 --seed=3", defaults, SetReply::Kind::not_a_set, ""},
    TypedSet{"option_in_capitals", "7 --WIDTH=8", defaults, SetReply::Kind::not_a_set, ""},
    // What the command line takes for a set's option, the question takes.
    TypedSet{"value_as_the_next_word", "7 --width 5", defaults, SetReply::Kind::chosen,
             "Zestaw: 7 --width=5"},
    TypedSet{"a_start_of_the_name", "7 --wid=5 --k u2", defaults, SetReply::Kind::chosen,
             "Zestaw: 7 --width=5 --kinds=u2"},
    TypedSet{"number_after_the_options", "--tasks 3 7", defaults, SetReply::Kind::chosen,
             "Zestaw: 7 --tasks=3"},
    TypedSet{"an_option_twice_the_last_counts", "7 --width=5 --width=6", defaults,
             SetReply::Kind::chosen, "Zestaw: 7 --width=6"},
    TypedSet{"value_as_the_next_word_refused", "7 --width 3", defaults, SetReply::Kind::not_a_set, ""},
    TypedSet{"no_name", "7 --=5", defaults, SetReply::Kind::not_a_set, ""},
    TypedSet{"two_dashes_alone", "7 --", defaults, SetReply::Kind::not_a_set, ""},
    TypedSet{"a_name_too_long", "7 --widths=5", defaults, SetReply::Kind::not_a_set, ""}),
    CaseName());
// clang-format on

struct RefusedSet : NamedCase {
    // The line typed, with the command line's options left at their defaults.
    std::string line;
    // The whole message without a line end. It quotes the word at fault, so for --=3 that is '--',
    // the part before the equals sign, and for a repeated kind it is the whole value.
    std::string refusal;
};

class SetQuestionRefusal : public testing::TestWithParam<RefusedSet> {};

// A line that names no set is told what is wrong in it, naming the word, in
// one line that fits 79 columns.
TEST_P(SetQuestionRefusal, NamesTheWrongWord)
{
    const SetReply reply = read_set_reply(GetParam().line, defaults);
    EXPECT_EQ(reply.kind, SetReply::Kind::not_a_set);
    EXPECT_EQ(reply.refusal, GetParam().refusal);
    // Columns are counted and not bytes, because the quoted word may hold letters beyond ASCII,
    // which take two bytes but one column. The cut of a long word counts characters in the same
    // way, so it never splits a letter in half.
    EXPECT_LE(columns_shown(reply.refusal), 79U);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lines, SetQuestionRefusal, testing::Values(
    RefusedSet{"a_word", "siedem", "Niepoprawny numer zestawu: 'siedem' (liczba od 0 do 4294967295)."},
    RefusedSet{"negative", "-1", "Niepoprawny numer zestawu: '-1' (liczba od 0 do 4294967295)."},
    RefusedSet{"two_numbers", "7 8", "Dwa numery zestawu: '7' i '8'."},
    RefusedSet{"a_number_and_a_seed", "7 --seed=3", "Dwa numery zestawu: '7' i '3'."},
    RefusedSet{"the_head_alone", " Zestaw: ", "Brak numeru zestawu: wpisz np. 7 --width=8 albo nacisnij Enter."},
    RefusedSet{"options_alone", "--width=8", "Brak numeru zestawu: wpisz np. 7 --width=8 albo nacisnij Enter."},
    RefusedSet{"a_misspelt_option", "2024 --widht=5 --kinds=bin,dec",
               "Zestaw nie ma opcji '--widht'; ma: --tasks, --width, --kinds, --pupil."},
    RefusedSet{"an_option_of_the_session", "7 --sheet", "Zestaw nie ma opcji '--sheet'; ma: --tasks, --width, --kinds, --pupil."},
    RefusedSet{"a_short_option", "7 -s", "Zestaw nie ma opcji '-s'; ma: --tasks, --width, --kinds, --pupil."},
    RefusedSet{"a_value_glued_to_no_name", "7 --=3", "Zestaw nie ma opcji '--'; ma: --tasks, --width, --kinds, --pupil."},
    RefusedSet{"width_too_small", "7 --width=3", "Niepoprawna wartosc opcji '--width': '3' (liczba od 4 do 9)."},
    RefusedSet{"tasks_as_the_next_word", "7 --tasks 0", "Niepoprawna wartosc opcji '--tasks': '0' (liczba od 1 do 100)."},
    RefusedSet{"width_without_value", "7 --width", "Opcja '--width' wymaga wartosci, np. --width=8."},
    RefusedSet{"a_kind_twice", "7 --kinds=bin,bin", "Niepoprawne rodzaje zadan: 'bin,bin' (bin, dec, u2, u2dec, kazdy raz)."},
    // A long word is cut, so that the line still fits.
    RefusedSet{"a_long_word", "7 --kinds=bin,dec,u2,u2dec,bin,dec",
               "Niepoprawne rodzaje zadan: 'bin,dec,u2,u2...' (bin, dec, u2, u2dec, kazdy raz)."},
    RefusedSet{"a_long_word_of_letters_beyond_ascii",
               "7 --kinds=\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82",
               "Niepoprawne rodzaje zadan: '\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82...' (bin, dec, u2, u2dec, kazdy raz)."},
    RefusedSet{"a_long_option", "7 --a-very-long-option-name", "Zestaw nie ma opcji '--a-very-long...'; ma: --tasks, --width, --kinds, --pupil."}),
    CaseName());
// clang-format on

// The set said in words before its first task: the count and the width in
// their plural forms, the kinds in turn.
TEST(SetInWords, SaysTheCountTheWidthAndTheKinds)
{
    // The default options are spelt out here, so this fails when a default changes.
    EXPECT_EQ(set_in_words(SetOptions{}),
              "10 zadan na 9 bitach: na dwojkowy, na dziesietny, na kod U2.");
    // The first of the three forms, "zadanie" for 1. Next come "zadania" for 2 and "zadan" for 10.
    EXPECT_EQ(set_in_words({1, 4, {u2dec}}), "1 zadanie na 4 bitach: z kodu U2.");
    EXPECT_EQ(set_in_words({2, 5, {bin, dec}}),
              "2 zadania na 5 bitach: na dwojkowy, na dziesietny.");
    // Twelve ends in 2 but takes "zadan", as 12 to 14 do in Polish, while 22 below takes "zadania"
    // again. A rule that looked only at the last digit would fail one of the two.
    EXPECT_EQ(set_in_words({12, 8, {u2, u2dec}}), "12 zadan na 8 bitach: na kod U2, z kodu U2.");
    EXPECT_EQ(set_in_words({22, 9, {dec}}), "22 zadania na 9 bitach: na dziesietny.");
    // The highest count with all four kinds is the longest this sentence gets, and it still fits
    // one line.
    EXPECT_LE(set_in_words({100, 9, {bin, dec, u2, u2dec}}).size(), 79U);
}

// What the key, the sheet and the score end with, typed at the question,
// gives that set again, the same tasks.
TEST(SetQuestion, EveryKeysLastLineGivesItsSet)
{
    for (std::size_t width = narrowest_width; width <= widest_width; ++width) {
        for (const std::vector<TaskKind>& kinds : lists_of_kinds) {
            for (const std::size_t tasks : {1U, 10U, 37U}) {
                // Gives each pair of width and count a seed of its own. The largest, 9 * 1000003 +
                // 37, is far inside 32 bits, so the cast loses nothing.
                const PracticeSet set = set_of(static_cast<PracticeSeed>(width * 1000003U + tasks),
                                               tasks, width, kinds);
                const std::string key = answer_key(set, Working::hidden);
                // The key ends with a line end, so the search starts one character before it and
                // finds the end of the line above. For "ab\ncd\n", 6 characters long, it starts at
                // 4, finds 2, and the last line begins at 3.
                const std::size_t last = key.rfind('\n', key.size() - 2) + 1;
                // The length leaves out the final line end: 6 - 1 - 3 = 2 characters in the same
                // example.
                const std::string line = key.substr(last, key.size() - 1 - last);
                // The next step cuts off the 8 characters of this heading, so the test stops if
                // they are not there.
                ASSERT_EQ(line.rfind("Zestaw: ", 0), 0U) << line;
                // The given options are five_bits on purpose. A line without --width must mean 9
                // bits, so a reader that filled the gap from the command line would give other
                // tasks.
                const SetReply reply = read_set_reply(line.substr(8), five_bits);
                ASSERT_EQ(reply.kind, SetReply::Kind::chosen) << line;
                EXPECT_EQ(set_line(reply.set), line);
                EXPECT_EQ(practice_tasks(reply.set), practice_tasks(set)) << line;
                // The sheet must end with the very same line, so that a sheet and its key can be
                // matched and either can be typed in.
                EXPECT_EQ(worksheet(set).substr(worksheet(set).size() - line.size() - 1),
                          line + "\n");
            }
        }
    }
}

TEST(AnswerKey, IsEachTaskWithItsAnswerThenTheSet)
{
    // The key is each prompt with its answer directly behind it. The numbers 133, 423 and -137 are
    // those of the generator's table for this seed, and only --tasks is named, as the other
    // options are the defaults.
    EXPECT_EQ(answer_key(set_of(1234567, 3), Working::hidden),
              "Zadanie 1 z 3: zapisz liczbe 133 w systemie dwojkowym (9 bitow): 010000101\n"
              "Zadanie 2 z 3: zapisz liczbe 110100111(2) w systemie dziesietnym: 423\n"
              "Zadanie 3 z 3: zapisz liczbe -137 w kodzie U2 na 9 bitach: 101110111\n"
              "Zestaw: 1234567 --tasks=3\n");
}

// A worked key: under each answer the working a mistake would show.
TEST(AnswerKey, WithTheWorkingShowsItUnderEachAnswer)
{
    // The first task goes the whole way: 11 is 01011, inverted 10100, plus 1 is 10101, which in
    // NKB is 32 - 11 = 21. The second task reads a code, so it gets only the check. An empty line
    // closes each working. That both tasks are about -11 is allowed, since each kind draws on its
    // own.
    EXPECT_EQ(answer_key(set_of(1234567, 2, 5, {u2, u2dec}), Working::shown),
              "Zadanie 1 z 2: zapisz liczbe -11 w kodzie U2 na 5 bitach: 10101\n"
              "Kod U2 na 5 bitach: zakres od -16 do 15.\n"
              "Zapisujemy 11, odwracamy bity, dodajemy 1.\n"
              "11 | 1\n"
              " 5 | 1\n"
              " 2 | 0\n"
              " 1 | 1\n"
              " 0\n"
              "Reszty czytane od dolu: 1011(2)\n"
              "Na 5 bitach: 01011\n"
              "Odwracamy bity: 10100\n"
              "Dodajemy 1: 10101\n"
              "Sprawdzenie: 10101(U2)\n"
              "= 1*(-2^4) + 0*2^3 + 1*2^2 + 0*2^1 + 1*2^0\n"
              "= -16 + 0 + 4 + 0 + 1\n"
              "= -11(10)\n"
              "W NKB ten sam zapis oznacza 21.\n"
              "\n"
              "Zadanie 2 z 2: zapisz w systemie dziesietnym liczbe 10101(U2): -11\n"
              "Sprawdzenie: 10101(U2)\n"
              "= 1*(-2^4) + 0*2^3 + 1*2^2 + 0*2^1 + 1*2^0\n"
              "= -16 + 0 + 4 + 0 + 1\n"
              "= -11(10)\n"
              "W NKB ten sam zapis oznacza 21.\n"
              "\n"
              "Zestaw: 1234567 --tasks=2 --width=5 --kinds=u2,u2dec\n");
}

TEST(Worksheet, IsTheTasksWithRoomForTheWorking)
{
    // The tasks are the same as in the generator's row for five bits, 23, 19, 31 and 4, but no
    // answer is printed. The blank that ends a prompt is dropped, and three empty lines follow
    // each task.
    EXPECT_EQ(worksheet(set_of(7, 4, 5, {bin, dec})),
              "Imie i nazwisko: ______________________________  Klasa: ______  Data: ________\n"
              "\n"
              "Zadanie 1 z 4: zapisz liczbe 23 w systemie dwojkowym (5 bitow):\n"
              "\n\n\n"
              "Zadanie 2 z 4: zapisz liczbe 10011(2) w systemie dziesietnym:\n"
              "\n\n\n"
              "Zadanie 3 z 4: zapisz liczbe 31 w systemie dwojkowym (5 bitow):\n"
              "\n\n\n"
              "Zadanie 4 z 4: zapisz liczbe 100(2) w systemie dziesietnym:\n"
              "\n\n\n"
              "Zestaw: 7 --tasks=4 --width=5 --kinds=bin,dec\n");
}

// The set comes in by value, so the caller's stays that of the whole class and can be used again
// for the next pupil.
PracticeSet of_pupil(PracticeSet set, std::size_t pupil)
{
    set.options.pupil = pupil;
    return set;
}

// The class's lesson: each pupil a sheet of their own on a page of its
// own, and a key of their own, named and ending with the pupil's set line.
TEST(Pupils, EachHasAKeyAndASheetOfTheirOwn)
{
    const PracticeSet set = set_of(7, 2, 5, {bin, dec});
    // The pair is the first and the last pupil, both included. An empty line stands between two
    // keys and none after the last, and each set line carries --pupil, so typing it gives that
    // pupil's tasks and not the class's.
    EXPECT_EQ(answer_keys(set, {1, 2}, Working::hidden),
              "Uczen nr 1\n"
              "Zadanie 1 z 2: zapisz liczbe 31 w systemie dwojkowym (5 bitow): 11111\n"
              "Zadanie 2 z 2: zapisz liczbe 10011(2) w systemie dziesietnym: 19\n"
              "Zestaw: 7 --tasks=2 --width=5 --kinds=bin,dec --pupil=1\n"
              "\n"
              "Uczen nr 2\n"
              "Zadanie 1 z 2: zapisz liczbe 7 w systemie dwojkowym (5 bitow): 00111\n"
              "Zadanie 2 z 2: zapisz liczbe 10011(2) w systemie dziesietnym: 19\n"
              "Zestaw: 7 --tasks=2 --width=5 --kinds=bin,dec --pupil=2\n");
    const std::string sheets = worksheets(set, {3, 5});
    // Three sheets, for pupils 3, 4 and 5, have two form feeds: they stand between pages only, so
    // a printer gives no empty page at either end.
    EXPECT_EQ(std::count(sheets.begin(), sheets.end(), '\f'), 2);
    // From the first form feed on, the text must be exactly the single sheets of pupils 4 and 5,
    // so printing one sheet again gives the same page.
    EXPECT_EQ(sheets.substr(sheets.find('\f')),
              "\f" + worksheet(of_pupil(set, 4)) + "\f" + worksheet(of_pupil(set, 5)));
    // The text must begin this way, since the search may start only at position 0. The pupil's
    // heading stands under the line for the name and before the first task.
    EXPECT_EQ(worksheet(of_pupil(set, 4))
                  .rfind("Imie i nazwisko: ______________________________  "
                         "Klasa: ______  Data: ________\n"
                         "\n"
                         "Uczen nr 4\n"
                         "Zadanie 1 z 2: ",
                         0),
              0U);
    // One pupil's key is that pupil's part of the class's.
    EXPECT_EQ(answer_key(of_pupil(set, 2), Working::shown),
              answer_keys(set, {2, 2}, Working::shown));
}

// Over sets of every kind and width: pupils 1-40 each get a list of their
// own, none the class's (so a printed key of a set without a number stays
// right, and is no pupil's), each list of the set's kinds, width and count,
// no number twice within a round.
TEST(Pupils, EachGetsAListOfTheirOwn)
{
    const std::vector<PracticeSet> sets = {set_of(0, 10),
                                           set_of(7, 10, 5, {bin, dec}),
                                           set_of(2025, 10, 8, {u2, u2dec}),
                                           set_of(1, 1, 9, {bin}),
                                           set_of(99, 3, 4, {dec}),
                                           set_of(5, 12, 4, {u2}),
                                           set_of(42, 100, 9, {bin, dec, u2, u2dec}),
                                           set_of(4294967295U, 4, 6, {u2dec, bin}),
                                           set_of(3, 2, 4, {u2, u2dec}),
                                           set_of(11, 5, 7, {dec, u2}),
                                           set_of(12, 20, 5),
                                           set_of(13, 7, 8, {bin}),
                                           set_of(14, 8, 4, {u2dec}),
                                           set_of(15, 2, 5, {dec}),
                                           set_of(16, 30, 9, {u2}),
                                           set_of(17, 9, 6, {bin, dec}),
                                           set_of(18, 6, 9, {u2dec, u2}),
                                           set_of(19, 15, 4, {bin, u2}),
                                           set_of(20, 2, 9, {dec, u2dec}),
                                           set_of(21, 50, 8)};
    for (const PracticeSet& set : sets) {
        // Index 0 is the class's own list and indexes 1 to 40 are the pupils', hence the 41 lists
        // checked below.
        const std::vector<std::vector<Task>> lists = tasks_of_pupils(set, 40);
        ASSERT_EQ(lists.size(), 41U);
        EXPECT_EQ(lists[0], practice_tasks(set)) << set_line(set);
        for (std::size_t pupil = 1; pupil <= 40; ++pupil) {
            // The tasks of one pupil asked for alone must be those in the joint list. Otherwise a
            // single key made later would not fit the sheet handed out with the class's.
            EXPECT_EQ(practice_tasks(of_pupil(set, pupil)), lists[pupil]) << pupil;
            const std::vector<Task>& list = lists[pupil];
            ASSERT_EQ(list.size(), set.options.tasks);
            const auto values = std::int32_t{1} << set.options.width;
            // Kind and number are kept together because two kinds may ask about the same number.
            // Sets on 4 or 5 bits are let off the check, as some must repeat: 12 U2 tasks on 4
            // bits have only 8 numbers to draw from. At 6 bits or more no set here asks more tasks
            // of a kind than its range holds.
            std::set<std::pair<TaskKind, std::int32_t>> asked;
            for (std::size_t index = 0; index < list.size(); ++index) {
                const Task& task = list[index];
                EXPECT_EQ(task.kind, set.options.kinds[index % set.options.kinds.size()]);
                EXPECT_EQ(task.width, set.options.width);
                const bool negative = task.kind == u2 || task.kind == u2dec;
                // The bounds are worked out here once more from the width, without range_of: on 9
                // bits -256 to -1 for both U2 kinds, 1 to 511 for dec and 0 to 511 for bin.
                EXPECT_GE(task.value, negative ? -values / 2 : (task.kind == dec ? 1 : 0));
                EXPECT_LE(task.value, negative ? -1 : values - 1);
                // The widest round here is far shorter than any range.
                EXPECT_TRUE(asked.insert({task.kind, task.value}).second || set.options.width < 6)
                    << set_line(of_pupil(set, pupil)) << " task " << index + 1;
            }
            // Each list is compared with all those before it, the class's included. Every set
            // above has more than 41 possible lists; the two U2 tasks on 4 bits, for example, have
            // 8 * 8 = 64.
            for (std::size_t other = 0; other < pupil; ++other) {
                EXPECT_NE(lists[other], list) << set_line(of_pupil(set, pupil)) << " and " << other;
            }
        }
    }
}

// A set of fewer lists than pupils: the lists all come before any repeats.
TEST(Pupils, RepeatOnlyOnceEveryListHasCome)
{
    // One U2 task on 4 bits has just 8 possible lists, one for each number from -8 to -1.
    const PracticeSet set = set_of(7, 1, 4, {u2});
    // The class and 12 pupils need 13 lists, more than there are. The call still has to finish and
    // give each pupil a list, so it cannot insist on a new one for ever.
    const std::vector<std::vector<Task>> lists = tasks_of_pupils(set, 12);
    std::set<std::int32_t> first_eight;
    // The class counts as the first of the eight, so pupils 1 to 7 take the other seven numbers.
    for (std::size_t pupil = 0; pupil < 8; ++pupil) {
        first_eight.insert(lists[pupil].front().value);
    }
    EXPECT_EQ(first_eight.size(), 8U);
    // Eight different whole numbers with -8 the smallest and -1 the largest can only be the
    // complete range.
    EXPECT_EQ(*first_eight.begin(), -8);
    EXPECT_EQ(*first_eight.rbegin(), -1);
}

// Every line a key, a worked key and a sheet print fits an 80-column
// window: every kind, every width, 100 tasks, with a pupil's number of two
// digits and without.
TEST(Lines, OfEveryKeyAndSheetFitSeventyNineColumns)
{
    const std::vector<std::vector<TaskKind>> kinds = {
        {bin}, {dec}, {u2}, {u2dec}, {u2dec, u2, dec, bin}};
    for (const std::vector<TaskKind>& of_kinds : kinds) {
        for (std::size_t width = narrowest_width; width <= widest_width; ++width) {
            // The largest seed has the most digits and the highest count the longest prompts, so
            // these sets have about the longest lines there can be.
            const PracticeSet set = set_of(4294967295U, most_tasks, width, of_kinds);
            // The four texts can be joined and then split, because each ends with a line end and
            // none runs into the next. Bytes are compared with columns below, which works because
            // the printed texts are plain ASCII.
            const std::string text = answer_key(set, Working::shown) + worksheet(set) +
                                     answer_keys(set, {98, 99}, Working::shown) +
                                     worksheets(set, {99, 99});
            for (const std::string& line : lines_of(text)) {
                EXPECT_LE(line.size(), 79U) << line;
            }
        }
    }
}

// A class that has not met U2 meets no line of it and no hint of it.
TEST(Working, OfASetWithoutUTwoReadsTheBitsInNKBOnly)
{
    // With only bin and dec among its kinds, the set's working must keep to NKB.
    const PracticeSet set = set_of(7, 40, 5, {bin, dec});
    const std::string key = answer_key(set, Working::shown);
    EXPECT_EQ(key.find("U2"), std::string::npos);
    // Makes sure that the working is there at all; without it the check above would pass for a key
    // that shows none.
    EXPECT_NE(key.find("Sprawdzenie: 1"), std::string::npos);
    // The reply -11 is 21 - 32, the same five bits read in U2, so it would normally earn a hint. A
    // task marked natural_only must not give it, as the hint would name a code the class has not
    // met.
    const Task eleven_of_five{dec, 21, 5, Codes::natural_only};
    EXPECT_EQ(check_answer(eleven_of_five, "-11").said.find("U2"), std::string::npos);
    // The same task and reply with the field left at its default do give the hint, so the silence
    // above comes from that field and not from a slip that goes unseen.
    EXPECT_NE(check_answer({dec, 21, 5}, "-11").said.find("Wskazowka: to wartosc w kodzie U2."),
              std::string::npos);
    // One U2 kind in the list is enough to bring the line about U2 back into the working.
    const std::string with_u2 = answer_key(set_of(7, 40, 5, {bin, dec, u2}), Working::shown);
    EXPECT_NE(with_u2.find("W kodzie U2 ten sam zapis oznacza"), std::string::npos);
}

struct OptionValue : NamedCase {
    // The value alone, as it stands after the equals sign or as the next word.
    std::string text;
    // Whether each option takes the text. The ranges are 1 to 100 for the tasks, 4 to 9 for the
    // width and 0 to 4294967295 for the seed, so "0" is good for the seed only and "10" for all
    // three but the width.
    bool tasks, width, seed, kinds;
};

class SetOptionValues : public testing::TestWithParam<OptionValue> {};

// Which values each option takes, on the command line and at the question.
TEST_P(SetOptionValues, AreTakenOrNot)
{
    const std::string& text = GetParam().text;
    // Each function gives an empty optional for a text it refuses. Only that is checked here; what
    // an accepted text turns into shows in the sets that SetQuestion reads.
    EXPECT_EQ(tasks_value(text).has_value(), GetParam().tasks);
    EXPECT_EQ(width_value(text).has_value(), GetParam().width);
    EXPECT_EQ(seed_value(text).has_value(), GetParam().seed);
    // The kinds are a strict list: small letters, single commas, no blanks, no kind twice and at
    // least one. Numbers in turn may have zeros in front, as in "0009", but no plus sign.
    EXPECT_EQ(kinds_value(text).has_value(), GetParam().kinds);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, SetOptionValues, testing::Values(
    OptionValue{"zero", "0", false, false, true, false},
    OptionValue{"three", "3", true, false, true, false},
    OptionValue{"four", "4", true, true, true, false},
    OptionValue{"nine", "0009", true, true, true, false},
    OptionValue{"ten", "10", true, false, true, false},
    OptionValue{"hundred", "100", true, false, true, false},
    OptionValue{"hundred_and_one", "101", false, false, true, false},
    OptionValue{"two_to_the_32", "4294967296", false, false, false, false},
    OptionValue{"plus_sign", "+5", false, false, false, false},
    OptionValue{"empty", "", false, false, false, false},
    OptionValue{"every_kind", "u2dec,u2,dec,bin", false, false, false, true},
    OptionValue{"one_kind", "u2dec", false, false, false, true},
    OptionValue{"a_kind_twice", "bin,dec,bin", false, false, false, false},
    OptionValue{"an_empty_kind", "bin,,dec", false, false, false, false},
    OptionValue{"a_comma_at_the_end", "bin,", false, false, false, false},
    OptionValue{"a_blank", "bin, dec", false, false, false, false},
    OptionValue{"capitals", "BIN", false, false, false, false},
    OptionValue{"unknown", "hex", false, false, false, false}),
    CaseName());
// clang-format on

}  // namespace
