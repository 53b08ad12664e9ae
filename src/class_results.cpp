// SPDX-License-Identifier: MIT
#include "class_results.hpp"

#include "texts.hpp"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The columns of the table before the list of mistakes, which is last so
// that a long one goes on in lines of its own under itself.
constexpr std::size_t number_column = 2;
constexpr std::size_t score_column = 16;  // "100 z 100 (100%)"
constexpr std::size_t gap = 2;

// The row's cells before the list of mistakes, each with its gap.
std::string row_head(const std::string& number, const std::string& score,
                     const std::string& unanswered)
{
    const std::string gap_after(gap, ' ');
    // The column is as wide as its heading's text, so the heading row and the rows of results line
    // up whatever that text is.
    const std::size_t unanswered_column = say(Text::results_unanswered).size();
    return right_aligned(number, number_column) + gap_after + padded(score, score_column) +
           gap_after + padded(unanswered, unanswered_column) + gap_after;
}

// The head ends where the list of mistakes begins, and listed_in_lines gets the two apart so that
// it can break the list under itself. It must end its last line itself, since neither this
// function nor results_table adds a newline after it.
std::string row(const Result& result, const Score& score)
{
    const std::string none = say(Text::results_none);
    const std::string number = result.pupil ? std::to_string(*result.pupil) : none;
    const std::string cell =
        say(Text::results_cell, {{"right", std::to_string(score.right)},
                                 {"tasks", std::to_string(score.tasks)},
                                 {"per_cent", std::to_string(per_cent_of(score))}});
    const std::string head =
        row_head(number, cell, score.unanswered > 0 ? unanswered_numbers(score) : none);
    const std::vector<std::string> mistaken = mistaken_numbers(score);
    return score.mistaken.empty() ? head + none + '\n' : listed_in_lines(head, mistaken);
}

// "8,5": the mean of the tasks right, to a tenth, a half up, with a decimal
// comma as Polish writes it.
std::string mean_of(std::size_t right, std::size_t results)
{
    // Ten times the mean plus a half, over the common denominator 2 * results, so that
    // whole-number division rounds a half up: 33 right in 4 results is (660 + 4) / 8 = 83, "8,3"
    // for 8.25. `results` must not be zero.
    const std::size_t tenths = (20 * right + results) / (2 * results);
    return std::to_string(tenths / 10) + ',' + std::to_string(tenths % 10);
}

}  // namespace

ClassResults read_class_results(const PracticeSet& set, const std::vector<std::string>& lines)
{
    ClassResults read;
    // The line, counted from 1, on which each pupil's number was first accepted.
    std::map<std::size_t, std::size_t> line_of_pupil;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        // Empty lines count too, so the number in a message matches the line as handed in.
        const std::string line_number = std::to_string(index + 1);
        const std::string_view line = without_blanks_around(lines[index]);
        if (line.empty()) {
            continue;
        }
        const std::optional<Result> result = read_result_code(set, line);
        // A refused code goes no further, so it does not take up a pupil's number that a later
        // line may give.
        if (!result) {
            read.refusals.push_back(say(
                Text::code_refused, {{"line", line_number}, {"code", cut_for_a_message(line)}}));
            continue;
        }
        if (result->pupil) {
            const auto [earlier, first] = line_of_pupil.emplace(*result->pupil, index + 1);
            if (!first) {
                read.refusals.push_back(
                    say(Text::pupil_twice, {{"line", line_number},
                                            {"pupil", std::to_string(*result->pupil)},
                                            {"first", std::to_string(earlier->second)}}));
                continue;
            }
        }
        read.results.push_back(*result);
    }
    return read;
}

Score score_of(const Result& result)
{
    Score score{result.outcomes.size(), 0, {}, 0};
    for (std::size_t index = 0; index < result.outcomes.size(); ++index) {
        switch (result.outcomes[index]) {
        case Outcome::right:
            ++score.right;
            break;
        case Outcome::wrong:
            // Tasks are numbered from 1, the outcomes from 0.
            score.mistaken.push_back(index + 1);
            break;
        case Outcome::unanswered:
            ++score.unanswered;
            break;
        }
    }
    return score;
}

// `results` is a copy, so sorting it leaves the caller's order alone.
std::string results_table(const PracticeSet& set, std::vector<Result> results)
{
    // By the pupils' numbers; those without one last, as they came.
    std::stable_sort(results.begin(), results.end(), [](const Result& one, const Result& other) {
        // A missing number counts as one past last_pupil, which puts it behind every number up to
        // last_pupil.
        return one.pupil.value_or(last_pupil + 1) < other.pupil.value_or(last_pupil + 1);
    });
    std::string table = row_head(say(Text::results_number), say(Text::results_score),
                                 say(Text::results_unanswered)) +
                        say(Text::results_mistaken) + '\n';
    std::size_t right = 0;
    for (const Result& result : results) {
        const Score score = score_of(result);
        table += row(result, score);
        right += score.right;
    }
    // With no results there is only the heading: mean_of would divide by zero.
    if (results.empty()) {
        return table;
    }
    const std::size_t tasks = set.options.tasks;
    // The class as one score, so the percentage comes from the totals and not from the rounded
    // mean: 8, 9 and 10 right of 10 tasks make 27 of 30, 90%, beside a mean of "9,0".
    const Score whole{tasks * results.size(), right, {}, 0};
    return table +
           say(Text::results_mean, {{"mean", mean_of(right, results.size())},
                                    {"tasks", std::to_string(tasks)},
                                    {"per_cent", std::to_string(per_cent_of(whole))},
                                    {"pupils", std::to_string(results.size())}}) +
           '\n';
}
