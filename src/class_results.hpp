// SPDX-License-Identifier: MIT
// The results of a class, read from the codes its pupils handed in, as
// the teacher's table of them.
#pragma once

#include "practice.hpp"
#include "result_code.hpp"

#include <string>
#include <vector>

// What the codes of a class, one a line, come to.
struct ClassResults {
    std::vector<Result> results;        // in the order of the lines
    std::vector<std::string> refusals;  // a line each: the line's number and why
};

// The results of the codes of `set` in `lines`; an empty line is passed
// over. A line that holds no code of the set is refused by its number, and
// so is a pupil's number that came on an earlier line.
ClassResults read_class_results(const PracticeSet& set, const std::vector<std::string>& lines);

// The score of a result: the tasks right, those with a mistake, those left.
Score score_of(const Result& result);

// The table of `results`: a heading, a row each in the order of the
// pupils' numbers (those without a number last, as they came): the number,
// "8 z 10 (80%)", the tasks without an answer, the tasks with a mistake
// (a long list in lines of at most 79 columns); then the class's mean.
std::string results_table(const PracticeSet& set, std::vector<Result> results);
