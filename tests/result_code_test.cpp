// SPDX-License-Identifier: MIT
// The result codes pupils hand in and the class's table the teacher reads.
#include "class_results.hpp"
#include "lines.hpp"
#include "result_code.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds results, turns them into codes with result_code and reads them back with read_result_code
// against the same or another practice set. A good code must give back an equal Result, while
// slips, swaps and wrong lengths must be refused. The class tests then go from the lines handed in
// through read_class_results to the text of results_table, and the last one gives results_table
// its results directly. Nothing is drawn at random: sets and results follow from loop counters and
// fixed seeds, so a failure repeats.
constexpr TaskKind bin = TaskKind::to_binary;
constexpr TaskKind dec = TaskKind::to_decimal;
constexpr auto right = Outcome::right;
constexpr auto wrong = Outcome::wrong;
constexpr auto left = Outcome::unanswered;

// Equal arguments must give equal sets: the tests call this once to write a code and again to read
// it.
PracticeSet lesson(std::size_t tasks = 10, PracticeSeed seed = 7)
{
    PracticeSet set{seed, {}};
    set.options.tasks = tasks;
    set.options.width = 5;
    set.options.kinds = {bin, dec};
    return set;
}

// Every result a set of `tasks` can end with: each answered task right or
// wrong, the rest, the last ones, unanswered.
std::vector<std::vector<Outcome>> every_outcome(std::size_t tasks)
{
    // Gives 2^(tasks + 1) - 1 lists: 3 for one task, 2,047 for ten. The shift of 1U needs `tasks`
    // below 32, and the doubling makes far smaller numbers the practical limit.
    std::vector<std::vector<Outcome>> all;
    for (std::size_t answered = 0; answered <= tasks; ++answered) {
        for (std::uint32_t wrongs = 0; wrongs < (1U << answered); ++wrongs) {
            std::vector<Outcome> outcomes(tasks, left);
            for (std::size_t task = 0; task < answered; ++task) {
                // Bit `task` of `wrongs` marks that task wrong: with 3 answered, wrongs = 5 gives
                // wrong, right, wrong.
                outcomes[task] = (wrongs >> task & 1U) != 0 ? wrong : right;
            }
            all.push_back(outcomes);
        }
    }
    return all;
}

// A few results, different, of a set of `tasks`.
Result sample(std::size_t tasks, std::uint64_t number)
{
    // Multiples of 100 give a result without a pupil's number, the others 1 to 99.
    Result result{number % 100 == 0 ? std::nullopt : std::optional<std::size_t>(number % 100), {}};
    std::uint64_t state = number * 2654435761U + 1;
    // From 0 to `tasks` inclusive, so wholly unanswered and wholly answered sets both can occur.
    const std::size_t answered = state % (tasks + 1);
    for (std::size_t task = 0; task < tasks; ++task) {
        state = state * 6364136223846793005U + 1442695040888963407U;
        // Takes bit 33 of the state, since the low bits of a generator modulo 2^64 repeat after
        // short periods.
        result.outcomes.push_back(task >= answered ? left
                                                   : ((state >> 33U) % 2 == 0 ? right : wrong));
    }
    return result;
}

std::string without_dashes(std::string code)
{
    code.erase(std::remove(code.begin(), code.end(), '-'), code.end());
    return code;
}

TEST(ResultCode, IsShortInGroupsOfFourOfSymbolsNotToMixUp)
{
    const std::string code = result_code(lesson(), {12, std::vector<Outcome>(10, right)});
    EXPECT_EQ(code.size(), 8U) << code;  // 7 symbols and a dash
    EXPECT_EQ(code[4], '-');
    EXPECT_EQ(code.find_first_of("01ILO"), std::string::npos) << code;
    // The length grows with the number of tasks: 36 symbols for 100 tasks, 4 for one.
    EXPECT_EQ(without_dashes(result_code(lesson(100), sample(100, 3))).size(), 36U);
    EXPECT_EQ(without_dashes(result_code(lesson(1), sample(1, 3))).size(), 4U);
}

TEST(ResultCode, GivesBackEveryResultOfOneAndOfTenTasks)
{
    for (const std::size_t tasks : {1U, 10U}) {
        for (const std::vector<Outcome>& outcomes : every_outcome(tasks)) {
            // No number at all, then both ends of 1 to 99 and one between.
            for (const std::optional<std::size_t> pupil :
                 {std::optional<std::size_t>(), std::optional<std::size_t>(1),
                  std::optional<std::size_t>(42), std::optional<std::size_t>(99)}) {
                const Result result{pupil, outcomes};
                const std::string code = result_code(lesson(tasks), result);
                EXPECT_EQ(read_result_code(lesson(tasks), code), result) << code;
            }
        }
    }
    // The results of 100 tasks are too many to list, so 500 samples stand for them; 0, 100, 200,
    // 300 and 400 have no pupil.
    for (std::uint64_t number = 0; number < 500; ++number) {
        const Result result = sample(100, number);
        EXPECT_EQ(read_result_code(lesson(100), result_code(lesson(100), result)), result);
    }
}

TEST(ResultCode, IsReadAsTypedOrCopiedWhole)
{
    const Result result{3, {right, wrong, right, left}};
    const std::string code = result_code(lesson(4), result);
    std::string lower = code;
    for (char& character : lower) {
        // The cast to unsigned char matters: tolower is undefined for a negative char other than
        // EOF.
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    }
    // In turn: the label before the code, the label in capitals with blanks around and no dash,
    // small letters, and a dash with blanks after the second symbol instead of the fourth.
    for (const std::string& typed : {"Kod wyniku: " + code, "  KOD WYNIKU:" + without_dashes(code),
                                     lower, without_dashes(code).insert(2, " - ")}) {
        EXPECT_EQ(read_result_code(lesson(4), typed), result) << typed;
    }
}

// Every one symbol changed and every two different neighbours swapped, in
// 1,000 codes of sets of 1 to 100 tasks: none passes.
TEST(ResultCode, RefusesEverySlipOfOneSymbolAndEverySwap)
{
    const std::string symbols = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
    for (std::uint64_t number = 0; number < 1000; ++number) {
        // Runs through 1 to 100 ten times, so codes of many lengths are tried.
        const std::size_t tasks = 1 + number % 100;
        const PracticeSet set = lesson(tasks, static_cast<PracticeSeed>(number));
        const std::string code = without_dashes(result_code(set, sample(tasks, number)));
        for (std::size_t place = 0; place < code.size(); ++place) {
            for (const char other : symbols) {
                std::string slip = code;
                slip[place] = other;
                // One of the 31 symbols is the one already there; that "slip" is the code itself
                // and may pass.
                EXPECT_TRUE(slip == code || !read_result_code(set, slip)) << code << " " << slip;
            }
            // Swapping equal neighbours changes nothing, so such a pair would rightly be read.
            if (place + 1 < code.size() && code[place] != code[place + 1]) {
                std::string swapped = code;
                std::swap(swapped[place], swapped[place + 1]);
                EXPECT_FALSE(read_result_code(set, swapped)) << code << " " << swapped;
            }
        }
        EXPECT_FALSE(read_result_code(set, code.substr(1)));
        // The added 2 is itself a valid symbol, so it is the length that has to give the code
        // away.
        EXPECT_FALSE(read_result_code(set, code + "2"));
    }
}

// A code of another set passes about once in 961: of 31,000 codes read
// against a neighbour set, well under twice that.
TEST(ResultCode, OfAnotherSetRarelyPasses)
{
    std::size_t passed = 0;
    const std::size_t codes = 31000;
    for (std::uint64_t number = 0; number < codes; ++number) {
        // Seeds 0 to 999, with 31 results for each.
        const auto seed = static_cast<PracticeSeed>(number / 31);
        PracticeSet other = lesson(10, seed + 1);
        // Every third code meets a set with the same seed but width 6, so the options must count
        // in the check as well as the seed.
        if (number % 3 == 0) {
            other = lesson(10, seed);
            other.options.width = 6;
        }
        passed +=
            read_result_code(other, result_code(lesson(10, seed), sample(10, number))) ? 1U : 0U;
    }
    // About 32 passes are expected (31,000 / 961); the whole-number limit is 64, so 63 still
    // succeeds.
    EXPECT_LT(passed, 2 * codes / 961) << passed;
}

// 25 codes handed in, one with a slip and one pupil's twice: the table of
// the 24 in the pupils' order, the mean, and the two lines named.
TEST(ClassResults, TableOfTheCodesWithTheSlipsNamed)
{
    const PracticeSet set = lesson(10);
    std::vector<std::string> lines;
    // Handed in from 24 down to 1, so a table in rising order shows that the results were sorted.
    for (std::size_t pupil = 24; pupil >= 1; --pupil) {
        std::vector<Outcome> outcomes(10, right);
        for (std::size_t task = 0; task < pupil % 4; ++task) {
            // Mistakes fall on tasks 1, 4 and 7, as many of them as pupil % 4.
            outcomes[task * 3] = wrong;
        }
        // Unanswered tasks have to be the last ones. These two bring the class from 204 to 202
        // right of 240, and the mean from 8.5 to 8.4.
        if (pupil == 5) {
            outcomes[8] = outcomes[9] = left;
        }
        lines.push_back("Kod wyniku: " + result_code(set, {pupil, outcomes}));
    }
    lines.insert(lines.begin() + 3, "");
    // Index 10 is pupil 15, whose good code stays in the list, so the slip costs no row of the
    // table.
    std::string slip = lines[10];
    slip.back() = slip.back() == 'A' ? 'B' : 'A';
    lines.push_back(slip);
    lines.push_back(lines.back() == lines[2] ? lines[3] : lines[2]);
    const ClassResults read = read_class_results(set, lines);
    ASSERT_EQ(read.results.size(), 24U);
    EXPECT_EQ(read.refusals,
              (std::vector<std::string>{"wiersz 26: niepoprawny kod wyniku: '" +
                                            slip.substr(0, 13) + "...'",
                                        "wiersz 27: uczen nr 22 byl juz w wierszu 3"}));
    const std::string table = results_table(set, read.results);
    // rfind from position 0 finds the text only at the very start of the table.
    EXPECT_EQ(table.rfind("Nr  Wynik             Bez odpowiedzi  Zadania z bledem\n"
                          " 1  9 z 10 (90%)      -               1\n"
                          " 2  8 z 10 (80%)      -               1, 4\n"
                          " 3  7 z 10 (70%)      -               1, 4, 7\n"
                          " 4  10 z 10 (100%)    -               -\n"
                          " 5  7 z 10 (70%)      9-10            1\n"
                          " 6  8 z 10 (80%)      -               1, 4\n",
                          0),
              0U)
        << table;
    EXPECT_NE(table.find("\n24  10 z 10 (100%)    -               -\n"), std::string::npos);
    // 24 pupils, six of each of 0 to 3 mistakes; pupil 5 left two more.
    EXPECT_EQ(table.substr(table.rfind("Srednia")), "Srednia: 8,4 z 10 (84%), 24 kody\n");
}

TEST(ClassResults, LongListsOfMistakesStayWithinTheirLines)
{
    const PracticeSet set = lesson(100);
    // Tasks 1 to 99 listed with commas and blanks take 385 characters, so the list has to be
    // broken over several lines.
    std::vector<Outcome> outcomes(100, wrong);
    outcomes[99] = left;
    const std::string table = results_table(set, {{7, outcomes}, {std::nullopt, outcomes}});
    for (const std::string& line : lines_of(table)) {
        EXPECT_LE(line.size(), 79U) << line;
    }
    EXPECT_NE(table.find("\n 7  0 z 100 (0%)      100             1, 2, 3,"), std::string::npos)
        << table;
    // A result without a pupil's number gets a dash in the first column.
    EXPECT_NE(table.find("\n -  0 z 100 (0%)"), std::string::npos) << table;
}

}  // namespace
